// Mission Control's list, the preview of a mission and its crew, played by taps.
#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "progress/MissionRewards.h"
#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "support/GrownTown.h"
#include "town/SplicerSystem.h"
#include "ui/clones/MissionClonePopup.h"
#include "ui/clones/MissionListPopup.h"
#include "ui/clones/MissionPreviewPopup.h"
#include "ui/clones/SplicerProgressPopup.h"

#include <gmock/gmock.h>

namespace {

// The frame colour of a slot whose requirement is met; the unmet slots checked below are white.
constexpr engine::Color kMet{0, 255, 255};

// The helpers form a chain, each starting on the screen where the one before it stopped: the list,
// a drawn mission's preview, the building of its pod, then the crew and the packet. After buildPod
// or crew the pod's tile has to be opened again before its preview can be used.
class MissionScreensTest : public test::GrownTownTest {
protected:
    static cMissionSystem& missions() { return *game().getMissionSystem(); }
    // The trail of popups that a step back follows, parted by bars; for a preview opened from the
    // list it is the building's id followed by MISSION_CONTROL.
    static std::string history() { return game().getCurrentPopup()->getPopupHistory(); }
    static std::string slot(int index) { return "slots_base/slot" + std::to_string(index); }
    static engine::Color frameColor(int index) { return playtest::find(slot(index) + "/meepbox").color(); }
    static int refreshesUsed() { return user().missionRefreshesUsed; }

    /// Swaps the catalogue for these rows: an id, a list, a reward and the requirements, parted by blanks.
    static void setCatalogue(std::initializer_list<const char*> rows)
    {
        // The odd requirements come before the even ones, and slot numbers follow this order. Req2
        // is therefore slot 5 and Req4 is slot 6.
        std::string table = "ID\tType\tReward\tReq1\tReq3\tReq5\tReq7\tReq9\tReq2\tReq4\tReq6\tReq8\tOmit\tSeason\n";
        for (const char* row : rows) {
            std::vector<std::string> cells = split(row, " ");
            // Fills a short row up with NONE and would cut a longer one, so each row has a cell
            // for every slot. The two tabs added after it leave Omit and Season empty.
            cells.resize(3 + cMissionStaticData::kSlotCount, "NONE");
            table += join(cells, "\t") + "\t\t\n";
        }
        test::putResource("staticdata/missions.tsv", table);
    }

    /// Opens the town with a Mission Control whose lists are empty, and whose introduction is over.
    void openQuietTown()
    {
        openTown();
        // With this flag set, the first visit does not fill the lists, and a test can count its
        // own draws from zero.
        user().missionListsDrawn = true;
        missions().chromaIntroDone = true;
        // Writes the finished introduction into the saved missions as well, so it is not only held
        // in memory.
        missions().saveToFile();
    }
    void openList()
    {
        openTile(mControl);
        ASSERT_TRUE(play("tap special_button/button"));
        ASSERT_TRUE(isOpen<cMissionListPopup>());
    }
    /// Draws a mission into the first row of the Normal list and opens it.
    void drawAndOpen()
    {
        openList();
        // The first tap on the empty row only asks. The answer draws a mission at the cost of a
        // refresh, and the second tap opens its preview.
        ASSERT_TRUE(play("tap mission_list/slot4"));
        answer("yes");
        ASSERT_TRUE(play("tap mission_list/slot4"));
    }

    /// From the preview to the standing pod, whose tile id it returns.
    std::string buildPod(TileCell cell = {0, 2})
    {
        // The reference is taken before the pod exists and read again at the end, when building
        // has filled in podTileId. Nothing in between may remove the mission.
        const cMissionSaveData& mission = *missions().getMission({});
        EXPECT_TRUE(play("tap m_btn"));
        // A mission that needs a job puts one more screen before the building, and that has to be
        // passed first.
        if (mission.definition.hasReqOfType(MissionRequirementType::Job)) {
            EXPECT_TRUE(play("tap continue_btn"));
        }
        // The cell must be in view before its position is worked out, since the tap goes to a
        // point on the screen. The wait lets the view settle.
        game().getTerrain()->panToTile(cell.toVec2(), 0);
        driver.wait(0.5);
        driver.tap(game().getTerrain()->getWorldPosition(cell));
        answer("yes");
        driver.wait(1);
        return mission.podTileId;
    }

