// The projection between grid cells and points of the terrain's scroll node.
// A step in x goes up and left on the screen, a step in y up and right.
#pragma once

#include "city/TileCell.h"
#include "engine/base/Geometry.h"

namespace iso {

inline constexpr float kHalfWidth = 61.5f;
inline constexpr float kHalfHeight = 30.75f;

/// Maps a cell to the bottom corner of the area in which a touch picks it.
inline constexpr engine::Transform kGridTransform{-kHalfWidth, kHalfHeight, kHalfWidth, kHalfHeight, 2, -kHalfHeight};

constexpr engine::Vec2 cellCenter(engine::Vec2 cell)
{
    return {(cell.y - cell.x) * kHalfWidth, (cell.x + cell.y) * kHalfHeight};
}

constexpr engine::Vec2 cellCenter(TileCell cell)
{
    return cellCenter(engine::Vec2(cell.x, cell.y));
}

/// The cell that a touch at the point picks.
TileCell cellAt(engine::Vec2 point);

/// The drawing order of what stands at that height on the screen: the lower, the further in front.
constexpr float depthAt(float y)
{
    return y * -1.2f;
}

} // namespace iso
