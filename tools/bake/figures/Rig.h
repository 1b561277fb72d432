// How one kind of figure is put together: its canvas, its layers from back to front, and named sets of pieces.
// The format is described in docs/figures.md.
#pragma once

#include "sprites/Library.h"

namespace bake {

/// What a figure wears: SVG parts by layer, and the variables that they read.
struct Look {
    struct Piece {
        std::string part;
        std::vector<std::string> colors;
    };

    std::map<std::string, std::vector<Piece>> layers;
    std::map<std::string, std::string> variables;

    /// Each layer and variable that `other` has takes the place of this look's.
    void overlay(const Look& other);
};

/// The letter is that of the frame names.
enum class Gender : char { Male = 'M', Female = 'F' };

/// A walking clone's legs are sprites of their own, which both show one frame.
enum class Crop { Whole, WithoutLegs, OneLeg };

class Rig {
public:
    Rig(const Library& library, const fs::path& path);

    /// The look of a line whose first word is a name, worn over the set "default" and then the set `under`, if given.
    Look dress(const Line& line, Gender gender, const std::string& under = {}) const;
    Drawing draw(const Look& look, Crop crop, const Location& where) const;

private:
    /// Decides between alternatives, the same way for each picture of one figure.
    struct Wearer {
        std::string name;
        Gender gender;

        std::string choose(const std::string& alternatives) const;
    };

    Look read(const Line& line, const Wearer& wearer, int depth = 0) const;
    void addPiece(Look& look, const std::string& word, const Location& where) const;
    void place(tinyxml2::XMLElement& parent, const Line& layer, const Look& look, std::string_view suffix) const;

    const Library& mLibrary;
    std::string mPrefix; ///< Of the names of its parts.
    Line mCanvas;
    std::vector<Line> mLayers;
    std::map<std::string, Line> mSets;
};

} // namespace bake
