// Ways to drive the edit modes and to check the tile pictures without any interface.
#include "city/Terrain.h"

#include "city/BuildManager.h"
#include "engine/base/Log.h"

// Drives the edit modes through reserved cells, and lists the kinds whose picture cannot be found.
// A command must match its cell exactly; other cells do nothing. Repeating the build command steps
// through the kinds, and as `setBuildSet` stores its choice even when it returns false, the next
// command goes on past a kind without a picture.
void cTerrain::debugTiles(TileCell command)
{
    const auto buildNextKind = [this] {
        const auto& kinds = mManager->getTileStaticDataMap();
        // After the last kind the search wraps to the first: with a, b and c, the step from c
        // leads to a.
        const auto next = kinds.upper_bound(mBuildSet ? mBuildSet->name : "");
        if (!kinds.empty() && setBuildSet((next == kinds.end() ? kinds.begin() : next)->first))
            enterModes(EditMode::MultiBuild);
    };
    const std::pair<TileCell, std::function<void()>> commands[] = {
        {{-101, -100}, [this] { exitModes(true); }},
        {{-102, -100}, [this] { exitModes(false); }},
        {{-103, -100}, [this] { enterModes(EditMode::Delete); }},
        {{-104, -100}, [this] { enterModes(EditMode::Move); }},
        {{-105, -100}, buildNextKind},
        {{-106, -100}, [this] { mManager->setEditFlip(!mManager->getEditFlip()); }},
    };
    for (const auto& [cell, run] : commands)
        if (cell == command)
            run();
}

std::vector<std::string> cTerrain::debugDb() const
{
    std::vector<std::string> withoutPicture;
    for (const auto& [name, kind] : mManager->getTileStaticDataMap()) {
        if (buildingSpriteSafetyTest(kind, mManager->getRelevantBuildingDir(name)))
            continue;
        engine::warn("The tile {} has no picture", name);
        withoutPicture.push_back(name);
    }
    return withoutPicture;
}
