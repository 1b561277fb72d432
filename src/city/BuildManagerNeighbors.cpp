// Which piece a path or a water tile shows, from what stands around it.
#include "city/BuildManager.h"

#include "city/TileNode.h"
#include "core/Algorithms.h"

namespace {

// Turns the kinds of tile around a cell into the name of the picture the cell shows. Each question
// takes two steps: one method looks at the grid and fills an array of flags, and an overload that
// takes the flags alone maps them to a shape. Both looks share one lookup, which falls back to the
// nodes of a multi-tile edit. The order of the direction tables gives the flags their meaning, so
// a table and the code that indexes by it must change together.
constexpr TileCell kPathDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

/// Indexed by the four directions read as a binary number, +x first.
constexpr sPathShape kPathShapes[] = {
    {"", false},   {"1A", true}, {"1C", true},  {"1", true},   {"1A", false}, {"3B", false}, {"2", false}, {"5A", true},
    {"1C", false}, {"2", true},  {"3A", false}, {"5B", false}, {"1", false},  {"5A", false}, {"5B", true}, {"4", false},
};

constexpr TileCell kSurroundings[] = {{1, 1}, {0, 1}, {-1, 1}, {1, 0}, {0, 0}, {-1, 0}, {1, -1}, {0, -1}, {-1, -1}};

/// Positions in `kSurroundings`.
struct Edge {
    int edge;
    int corners[2];
};
constexpr Edge kEdges[] = {{1, {0, 2}}, {3, {0, 6}}, {5, {2, 8}}, {7, {6, 8}}};

} // namespace

const cTileStaticData* cBuildManager::findKindAt(TileCell cell) const
{
    if (const cTileStaticData* kind = getTileStaticData(cell))
        return kind;
    const cTileNode* putDown = getTileNodeMultiEdit(nullptr, cell, false);
    return putDown ? putDown->getStaticData() : nullptr;
}

cBuildManager::PathNeighbors cBuildManager::getPathNeighbors(TileCell cell, BuildType type) const
{
    PathNeighbors neighbors{};
    std::ranges::transform(kPathDirections, neighbors.begin(), [&](TileCell direction) {
        const cTileStaticData* kind = findKindAt(cell + direction);
        return kind && kind->buildType == type;
    });
    return neighbors;
}

sPathShape cBuildManager::getPathType(TileCell cell, BuildType type) const
{
    return getPathType(getPathNeighbors(cell, type));
}

sPathShape cBuildManager::getPathType(PathNeighbors neighbors)
{
    // +x counts 8, -x 4, +y 2 and -y 1. Neighbors at +x and -x alone give 8 + 4 = 12, which picks
    // {"1", false}.
    int index = 0;
    for (bool joined : neighbors)
        index = 2 * index + joined;
    return kPathShapes[index];
}

cBuildManager::TerrainNeighbors cBuildManager::getPlainTerrainNeighbors(TileCell cell) const
{
    TerrainNeighbors neighbors{};
    std::ranges::transform(kSurroundings, neighbors.begin(), [&](TileCell offset) {
        const cTileStaticData* kind = offset == TileCell() ? nullptr : findKindAt(cell + offset);
        return kind && kind->buildType == BuildType::Terrain;
    });
    return neighbors;
}

std::string cBuildManager::getPlainTerrainType(TileCell cell) const
{
    return getPlainTerrainType(getPlainTerrainNeighbors(cell));
}

std::string cBuildManager::getPlainTerrainType(TerrainNeighbors neighbors)
{
    // A corner keeps its own flag only while both edges beside it are 0. With terrain at (0, 1)
    // alone, flag 1 sets flags 0 and 2, and the name becomes 111000000.
    for (const auto& [edge, corners] : kEdges)
        if (neighbors[edge] == 1)
            neighbors[corners[0]] = neighbors[corners[1]] = 1;
    return join(neighbors, "");
}
