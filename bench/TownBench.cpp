// What a large, busy town costs: its frames, its one-second rules, its popups and its memory.
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "host/DesktopHost.h"
#include "playtest/Driver.h"
#include "playtest/Game.h"
#include "playtest/Home.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/building/ArrivalCenterPopup.h"
#include "ui/building/BuildMenuPopup.h"
#include "ui/building/TownHallPopup.h"
#include "ui/clones/AchievementsPopup.h"
#include "ui/clones/GalleryPopup.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <set>

#include <unistd.h>

using namespace engine;

namespace {

constexpr std::size_t kTiles = 2000;
constexpr int kRadius = 24;
/// Four times the town, on a square twice as wide.
constexpr std::size_t kFourfoldTiles = 4 * kTiles;
constexpr int kFourfoldRadius = 2 * kRadius;

/// The town repeats this block; 8 of its 25 cells are a house or a workplace, and one is left free.
constexpr int kBlockSize = 5;
constexpr const char* kBlock[kBlockSize][kBlockSize] = {
    {"PlainR", "PlainR", "PlainR", "PlainR", "PlainR"},
    {"PlainR", "Garage", "Residence1", "Garage", "Tree3"},
    {"PlainR", "Residence1", "Fountain3", "Residence1", "Tree4"},
    {"PlainR", "Garage", "Residence1", "Garage", "Bench"},
    {"PlainR", "WaterTerrain", "WaterTerrain", "GrassTerrain", ""},
};

cGameManager& game()
{
    return *cGameManager::getInstance();
}

class LargeTown {
public:
    /// Built once: the game's systems last for the whole process.
    static LargeTown& instance()
    {
        static LargeTown town;
        return town;
    }

    ~LargeTown() { files::removeDirectory(mHome); }

    playtest::Driver& driver() { return mDriver; }

    /// Grows the town to four times its tiles and clones, once; it stays so for the rest of the process.
    void growFourfold()
    {
        if (game().getCityLayoutSystem()->getBuildings().size() >= kFourfoldTiles)
            return;
        build(kFourfoldTiles, kFourfoldRadius);
        staff();
        mDriver.wait(10);
    }

private:
    LargeTown()
    {
        host::keepFreedMemory(); // As the game does.
        files::setWritablePath(mHome);
        View::instance().setFrameSize({426, 568});
        clock::set(playtest::kDefaultEpoch);
        seedRandom(playtest::kDefaultSeed);
        playtest::writeSave("SaveData", "GQKSAVE Bench#150\nCURRENT_TUTORIAL -1\nGQKENDSAVE\n");
        playtest::launchGame(mDriver);
        game().getCityLayoutSystem(true);
        Director::instance().runScene(cGameScene::createScene());
        mDriver.wait(1);
        build(kTiles, kRadius);
        staff();
        mDriver.wait(10);
    }

    static const char* kindAt(int x, int y)
    {
        const auto wrapped = [](int at) { return ((at + kRadius) % kBlockSize + kBlockSize) % kBlockSize; };
        return kBlock[wrapped(x)][wrapped(y)];
    }

    void build(std::size_t wanted, int radius)
    {
        cUserData& user = *game().getUserData();
        user.currentCoins = user.currentUtopium = user.currentLandLimit = 1'000'000'000;
        cBuildTerrain& terrain = *game().getTerrain();
        terrain.enterModes(EditMode::MultiBuild);
        std::size_t tiles = game().getCityLayoutSystem()->getBuildings().size();
        for (int x = -radius; x <= radius; ++x) {
            for (int y = -radius; y <= radius && tiles < wanted; ++y) {
                const bool inFirstTown = x >= -2 && x <= 2 && y >= 0 && y <= 4;
                if (inFirstTown || game().getBuildManager()->getTileNode(TileCell{x, y}) ||
                    !terrain.setBuildSet(kindAt(x, y)))
                    continue;
                terrain.processMultiBuildMode({x, y});
                ++tiles;
            }
        }
        terrain.exitModes(true);
        mDriver.wait(2);
        clock::set(gameTime() + kDay);
        mDriver.wait(2);
    }

    /// Gives each garage that has none a driver.
    void staff()
    {
        cCityLayoutData& city = *game().getCityLayoutSystem();
        for (cBuildingSaveData* building : city.getBuildings()) {
            if (building->getKindName() != "Garage" || !mStaffed.insert(building->getID()).second)
                continue;
            auto clone = cPeopleData::create("Clone", "", true, 1, kNullId, kNullId, kNullId, kNullId);
            clone->jobData = game().getSplicer()->getJobStaticDataByName("Driver");
            clone->setJob("Driver");
            city.addPeepToWorkplace(city.addNewPeep(std::move(clone), city.getFirstVacantResidence(true)), building);
            building->upgradeLevel = 1000; // The shift must outlast the benchmark.
            building->startCoinGeneration();
        }
        game().getTerrainNPC()->editExitHandler();
    }