    /// From the open preview: waits for a clone, splices it from these list entries and takes its card.
    void crew(int index, std::initializer_list<const char*> left, std::initializer_list<const char*> right)
    {
        // An hour is enough for a clone to arrive in the slot, and only then can it be spliced.
        ASSERT_TRUE(play("jump 3600\nwait 2\ntap " + slot(index) + "\ntap splice_me_btn"));
        // Entries are tapped in the order given, the group first and then the job inside it, for
        // the left side and then the right.
        for (const auto& [side, entries] : {std::pair{"left", left}, std::pair{"right", right}}) {
            for (const char* entry : entries)
                ASSERT_TRUE(play(std::string("tap touchbox_") + side + "/*/" + entry + "/ButtonSprite"));
        }
        // The second hour finishes the splice, whose result comes as a packet.
        ASSERT_TRUE(play("tap SpliceButton\njump 3600\nwait 2"));
        takeReward("big_button");
    }
    // Opens the waiting packet and leaves the screen behind it. The button is a parameter because
    // a finished clone's screen closes with another one.
    void takeReward(const std::string& button = "exit_button/button")
    {
        ASSERT_TRUE(play("include steps/open_packet.play\nwait 4\ntap " + button + "\nwait 1"));
    }

    // Adds the job's group as well, since the splicer reaches a job through its group. The name
    // must exist in the job table, because the result of the lookup is used unchecked.
    static void unlock(const char* job)
    {
        game().getSplicer()->addUnlockedJobID(job);
        game().getSplicer()->addUnlockedGroupID(game().getSplicer()->getJobStaticDataByName(job)->group);
    }

