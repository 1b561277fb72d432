/*
 * Drives the mission system through a running town, from drawing a mission and placing its pod to
 * filling its slots, completing it and saving. Each test writes its own mission table, and the
 * town's start loads it together with any saved text already in the user data. For this reason
 * saved missions, used refreshes and placed buildings are set up before startWith(). Draws are
 * random, so tests compare sets of ids or use lists with few candidates. Results are read from the
 * running lists, the rewards and the saved text.
 */
#include "progress/MissionSystem.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "engine/base/Clock.h"
#include "progress/CalendarSystem.h"
#include "support/RunningTown.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum MissionType;

namespace {

// One row of the mission table. What a test leaves out gives a mission that pays "U-1" and has no
// requirements, season or prerequisite.
struct Row {
    std::string id;
    std::string type;
    std::string reward = "U-1";
    std::string requirements = {}; ///< joined by blanks
    std::string season = {};
    std::string prerequisite = {};
    std::string omit = {};
    std::string needs = {}; ///< the last two cells
};

class Missions : public test::RunningTown {
protected:
    void startWith(const std::vector<Row>& rows)
    {
        std::string table = "Omit\tID\tPrerequisite\tType\tReward\tSeason\tReq1\tReq2\tReq3\tReq4\tReq5\tReq6\tReq7\t"
                            "Req8\tReq9\tOld Reward\tNeed No. of Jobs\tNeed Altar\n";
        for (const Row& row : rows) {
            auto cells = split(row.requirements, " ");
            cells.resize(8); // With these the row has the 14 cells that it needs at least.
            cells.insert(cells.begin(), {row.omit, row.id, row.prerequisite, row.type, row.reward, row.season});
            // The extra cells bring the row from 14 to the header's full 18: NONE goes under Req9
            // and U-9 under Old Reward, then come the two needs.
            table += join(cells, "\t") + (row.needs.empty() ? "" : "\tNONE\tU-9\t" + row.needs) + "\n";
        }
        test::putResource("staticdata/missions.tsv", table);
        start();
    }

    /// Draws the list's first mission and builds its rocket.
    cMissionSaveData& draw(MissionType type)
    {
        EXPECT_TRUE(missions.refreshMissionListIndex(type));
        cMissionSaveData* mission = missions.getMissionSaveOfType(type).at(0);
        // The preview id must be set before the build, because it tells which mission the new
        // rocket belongs to.
        missions.previewMissionId = mission->definition.id;
        build("RocketShip");
        return *mission;
    }

    std::vector<std::string> running(MissionType type)
    {
        std::vector<std::string> ids;
        for (const cMissionSaveData* mission : missions.getMissionSaveOfType(type))
            ids.push_back(mission->definition.id);
        return ids;
    }

    // Collects the ids that 100 random draws bring up. With five candidates drawn evenly, the
    // chance of missing one is about 5 × 0.8^100, or one in a billion. The set sorts the ids, so
    // callers list them in alphabetical order.
    std::set<std::string> drawable(MissionType type)
    {
        std::set<std::string> ids;
        for (int i = 0; i < 100; ++i)
            if (const cMissionStaticData* mission = missions.getRandomMission(type))
                ids.insert(mission->id);
        return ids;
    }

    /// A saved record whose slots after the given ones are unused.
    static std::string record(const std::string& head, std::vector<std::string> slots,
                              const std::string& tail = "N,0,-1,-1")
    {
        // A full record has 19 fields: six in the head, nine slots and four in the tail.
        slots.resize(cMissionStaticData::kSlotCount, "NONE@-");
        return head + "," + join(slots, ",") + "," + tail;
    }

    std::string saved()
    {
        // Writes the current state first. Tests that read user.missions directly check instead
        // that the call before them has already saved.
        missions.saveToFile();
        return user.missions;
    }

