// A picture's model, ready to render: triangles in town space, each belonging to a part with one material.
#pragma once

#include "core/Fonts.h"
#include "core/Image.h"
#include "town/Material.h"
#include "town/Space.h"

#include <array>

namespace bake::town {

using Contour = std::vector<Point>;

struct Part {
    Material material;
    double grain = 1;               ///< The size of the pattern.
    double line = 1;                ///< The weight of the outline.
    int group = 0;                  ///< No line is drawn where parts of one group meet.
    bool overlay = false;           ///< Belongs to an animation frame or another picture laid over the plain one.
    std::vector<Contour> stencil;   ///< Cuts the part's stencilled triangles to shape, in u and v.
    const Image* picture = nullptr; ///< Colours and cuts them instead; u and v are its texels.
};

struct Vertex {
    Vec position, normal;
    Point uv;
};

struct Triangle {
    std::array<Vertex, 3> corners;
    int part = 0;
    bool stencilled = false;
};

struct Scene {
    std::vector<Part> parts;
    std::vector<Triangle> triangles;
};

} // namespace bake::town