    const std::string mControl = place("MissionControl");
};

TEST_F(MissionScreensTest, AMissionIsDrawnBuiltCrewedStockedLaunchedAndPaid)
{
    // The third cell is the reward, so PettingZoo pays 8 Utopium and asks for a job in slot 0, a
    // cat in slot 1, a duck in slot 2, coins in slot 3 and chroma in slot 4.
    setCatalogue({"PettingZoo Normal U-8 J-3 C-Cat A-Duck M-10 Chr-5", "CoffeeRun Epic U-3 J-0"});
    openQuietTown();
    unlock("Engineer");
    for (const char* animal : {"Tabby", "Siamese", "Duck"})
        city().addAnimal(animal);
    drawAndOpen();
    EXPECT_EQ(refreshesUsed(), 1);

    const std::string pod = buildPod();
    openTile(pod);
    // With the job slot still empty, the launch has to be refused, even though the animals are
    // already there.
    ASSERT_TRUE(play("expect !back_button\ntap m_btn"));
    EXPECT_EQ(barText(), localized("Building_Mission_CannotComplete"));
    crew(0, {"Administration", "Mayor"}, {"Technical", "Mechanic"});

    openTile(pod);
    EXPECT_EQ(missions().getAcquirementCache(1), "Siamese");
    // The cat slot has chosen the Siamese, and a tap passes the choice to the other cat. That is
    // why the Siamese is still there after the launch and the Tabby is not.
    ASSERT_TRUE(play("tap " + slot(1)));
    // Both expected balances are worked out before the launch. The 10 in the table is converted by
    // missionCoinValue, while the 5 chroma are taken as they stand.
    const std::int64_t coins = user().currentCoins - missionCoinValue(10);
    const int chroma = user().currentChroma - 5;
    ASSERT_TRUE(play("tap m_btn"));
    EXPECT_EQ(barText(), localized("Building_Mission_Completed", localized("Mission_PettingZoo")));
    EXPECT_EQ(user().currentCoins, coins);
    EXPECT_EQ(user().currentChroma, chroma);
    EXPECT_EQ(city().getAnimalCount("Siamese"), 1);
    EXPECT_EQ(city().getAnimalCount("Tabby") + city().getAnimalCount("Duck"), 0);
    EXPECT_EQ(refreshesUsed(), 2) << "the list draws a replacement";

    // The reward comes only after the launch has played out, so the packet is not there at once.
    driver.wait(15);
    takeReward();
    EXPECT_EQ(user().currentUtopium, kUtopium + 8);
    EXPECT_FALSE(city().getBuildingSaveDataByName(pod));
}

TEST_F(MissionScreensTest, AWonderPartIsCompleted)
{
    const std::string port = place("Port Authority");
    openQuietTown();
    unlock("Engineer");
    unlock("Builder");
    openTile(port);
    // The port's messages come one after another and cover its buttons, so they are confirmed
    // until none is left.
    while (game().getDropNotif(BarStyle::Orange))
        ASSERT_TRUE(play("wait 0.6\ntap ok\nwait 0.6"));
    ASSERT_TRUE(play("tap special_button/button"));
    ASSERT_TRUE(play("expect m_text Build vessel\nexpect l_icon\ntap l_btn"));
    EXPECT_EQ(barText(), "") << "a wonder cannot be skipped";

    const std::string vessel = buildPod();
    openTile(vessel);
    // Each crew call ends away from the preview, so the vessel is opened again before the next
    // slot and before the launch. Slot 5 is the second requirement, in the table's order.
    crew(0, {"Technical", "Engineer"}, {"Technical", "Mechanic"});
    openTile(vessel);
    crew(5, {"Administration", "Mayor"}, {"Technical", "Mechanic"});
    openTile(vessel);
    ASSERT_TRUE(play("tap m_btn\nwait 20"));

    EXPECT_EQ(missions().lastWonderMissionDone(), "MonumentPart1");
    EXPECT_FALSE(city().getBuildingSaveDataByName(vessel));
    // The finished part takes the vessel's place: its id is the new name with everything from the
    // first underscore of the old id.
    EXPECT_TRUE(city().getBuildingSaveDataByName("MonumentPart1" + vessel.substr(vessel.find('_'))));
}

TEST_F(MissionScreensTest, TheFirstVisitFillsTheListsForFreeAndIntroducesChromaUntilHeardOut)
{
    openTown();
    openList();
    // The lists are filled without touching the refreshes: the label still shows 4.
    for (const MissionType type : cMissionSystem::kListTypes)
        EXPECT_EQ(missions().getMissionSaveOfType(type).size(), 2U);
    ASSERT_TRUE(play("expect subtitle_label Refreshes left: 4\nwait 1"));
    // Leaves after one second, before the introduction has been confirmed, so it must start again
    // on the next visit.
    game().exitPopup(game().getCurrentPopup());
    driver.wait(1);
    EXPECT_FALSE(missions().chromaIntroDone);

    openList();
    // Three texts have to be confirmed, and only then is the introduction stored as done.
    for (int text = 0; text < 3; ++text)
        ASSERT_TRUE(play("wait 1\ntap ok"));
    EXPECT_THAT(user().missions, testing::HasSubstr("ChromaIntroDone"));

    ASSERT_TRUE(play("wait 1\ntap mission_list/slot2"));
    EXPECT_EQ(history(), mControl + "|MISSION_CONTROL");
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cMissionListPopup>());
    EXPECT_EQ(history(), mControl);
    // Stepping back also clears the previewed mission, so later calls do not act on one that is no
    // longer shown.
    EXPECT_EQ(missions().previewMissionId, "");
}

TEST_F(MissionScreensTest, TheFirstVisitFillsTheListsThoughTheLoadHasMarkedEarnedRewardsDone)
{
    // These jobs must be in the save before the town opens, because loading settles which mission
    // rewards are already owned.
    setSaved("CURRENT_UNLOCKED_JOBS", "Technical|Administration|Special|JOBS_UNLOCK:|Mechanic|Mayor|Rebel|UNCLAIMED:");
    openTown();
    openList();
    for (const MissionType type : cMissionSystem::kListTypes)
        EXPECT_EQ(missions().getMissionSaveOfType(type).size(), 2U);
    // A mission whose reward is owned is left out of the draw, yet the lists above still reach
    // their two entries each.
    EXPECT_FALSE(missions().getMission("KeepOffTheGrass")) << "its reward is owned already";
    EXPECT_TRUE(play("expect subtitle_label Refreshes left: 4"));
}

TEST_F(MissionScreensTest, TheFirstVisitFillsTheListsThoughAWonderHasStartedAndANoonHasPassed)
{
    const std::string port = place("Port Authority");
    openTown();
    openTile(port);
    while (game().getDropNotif(BarStyle::Orange))
        ASSERT_TRUE(play("wait 0.6\ntap ok\nwait 0.6"));
    // Opening the port has already created a mission, so the first visit cannot be recognised by
    // there being no missions at all.
    ASSERT_EQ(missions().getMissionSaveOfType(MissionType::Wonder).size(), 1U);
    game().exitPopup(game().getCurrentPopup());
    // Lands one second after local noon, when the lists are refreshed, before Mission Control has
    // been opened for the first time.
    ASSERT_TRUE(play("jump " + std::to_string(timeUntilLocalNoon() + 1) + "\nwait 1"));

    openList();
    for (const MissionType type : cMissionSystem::kListTypes)
        EXPECT_EQ(missions().getMissionSaveOfType(type).size(), 2U);
    EXPECT_TRUE(play("expect subtitle_label Refreshes left: 4"));
}

