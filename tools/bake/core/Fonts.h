// The game's typefaces (assets/fonts.tsv), and lettering as outlines, which look the same on every machine.
#pragma once

#include "core/Hash.h"
#include "core/Source.h"

#include <map>
#include <mutex>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace bake {

/// In points, y down.
struct Point {
    double x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

/// One line of text at size 1: it starts at x = 0 and its capitals are centred on y = 0.
struct Lettering {
    struct Curve {
        Point control1, control2, end;
    };
    struct Contour {
        Point start;
        std::vector<Curve> curves;
    };

    std::vector<Contour> contours;
    double width = 0;
    /// How far thickened letters may reach past the width on either side.
    double overhang = 0;
};

class Fonts {
public:
    struct Face {
        std::string bakedName;
        std::string bytes;
        FT_FaceRec_* face = nullptr;
        int weight = 0; ///< Its weight class: 400 regular, 700 bold.
    };

    ~Fonts();
    void load(const fs::path& path);

    /// By role: "title", "body", "fallback".
    const std::map<std::string, Face>& faces() const { return mFaces; }
    /// Letters that the font lacks come from "fallback", thickened as the game thickens them in its labels to look as
    /// heavy as the font's own. Safe on any thread.
    Lettering letter(const std::string& role, std::string_view utf8) const;
    const Hash& hash() const { return mHash; }

private:
    FT_LibraryRec_* mLibrary = nullptr;
    std::map<std::string, Face> mFaces;
    Hash mHash;
    mutable std::mutex mMutex;
};

} // namespace bake
