// The solids of the recipe language: what the words of each mean.
#pragma once

#include "core/Plan.h"
#include "town/Mesher.h"
#include "town/Recipe.h"

namespace bake::town {

/// One statement of the form `shape place size material more...`, being built.
/// Set for the twin of a picture that the game shows mirrored: its words are written backwards, to read forwards.
inline constexpr char kMirroredLetters[] = "mirrored_letters";

struct ShapeCall {
    const Statement& statement;
    const Variables& variables;
    const Fonts& fonts;
    const Embedded& pictures;
    Scene& scene;
    Frame frame;

    Mesher mesher() const { return {scene, frame}; }
    /// Fails unless there are from `least` to `most` numbers.
    std::vector<double> size(size_t least, size_t most) const;
    double option(std::string_view key, double otherwise) const;
    /// The words after the material, as a curve through them if `smooth`.
    std::vector<Vec> points(bool smooth, bool closed = false) const;
};

struct Shape {
    /// Returns the width, depth and height that the statement's body builds on.
    Vec (*build)(const ShapeCall&);
    std::vector<std::string_view> options;
};

/// Null for a word that names no shape.
const Shape* findShape(std::string_view name);

/// "x", "x,y" or "x,y,z"; what is left out is 0.
Vec readPlace(std::string_view word, const Variables& variables, const Location& where);

} // namespace bake::town
