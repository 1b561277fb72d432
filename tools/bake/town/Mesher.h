// Turns solids into the triangles of a scene's newest part.
#pragma once

#include "town/Scene.h"

#include <functional>

namespace bake::town {

class Mesher {
public:
    Mesher(Scene& scene, const Frame& frame) : mScene(scene), mFrame(frame) {}

    /// Stands on the origin; the top may have another width and depth than the foot.
    void box(Vec size, Point top);
    /// Spins a profile of (radius, height) about z through `arc` degrees. With `sides` it has flat faces.
    void lathe(const Contour& profile, bool smooth, int sides = 0, double arc = 360);
    /// Centred. `squareness` goes from 0, an ellipsoid, towards 1, a box.
    void ball(Vec radii, double squareness);
    /// Follows the path with round ends, its radius going from `from` to `to`.
    void tube(const std::vector<Vec>& path, double from, double to);
    /// Outlines of (x, z), `depth` thick and centred on y = 0. A contour inside another is a hole.
    void prism(const std::vector<Contour>& outlines, double depth);
    /// Upright and centred.
    void picture(const Image& image, double height);

private:
    using Surface = std::function<Vec(double around, double along)>;

    void face(const std::vector<Vec>& corners);
    void stencilledFace(Point low, Point high, double y, Point uvLow, Point uvHigh);
    /// Both arguments of the surface run from 0 to 1; u and v from `uvLow` to `uvHigh`.
    void curved(const Surface& surface, int columns, int rows, Point uvLow, Point uvHigh);
    void fan(const std::vector<Vertex>& corners, bool stencilled = false);
    int segmentsFor(double radius) const;

    Scene& mScene;
    Frame mFrame;
};

/// A curve through the points, as many more of them.
std::vector<Vec> smoothed(const std::vector<Vec>& points, bool closed = false);

} // namespace bake::town
