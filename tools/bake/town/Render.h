// Draws a scene as a picture: several samples to a texel, shaded, inked, and set on its own shadow.
#pragma once

#include "town/Scene.h"

namespace bake::town {

/// How a scene is framed, and how much of it is kept.
struct Shot {
    double width = 0, height = 0; ///< In points. Without a height the canvas is as tall as the scene.
    Point origin;                 ///< Of the scene, in points right of and above the canvas's bottom centre.
    Point plot;                   ///< Half the width and depth of the ground that takes the shadow.
    double reach = 0;             ///< If set, the scene is cut off this far from its origin in x and y.
    bool overlayOnly = false;
    int paintLayer = 0; ///< If set, only that layer, in white for the game to tint.
};

Image render(const Scene& scene, const Shot& shot, Color ink);

} // namespace bake::town
