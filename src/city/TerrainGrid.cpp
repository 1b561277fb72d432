// The squares that mark where one can build, and the one that blinks for the tutorial.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "city/Isometric.h"
#include "core/Algorithms.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <limits>

using namespace engine;

namespace {

/// How far the grid reaches beyond the town, and how far from a placed tile its squares show.
constexpr int kGridMargin = 3;
constexpr int kNeighborRadius = 2;

constexpr std::uint8_t kSquareOpacity = 100;
/// Behind every tile, so that no outline crosses the side of the platform.
constexpr int kGridZ = std::numeric_limits<int>::min();
constexpr char kFlashTimer[] = "flashTile";

/// In the order of `SquareKind`, from `Red` on.
constexpr Color kMarkColors[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255}, {0, 255, 255},
                                 {255, 255, 0}, {255, 0, 255}, kWhite};

} // namespace

bool cTerrain::isSquareVisible(TileCell cell) const
{
    const auto* square = findValue(mSquares, cell);
    return square && (*square)->isVisible();
}

bool cTerrain::isCoordInGrid(TileCell cell) const
{
    return cell.x >= mGridMin.x && cell.x < mGridMax.x && cell.y >= mGridMin.y && cell.y < mGridMax.y;
}

void cTerrain::getTerrainMinMax(TileCell& min, TileCell& max)
{
    if (!mManager)
        return;
    for (const auto& [cell, node] : mManager->getGridNodes()) {
        min = {std::min(min.x, cell.x), std::min(min.y, cell.y)};
        max = {std::max(max.x, cell.x), std::max(max.y, cell.y)};
    }
    mGridMin = min = min - TileCell(kGridMargin, kGridMargin);
    mGridMax = max = max + TileCell(kGridMargin, kGridMargin);
}

void cTerrain::updateGridBounds()
{
    TileCell min, max;
    getTerrainMinMax(min, max);
}

void cTerrain::createGrid(const std::string& folder)
{
    if (mRetainGrid)
        return;
    updateGridBounds();
    removeFlashingTile();

    // Only cells near the town ever show a square, so the others get none: far-flung tiles cost nothing extra.
    const FramePtr frame = findPicture((folder.empty() ? "" : kCommonTileFolder) + std::string("SelectionSquare.png"));
    const std::set<TileCell> cells = getShowGridCoords(true);
    std::erase_if(mSquares, [&](const auto& entry) {
        if (cells.contains(entry.first))
            return false;
        entry.second->removeFromParent();
        return true;
    });
    for (TileCell cell : cells)
        if (!mSquares.contains(cell))
            makeTile(cell, frame, SquareKind::Grid);
    updateScrollBoundaries();
}

std::set<TileCell> cTerrain::getShowGridCoords(bool includeOccupied) const
{
    std::set<TileCell> cells;
    const auto addSquareOfCells = [&](TileCell min, TileCell max) {
        for (int x = min.x; x <= max.x; ++x)
            for (int y = min.y; y <= max.y; ++y)
                cells.emplace(x, y);
    };
    if (!mManager)
        return cells;
    if (mManager->getGridNodes().empty())
        addSquareOfCells(mGridMin, mGridMax - TileCell(1, 1));

    constexpr TileCell kReach(kNeighborRadius, kNeighborRadius);
    for (const auto& [cell, node] : mManager->getGridNodes())
        addSquareOfCells(cell - kReach, cell + kReach);
    if (!includeOccupied)
        std::erase_if(cells, [this](TileCell cell) { return mManager->hasTileNodeID(cell); });
    return cells;
}

void cTerrain::showGrid(bool nearTownOnly, bool includeOccupied)
{
    if (!mManager)
        return;
    const std::set<TileCell> shown = getShowGridCoords(includeOccupied);
    for (const auto& [cell, square] : mSquares)
        square->setVisible(!nearTownOnly || shown.contains(cell));
}

void cTerrain::hideGrid()
{
    for (const auto& [cell, square] : mSquares)
        square->setVisible(false);
}

Sprite* cTerrain::addSquare(TileCell cell, const FramePtr& frame)
{
    auto* square = make<Sprite>(frame);
    square->setOpacity(kSquareOpacity);
    square->setPosition(iso::cellCenter(cell));
    // Half a row back: behind whatever stands in its own row, and in front of the row behind.
    mScrollNode->addChild(square, static_cast<int>(iso::depthAt(square->position().y + iso::kHalfHeight / 2)));
    return square;
}

Sprite* cTerrain::makeTile(TileCell cell, const FramePtr& frame, SquareKind kind)
{
    if (!frame)
        return nullptr;
    Sprite* square = addSquare(cell, frame);
    if (kind >= SquareKind::Red && kind <= SquareKind::White) {
        square->setColor(kMarkColors[static_cast<int>(kind) - static_cast<int>(SquareKind::Red)]);
    } else {
        square->setLocalZ(kGridZ);
        mSquares[cell] = square;
    }
    return square;
}

void cTerrain::createFlashingTile(Vec2 cell)
{
    removeFlashingTile();
    mFlashingTile = addSquare(TileCell(cell), findPicture("always_on_screen_ui/sprites/SelectionSquareFill.png"));
    mFlashingTile->setOpacity(0);
    schedule(kFlashTimer, 1, [this](float) {
        if (mFlashingTile)
            mFlashingTile->runAction(act::sequence(act::fadeIn(0.5f), act::fadeOut(0.5f)));
    });
}

Sprite* cTerrain::getFlashingTile() const
{
    return mFlashingTile;
}

void cTerrain::removeFlashingTile()
{
    unschedule(kFlashTimer);
    if (mFlashingTile)
        mFlashingTile->removeFromParent();
    mFlashingTile = nullptr;
}