TEST_F(MissionScreensTest, EveryMissionOfTheCatalogueCanBeShown)
{
    openQuietTown();
    for (const auto& [id, definition] : missions().getMissionMap()) {
        // The oldest form of a record needs only the id.
        user().missions = id + ",,-,-,-,-,-,-,-,-,-";
        // Clears what the previous round loaded, so that the record written above is the only one
        // in play.
        missions().reset();
        missions().loadFromFile();
        ASSERT_TRUE(missions().getMission(id)) << id;
        // The list is built and closed at once; this only shows that each mission can be laid out
        // there. The preview that follows must not show a lock on any slot.
        game().addPopupToMainLayer(cMissionListPopup::create());
        game().exitPopup(game().getCurrentPopup());
        game().addPopupToMainLayer(cMissionPreviewPopup::create(id, true));
        EXPECT_TRUE(play("expect !slots_base/*/locked_icon\nkey back")) << id;
    }
}

TEST_F(MissionScreensTest, ThePreviewShowsWhatAMissionTakesThenWhatItBrings)
{
    // The columns hold the slots in the table's order: Req1, Req3 ... Req9, then Req2 ... Req8.
    setCatalogue({"PetSitting Normal A-1 M-10 U-2 NONE NONE NONE M-20 U-1",
                  "TowJob Epic C-40 M-1 M-3 M-5 M-7 NONE M-2 M-4 M-6"});
    openQuietTown();
    openList();
    std::map<std::string, engine::Rect> frames;
    for (const auto& [id, slot] : {std::pair{"PetSitting", "slot4"}, {"TowJob", "slot2"}}) {
        ASSERT_TRUE(play(std::string("tap mission_list/") + slot));
        answer("yes");
        ASSERT_TRUE(play(std::string("tap mission_list/") + slot));
        frames[id] = playtest::find("bgsprite").worldBox();

        // Heights grow upwards here, so these two checks place the ribbon below the label of slot
        // 6 and above the button, with one unit of tolerance.
        const engine::Rect ribbon = playtest::find("reward_ribbon").worldBox();
        EXPECT_LT(ribbon.top(), playtest::find("slot6/label").worldBox().bottom()) << id;
        EXPECT_GT(ribbon.bottom(), playtest::find("m_btn").worldBox().top() - 1) << id;
        EXPECT_EQ(playtest::textOf(playtest::find("reward_label")),
                  missions().getMissionRewardStr(&missions().getMission(id)->definition));
        EXPECT_TRUE(play("expect !subtitle_label\nexpect r_icon\nexpect !r_text")) << id;
        if (std::string_view(id) == "PetSitting") {
            // The fourth requirement alone in the middle of the second row, and nothing below.
            EXPECT_NEAR(playtest::find("slot6").worldBox().center().x, playtest::find("slot5").worldBox().center().x,
                        0.5f);
            EXPECT_TRUE(play("expect slot1\nexpect !slot2\nexpect !slot7\nexpect !slot3"));
        } else {
            EXPECT_TRUE(play("expect slot3\nexpect slot7\nexpect !slot4\nexpect !slot8"));
        }
        ASSERT_TRUE(play("key back"));
    }
    // More rows make a taller frame, and both must stay centred at the same height, so the frame
    // grows up and down alike.
    EXPECT_LT(frames["PetSitting"].size.height, frames["TowJob"].size.height);
    EXPECT_NEAR(frames["PetSitting"].center().y, frames["TowJob"].center().y, 0.5f);
}

