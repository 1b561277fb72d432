/*
 * Builds a town as saved text and then brings the game's systems up around it. Before start, place
 * and employ append lines to two strings; start hands them to the city once the calendar, missions
 * and mini quests are loaded, and sets up the scene and terrain after that. From then on, build
 * taps on the terrain and rewards reads the packet queue.
 */
#include "support/RunningTown.h"

#include "city/BuildTerrain.h"
#include "core/TextDatabase.h"
#include "engine/base/Clock.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionSystem.h"
#include "support/CityText.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

#include <fmt/format.h>

namespace test {
namespace {

// Runs in the initialiser of the first member, so the texts are loaded before user and city are
// taken from the game.
cGameManager& createGame()
{
    cTextDatabase::getInstance()->Init();
    cTextDatabase::getInstance()->SelectLanguage("english");
    return *cGameManager::getInstance();
}

} // namespace

RunningTown::RunningTown() : game(createGame()), user(*game.getUserData()), city(*game.getCityLayoutSystem())
{
    user.currentTutorial = kTutorialOver;
    user.currentChroma = 0;
    place("SpacePort_0");
}

void RunningTown::place(const std::string& tileId)
{
    constexpr int kSpacing = 3;
    // Tiles stand 3 cells apart in one row: the constructor's SpacePort_0 gets 0, the next tile 3,
    // then 6.
    mBuildingLines += fmt::format("{}|{}|0|0|0|0|0|-1|-1|0|1||\n", tileId, kSpacing * mPlaced++);
}

void RunningTown::employ(const std::string& id, const std::string& job, const std::string& workplace)
{
    mPeepLines += fmt::format("{}|null|1|1|{}|{}|null|-\n", id, job, workplace);
}

void RunningTown::start()
{
    cCalendarSystem* calendar = game.getCalendar();
    calendar->init();
    calendar->loadStaticData("staticdata/calendar.tsv");
    calendar->refresh();
    calendar->update(0);

    cMissionSystem* missions = game.getMissionSystem();
    missions->init();
    missions->loadStaticData("staticdata/missions.tsv");
    missions->loadFromFile();
    game.getMiniQuestSystem()->init();
    game.getMiniQuestSystem()->loadFromFile();

    city.loadDataStr(cityText(mPeepLines, mBuildingLines));
    game.getArrivalCenter()->loadFromUserData();
    game.getSplicer()->loadFromAC();

    game.setGameScene(&scene, nullptr);
    scene.addChild(game.initTerrain());
    game.getTerrainNPC()->init();
    game.setPacketBusy(true);
}

const cBuildingSaveData* RunningTown::build(const std::string& kind)
{
    // Left of column 0, where the placed row begins, so it is no cell that place has given out.
    const TileCell cell{-2, 0};
    cBuildTerrain* terrain = game.getTerrain();
    EXPECT_TRUE(terrain->setBuildSet(kind));
    terrain->enterModes(EditMode::SingleBuild);
    terrain->onTap(cell);
    terrain->exitModes(true);
    // Takes the last record to be the new one, so it relies on the city appending what is bought.
    return city.getBuildings().back();
}

void RunningTown::jump(Seconds seconds)
{
    engine::clock::advance(static_cast<double>(seconds));
}

std::vector<std::string> RunningTown::rewards() const
{
    std::vector<std::string> lines;
    for (const sPacketItem& packet : game.getPacketQueue())
        lines.push_back(fmt::format("{},{},{}", packet.key, static_cast<int>(packet.type), packet.amount));
    return lines;
}

} // namespace test
