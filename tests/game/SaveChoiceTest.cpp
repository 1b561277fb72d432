/*
 * Checks which copy of a town a start loads, out of the main save, its backup, the numbered slots
 * and the cloud, and what becomes of the damaged ones. An earlier session leaves a cloud save and
 * a main save on disk; a test then plants, cuts or locks files, starts the game and reads the land
 * limit to learn which copy won. The files must be in place before the town is continued or a slot
 * is loaded. The autosave tests at the end check that an upload is confirmed by its own answer and
 * by no older one.
 */
#include "core/Localized.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "game/SplashScene.h"
#include "host/LocalGamesServices.h"
#include "host/Services.h"
#include "playtest/Inspector.h"
#include "progress/MissionSystem.h"
#include "save/SaveFiles.h"
#include "support/TestEnvironment.h"
#include "support/TownFixture.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = cSplashScene::State;

/// Every copy of the save differs in its land limit, which tells which one was loaded.
class SaveChoiceTest : public test::SessionTest {
protected:
    // The tests also spell this number out in the text they search for, as CURRENT_LAND_LIMIT 40,
    // so a change here has to be made there too.
    static constexpr int kMain = 40;
    static constexpr int kCloud = 35;

    void SetUp() override
    {
        earlierSession([&] {
            startTown();
            driver.wait(3);
            // The cloud takes the town as it stands at the upload, so it has to be sent before the
            // main save moves on to 40.
            saveWithLand(kCloud);
            game().saveToCloudProc();
            saveWithLand(kMain);
        });
        userText = cUtilities::ExtractFileData(kUserSaveFile);
        cityText = cUtilities::ExtractFileData(kCitySaveFile);
    }

    static void saveWithLand(int limit)
    {
        user().currentLandLimit = limit;
        game().ForceSaveUserData();
        game().ForceSaveCityLayout();
    }

    // The suffix picks the copy: empty for the main pair, _backup, or _2 for a slot. Only the user
    // save gets the new limit; the city text is the same in every copy.
    void writePair(const std::string& suffix, int landLimit) const
    {
        std::string text = userText;
        cUtilities::replaceAll(text, "CURRENT_LAND_LIMIT 40", "CURRENT_LAND_LIMIT " + std::to_string(landLimit));
        for (const auto& [name, content] : {std::pair{kUserSaveFile, text}, {kCitySaveFile, cityText}}) {
            cUtilities::createFile(cUtilities::GetWritablePath(name + suffix));
            cUtilities::WriteToFile(name + suffix, content);
        }
    }

    static cSplashScene& startScreen()
    {
        // The cast to a reference throws when another scene is running, so this serves only while
        // the start screen is up.
        return dynamic_cast<cSplashScene&>(*engine::Director::instance().runningScene());
    }

    // A failed ASSERT in here ends this helper but not the test that called it, so the checks
    // after the call still run.
    void loadSlot(int slot)
    {
        ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 2"));
        ASSERT_EQ(startScreen().getState(), State::SlotView);
        startScreen().loadSlotButtonHandler(slot);
        ASSERT_TRUE(play("tap popup/yes\nwait 1.5"));
    }

    std::string userText;
    std::string cityText;
};

TEST_F(SaveChoiceTest, TheMainSaveWinsOverAnOlderBackup)
{
    writePair("_backup", 30);
    continueTown();
    EXPECT_EQ(user().currentLandLimit, kMain);
}

TEST_F(SaveChoiceTest, ABackupWithMoreProgressWins)
{
    // The pairs differ in nothing but the land limit, so 50 against the main save's 40 decides it;
    // the 30 of the test before loses.
    writePair("_backup", 50);
    continueTown();
    EXPECT_EQ(user().currentLandLimit, 50);
}

TEST_F(SaveChoiceTest, ASaveKilledBetweenItsTwoFilesLoadsThePairBeforeIt)
{
    writePair("_backup", 30);
    struct Killed {};
    std::string newer = userText;
    // Three limits tell the outcomes apart: 45 is the half-finished save, 40 the pair before it
    // and 30 the older backup.
    cUtilities::replaceAll(newer, "CURRENT_LAND_LIMIT 40", "CURRENT_LAND_LIMIT 45");
    // The user save is written in full, then the city's writer throws, which leaves the pair as a
    // process killed at that point would.
    EXPECT_THROW(saveAsOne({{kUserSaveFile, kUserBackupFile, [&] { cUtilities::WriteToFile(kUserSaveFile, newer); }},
                            {kCitySaveFile, kCityBackupFile, [] { throw Killed(); }}}),
                 Killed);
    ASSERT_TRUE(isPairUnfinished());

    continueTown();
    EXPECT_EQ(user().currentLandLimit, kMain);
    // The start loads the earlier pair first; within three frames the files on disk must be put
    // right as well.
    driver.step(3);
    EXPECT_FALSE(isPairUnfinished());
    EXPECT_THAT(readSaveFile(kUserSaveFile), testing::HasSubstr("CURRENT_LAND_LIMIT 40"));
}

