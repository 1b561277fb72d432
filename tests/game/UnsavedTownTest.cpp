// A town whose saves cannot be written: the player is told once for each run of failures, and where.
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/Utilities.h"
#include "save/PacketItem.h"
#include "save/SaveFiles.h"
#include "support/TestEnvironment.h"
#include "support/TownFixture.h"

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <sys/stat.h>

namespace {

/// While it lives, the save folder cannot be written to, as for a player whose folder is read-only.
class LockedFolder {
public:
    LockedFolder() { ::chmod(test::home().c_str(), 0500); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    ~LockedFolder() { ::chmod(test::home().c_str(), 0700); }

private:
    test::WithoutFileRights mPlayer;
};

class UnsavedTownTest : public test::SessionTest {
protected:
    static constexpr char kNotice[] = "expect title_text \"Town not saved\"";
    static constexpr char kPaintedHome[] = "Residence1_7";
    static constexpr int kFieldsBeforeTime = 7;

    /// Something to save in both files, written at the end of the frame.
    void change()
    {
        user().currentCoins += 1;
        game().markUserDataDirty();
        game().markCityDirty();
        ASSERT_TRUE(play("wait 1"));
    }

    static std::string savedPair() { return readSaveFile(kUserSaveFile) + readSaveFile(kCitySaveFile); }

