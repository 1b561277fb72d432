// A town whose saves cannot be written: the player is told once for each run of failures, and where.
#include "city/BuildTerrain.h"
#include "core/Utilities.h"
#include "save/SaveFiles.h"
#include "support/TestEnvironment.h"
#include "support/TownFixture.h"

#include <gmock/gmock.h>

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

    /// Something to save in both files, written at the end of the frame.
    void change()
    {
        user().currentCoins += 1;
        game().markUserDataDirty();
        game().markCityDirty();
        ASSERT_TRUE(play("wait 1"));
    }

    static std::string savedPair() { return readSaveFile(kUserSaveFile) + readSaveFile(kCitySaveFile); }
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

TEST_F(UnsavedTownTest, SaysNothingOnTheStartScreenOrInTheTutorialAndTellsAsItEnds)
{
    const LockedFolder locked;
    ASSERT_TRUE(play("include tutorial.play"));
    ASSERT_TRUE(play("wait 1\n" + std::string(kNotice)));
    ASSERT_TRUE(play("tap button\nwait 1\nexpect !title_text"));
    EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
}

} // namespace