TEST_F(SaveChoiceTest, TheBackupStandsInForADamagedSave)
{
    writePair("_backup", 31);
    // A damaged main save loses even to a backup with less land: 31 is loaded, although the main
    // save had 40.
    cUtilities::WriteToFile(kUserSaveFile, userText.substr(0, userText.size() / 2));
    continueTown();
    EXPECT_EQ(user().currentLandLimit, 31);
}

TEST_F(SaveChoiceTest, EachFileIsSalvagedByItselfWhenNeitherPairIsWhole)
{
    writePair("_backup", 31);
    // Now each pair has one bad file: the main pair its user save, the backup its city. The town
    // has to be put together from the backup's user save, hence 31, and the main city.
    cUtilities::WriteToFile(kUserSaveFile, userText.substr(0, userText.size() / 4));
    cUtilities::WriteToFile(kCityBackupFile, "");
    continueTown();
    EXPECT_EQ(user().currentLandLimit, 31);
}

TEST_F(SaveChoiceTest, ADamagedSaveWithoutABackupIsKeptAndItsTownGoesOn)
{
    // Everything from the peep counter on is lost, while the fields before it can still be read.
    const std::string cut = userText.substr(0, userText.find("\nCURRENT_PEEP_IDENTIFIER"));
    cUtilities::WriteToFile(kUserSaveFile, cut);
    cUtilities::deleteWritableFile(kUserBackupFile);
    continueTown();
    // The kept copy must equal the damaged text exactly, not a repaired form of it.
    EXPECT_EQ(cUtilities::ExtractFileData("SaveData_damaged"), cut);
    EXPECT_FALSE(game().isTutorialRunning());
    // The player is told where it is kept.
    EXPECT_EQ(playtest::textOf(playtest::find("title_text")), "Save damaged");
    EXPECT_THAT(playtest::textOf(playtest::find("text")),
                testing::HasSubstr("kept in " + test::home() + " as SaveData_damaged."));
    // The notice does not come back. The word on the cloud save, which this town now keeps, may follow it.
    ASSERT_TRUE(play("tap button\nwait 1\ntap ?popup_base/*/button\nwait 1\nexpect !title_text"));
    EXPECT_THAT(test::logLines(), testing::Contains(testing::HasSubstr("the damaged saves are kept")).Times(1));

    // The peep counter was lost, and must not hand out a founder's id again.
    city().addNewPeep(cPeopleData::create("Clone", kNullId, true, 1, kNullId, kNullId, kNullId, kNullId), nullptr);
    // Three is the two founders and the new clone.
    EXPECT_EQ(city().getPopulationCount(), 3);
}

TEST_F(SaveChoiceTest, TheHoldOnTheCopiesOfADamagedTownIsStoredNoLaterThanTheSaveThatReplacesTheDamage)
{
    cUtilities::WriteToFile(kUserSaveFile, userText.substr(0, userText.find("\nCURRENT_PEEP_IDENTIFIER")));
    cUtilities::deleteWritableFile(kUserBackupFile);
    // Nothing can be written at the start, neither the damaged copy nor the settings; once the town is shown, all can.
    ::chmod(test::home().c_str(), 0500);
    {
        // Mode 0500 lets the folder be read but not written to. It does not bind a superuser, so
        // the start also has to run without such rights, and only within this block.
        const test::WithoutFileRights player;
        continueTown();
    }
    ::chmod(test::home().c_str(), 0700);
    // The first save after the folder can be written to again. By the time it replaces the damaged
    // file, both the copy and the setting must be on disk.
    game().ForceSaveUserData();
    ASSERT_TRUE(engine::files::exists(cUtilities::GetWritablePath("SaveData_damaged")));
    ASSERT_TRUE(cUtilities::ValidateUserDataStr(cUtilities::ExtractFileData(kUserSaveFile)));
    // The save has replaced the damage: no later start tells of it, so only the settings still hold it.
    EXPECT_THAT(engine::files::read(test::home() + "settings.txt").value_or(""),
                testing::HasSubstr("\"keep_copies_of_damaged_town\" \"true\""));
}

