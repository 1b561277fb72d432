// The SVG sources below a folder, with the parts and texts that all of them share.
#pragma once

#include "sprites/Expander.h"

#include <list>

namespace bake {

class Library {
public:
    /// A file with a mistake is reported to the plan and left out.
    Library(Plan& plan, const fs::path& folder);

    const std::vector<Element>& roots() const { return mRoots; }
    const Element* findPart(const std::string& name) const;
    const TextTable& texts(std::string_view language) const { return mTexts.at(language); }
    const Palette& palette() const { return mPalette; }

private:
    struct File {
        std::string path;
        tinyxml2::XMLDocument document;
    };

    void read(const fs::path& path);

    const Palette& mPalette;
    std::map<std::string_view, TextTable> mTexts;
    std::list<File> mFiles;
    std::vector<Element> mRoots;
    std::map<std::string, Element> mParts;
};

} // namespace bake
