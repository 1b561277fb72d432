/*
 * Pins down the text of the user save, the rules for gaining and spending currency, and when a
 * change reaches the file. Most tests set fields on the fixture's user, save or load, and compare
 * either the whole text or single values. The last test stands apart from that fixture and watches
 * what the tutorial reports to analytics.
 */
#include "core/Settings.h"
#include "core/Utilities.h"
#include "host/Services.h"
#include "save/RichUserSave.h"
#include "save/SaveFiles.h"
#include "save/TutorialManager.h"
#include "support/SmallWorld.h"

#include <fstream>

using testing::HasSubstr;

namespace {

class UserData : public test::SmallWorld {
protected:
    // `ExecuteSave` writes only over a file that exists, so an empty one is put there first.
    std::string save()
    {
        cUtilities::WriteToFile(kUserSaveFile, "");
        user.ExecuteSave();
        return readSaveFile(kUserSaveFile);
    }

    // Refers to the field part of `user` itself, so a test can fill, clear or compare all the
    // fields at once.
    sUserFields& fields = user;
};

} // namespace

TEST_F(UserData, WritesEveryFieldUnderItsKey)
{
    fields = test::richUserFields();
    user.SetUsername("Ada");
    EXPECT_EQ(save(), test::kRichUserSave);
}

TEST_F(UserData, ReadsEveryFieldBackWithTimesBeyond2038)
{
    user.loadDataStr(test::kRichUserSave);
    EXPECT_TRUE(fields == test::richUserFields());
    EXPECT_EQ(user.userName, "Ada");
    EXPECT_EQ(save(), test::kRichUserSave);
}

TEST_F(UserData, WritesOnlyTheHeaderDuringTheTutorialAndNeverCreatesAFile)
{
    user.ExecuteSave();
    EXPECT_FALSE(saveFileExists(kUserSaveFile));
    user.currentTutorial = 5;
    EXPECT_EQ(save(), "GQKSAVE #150\n");
}

TEST_F(UserData, AnEmptyTextDoesNotSwallowTheNextKey)
{
    user.currentAcSlots = "";
    user.currentUnlockedJobs = "jobs";
    // Empty text is written as "-". Values are parted by white space, so with nothing there the
    // reader would take the next key for the value. It reads back as "-", not as empty.
    const std::string text = save();
    fields = {};
    user.loadDataStr(text);
    EXPECT_EQ(std::tuple(user.currentAcSlots, user.currentUnlockedJobs), std::tuple("-", "jobs"));
}

TEST_F(UserData, PassesOverUnknownKeysAndKeepsFieldsThatAreMissing)
{
    user.currentCoins = 77;
    // The name with two # signs is read as empty, FUTURE_KEY is skipped with its value, and both
    // the word "soon" and the missing last value give 0. Coins are not mentioned and stay at 77.
    user.loadDataStr("GQKSAVE a#b#c FUTURE_KEY 9 CURRENT_LEVEL 3 PLAY_TIME soon CURRENT_LAND_LIMIT");
    EXPECT_EQ(std::tuple(user.userName, user.currentCoins, user.currentLevel, user.playTime, user.currentLandLimit),
              std::tuple("", 77, 3, 0, 0));
}

TEST_F(UserData, EnciphersASaveStoredAsPlainText)
{
    // The stream is a temporary, so the file is closed and complete before the next statement
    // reads it.
    std::ofstream(test::home() + kUserSaveFile) << "GQKSAVE #150 CURRENT_LEVEL 4";
    user.saveNonEncryptedData();
    user.loadData(kUserSaveFile);
    EXPECT_EQ(user.currentLevel, 4);
}