TEST_F(SaveChoiceTest, ADamagedTutorialStepDoesNotEndAllSaving)
{
    // Changes the member text itself, so that writePair puts the bad step into the main save; its
    // own replacement of 40 by 40 then changes nothing.
    cUtilities::replaceAll(userText, "CURRENT_TUTORIAL -1", "CURRENT_TUTORIAL 7");
    writePair("", kMain);
    continueTown();
    // A limit that no other copy holds, so reading 77 back from the file proves that this save was
    // written.
    saveWithLand(77);
    EXPECT_EQ(cUtilities::FetchLandLimitFromSave(cUtilities::ExtractFileData(kUserSaveFile)), 77);
}

TEST_F(SaveChoiceTest, ADamagedSlotLeavesTheMainSaveAlone)
{
    writePair("_2", 33);
    cUtilities::WriteToFile("CityLayout_2", cityText.substr(0, cityText.size() / 2));
    // Set beforehand, so that the test can see whether the load leaves it alone. A refused slot
    // must not lift it, while a whole one does.
    settings::kKeepCopiesOfDamagedTown.set(true);
    loadSlot(2);
    EXPECT_EQ(user().currentLandLimit, kMain);
    EXPECT_TRUE(cUtilities::ValidateGameFileData(kCitySaveFile));
    // The town from before a loss is not back, so the cloud save and the slots are still kept from this one.
    EXPECT_TRUE(settings::kKeepCopiesOfDamagedTown.get());
}

TEST_F(SaveChoiceTest, ANumberedSlotReplacesTheMainSave)
{
    writePair("_2", 33);
    settings::kKeepCopiesOfDamagedTown.set(true);
    loadSlot(2);
    EXPECT_EQ(user().currentLandLimit, 33);
    EXPECT_FALSE(settings::kKeepCopiesOfDamagedTown.get());
    // Loading the slot also rewrites the main save on disk, so the next start continues from 33
    // and not from 40.
    EXPECT_EQ(cUtilities::FetchLandLimitFromSave(cUtilities::ExtractFileData(kUserSaveFile)), 33);
}

TEST_F(SaveChoiceTest, ASlotWhoseSaveTheStartCannotFinishIsNotLoaded)
{
    // A save into the slot put its user save in place but not its city, and the start cannot move the city either.
    writePair("_2", 33);
    cUtilities::WriteToFile("CityLayout_2.pair", cityText);
    // The pending city file and this note of slot 2 together are what a save cut off between its
    // two moves leaves behind.
    engine::files::write(cUtilities::GetWritablePath(kUnfinishedSlotFile), "2");
    ::chmod(test::home().c_str(), 0500);
    {
        const test::WithoutFileRights player;
        loadSlot(2);
    }
    ::chmod(test::home().c_str(), 0700);
    // The slot's user save reads 33 and looks whole by itself, but its city belongs to another
    // moment, so the main town is played.
    EXPECT_EQ(user().currentLandLimit, kMain);
    EXPECT_TRUE(isSlotUnfinished(2));
}

TEST_F(SaveChoiceTest, ASlotThatMayNotHoldAWholeTownIsShownDamagedAndCannotBeLoaded)
{
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    // All three start out whole, so each is shown as damaged for the one fault it is given below.
    for (const char* slot : {"_1", "_2", "_3"})
        writePair(slot, 33);
    // Larger than the game writes; cut short in its move, which the start cannot finish; unreadable.
    ASSERT_EQ(::truncate(pathOf("SaveData_1").c_str(), kSaveFileLimit + 1), 0);
    cUtilities::WriteToFile("CityLayout_2.pair", cityText);
    engine::files::write(pathOf(kUnfinishedSlotFile), "2");
    ::chmod(pathOf("SaveData_3").c_str(), 0);
    ::chmod(test::home().c_str(), 0500);
    {
        // Needed for the third slot too: a superuser could read a file of mode 0.
        const test::WithoutFileRights player;
        ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 2"));
        for (const char* slot : {"slot1", "slot2", "slot3"}) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(playtest::textOf(playtest::find(std::string(slot) + "/lbl")), localized("SaveManager_Corrupted"));
            EXPECT_TRUE(play(std::string("expect !") + slot + "/btn"));
        }
    }
    ::chmod(test::home().c_str(), 0700);
    ::chmod(pathOf("SaveData_3").c_str(), 0600);
}