    std::string mHome = files::makeTemporaryDirectory("kelvara-bench").value();
    std::set<std::string> mStaffed;
    playtest::Driver mDriver;
};

void lookAtTheMiddle(float zoom)
{
    LargeTown::instance();
    game().getTerrain()->setCameraScale(zoom);
    game().getTerrain()->setPanPosition({});
}

/// The argument is the zoom in percent. One frame in sixty includes the one-second rules.
void frameOfLargeTown(benchmark::State& state)
{
    lookAtTheMiddle(static_cast<float>(state.range(0)) / 100);
    Director& director = Director::instance();
    Renderer renderer;
    for (auto _ : state) {
        clock::advance(1.0 / 60);
        director.tick(1.0f / 60);
        director.draw(renderer);
    }
    state.counters["tiles"] = static_cast<double>(game().getCityLayoutSystem()->getBuildings().size());
    state.counters["clones"] = game().getCityLayoutSystem()->getPopulationCount();
    state.counters["quads"] = static_cast<double>(renderer.quads().size());
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}

void secondOfLargeTown(benchmark::State& state)
{
    lookAtTheMiddle(cTerrain::kMinZoom);
    for (auto _ : state) {
        clock::advance(1);
        game().timeUpdate(gameTime());

        // Lets the second's bubbles play out, without running the rules again.
        state.PauseTiming();
        game().getGameScene()->setPaused(true);
        Director::instance().tick(1);
        game().getGameScene()->setPaused(false);
        state.ResumeTiming();
    }
}

/// The worst frame of a second: the rules run, and both saves are written.
void frameThatTicksAndSaves(benchmark::State& state)
{
    lookAtTheMiddle(cTerrain::kMinZoom);
    Renderer renderer;
    for (auto _ : state) {
        clock::advance(1);
        game().markUserDataDirty();
        game().markCityDirty();
        Director::instance().tick(1);
        Director::instance().draw(renderer);
    }
}

/// With the rasteriser, and with reading the picture back. The argument is the zoom in percent.
void drawnFrameOfLargeTown(benchmark::State& state)
{
    lookAtTheMiddle(static_cast<float>(state.range(0)) / 100);
    playtest::Driver& driver = LargeTown::instance().driver();
    driver.screenshot();
    for (auto _ : state) {
        driver.step();
        driver.screenshot();
    }
}

template <class Popup>
void openPopup(benchmark::State& state)
{
    lookAtTheMiddle(1);
    Renderer renderer;
    for (auto _ : state) {
        cGenericPopup* popup = Popup::create();
        game().addPopupToMainLayer(popup);
        Director::instance().draw(renderer);
        game().exitPopup(popup);
        Object::collectGarbage();
    }
}

double residentMegabytes()
{
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Ten seconds of play in each hour of a day. Between them, freed memory goes back as the game's main loop has it go
/// every half minute. The argument is the zoom in percent; run one alone, as the driver keeps what a frame needed.
void dayOfLargeTown(benchmark::State& state)
{
    lookAtTheMiddle(static_cast<float>(state.range(0)) / 100);
    playtest::Driver& driver = LargeTown::instance().driver();
    driver.screenshot();
    host::returnFreedMemory();
    state.counters["MB_before"] = residentMegabytes();
    for (auto _ : state) {
        clock::advance(kHour);
        driver.wait(10);
        driver.screenshot();
        host::returnFreedMemory();
    }
    state.counters["MB_after"] = residentMegabytes();
}

/// The same frames in a town four times as large. They run last, since the town cannot shrink again.
void frameOfFourfoldTown(benchmark::State& state)
{
    LargeTown::instance().growFourfold();
    frameOfLargeTown(state);
}

void frameOfFourfoldTownThatTicksAndSaves(benchmark::State& state)
{
    LargeTown::instance().growFourfold();
    frameThatTicksAndSaves(state);
}

void drawnFrameOfFourfoldTown(benchmark::State& state)
{
    LargeTown::instance().growFourfold();
    drawnFrameOfLargeTown(state);
}

} // namespace

BENCHMARK(frameOfLargeTown)->ArgName("zoom")->Arg(20)->Arg(40)->Arg(80)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(secondOfLargeTown)->Unit(benchmark::kMillisecond);
BENCHMARK(frameThatTicksAndSaves)->Unit(benchmark::kMillisecond);
BENCHMARK(drawnFrameOfLargeTown)->ArgName("zoom")->Arg(20)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup<cBuildMenuPopup>)->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup<cTownHallPopup>)->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup<cArrivalCenterPopup>)->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup<cGalleryPopup>)->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup<cAchievementsPopup>)->Unit(benchmark::kMillisecond);
BENCHMARK(dayOfLargeTown)->ArgName("zoom")->Arg(20)->Arg(100)->Iterations(24)->Unit(benchmark::kMillisecond);
BENCHMARK(frameOfFourfoldTown)->ArgName("zoom")->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(frameOfFourfoldTownThatTicksAndSaves)->Unit(benchmark::kMillisecond);
BENCHMARK(drawnFrameOfFourfoldTown)->ArgName("zoom")->Arg(20)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);
