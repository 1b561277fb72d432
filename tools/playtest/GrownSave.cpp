/*
 * Builds a town in memory and writes it out as the two save files the game loads. Each job taken
 * from the catalogue goes through Town::employ, which places homes and workplaces and adds clones
 * as needed; scenery follows. Only then are cityText and userText called, because both render what
 * has been gathered so far: tiles, residents, jobs, and the counts that set the land limit and the
 * clone numbers.
 */
#include "playtest/GrownSave.h"

#include "city/GQBuildManager.h"
#include "city/TileStaticData.h"
#include "core/Algorithms.h"
#include "core/Settings.h"
#include "game/GameManager.h"
#include "playtest/Game.h"
#include "save/PeopleData.h"
#include "save/SaveFiles.h"
#include "town/SplicerSystem.h"

#include <fmt/format.h>

#include <set>

namespace playtest {
namespace {

// Every tile gets a plot that holds the largest footprint.
constexpr int kPlotSide = 2;
constexpr int kPlotsInRow = 8;
constexpr char kHome[] = "Residence2";
constexpr std::size_t kClonesInHome = 5;
constexpr const char* kScenery[] = {"Tree1", "Tree3", "Fountain3", "Residence1"};

class Town {
public:
    /// Gives the id of the town's one building of that kind.
    const std::string& require(const std::string& kind)
    {
        // The lookup makes an empty entry for a kind not seen before, and an empty id means not
        // placed yet. A second job at the same workplace therefore gets the id of the first.
        std::string& id = mIdOfKind[kind];
        if (id.empty())
            id = place(kind);
        return id;
    }

    void employ(const cJobStaticData& job)
    {
        // A home is opened only when a worker needs a bed, and its first resident has no job. That
        // leaves room for four workers, so the fifth job opens a second home.
        if (mHome.empty() || mResidents[mHome].size() == kClonesInHome) {
            mHome = place(kHome);
            addClone(kNullId, kNullId);
        }
        addClone(job.name, require(job.workplace));
        mGroups.insert(job.group);
        mJobs.insert(job.name);
    }

    std::string cityText()
    {
        std::string tiles;
        for (int i = 0; const std::string& id : mTiles) {
            // Plots fill row by row: tile 9 lies at column 1, row 1, which is cell 2,2. Looking up
            // the residents adds an empty list for a tile without any, so its count is 0; this is
            // why the method is not const.
            tiles += fmt::format("{}|{}|{}|0|{}|0|0|-1|-1|0|1|{}\n", id, i % kPlotsInRow * kPlotSide,
                                 i / kPlotsInRow * kPlotSide, mResidents[id].size(), join(mResidents[id], ","));
            ++i;
        }
        return fmt::format("{}\n{}{}\n{}{}\n1,9,Y\n2,9,Y\n11,9,Y\n{}\n", kPeepHeading, mCloneLines, kBuildingHeading,
                           tiles, kAnimalHeading, kColorHeading);
    }

    std::string userText() const
    {
        constexpr int kLandForTile = 6;
        const std::string jobs =
            fmt::format("{}|JOBS_UNLOCK:|{}|UNCLAIMED:", fmt::join(mGroups, "|"), fmt::join(mJobs, "|"));
        return fmt::format("{0} Tester#150\nCURRENT_TUTORIAL -1\nCURRENT_COINS 50000000\nCURRENT_UTOPIUM 2000\n"
                           "CURRENT_CHROMA 2000\nCURRENT_LEVEL 12\nCURRENT_LAND_LIMIT {1}\nCURRENT_PEEP_COUNT {2}\n"
                           "CURRENT_PEEP_IDENTIFIER {2}\nCURRENT_UNLOCKED_JOBS {3}\n{4}\n",
                           kUserSaveHeader, kLandForTile * mTiles.size(), mClones, hideBlanks(jobs), kUserSaveEnd);
    }

private:
    void addClone(std::string_view job, std::string_view workplace)
    {
        // The counter rises before use, so ids start at Clone_1, and the remainder below
        // alternates 1, 0, 1.
        const std::string id = fmt::format("Clone_{}", ++mClones);
        mResidents[mHome].push_back(id);
        mCloneLines += fmt::format("{}|{}|{}|1|{}|{}|null|-\n", id, mHome, mClones % 2, job, workplace);
    }

    std::string place(const std::string& kind)
    {
        // The index in the id keeps two tiles of one kind apart: the first home is Residence2_0.
        // The id is returned as a copy, as later tiles may move the strings inside the vector.
        return mTiles.emplace_back(fmt::format("{}_{}", kind, mTiles.size()));
    }

    std::vector<std::string> mTiles;
    std::map<std::string, std::string> mIdOfKind;
    std::map<std::string, std::vector<std::string>> mResidents;
    std::set<std::string> mGroups;
    std::set<std::string> mJobs;
    std::string mHome;
    std::string mCloneLines;
    int mClones = 0;
};

} // namespace

void writeGrownSave(int jobs)
{
    const cGameManager& game = *cGameManager::getInstance();
    Town town;
    for (const cJobStaticData* job : game.getSplicer()->getNormalJobs()) {
        const cTileStaticData* workplace = game.getBuildManager()->getTileStaticData(job->workplace);
        // A job beyond the first `jobs` still counts if its workplace is in the catalogue with a
        // build type above Work.
        if (job->getNumber() <= jobs || (workplace && workplace->buildType > BuildType::Work))
            town.employ(*job);
    }
    for (const char* kind : kScenery)
        town.require(kind);

    writeSave(kCitySaveFile, town.cityText());
    writeSave(kUserSaveFile, town.userText());
    settings::kEnteredGameScene.set(true);
    settings::kTutorialComplete.set(true);
    settings::flush();
}

} // namespace playtest