TEST_F(SaveChoiceTest, TheCloudSlotLoadsTheSnapshot)
{
    settings::kKeepCopiesOfDamagedTown.set(true);
    loadSlot(cSplashScene::kCloudSlot);
    // The cloud save was made before the main save reached 40, so 35 can only come from the cloud.
    EXPECT_EQ(user().currentLandLimit, kCloud);
    EXPECT_FALSE(settings::kKeepCopiesOfDamagedTown.get());
}

TEST_F(SaveChoiceTest, ALateDownloadDoesNotReplaceTheSaveBeingContinued)
{
    // The download is there before the town is continued, and its limit of 1 would show at once if
    // it were taken.
    cUtilities::cloudLoadTest("GQKSAVE x#150 CURRENT_LAND_LIMIT 1 GQKENDSAVE", cityText.c_str());
    continueTown();
    EXPECT_EQ(user().currentLandLimit, kMain);
}

TEST_F(SaveChoiceTest, AnEmptyCloudSlotFallsBackToTheLocalSave)
{
    ASSERT_TRUE(play("wait 0.6"));
    // Set once the start screen is up. The slot's handler is then called without opening the slot
    // view, so only the question is left to answer.
    cUtilities::setCloudResult(cUtilities::kCloudNothing);
    startScreen().loadSlotButtonHandler(cSplashScene::kCloudSlot);
    ASSERT_TRUE(play("tap popup/yes\nwait 1.5"));
    EXPECT_EQ(user().currentLandLimit, kMain);
    EXPECT_FALSE(game().getMissionSystem()->getMissionMap().empty());
}

using AutosaveTest = test::SessionTest;

TEST_F(AutosaveTest, OnlyThisUploadsAnswerConfirmsIt)
{
    auto& cloud = host::install<host::LocalGamesServices>();
    startTown();
    driver.wait(15);
    const Seconds confirmed = user().lastAutosaveTime;
    EXPECT_GT(confirmed, 0);
    EXPECT_TRUE(playtest::findAll("cloud_indicator").empty());

    cloud.faults.open = true;
    // A success from before this upload. The upload must not take it for its own answer: the cross
    // appears and the confirmed time stays as it was.
    cUtilities::setCloudResult(cUtilities::kCloudSuccess);
    game().saveToCloudProc();
    driver.wait(10.5);
    EXPECT_FALSE(playtest::findAll("cloud_indicator/*/cross").empty());
    driver.wait(2);
    EXPECT_TRUE(playtest::findAll("cloud_indicator").empty());
    EXPECT_EQ(user().lastAutosaveTime, confirmed);

    cloud.faults.open = false;
    // With the fault gone, a later autosave has to go through by itself, without another call from
    // here.
    driver.wait(180);
    EXPECT_GT(user().lastAutosaveTime, confirmed);
}

TEST_F(AutosaveTest, ALastMomentSuccessDoesNotTurnIntoAFailure)
{
    host::install<host::LocalGamesServices>().faults.open = true;
    startTown();
    game().saveToCloudProc();
    // Eight ticks pass without an answer, and the success comes just before the ninth. That tick
    // must record its own time, 101, and the one after it must neither move the time to 102 nor
    // show the cross.
    for (int tick = 0; tick < 8; ++tick)
        game().updateAutoSaveTimer(100);
    cUtilities::setCloudResult(cUtilities::kCloudSuccess);
    game().updateAutoSaveTimer(101);
    game().updateAutoSaveTimer(102);
    EXPECT_EQ(user().lastAutosaveTime, 101);
    EXPECT_TRUE(playtest::findAll("cloud_indicator/*/cross").empty());
}

} // namespace

TEST_F(SaveChoiceTest, AnUnreadablePairIsNeitherReplacedNorPlayed)
{
    for (const char* name : {kUserSaveFile, kUserBackupFile})
        ::chmod(cUtilities::GetWritablePath(name).c_str(), 0);
    // Lasts to the end of the test, so the modes have to be restored before the last line can read
    // the file.
    const test::WithoutFileRights player;
    // The result is kept instead of asserted, because the start has to fail and its message is
    // what gets checked.
    const testing::AssertionResult started = play("include steps/continue.play");
    EXPECT_FALSE(started);
    EXPECT_THAT(started.message(), testing::HasSubstr("SaveData in " + test::home() + " cannot be read"));
    for (const char* name : {kUserSaveFile, kUserBackupFile})
        ::chmod(cUtilities::GetWritablePath(name).c_str(), 0600);
    EXPECT_EQ(cUtilities::ExtractFileData(kUserSaveFile), userText);
}
