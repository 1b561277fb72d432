// Saving and loading a large city through the real files, cipher and backup included.
#include "city/GQBuildManager.h"
#include "core/TextDatabase.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "game/GameManager.h"
#include "host/DesktopHost.h"
#include "save/CityLayoutData.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <unistd.h>

namespace {

// At scale 1 the clones' 600 buildings count towards these 2000 tiles, so 1400 are scenery. At 50
// to a row they fill 40 rows.
constexpr int kTiles = 2000;
constexpr int kClones = 300;
constexpr int kRowLength = 50;

/// Each clone has a house and a workplace of its own; the rest is roads, trees and benches.
std::string cityText(int scale)
{
    constexpr const char* kScenery[] = {"PlainR", "Tree3", "Bench", "GrassTerrain"};
    std::string peeps;
    std::string buildings;
    int tiles = 0;
    // Appends one building line and returns its id. The running count supplies both the suffix and
    // the cell, so neither can repeat: tile 123 stands at 23, 2 whatever its kind.
    const auto place = [&](std::string_view kind, std::string_view slots) {
        std::string id = fmt::format("{}_{}", kind, tiles);
        buildings += fmt::format("{}|{}|{}|0|0|0|0|-1|-1|0|1|{}\n", id, tiles % kRowLength, tiles / kRowLength, slots);
        ++tiles;
        return id;
    };
    for (int clone = 1; clone <= kClones * scale; ++clone) {
        const std::string home = place("Residence1", fmt::format("Clone_{},empty", clone));
        const std::string workplace = place("Garage", "empty|0|0|0|0");
        // Both buildings must be placed first, since this line needs their ids. The house's slot
        // names the same clone in return.
        peeps += fmt::format("Clone_{}|{}|1|1|Driver|{}|null|-\n", clone, home, workplace);
    }
    while (tiles < kTiles * scale)
        place(kScenery[tiles % std::ssize(kScenery)], "");
    return fmt::format("{}\n{}{}\n{}{}\n{}\n", kPeepHeading, peeps, kBuildingHeading, buildings, kAnimalHeading,
                       kColorHeading);
}

/// A game past its tutorial whose large city stands on the grid and is saved in a temporary folder.
class cLargeCity {
public:
    explicit cLargeCity(benchmark::State& state)
    {
        host::keepFreedMemory();
        engine::files::setWritablePath(mHome.string());
        engine::files::addSearchPath("res");
        cTextDatabase::getInstance()->Init();
        cTextDatabase::getInstance()->SelectLanguage("english");
        cUserData::getInstance()->currentTutorial = kTutorialOver;

        cCityLayoutData& city = *game().getCityLayoutSystem(true);
        city.loadDataStr(cityText(static_cast<int>(state.range(0))));
        // The build manager takes ownership of what it is given, so it gets a copy and the city
        // keeps its own record.
        for (const cBuildingSaveData* building : city.getBuildings())
            game().getBuildManager()->addTile(building->Clone());
        // Done before the timed loop, so that loadCity finds a save to read in its first
        // iteration.
        city.CarefulExecuteSave();
        state.counters["tiles"] = static_cast<double>(city.getBuildings().size());
        state.counters["clones"] = city.getPopulationCount();
    }

    // The game is a singleton that outlives this object, and each run gives its tiles the same
    // ids. The tiles leave the build manager while the city can still list them, so the loop must
    // come before the city system is fetched with true.
    ~cLargeCity()
    {
        for (const cBuildingSaveData* building : game().getCityLayoutSystem()->getBuildings())
            game().getBuildManager()->removeTile(building->getID());
        game().getCityLayoutSystem(true);
        engine::files::removeDirectory(mHome.string());
    }

    static cGameManager& game() { return *cGameManager::getInstance(); }

private:
    std::filesystem::path mHome = std::filesystem::temp_directory_path() / fmt::format("kelvara-bench-{}", getpid());
};

void saveCity(benchmark::State& state)
{
    // Built outside the loop, so that neither the set-up nor the clean-up is timed.
    const cLargeCity town(state);
    for (auto _ : state)
        town.game().ForceSaveCityLayout();
}

void loadCity(benchmark::State& state)
{
    const cLargeCity town(state);
    for (auto _ : state)
        town.game().getCityLayoutSystem(true)->loadDataStr(cUtilities::ExtractFileData(kCitySaveFile));
}

} // namespace

// Scale 4 means 8000 tiles and 1200 clones, which shows whether the time grows in step with the
// city.
BENCHMARK(saveCity)->ArgName("scale")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(loadCity)->ArgName("scale")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
