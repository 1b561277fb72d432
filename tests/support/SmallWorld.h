// The game's systems over a handful of made-up tables, past the tutorial and without a scene.
#pragma once

#include "city/GQBuildManager.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "support/TestEnvironment.h"
#include "town/SplicerSystem.h"

#include <gmock/gmock.h>

namespace test {

/// Writes a table and returns its resource name. The first line of `rows` continues the header; ";" stands for a tab.
std::string putTable(const std::string& name, std::string rows);

/// A city text with every sort of line. Needs `startRocketMission("RocketShip_9")` and the skin "BakeryNeon".
extern const char* const kRichCity;

class SmallWorld : public testing::Test {
protected:
    SmallWorld();

    cCityLayoutData& city() { return *game.getCityLayoutSystem(); }

    /// Puts a tile on the grid under a provisional id and stages it, as an edit does.
    cTileSaveData* stage(const std::string& kind, TileCell cell);
    /// Stages and commits.
    cBuildingSaveData* build(const std::string& kind, TileCell cell = {});
    /// Gives every record of the city its live tile, as the terrain does after a load.
    void spawnAll();
    cPeopleData* addPeep(const std::string& job, cBuildingSaveData* home = nullptr, bool male = false);
    /// Loads a saved text over a table of two missions: "Errand" and the unique "Flight".
    void loadMissions(const std::string& savedText);
    /// A running mission with one free crew place.
    void startRocketMission(const std::string& podId);
    void loadRichCity();

    /// The text of a careful save made now, with its final line ends.
    std::string saveCity();
    static std::string lineLog();

    cGameManager& game;
    cUserData& user;
    cGQBuildManager& grid;
    cSplicerSystem& splicer;
    cShopOfferSystem& offers;

private:
    int mTilesStaged = 0;
};

} // namespace test