TEST_F(UserData, RefusesNegativeAndOverflowingAmounts)
{
    user.resetAllCurrencies();
    const sUserFields before = fields;
    EXPECT_FALSE(user.addCoins(-5));
    EXPECT_FALSE(user.addUtopium(-5));
    EXPECT_FALSE(user.addChroma(-5));
    EXPECT_FALSE(user.addCoins(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(user.addCurrency({CurrencyType{3}, 1}));
    EXPECT_TRUE(user.addCoins(0));
    // A negative spend must not work as a gain.
    user.spendCoins(-5);
    EXPECT_TRUE(fields == before);

    EXPECT_TRUE(user.addCurrency({CurrencyType::Coins, 500}));
    user.spendCoins(15'000);
    // Spending may take the balance below zero: the reset leaves 14,000, and 14,000 + 500 - 15,000
    // is -500. The lifetime sum counts the gain alone.
    EXPECT_EQ(std::tuple(user.currentCoins, user.lifeTimeCoins), std::tuple(-500, 500));
    EXPECT_TRUE(user.addChroma(2'000'000));
    // A gain beyond the cap still succeeds, but the balance stops at the cap.
    EXPECT_EQ(user.currentChroma, 999'999);
}

TEST_F(UserData, LargeUtopiumGainsNeedAKnownSource)
{
    EXPECT_TRUE(user.addUtopium(20));
    EXPECT_FALSE(user.addUtopium(21));
    EXPECT_THAT(lineLog(), HasSubstr("More than 20u [21], not from Shop or BugReport Gifts"));
    for (const settings::Flag source : {settings::kFromShop, settings::kFromBugReportGift}) {
        source.set(true);
        EXPECT_TRUE(user.addUtopium(100));
        // Cleared again so that the next source has to prove itself alone.
        source.set(false);
    }
    // 20 + 100 + 100: the refused 21 adds to neither sum.
    EXPECT_EQ(std::tuple(user.currentUtopium, user.lifeTimeUtopium), std::tuple(220, 220));
}

TEST_F(UserData, GainsAreSavedOnlyAfterTheTutorial)
{
    user.currentTutorial = 3;
    user.addCoins(1);
    user.addUtopium(1);
    EXPECT_FALSE(game.isUserDataDirty());
    EXPECT_FALSE(saveFileExists(kUserSaveFile));

    user.currentTutorial = kTutorialOver;
    user.addUtopium(1);
    game.ExecuteGameSave();
    // The unit gained during the tutorial was kept in memory, so the first save after it holds
    // both.
    EXPECT_THAT(readSaveFile(kUserSaveFile), HasSubstr("CURRENT_UTOPIUM 2\n"));
    user.addCoins(1);
    EXPECT_TRUE(game.isUserDataDirty());
}

TEST_F(UserData, TheDailyResetRenewsTheAllowancesAndTheMissionRefreshes)
{
    user.currentUtopiumEarnedFromTrees = 25;
    user.dailyUtopium = user.dailyAnimal = false;
    user.missionRefreshesUsed = 4;
    // Creates the file, so that the reset has one to write over. The lines below are read from
    // that file, which shows that `setResetTime` saves by itself.
    save();
    user.setResetTime(1234);
    for (const char* line : {"DAILY_RESET_TIME 1234\n", "CURRENT_UTOPIUM_EARNED_FROM_TREES 0\n", "DAILY_UTOPIUM 1\n",
                             "DAILY_ANIMAL 1\n", "MISSION_REFRESHES_USED 0\n"})
        EXPECT_THAT(readSaveFile(kUserSaveFile), HasSubstr(line));
}

TEST(TutorialManager, RaisesTheStepAndReportsIt)
{
    struct Recorder : host::Analytics {
        void logEvent(std::string_view, const Parameters& parameters) override { last = parameters; }
        Parameters last;
    };
    // Has to be installed before the step advances, or the event goes elsewhere.
    const Recorder& analytics = host::install<Recorder>();
    cTutorialManager::create()->advanceTutorial();
    EXPECT_EQ(cUserData::getInstance()->currentTutorial, 1);
    EXPECT_EQ(analytics.last,
              (Recorder::Parameters{
                  {"item_id", "1"}, {"item_name", "tutorial_advance"}, {"item_category", "tutorial_stage"}}));
}