    cMissionSystem& missions = *game.getMissionSystem();
    cArrivalCenterSystem& center = *game.getArrivalCenter();
};

TEST_F(Missions, TheTableFillsTheSlotsRowByRowAndToleratesShortRows)
{
    startWith(
        {{"Short", "Epic", "C-5", "U-1 U-2 U-3 U-4 U-5 U-6 U-7 U-8"}, {.id = "Gone", .type = "Epic", .omit = "Y"}});
    EXPECT_THAT(missions.getMissionsOfType(Epic), ElementsAre("Short"));

    std::vector<int> amounts;
    for (const cMissionRequirement& requirement : missions.getMissionStaticData("Short")->getRequirements())
        amounts.push_back(requirement.amount);
    // Odd columns fill slots 0 to 4 and even ones slots 5 to 8, so Req3 lands in slot 1 and Req2
    // in slot 5. The 0 in the middle is Req9, which the short row lacks.
    EXPECT_THAT(amounts, ElementsAre(1, 3, 5, 7, 0, 2, 4, 6, 8));
    EXPECT_THROW(missions.loadStaticData("staticdata/none.tsv"), std::runtime_error);
}

TEST_F(Missions, DrawsOnlyWhatTheTownIsReadyFor)
{
    user.missions = "DONE:Done";
    startWith({{"Plain", "Normal"},
               {"InSeason", "Normal", "U-1", "", "Frost"},
               {"OffSeason", "Normal", "U-1", "", "Swell"},
               {"LockedJob", "Normal", "U-1", "J-3"},
               {.id = "ManyJobs", .type = "Normal", .needs = "2\tN"},
               {.id = "NeedsAltar", .type = "Normal", .needs = "0\tY"},
               {"Faster", "Normal", "U-1", "BaseCPS-60"},
               {"FarTooFast", "Normal", "U-1", "BaseCPS-99999"},
               {"Done", "Unique"},
               {"Anytime", "Unique"},
               {"Seasonal", "Unique", "SP-Dreamer", "", "Frost"}});
    ASSERT_EQ(game.getCalendar()->getCurrentSeason(), SeasonType::Frost);
    EXPECT_THAT(drawable(Normal), ElementsAre("Faster", "InSeason", "Plain"));
    // This one job is enough for both missions that were held back by jobs: the one that asks for
    // a certain job and the one that asks for a number of them.
    game.getSplicer()->addUnlockedJobID("Engineer");
    EXPECT_THAT(drawable(Normal), ElementsAre("Faster", "InSeason", "LockedJob", "ManyJobs", "Plain"));
    // With every job found the coin rate cannot rise any more.
    for (const std::string& job : game.getSplicer()->getLockedJobs())
        game.getSplicer()->addUnlockedJobID(job);
    EXPECT_THAT(drawable(Normal), ElementsAre("InSeason", "LockedJob", "ManyJobs", "Plain"));

    // A seasonal mission in its season goes before the one without a season, which gets its turn
    // once the seasonal one is running.
    EXPECT_THAT(drawable(Unique), ElementsAre("Seasonal"));
    draw(Unique);
    EXPECT_THAT(drawable(Unique), ElementsAre("Anytime"));
}

TEST_F(Missions, UniqueOnesAreDrawnWithoutASeasonToo)
{
    // Before the calendar's start time there is no season, so the mission tied to Thaw must stay
    // out.
    engine::clock::set(cCalendarSystem::kStartTime - 100 * kDay);
    startWith({{"A", "Unique"}, {"B", "Unique", "SP-Dreamer", "", "Thaw"}});
    ASSERT_EQ(game.getCalendar()->getCurrentSeason(), SeasonType::None);
    EXPECT_THAT(drawable(Unique), ElementsAre("A"));
}

TEST_F(Missions, TheOnlyMissionOfAListIsNotDrawnOverItself)
{
    startWith({{"Only", "Epic"}});
    draw(Epic);
    EXPECT_FALSE(missions.refreshMissionListIndex(Epic));
    EXPECT_FALSE(missions.skipMission("Only"));
    EXPECT_EQ(missions.getMission("Only")->podTileId, "RocketShip_1");
    // The one refresh is the draw at the top. The two failed attempts cost nothing and leave the
    // pod in place.
    EXPECT_EQ(user.missionRefreshesUsed, 1);
}

TEST_F(Missions, TheDailyTopUpWaitsForMissionControlAndKeepsToTheBudget)
{
    startWith({{"U1", "Unique"},
               {"U2", "Unique"},
               {"U3", "Unique"},
               {"E", "Epic"},
               {"N1", "Normal"},
               {"N2", "Normal"},
               {"MonumentPart1", "Wonder", "W-1"}});
    missions.refreshWonderMission(); // It writes the mission text, but draws no list.
    missions.dailyAutoRefresh();
    EXPECT_THAT(running(Normal), IsEmpty());

    user.missionListsDrawn = true;
    missions.dailyAutoRefresh();
    // The Unique and Epic lists are served before the budget runs out. The Normal list has room
    // for two missions but gets one, although N1 and N2 are both free.
    EXPECT_THAT((std::array{running(Unique).size(), running(Epic).size(), running(Normal).size()}),
                ElementsAre(2, 1, 1));
    EXPECT_FALSE(missions.hasRefreshes());
    // N2 could take its place, so it is the spent budget that stops the skip.
    EXPECT_FALSE(missions.skipMission(running(Normal).front()));
}

TEST_F(Missions, ASaveFromBeforeTheDrawnFlagIsJudgedByWhatOnlyTheListsBring)
{
    startWith({{"N", "Normal"}, {"MonumentPart1", "Wonder", "W-1"}});
    missions.refreshWonderMission();
    const std::string wonderOnly = user.missions;
    ASSERT_TRUE(missions.refreshMissionListIndex(Normal));
    const std::string withList = saved();

    struct Case {
        std::string text;
        bool chromaIntroDone;
        int refreshesUsed;
        bool drawn;
    };
    // A wonder mission or an empty record proves nothing about the lists. A Normal mission, the
    // finished chroma intro or a used refresh is each enough by itself.
    for (const auto& [text, chromaIntroDone, refreshesUsed, drawn] : {Case{wonderOnly, false, 0, false},
                                                                      {std::string("DONE:"), false, 0, false},
                                                                      {withList, false, 0, true},
                                                                      {wonderOnly, true, 0, true},
                                                                      {wonderOnly, false, 1, true}}) {
        SCOPED_TRACE(text);
        user.missionListsDrawn = false;
        user.missions = text;
        user.missionRefreshesUsed = refreshesUsed;
        missions.chromaIntroDone = chromaIntroDone;
        missions.reset();
        missions.loadFromFile();
        missions.reset(); // Its missions may end before Mission Control is opened again.
        missions.chromaIntroDone = false;
        // With the missions, the intro flag and the refresh count all cleared again, the answer
        // has to come from what the load recorded.
        user.missionRefreshesUsed = 0;
        EXPECT_EQ(missions.haveListsBeenDrawn(), drawn);
    }
}

TEST_F(Missions, ACrewMissionRunsFromArrivalToLaunch)
{
    place("MissionControl_1");
    startWith({{"Trip", "Normal", "Chr-30", "J-0 M-1 U-2"}});
    cMissionSaveData& mission = draw(Normal);
    const std::string pod = mission.podTileId;
    user.addCoins(600'000);
    user.addUtopium(2);

    // The clone comes in through two updates with a jump past the arrival time between them.
    center.timeUpdate(gameTime());
    jump(game.getArrivalTime() + 1);
    center.timeUpdate(gameTime());
    ASSERT_EQ(mission.getCloneID(0), "Clone_1");
    EXPECT_EQ(city.getPeepData("Clone_1")->residenceId, pod);
    // The mission has a single job slot and it is now taken, so no further clone may come. The
    // mission still cannot be completed, as the clone has not been spliced for the job.
    EXPECT_FALSE(center.canCloneArrive());
    EXPECT_FALSE(missions.completeMission("Trip"));

    // The clone's sex is read rather than assumed, since it becomes part of the saved slot and of
    // the reward text.
    const std::string gender = city.getPeepData("Clone_1")->male ? "M" : "F";
    game.getSplicer()->startSplicing(0, "Engineer");
    center.rushCloneSpliced(gameTime(), 0);
    EXPECT_THAT(user.missions, testing::HasSubstr("J-0@Clone_1~" + gender + "~Engineer!"));
    EXPECT_EQ(city.getPopulationCount(), 0);

    // The id handed over is the mission's own string, so it has to serve even while the call
    // removes that mission.
    ASSERT_TRUE(missions.completeMission(mission.definition.id));
    EXPECT_THAT(rewards(), ElementsAre("Engineer~" + gender + "~Trip,8,0", "~mission,15,30"));
    EXPECT_EQ(user.currentCoins, 100'000);
    EXPECT_EQ(user.currentUtopium, 0);
    // A Normal mission leaves no trace in the done list, so it can be drawn again.
    EXPECT_EQ(user.missions, "DONE:");
    EXPECT_TRUE(game.getMiniQuestSystem()->hasFulfillable());

    // The pod stands until the launch is over, and then both its building record and its tile must
    // be gone.
    driver.wait(30);
    EXPECT_FALSE(city.getBuildingSaveDataByName(pod));
    EXPECT_FALSE(game.getBuildManager()->getTileSaveData(pod));
}

TEST_F(Missions, SlotsMustBeCoveredTogether)
{
    startWith({{"Zoo", "Epic", "B-Fountain3", "A-Tabby U-3 C-Cat U-3 Chr-5 BaseLand-2"}});
    user.currentLandCount = 10;
    cMissionSaveData& mission = draw(Epic);
    // The animals are Req1 and Req3, which are slots 0 and 1. A Tabby is set for both, so the town
    // needs two of them.
    for (const int slot : {0, 1}) {
        mission.setAcquirement(slot, "Tabby");
        missions.setAcquirementCache(slot, "Tabby");
    }
    city.addAnimal("Tabby");
    city.addAnimal("Tabby");
    // The two U-3 slots need 3 + 3 = 6 together. The land target is 12, the 10 at the start plus a
    // rise of 2.
    user.currentUtopium = 6;
    user.currentChroma = 5;
    user.currentLandCount = 12;
    missions.animalsMet = true;
    ASSERT_TRUE(missions.canComplete("Zoo"));

    // Takes one away, asks, and puts it back, so each check starts from a state in which all the
    // slots are covered.
    const auto failsWithOneLess = [&](auto& value) {
        --value;
        const bool passed = missions.canComplete("Zoo");
        ++value;
        return !passed;
    };
    EXPECT_TRUE(failsWithOneLess(user.currentUtopium));
    EXPECT_TRUE(failsWithOneLess(user.currentChroma));
    EXPECT_TRUE(failsWithOneLess(user.currentLandCount));
    city.removeAnimal("Tabby");
    EXPECT_FALSE(missions.canComplete("Zoo"));
    city.addAnimal("Tabby");

    user.currentLandCount = 20;
    ASSERT_TRUE(missions.completeMission(""));
    EXPECT_EQ(city.getAnimalCount("Tabby"), 0);
    EXPECT_EQ(user.currentChroma, 0);
    // The new base is the land held at completion, 20, and not the target of 12.
    EXPECT_EQ(user.missionBaseLand, 20);
    EXPECT_THAT(rewards(), ElementsAre("Fountain3~mission,6,0"));
}

TEST_F(Missions, ARiseCountsFromThePlacedPodNotFromTheDraw)
{
    startWith({{"Sprawl", "Normal", "U-1", "BaseLand-5"}});
    user.currentLandCount = 10;
    ASSERT_TRUE(missions.refreshMissionListIndex(Normal));
    cMissionSaveData& mission = *missions.getMission("Sprawl");
    // At the draw the target is 10 + 5 = 15, which a town of 30 would meet without growing at all.
    // This is why placing the pod sets it anew.
    EXPECT_EQ(mission.baseLandTarget, 15);

    user.currentLandCount = 30; // The town grew while the mission waited in its list.
    missions.previewMissionId = "Sprawl";
    build("RocketShip");
    // Read after the build, so that any change the rocket itself makes to the land count is
    // included.
    const int placed = user.currentLandCount;
    EXPECT_EQ(mission.baseLandTarget, placed + 5);
    EXPECT_FALSE(missions.canComplete("Sprawl"));
    user.currentLandCount = placed + 5;
    EXPECT_TRUE(missions.canComplete("Sprawl"));
}

TEST_F(Missions, AUniqueOneIsDoneForGood)
{
    startWith({{"Once", "Unique", "SP-Dreamer"}});
    const cMissionSaveData& mission = draw(Unique);
    EXPECT_EQ(missions.getMissionRewardStr(&mission.definition), "REWARD: DREAMER");
    ASSERT_TRUE(missions.completeMission(mission.definition.id));
    EXPECT_EQ(user.missions, "DONE:Once");
    EXPECT_THAT(rewards(), ElementsAre("Dreamer~mission,1,0"));
}

TEST_F(Missions, WonderPartsFollowOneAnotherToTheEnd)
{
    // The rows stand in reverse, so the order must come from the prerequisites and not from the
    // table.
    startWith({{"Monument3Part1", "Wonder", "W-1", "", "", "MonumentPart2"},
               {"MonumentPart2", "Wonder", "W-1", "", "", "MonumentPart1"},
               {"MonumentPart1", "Wonder", "W-1"}});
    for (const std::string part : {"MonumentPart1", "MonumentPart2", "Monument3Part1"}) {
        missions.refreshWonderMission();
        // The second call must not add another part while one is running.
        missions.refreshWonderMission();
        ASSERT_THAT(running(Wonder), ElementsAre(part));
        ASSERT_TRUE(missions.completeMission(missions.getMission(part)->definition.id));
        EXPECT_EQ(missions.lastWonderMissionDone(), part);
    }
    missions.refreshWonderMission();
    // The second part has taken the place of the first in the text, yet the count below still
    // gives all three.
    EXPECT_EQ(user.missions, "DONE:MonumentPart2,Monument3Part1");
    EXPECT_EQ(missions.getWondersDoneCount(), 3);
    EXPECT_THAT(rewards(), IsEmpty());
    EXPECT_THAT(missions.getWonderPartDisplayName("MonumentPart2"), testing::EndsWith(" Part 2"));
    EXPECT_EQ(missions.getWonderPartDisplayName("Vessel"), "");
}

TEST_F(Missions, ARestartTakesPodAndCrewAndASkipTakesARefresh)
{
    startWith({{"A", "Normal", "U-1", "J-0"}, {"B", "Normal", "U-1", "J-0"}});
    // The id is copied because either mission may be drawn, and the skip below removes the one it
    // names.
    const std::string id = draw(Normal).definition.id;
    center.rushCloneArrived(0);
    ASSERT_EQ(missions.getMission(id)->getJobVacancy(false), 0);

    // A restart keeps the mission in its list but takes its pod, its clone and the clone's place
    // in the population. It uses no refresh, so the count stays at the one from the draw.
    ASSERT_TRUE(missions.deleteMission(missions.getMission(id)->definition.id));
    EXPECT_EQ(missions.getMission(id)->getJobVacancy(false), 1);
    EXPECT_EQ(missions.getMission(id)->podTileId, "");
    EXPECT_FALSE(game.getBuildManager()->getTileSaveData("RocketShip_1"));
    EXPECT_FALSE(center.getCloneSlot(0)->clone);
    EXPECT_EQ(city.getPopulationCount(), 0);
    EXPECT_EQ(user.missionRefreshesUsed, 1);

    ASSERT_TRUE(missions.skipMission(missions.getMission(id)->definition.id));
    EXPECT_THAT(running(Normal), ElementsAre(id == "A" ? "B" : "A"));
    EXPECT_EQ(user.missionRefreshesUsed, 2);
}

TEST_F(Missions, TheSaveTextKeepsWhatItCanReadAndSkipsTheRest)
{
    const std::string good =
        record("A,Rocket^Ship_4,Epic,C-40,Frost,Z", {"J-3@Clone_9~F!", "M-500@!", "A-Sea_Cow@-"}, "Y,12,70,-1");
    // The last two fields are absent, so the targets are worked out on loading: 1000 + 200 = 1200
    // for the coin rate and -1 for land, which this mission does not ask for.
    const std::string seventeenFields = record("B,,Normal,U-2,,", {"BaseCPS-200@-"}, "N,0");
    user.missionBaseCps = 1000;
    // Dropped are the empty and the short record, a slot without "@", a slot that cannot be read
    // and a record of dashes. From the done list go the empty entry, the id without a row, and
    // Odd.
    user.missions =
        join(std::vector<std::string>{good, "", "C,,Normal", record("D,,Normal,U-2,,", {"J-3"}),
                                      record("E,,Normal,U-2,,", {"junk@-"}), "F,,-,-,-,-,-,-,-,-,-", seventeenFields},
             "|") +
        "DONE:Once,,Unknown,MonumentPart3,Odd|ChromaIntroDone|";
    startWith({{"A", "Epic"}, {"Once", "Unique"}, {"MonumentPart3", "Wonder"}, {"Odd", "Wonder"}});

    // In a pod's name "^" stands for a blank, as the underscore before the number has to stay.
    EXPECT_EQ(missions.getMission("A")->podTileId, "Rocket Ship_4");
    EXPECT_TRUE(missions.getMission("A")->isAcquired(0));
    EXPECT_EQ(saved(), good + "|" + seventeenFields + ",1200,-1DONE:Once,MonumentPart3|ChromaIntroDone|");
}

TEST_F(Missions, TheOldestSaveFormIsUpgradedAndItsListsRefilledForFree)
{
    user.missionRefreshesUsed = cMissionSystem::kMaxRefreshes;
    // This form holds the id, the pod and nine slot texts. The type is therefore taken from the
    // table and the reward from its Old Reward column, U-9 and not U-1.
    user.missions = "Old,RocketShip_1,500!,Clone_4~M,-,-,-,-,-,-,-DONE:";
    startWith({{.id = "Old", .type = "Epic", .requirements = "M-5 NONE J-1", .needs = "0\tN"},
               {"N1", "Normal"},
               {"N2", "Normal"},
               {"N3", "Normal"}});

    // The first slot turns into a Mayor's job that is already filled. Clone_4 is not carried over,
    // so the J-1 slot is open again.
    EXPECT_THAT(saved(), testing::HasSubstr(record("Old,RocketShip_1,Epic,U-9,,", {"J-0@Clone0~M~Mayor!", "J-1@-"})));
    EXPECT_EQ(running(Normal).size(), 2u);
    // All refreshes were used before the load, so the two Normal missions must have come without
    // one.
    EXPECT_EQ(user.missionRefreshesUsed, cMissionSystem::kMaxRefreshes);
}

TEST_F(Missions, ADiscontinuedOneIsReplacedOnceItHasNoPod)
{
    // The pod has to stand before the start, since it is what keeps Flying in its list while Idle
    // is replaced at once.
    place("RocketShip_1");
    user.missionRefreshesUsed = 2;
    user.missions = record("Flying,RocketShip_1,Epic,U-1,,", {}) + "|" + record("Idle,,Normal,U-1,,", {}) + "DONE:";
    startWith({{.id = "Flying", .type = "Epic", .omit = "X"},
               {.id = "Idle", .type = "Normal", .omit = "X"},
               {"NewEpic", "Epic"},
               {"NewNormal", "Normal"}});
    EXPECT_THAT(running(Normal), ElementsAre("NewNormal"));
    EXPECT_THAT(running(Epic), ElementsAre("Flying"));

    EXPECT_TRUE(missions.deleteMission("Flying"));
    EXPECT_THAT(running(Epic), ElementsAre("NewEpic"));
    EXPECT_FALSE(missions.getMissionStaticData("Flying"));
    // Neither replacement is charged to the player, so the count stays at 2.
    EXPECT_EQ(user.missionRefreshesUsed, 2);
}

TEST_F(Missions, StartUpFixesReconcileUniqueOnesWithTheirRewards)
{
    // Owed is done but its Dreamer job is still locked, while SeaTrials is still running although
    // Harbormaster is unlocked just below. The fixes must grant the one and close the other.
    user.missions = record("SeaTrials,,Unique,CB-1,,", {}) + "DONE:Owed";
    startWith({{"Owed", "Unique", "SP-Dreamer"}, {"SeaTrials", "Unique", "CB-1"}, {"Next", "Unique"}});
    game.getSplicer()->addUnlockedJobID("Harbormaster");
    missions.retroactiveFixes();

    EXPECT_THAT(user.currentUnlockedJobs, testing::ContainsRegex("Special.*JOBS_UNLOCK:.*Dreamer"));
    EXPECT_THAT(user.missions, testing::EndsWith("DONE:Owed,SeaTrials"));
    // With SeaTrials moved to the done list its place is free, and Next is the one Unique mission
    // left to fill it.
    EXPECT_THAT(running(Unique), ElementsAre("Next"));
}

} // namespace
