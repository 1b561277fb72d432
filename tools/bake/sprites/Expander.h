// Turns the elements of one <picture> into a Drawing: substitutes variables, draws parts, unrolls loops.
#pragma once

#include "data/Texts.h"
#include "sprites/Drawing.h"
#include "sprites/Scope.h"

#include <tinyxml2.h>

namespace bake {

class Library;

/// An element of a sprite source, and the file that it is in.
struct Element {
    const tinyxml2::XMLElement* xml;
    const std::string* file;

    std::string_view tag() const { return xml->Name(); }
    Location where() const { return {*file, xml->GetLineNum()}; }
    std::vector<Element> children() const;
    /// The attribute, with variables substituted. Without `otherwise` it is required.
    std::string text(const char* name, const Scope& scope, const char* otherwise = nullptr) const;
    double number(const char* name, const Scope& scope, double otherwise) const;
    Point pair(const char* name, const Scope& scope, const char* otherwise = nullptr) const;
    /// Sets a variable in `target` for each attribute, substituting from `source`.
    void bind(Scope& target, const Scope& source) const;
};

/// If the element is <with>, <each>, <repeat> or <languages>, visits its children in each of its scopes.
bool unroll(const Element& element, const Scope& scope, const std::function<void(const Element&, const Scope&)>& visit);
void setLanguage(Scope& scope, const Language& language);

Drawing expandPicture(const Element& picture, const Scope& scope, const std::vector<Element>& defs,
                      const Library& library);

} // namespace bake