TEST_F(MissionScreensTest, WithoutRefreshesADrawOrASkipCostsOneUtopium)
{
    openQuietTown();
    // Marks all refreshes as used, so the draw has to be paid for. The preview then opens straight
    // after the answer, without a second tap on the row.
    user().missionRefreshesUsed = cMissionSystem::kMaxRefreshes;
    openList();
    ASSERT_TRUE(play("tap mission_list/slot5"));
    answer("yes");
    ASSERT_TRUE(isOpen<cMissionPreviewPopup>());
    const std::string drawn = missions().previewMissionId;

    ASSERT_TRUE(play("tap l_btn"));
    answer("yes");
    // The drawn mission is gone, but the preview still has one to show: the skip has put a
    // replacement in its place, and the way back is unchanged.
    EXPECT_FALSE(missions().getMission(drawn));
    EXPECT_TRUE(missions().getMission({}));
    EXPECT_EQ(history(), mControl + "|MISSION_CONTROL");
    // One Utopium went for the draw and one for the skip, and the count of used refreshes does not
    // rise past its maximum.
    EXPECT_EQ(user().currentUtopium, kUtopium - 2);
    EXPECT_EQ(refreshesUsed(), cMissionSystem::kMaxRefreshes);

    // Leaving withdraws the offer, and with it what blocks the town.
    ASSERT_TRUE(play("tap l_btn\nwait 0.5\nkey back\nwait 0.5"));
    EXPECT_EQ(barText(BarStyle::Red), "");
    ASSERT_TRUE(play("tap exit_button/button\nwait 0.5\ntap season_btn"));
    EXPECT_EQ(user().currentUtopium, kUtopium - 2);
}

TEST_F(MissionScreensTest, TheListsQuestionGoesWithItsBlockerAndDoesNotOutliveTheNoonRefresh)
{
    openQuietTown();
    openList();
    ASSERT_TRUE(play("tap mission_list/slot4"));
    // While the question is open, the other rows cannot be tapped. The answer "no" frees them, and
    // the next tap asks for its own row.
    EXPECT_FALSE(play("tap mission_list/slot2"));
    answer("no");
    ASSERT_TRUE(play("tap mission_list/slot2"));
    EXPECT_EQ(barText(), localized("MissionControl_RefreshConfirm"));

    // Noon passes while the question is open. Its answer would concern a list that has since
    // changed, so the question must go while the list stays.
    ASSERT_TRUE(play("jump " + std::to_string(timeUntilLocalNoon() + 1) + "\nwait 3"));
    EXPECT_EQ(barText(), "");
    ASSERT_TRUE(isOpen<cMissionListPopup>());
    EXPECT_EQ(history(), mControl);
    // The row opens a preview without asking first, so the refresh has put a mission there.
    ASSERT_TRUE(play("tap mission_list/slot0"));
    EXPECT_TRUE(isOpen<cMissionPreviewPopup>());
}

TEST_F(MissionScreensTest, AMissionWithAPodStartsOverThoughNoOtherCouldReplaceIt)
{
    // The drawn mission is CoffeeRun, and TowJob is no possible replacement here, so a skip has
    // nothing to offer.
    setCatalogue({"CoffeeRun Normal U-3 J-0", "TowJob Normal U-3 J-3"});
    openQuietTown();
    drawAndOpen();
    ASSERT_TRUE(play("tap l_btn"));
    EXPECT_EQ(barText(), localized("MissionControl_CannotSkip"));

    const std::string pod = buildPod();
    openTile(pod);
    ASSERT_TRUE(play("tap l_btn"));
    // With a pod standing, the same button starts the mission over: the pod is removed and the
    // preview goes back to the building step. The mission stays the same, so no refresh is used.
    answer("yes");
    EXPECT_FALSE(city().getBuildingSaveDataByName(pod));
    EXPECT_TRUE(play("expect m_text Build rocket"));
    EXPECT_EQ(missions().previewMissionId, "CoffeeRun");
    EXPECT_EQ(refreshesUsed(), 1);
}

