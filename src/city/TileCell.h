// A cell of the isometric grid, or an offset between two cells.
#pragma once

#include "engine/base/Geometry.h"

#include <compare>
#include <cstdint>

struct TileCell {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr TileCell() = default;
    constexpr TileCell(int column, int row) : x(static_cast<std::int16_t>(column)), y(static_cast<std::int16_t>(row)) {}
    /// Truncates toward zero.
    constexpr explicit TileCell(engine::Vec2 point) : TileCell(static_cast<int>(point.x), static_cast<int>(point.y)) {}

    /// The cell in grid units, not in screen space.
    constexpr engine::Vec2 toVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// By x, then by y: the order in which cell-keyed maps are walked.
    constexpr auto operator<=>(const TileCell&) const = default;
    constexpr TileCell operator+(TileCell other) const { return {x + other.x, y + other.y}; }
    constexpr TileCell operator-(TileCell other) const { return {x - other.x, y - other.y}; }
};