    /// The lines of `after` that `before` lacks, but for the clock's and the trees' own; a building's is cut before
    /// the end of its construction.
    static std::vector<std::string> changedLines(const std::string& before, const std::string& after)
    {
        static const std::regex kClock("^(LAST_LOCAL_TIME|LAST_TICK_TIME|LATEST_TIME|CALENDAR_LATEST_TIME|PLAY_TIME|"
                                       "NEXT_AUTOSAVE_TIME|Tree\\d+_\\d+\\|).*");
        std::set<std::string> old;
        std::istringstream was(before);
        for (std::string line; std::getline(was, line);)
            old.insert(line);
        std::vector<std::string> changed;
        std::istringstream is(after);
        for (std::string line; std::getline(is, line);) {
            if (old.contains(line) || std::regex_match(line, kClock))
                continue;
            std::size_t end = 0;
            for (int field = 0; field < kFieldsBeforeTime && end != std::string::npos; ++field)
                end = line.find('|', end + 1);
            changed.push_back(end == std::string::npos ? line : line.substr(0, end + 1));
        }
        return changed;
    }
};

TEST_F(UnsavedTownTest, TellsOnceWhereTheTownCannotBeSavedUntilASaveHasWorked)
{
    startTown();
    change();
    const std::string stored = savedPair();
    {
        const LockedFolder locked;
        change();
        ASSERT_TRUE(play(kNotice));
        ASSERT_TRUE(play("text text"));
        EXPECT_THAT(output(), testing::HasSubstr("cannot be saved in " + test::home() + "."));

        ASSERT_TRUE(play("tap button\nwait 1"));
        for (int save = 0; save < 3; ++save)
            change();
        city().addResidenceColor(kPaintedHome, engine::kBlack, engine::kBlack);
        ASSERT_TRUE(play("background\nforeground\nwait 1\nexpect !title_text"));
        EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
        EXPECT_EQ(savedPair(), stored);
    }
    // The next save of either stores both, so the town's change outlives a kill.
    user().currentCoins += 1;
    game().markUserDataDirty();
    ASSERT_TRUE(play("wait 1\nexpect !title_text"));
    EXPECT_THAT(readSaveFile(kCitySaveFile), testing::HasSubstr(std::string(kPaintedHome) + ",0,0,0"));

    const LockedFolder locked;
    change();
    ASSERT_TRUE(play(kNotice));
}

// A building that a reward brings holds its build mode until it is placed, for good where no land is free, so the
// notice opens over it; closed, it leaves the placement as it was, and nothing is stored until a save works.
TEST_F(UnsavedTownTest, TellsOverABuildingThatWaitsToBePlacedAgainAndLeavesItsPlacementWhole)
{
    startTown();
    change();
    const std::string stored = savedPair();
    {
        const LockedFolder locked;
        game().queuePacket({"Garage", PacketType::MissingBuilding});
        game().queuePacket({"Cafe", PacketType::MissingBuilding});
        change();
        ASSERT_TRUE(play(kNotice));
        EXPECT_FALSE(game().getTerrain()->isTouchEnabled());
        for (const char* cell : {"-3 1", "-1 -1", "-2 0"})
            ASSERT_TRUE(play(fmt::format("cell {}\nwait 0.5\n{}\nexpect !yes", cell, kNotice)));

        ASSERT_TRUE(play("key back\nwait 0.5\nexpect !title_text"));
        EXPECT_FALSE(game().isQuitPopupOpen());
        EXPECT_TRUE(game().getTerrain()->isPlacingReward());
        EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
        ASSERT_TRUE(play("cell -1 2\nwait 0.5\ntap yes\nwait 1\nexpect !title_text"));
        EXPECT_TRUE(game().getTerrain()->isPlacingReward()) << "the cafe's turn";
        EXPECT_EQ(savedPair(), stored);
    }
    ASSERT_TRUE(play("wait 1\ncell -3 1\nwait 0.5\ntap yes\nwait 1\nexpect !title_text"));
    EXPECT_EQ(game().getTerrain()->getCurrMode(), EditMode::None);
    EXPECT_TRUE(game().getPacketQueue().empty());
    // The pair stored at last is the town as played, and nothing else has changed in it.
    const std::vector<std::string> expected = {
        "CURRENT_COINS 14002",     "CURRENT_BUILDING_COUNT 12", "CURRENT_LAND_COUNT 15",
        "Garage_10|-1|2|2|0|0|1|", "Cafe_11|-3|1|6|0|0|1|",
    };
    EXPECT_THAT(changedLines(stored, savedPair()), testing::UnorderedElementsAreArray(expected));
}

// Elsewhere the notice waits for what holds the screen, and comes as soon as the player has ended it.
TEST_F(UnsavedTownTest, WaitsForAPopupARewardCardOrAnEditOfThePlayersOwn)
{
    struct Case {
        const char* name;
        std::function<void()> begin;
        const char* end;
    };
    const Case cases[] = {
        {"a popup", [] { game().openLandExpansion(); }, "tap exit_button\nwait 1"},
        {"a reward card",
         [] {
             game().queuePacket({"", PacketType::Coins, 500});
         },
         "include steps/open_packet.play\ntap exit_button\nwait 1"},
        {"a move", [] { game().getTerrain()->enterModesFunc(EditMode::Move); }, "tap no\nwait 1"},
        {"paths being laid",
         [] {
             game().getTerrain()->setBuildSetFunc("PlainR");
             game().getTerrain()->enterModesFunc(EditMode::MultiBuild);
         },
         "cell -1 2\nwait 0.5\ntap yes\nwait 1"},
    };
    startTown();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        change(); // A save that works ends the last run.
        const LockedFolder locked;
        each.begin();
        change();
        ASSERT_TRUE(play("wait 2\nexpect !title_text"));
        ASSERT_TRUE(play(std::string(each.end) + "\n" + kNotice));
        ASSERT_TRUE(play("tap button\nwait 1\nexpect !title_text"));
        EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
        EXPECT_EQ(game().getTerrain()->getCurrMode(), EditMode::None);
    }
}

TEST_F(UnsavedTownTest, SaysNothingOnTheStartScreenOrInTheTutorialAndTellsAsItEnds)
{
    const LockedFolder locked;
    ASSERT_TRUE(play("include tutorial.play"));
    ASSERT_TRUE(play("wait 1\n" + std::string(kNotice)));
    ASSERT_TRUE(play("tap button\nwait 1\nexpect !title_text"));
    EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
}

} // namespace