TEST_F(MissionScreensTest, ACloneBoardsTheOpenPreviewAndEveryBackButtonLeadsTheWayItCame)
{
    setCatalogue({"CoffeeRun Normal U-3 J-0 J-0"});
    openQuietTown();
    drawAndOpen();
    const std::string pod = buildPod();
    openList();
    // Only one clone is on its way at a time: the first slot shows it arriving while the second
    // waits its turn.
    ASSERT_TRUE(play("tap mission_list/slot4\nexpect slot0/arriving_icon\nexpect slot1/waiting_icon"));
    ASSERT_TRUE(play("jump 3600\nwait 2\nexpect slot0/job_peep\ntap " + slot(0)));
    // Kept to compare after a detour through the splicer, which must return to the same trail and
    // not add to it.
    const std::string fromPreview = history();

    ASSERT_TRUE(play("tap splice_me_btn\nkey back"));
    ASSERT_TRUE(isOpen<cMissionClonePopup>());
    EXPECT_EQ(history(), fromPreview);
    ASSERT_TRUE(play("key back"));
    ASSERT_TRUE(isOpen<cMissionPreviewPopup>());

    unlock("Clerk");
    ASSERT_TRUE(play("tap " + slot(0) + "\ntap splice_me_btn"));
    for (const std::string side : {"left", "right"})
        ASSERT_TRUE(play("tap touchbox_" + side + "/*/Administration/ButtonSprite\ntap touchbox_" + side +
                         "/*/Mayor/ButtonSprite"));
    // Once the splice runs, the slot shows it, and a tap leads to its progress instead of the
    // clone's own screen.
    ASSERT_TRUE(play("tap SpliceButton\nkey back\nexpect slot0/splicing_icon\ntap " + slot(0)));
    ASSERT_TRUE(isOpen<cSplicerProgressPopup>());
    // The first step back leaves the progress for the preview, the second leaves the preview for
    // the list it was opened from.
    ASSERT_TRUE(play("key back"));
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cMissionListPopup>());
    EXPECT_EQ(history(), mControl);
}

TEST_F(MissionScreensTest, SlotsShareTheMoneyAndTheAnimalsInTurn)
{
    // After the reward, slots 0 and 1 both ask for Utopium, slot 2 takes either animal and slot 3
    // wants a cat, so the slots compete for the same stock.
    setCatalogue({"ArkDrill Normal U-3 U-60 U-50 T-0 C-Cat BaseLand-8 BaseCPS-60 J-999 C-Nothing"});
    openQuietTown();
    city().addAnimal("Tabby");
    city().addAnimal("Turtle");
    drawAndOpen();
    const std::string pod = buildPod();
    openTile(pod);
    // Slots are served in order. The balance covers the 60 of slot 0, but what is left is short of
    // the 50 for slot 1, so only the first counts as met.
    EXPECT_EQ(frameColor(0), kMet);
    EXPECT_EQ(frameColor(1), engine::kWhite);
    EXPECT_EQ(frameColor(4), engine::kWhite);
    EXPECT_TRUE(play("expect slot3/animal_icon\nexpect slot6/locked_icon\nexpect slot7/locked_icon"));
    // Slot 2 has taken the Tabby, so the cat slot goes without although the town has two animals.
    EXPECT_FALSE(missions().animalsMet);

    // The first slot lets go of the only cat, which the second takes at once.
    ASSERT_TRUE(play("tap " + slot(2) + "\nexpect !slot3/animal_icon"));
    EXPECT_TRUE(missions().animalsMet);
    // The choice made by the tap is saved with the mission, so it holds when the preview is
    // closed.
    EXPECT_THAT(user().missions, testing::HasSubstr("Turtle!"));

    // An animal that has gone meanwhile gives way to another.
    ASSERT_TRUE(play("key back"));
    // The swap happens while the preview is closed, so opening it has to check the stored choices
    // again. The Turtle is still there and keeps its slot, and the Siamese replaces the Tabby.
    city().removeAnimal("Tabby");
    city().addAnimal("Siamese");
    openTile(pod);
    EXPECT_EQ(missions().getAcquirementCache(2), "Turtle");
    EXPECT_EQ(missions().getAcquirementCache(3), "Siamese");
}

TEST_F(MissionScreensTest, ThePodIsFlippedAndMovedFromItsPreview)
{
    setCatalogue({"CoffeeRun Normal U-3 U-1"});
    openQuietTown();
    cFeatureBlocker::getInstance()->unlockFeature(Feature::SchoolOfMagic);
    drawAndOpen();
    const std::string pod = buildPod();
    openTile(pod);
    ASSERT_TRUE(play("wait 4\ntap flip_button"));
    EXPECT_TRUE(record(pod).getFlip());

    // The right button starts the move, the tapped cell picks the target, and nothing is final
    // before the answer. The pod goes from the default cell 0, 2 to 1, 2 under the same id.
    ASSERT_TRUE(play("tap r_btn\nwait 0.5\ncell 1 2"));
    answer("yes");
    EXPECT_EQ(record(pod).getCoord(), (TileCell{1, 2}));
}

} // namespace
