// The cells that a kind of tile covers.
#pragma once

#include "city/TileStaticData.h"

/// A flipped tile is mirrored across the grid's diagonal, which is left to right on the screen.
constexpr TileCell orientedOffset(TileCell offset, bool flip)
{
    return flip ? TileCell(offset.y, offset.x) : offset;
}

/// One cell for each part, in part order, of the kind anchored at `anchor`.
inline std::vector<TileCell> footprintCells(const cTileStaticData& kind, TileCell anchor, bool flip)
{
    if (!kind.isSet())
        return {anchor + orientedOffset(kind.cell, flip)};
    std::vector<TileCell> cells;
    for (const cTileData& part : kind.parts)
        cells.push_back(anchor + orientedOffset(part.cell, flip));
    return cells;
}
