// The town's space and its camera. A cell is 100 units square; x runs to the lower right of the screen, y to the lower
// left and z up, so the walls that show are +y (the front, in the sun) and +x (the side, in shade).
#pragma once

#include <cmath>
#include <numbers>

namespace bake::town {

struct Vec {
    double x = 0, y = 0, z = 0;

    Vec operator+(Vec other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vec operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    double dot(Vec other) const { return x * other.x + y * other.y + z * other.z; }
    Vec cross(Vec o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double length() const { return std::sqrt(dot(*this)); }
    Vec unit() const { return *this * (1 / (length() + 1e-30)); }
};

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kDegree = kFullTurn / 360;

/// A place to build in: an origin and three axes. Each operation acts in the frame's own coordinates.
struct Frame {
    Vec origin, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    Vec along(Vec v) const { return x * v.x + y * v.y + z * v.z; }
    Vec place(Vec v) const { return origin + along(v); }
    Frame moved(Vec by) const { return {place(by), x, y, z}; }
    Frame scaled(Vec by) const { return {origin, x * by.x, y * by.y, z * by.z}; }
    /// About z: 45 degrees turn a front to the viewer, 90 to the side.
    Frame turned(double degrees) const { return {origin, swing(x, y, -degrees), swing(y, x, degrees), z}; }
    /// About x: the top leans forward.
    Frame tilted(double degrees) const { return {origin, x, swing(y, z, -degrees), swing(z, y, degrees)}; }
    /// About y: clockwise, seen from the front.
    Frame rolled(double degrees) const { return {origin, swing(x, z, -degrees), y, swing(z, x, degrees)}; }

private:
    static Vec swing(Vec from, Vec to, double degrees)
    {
        return from * std::cos(degrees * kDegree) + to * std::sin(degrees * kDegree);
    }
};

constexpr double kCell = 100;
/// Makes a cell's diamond 123 points wide.
constexpr double kPointsPerUnit = 123 / (kCell * std::numbers::sqrt2);

/// Looks down by 30 degrees, which gives the 2:1 diamond. Its axes: screen right, screen down, towards the viewer.
constexpr Frame kCamera{{}, {0.707107, -0.707107, 0}, {0.353553, 0.353553, -0.866025}, {0.612372, 0.612372, 0.5}};

} // namespace bake::town
