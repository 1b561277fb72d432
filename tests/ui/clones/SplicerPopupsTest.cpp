/*
 * Drives the splicer popups for clones, missions and animals with scripted taps in a test town,
 * then checks the current popup, the arrival center's slots, the splicer's jobs and the player's
 * balances. A test first prepares the town (clones in slots, unlocked jobs, animals), then creates
 * a popup on the main layer and picks entries in its left and right lists by node name. The picked
 * pair decides the verdict picture and whether the splice button takes a tap. The progress tests
 * start with a splice already running, so they depend on jumps in time rather than on picks.
 */
#include "city/BuildTerrain.h"
#include "core/Localized.h"
#include "engine/scene/Sprite.h"
#include "host/Services.h"
#include "platform/AdsSystem.h"
#include "progress/MissionRecords.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "ui/building/ExpandPopup.h"
#include "ui/building/ResidencePopup.h"
#include "ui/clones/AnimalSplicingPopup.h"
#include "ui/clones/CharacterPopup.h"
#include "ui/clones/JobButton.h"
#include "ui/clones/MissionSplicerPopup.h"
#include "ui/clones/SplicerProgressPopup.h"

#include <gmock/gmock.h>

namespace {

using engine::Vec2;
using Status = sArrivalCenterSlot::StatusEnum;

class SplicersTest : public test::TownTest {
protected:
    // Each test that keeps this TearDown fails if a warning is still in the log at its end, even
    // when its own checks hold.
    void TearDown() override { EXPECT_THAT(test::warnings(), testing::IsEmpty()); }

    static cSplicerSystem& splicer() { return *game().getSplicer(); }
    static sArrivalCenterSlot& slot(int index) { return *game().getArrivalCenter()->getCloneSlot(index); }

    /// Stands a clone without a job in a slot of the arrival center, and returns its id.
    static std::string admitClone(int index = 0)
    {
        // The slot is filled by hand instead of waiting for an arrival. Both the status and the
        // clone are needed: the popups are created from the clone's id, and a refused splice is
        // recognised by the status still being Arrived.
        slot(index).status = Status::Arrived;
        slot(index).clone = city().addNewPeep(
            cPeopleData::create("Clone", "Residence1_1", true, 1, kNullId, kNullId, kNullId, kNullId), nullptr);
        return slot(index).clone->id;
    }

    static void unlock(std::initializer_list<const char*> jobs)
    {
        for (const char* job : jobs) {
            splicer().addUnlockedJobID(job);
            // A job is listed inside its group, so the group has to be unlocked too or there would
            // be no entry to tap on the way to the job. The name must exist in the static data, as
            // the result is dereferenced unchecked.
            splicer().addUnlockedGroupID(splicer().getJobStaticDataByName(job)->group);
        }
    }

    template <class Popup>
    static bool isOpen()
    {
        // The cast of a null pointer gives null, so this is also false when no popup is open. Only
        // the current popup counts, not one beneath it.
        return dynamic_cast<Popup*>(game().getCurrentPopup()) != nullptr;
    }

    /// Taps bars of one list, one after the other.
    void pick(const std::string& side, std::initializer_list<const char*> entries)
    {
        for (const char* entry : entries)
            ASSERT_TRUE(play("tap touchbox_" + side + "/*/" + entry + "/ButtonSprite"));
    }

    /// The names of a list's entries, from the top.
    static std::vector<std::string> entriesOf(const std::string& side)
    {
        std::vector<engine::Node*> entries = listOf(side).children();
        // The order is read from the positions on screen, not from the order of the children. The
        // y axis points up, so the greatest y comes first. The vector is a copy, which leaves the
        // node's own children as they were.
        std::ranges::stable_sort(entries, std::greater{}, [](auto* entry) { return entry->position().y; });
        std::vector<std::string> names;
        std::ranges::transform(entries, std::back_inserter(names), &engine::Node::name);
        return names;
    }
    // The node that holds the entries. Scrolling changes its position, while the window around it
    // stays where it is.
    static engine::Node& listOf(const std::string& side)
    {
        return playtest::find("touchbox_" + side + "/job_buttons_node");
    }
    static engine::Rect windowOf(const std::string& side) { return playtest::find("touchbox_" + side).worldBox(); }

    static bool verdictIs(std::string_view picture)
    {
        // The verdict is known by its picture: "New" stands for popups/Splice_NewCombo.png. The
        // cast is to a reference, so a node of another type throws instead of comparing unequal.
        return dynamic_cast<engine::Sprite&>(playtest::find("SpliceValidSprite")).frame() ==
               engine::findPicture("popups/Splice_" + std::string(picture) + "Combo.png");
    }
    static bool barSays(std::string_view key)
    {
        return playtest::textOf(playtest::find("notif_label")) == localized(key);
    }
};

// ---- The gene splicer ----

TEST_F(SplicersTest, APairIsJudgedAndANewOneStartsInTheClonesOwnSlot)
{
    unlock({"Engineer", "Farmer"});
    // Slot 1 is used so that the checks below can tell a splice in the clone's own slot from one
    // in the first slot.
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone(1)));
    game().getCurrentPopup()->pushBackHistory("AC|Character");

    pick("left", {"Administration", "Mayor"});
    // play returns false when a step cannot be done, so this states that the button takes no tap
    // while only one side is picked.
    EXPECT_FALSE(play("tap SpliceButton"));
    pick("right", {"Production", "Farmer"});
    EXPECT_TRUE(verdictIs("No"));
    EXPECT_FALSE(play("tap SpliceButton"));

    // The right list still shows the jobs of Production, so the way to another group leads over
    // BACKBTN. For the Engineer below no such step is needed, as he is in the Technical group that
    // is already open.
    pick("right", {"BACKBTN", "Technical", "Mechanic"});
    EXPECT_TRUE(verdictIs("Old"));
    EXPECT_TRUE(play("expect !spliceIndicator"));
    pick("right", {"Engineer"});
    EXPECT_TRUE(verdictIs("New"));
    EXPECT_TRUE(play("expect spliceIndicator"));

    ASSERT_TRUE(play("tap SpliceButton"));
    ASSERT_TRUE(isOpen<cSplicerProgressPopup>());
    // The history is a chain of names joined by "|". The splicer adds its own name to the
    // "AC|Character" it was given before it hands over to the progress popup.
    EXPECT_EQ(game().getCurrentPopup()->getPopupHistory(), "AC|Character|Splicer");
    EXPECT_EQ(slot(1).status, Status::Splicing);
    // Mayor and Engineer make the Architect, who was not unlocked above; hence the verdict New.
    EXPECT_EQ(splicer().getSlot(1).job->name, "Architect");
}

TEST_F(SplicersTest, ARefusedSpliceSaysWhyAndLeavesTheSplicerOpen)
{
    admitClone(1);
    // Mayor and Mechanic make the Engineer. With him already under way in slot 1, the clone in
    // slot 0 is refused the same job, first because it is being spliced and then because it is
    // being assigned.
    ASSERT_TRUE(splicer().startSplicing(1, "Engineer"));
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone()));
    pick("left", {"Administration", "Mayor"});
    pick("right", {"Technical", "Mechanic"});

    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_TRUE(barSays("Splicer_StillSplicing"));

    // Ends the splice in slot 1 and gives its clone the job by hand, which moves the obstacle from
    // splicing to assigning while the popup and its picked pair stay as they are.
    splicer().getCompletedSplicingDataAndClearSystem(1, true);
    game().getArrivalCenter()->assignCloneWithJob(1, splicer().getJobStaticDataByName("Engineer"));
    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_TRUE(barSays("Splicer_StillAssigning"));

    user().currentLandCount = user().currentLandLimit;
    // Another pair is needed to get as far as the land limit, since the Engineer would still be
    // refused for the assignment.
    pick("right", {"BACKBTN", "Administration", "Mayor"});
    ASSERT_TRUE(play("tap SpliceButton\nwait 0.3"));
    EXPECT_TRUE(barSays("Splicer_LandLimitReached"));
    EXPECT_TRUE(isOpen<cSplicerPopup>());
    EXPECT_EQ(slot(0).status, Status::Arrived);

    // The button in the bar leaves the splicer for the popup that sells more land, so the splice
    // button must be gone as well.
    ASSERT_TRUE(play("tap get_more\nexpect !SpliceButton"));
    EXPECT_TRUE(isOpen<cExpandPopup>());
}

TEST_F(SplicersTest, BackLeadsToTheCloneAndFromItsSpliceToItsHome)
{
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone()));
    game().getCurrentPopup()->pushBackHistory("Residence1_1|Character");
    ASSERT_TRUE(play("key back"));
    ASSERT_TRUE(isOpen<cCharacterPopup>());
    // Going back takes the last name off the history and opens that popup with the rest:
    // "Residence1_1|Character" becomes the character popup with "Residence1_1".
    EXPECT_EQ(game().getCurrentPopup()->getPopupHistory(), "Residence1_1");

    game().exitPopup(game().getCurrentPopup());
    ASSERT_TRUE(splicer().startSplicing(0, "Engineer"));
    game().addPopupToMainLayer(cSplicerProgressPopup::create(slot(0).clone->id));
    // From a running splice, back passes over both Splicer and Character and goes to the
    // residence, because the clone can no longer be given another pair.
    game().getCurrentPopup()->pushBackHistory("Residence1_1|Character|Splicer");
    ASSERT_TRUE(play("key back"));
    EXPECT_TRUE(isOpen<cResidencePopup>());
}

TEST_F(SplicersTest, SpentJobsAreDimmedAndListedLast)
{
    unlock({"Engineer", "Farmer"}); // The farmer's partners are still unknown.
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone()));
    // Production comes last because its only listed job, the Farmer, has nothing to be paired with
    // yet. A group is thus ranked by the jobs inside it.
    EXPECT_THAT(entriesOf("left"), testing::ElementsAre("Administration", "Technical", "Production"));
    pick("left", {"Production"});
    EXPECT_THAT(entriesOf("left"), testing::ElementsAre("BACKBTN", "Farmer"));
    EXPECT_EQ(playtest::find("Farmer/ButtonSprite").opacity(), 85);
}

TEST_F(SplicersTest, ALongListScrollsSnapsBackAndKeepsItsPlaceAcrossAGroup)
{
    // With the groups of all normal jobs the list is taller than its window, which the scrolling
    // below needs. Jobs that share a group simply add it again.
    for (const cJobStaticData* job : splicer().getNormalJobs())
        splicer().addUnlockedGroupID(job->group);
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone()));
    const Vec2 middle = windowOf("left").center();
    const float top = listOf("left").position().y;
    const std::vector<std::string> groups = entriesOf("left");

    // The list already rests at its top, so pulling it down by 60 has nothing to reveal, and it
    // must be back in place after 0.3 seconds.
    driver.drag(middle, middle - Vec2{0, 60});
    driver.wait(0.3);
    EXPECT_EQ(listOf("left").position().y, top);

    driver.drag(middle, middle + Vec2{0, 80});
    driver.wait(0.3);
    const float scrolled = listOf("left").position().y;
    // More than half of the 80 is enough, which leaves room for the part of a drag that does not
    // move the list.
    EXPECT_GT(scrolled, top + 40);
    EXPECT_EQ(entriesOf("left"), groups) << "a drag picks nothing";

    // Opening a group starts its jobs at the top at once. Leaving it must bring back the exact
    // earlier offset, not merely one near it. The index needs at least five groups.
    pick("left", {groups[4].c_str()});
    EXPECT_EQ(listOf("left").position().y, top);
    pick("left", {"BACKBTN"});
    driver.wait(0.3);
    EXPECT_EQ(listOf("left").position().y, scrolled);
}

TEST_F(SplicersTest, AFewJobsGetShortWindowsThatShowThemWhole)
{
    unlock({"Engineer", "Architect", "Farmer"});
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone()));
    const engine::Rect frame = playtest::find("bgsprite").worldBox();
    const engine::Rect tip = playtest::find("tip_label_node/text").worldBox();
    const engine::Rect window = windowOf("left");
    // With y pointing up, this places the tip between the lower edge of the frame and the lower
    // edge of the list window.
    EXPECT_GT(tip.top(), frame.bottom());
    EXPECT_LT(tip.top(), window.bottom());

    // Here the groups are the longest list, and fill their window; a group's jobs need no more room.
    const float room = playtest::find("touchbox_left").contentSize().height;
    EXPECT_FLOAT_EQ(listOf("left").contentSize().height, room);
    pick("left", {"Technical"});
    EXPECT_LE(listOf("left").contentSize().height, room);

    // The same popup with all groups listed must have a taller frame. The first frame was copied
    // as a rectangle, so it can still be compared after its popup is closed.
    for (const cJobStaticData* job : splicer().getNormalJobs())
        splicer().addUnlockedGroupID(job->group);
    game().exitPopup(game().getCurrentPopup());
    game().addPopupToMainLayer(cSplicerPopup::create(admitClone(1)));
    driver.wait(0.1);
    EXPECT_LT(frame.size.height, playtest::find("bgsprite").worldBox().size.height);
}

TEST_F(SplicersTest, ALabelIsCutAfterTenCapitals)
{
    cJobButton* button = cJobButton::create();
    // "Accountant" has exactly ten letters and stays whole. "Administration" has fourteen, so its
    // first ten are kept and two dots follow.
    for (const auto& [text, shown] : {std::pair{"Accountant", "ACCOUNTANT"}, {"Administration", "ADMINISTRA.."}}) {
        button->setText(text);
        EXPECT_EQ(playtest::textOf(*button), shown);
    }
}

// ---- A mission's splicer ----

cMissionSaveData missionAskingFor(const std::string& jobId, const std::string& cloneId)
{
    cMissionSaveData mission;
    mission.definition.setRequirement(0, cMissionRequirement::create(MissionRequirementType::Job, 0, jobId));
    // Requirement 0 is linked to the clone by the clone's id with "~M" appended. This does not yet
    // meet the requirement: that takes the call of acquire(0).
    mission.setAcquirement(0, cloneId + "~M");
    return mission;
}

TEST_F(SplicersTest, AMissionTakesOnlyTheKnownJobThatItAsksFor)
{
    unlock({"Engineer", "Architect", "Clerk"});
    cMissionSaveData mission = missionAskingFor(splicer().getJobStaticDataByName("Architect")->id, admitClone());
    game().addPopupToMainLayer(cMissionSplicerPopup::create(&mission, 0));
    // Each list is narrowed to the group with a parent of the Architect: the Engineer on the left
    // and the Mayor on the right.
    EXPECT_THAT(entriesOf("left"), testing::ElementsAre("Technical"));
    EXPECT_THAT(entriesOf("right"), testing::ElementsAre("Administration"));
    EXPECT_TRUE(play("expect select_text " + localized("Splicer_Mission", "ARCHITECT")));
    EXPECT_LT(playtest::find("well_left").worldBox().bottom() - playtest::find("paper").worldBox().bottom(), 10)
        << "no room is kept for the tip that a mission's splicer hides";

    pick("left", {"Technical", "Mechanic"});
    pick("right", {"Administration", "Mayor"});
    // Mechanic and Mayor make the Engineer, who is known but not what the mission asks for, so the
    // button stays shut.
    EXPECT_FALSE(play("tap SpliceButton"));
    pick("left", {"Engineer"});
    // The land limit stops a splice in the common splicer, but not one made for a mission.
    user().currentLandCount = user().currentLandLimit;
    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_EQ(splicer().getSlot(0).job->name, "Architect");

    // Only requirement 0 was set, so a negative index, the next one and one far beyond all give no
    // popup. Once the requirement is met, index 0 gives none either.
    for (const int noJobSlot : {-1, 1, 9})
        EXPECT_EQ(cMissionSplicerPopup::create(&mission, noJobSlot), nullptr);
    mission.acquire(0);
    EXPECT_EQ(cMissionSplicerPopup::create(&mission, 0), nullptr);
}

TEST_F(SplicersTest, AMissionForAnyJobStillRefusesANewOne)
{
    unlock({"Clerk"});
    // The job id "0" makes the mission accept any job, but still only a known one. The Engineer is
    // not unlocked here, so Mayor and Mechanic are refused, while two Mayors are accepted.
    const cMissionSaveData mission = missionAskingFor("0", admitClone());
    game().addPopupToMainLayer(cMissionSplicerPopup::create(&mission, 0));
    pick("left", {"Administration", "Mayor"});
    pick("right", {"Technical", "Mechanic"});
    EXPECT_TRUE(verdictIs("No"));
    pick("right", {"BACKBTN", "Administration", "Mayor"});
    EXPECT_TRUE(verdictIs("New"));
}

// ---- A splice in progress ----

class SpliceProgressTest : public SplicersTest {
protected:
    void SetUp() override
    {
        // This override replaces the inherited SetUp, so the town is started here, before the slot
        // is touched. If the splice does not start, the assertion keeps the test body from
        // running.
        startTown();
        const std::string clone = admitClone();
        ASSERT_TRUE(splicer().startSplicing(0, "Engineer"));
        game().addPopupToMainLayer(cSplicerProgressPopup::create(clone));
    }
};

TEST_F(SpliceProgressTest, TheTankFillsAndRushingIsPaidOnlyOnYes)
{
    const Seconds duration = splicer().getSplicingDuration(0);
    ASSERT_TRUE(play("jump " + std::to_string(duration / 2 - 1) + "\nwait 1"));
    // Jumping to one second before the middle and waiting that second out lets the popup draw the
    // half-way level, 150. The tolerance follows the speed of the filling: a splice of 280 seconds
    // allows 2, one of 2800 seconds 1.1.
    EXPECT_NEAR(playtest::find("pinkwater").contentSize().height, 150, 280.0 / duration + 1);

    const auto utopium = user().currentUtopium;
    ASSERT_TRUE(play("tap speed_up_button\nwait 0.3\ntap yn_btns/no\nwait 0.3"));
    EXPECT_EQ(slot(0).status, Status::Splicing);
    ASSERT_TRUE(play("tap speed_up_button\nwait 0.3\ntap yn_btns/yes"));
    EXPECT_EQ(slot(0).status, Status::Spliced);
    // The balance is compared with the one from before the "no", so a difference of exactly 1 also
    // shows that declining cost nothing.
    EXPECT_EQ(user().currentUtopium, utopium - 1);
    EXPECT_FALSE(isOpen<cSplicerProgressPopup>());
}

TEST_F(SpliceProgressTest, AQuestionIsWithdrawnWhenTheSpliceEnds)
{
    const auto utopium = user().currentUtopium;
    ASSERT_TRUE(play("tap speed_up_button\nwait 0.3\nexpect yn_btns/yes"));
    // The question is still open when the time runs out. The three seconds let the arrival center
    // take the clone, after which nothing may be left to say yes to.
    ASSERT_TRUE(play("jump " + std::to_string(splicer().getSplicingDuration(0)) + "\nwait 3\nexpect !yn_btns/yes"));
    EXPECT_EQ(slot(0).status, Status::Spliced);
    EXPECT_EQ(user().currentUtopium, utopium);
}

TEST_F(SpliceProgressTest, AFinishedSpliceAsksNoPrice)
{
    // The short wait catches the moment when the time is up but the slot still says Splicing. A
    // longer one, such as the 3 seconds above, would find the clone already Spliced.
    ASSERT_TRUE(play("jump " + std::to_string(splicer().getSplicingDuration(0)) + "\nwait 0.05"));
    ASSERT_TRUE(isOpen<cSplicerProgressPopup>());
    EXPECT_EQ(slot(0).status, Status::Splicing) << "the arrival center has not taken the clone yet";
    EXPECT_TRUE(play("expect splicing_time_label " + localized("Time_Done")));
    EXPECT_TRUE(play("expect !speed_up_button\nexpect !watch_ad"));
}

TEST_F(SpliceProgressTest, AShortBalanceDoesNotTrapThePlayerAndBackFreesTheTown)
{
    user().currentUtopium = 0;
    // The four seconds let the bar with its offer go away before the back button is tapped.
    // Afterwards the terrain must take touches again, or the player would be stuck in the town.
    ASSERT_TRUE(play("tap speed_up_button\nwait 0.3\nexpect get_more\nwait 4\ntap back_button\nwait 0.2"));
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
    EXPECT_TRUE(game().getTerrain()->isTouchEnabled());
}

TEST_F(SpliceProgressTest, AVideoFinishesTheSpliceForFreeAndHoldsTheBackKey)
{
    const auto utopium = user().currentUtopium;
    ASSERT_TRUE(play("tap watch_ad\nwait 0.5"));
    // The key is passed straight to the popup while the video runs, and must not close it. The
    // splice is finished once the video ends.
    game().getCurrentPopup()->hardwareBackBtnPressed();
    EXPECT_TRUE(isOpen<cSplicerProgressPopup>());
    ASSERT_TRUE(play("wait 4"));
    EXPECT_EQ(slot(0).status, Status::Spliced);
    EXPECT_EQ(user().currentUtopium, utopium);
}

// ---- The altar ----

class AnimalSplicerTest : public SplicersTest {
protected:
    void openWith(std::initializer_list<const char*> animals)
    {
        // A repeated name adds one more of that animal. The animals go in first, so that the popup
        // is created with them in the city.
        for (const char* animal : animals)
            city().addAnimal(animal);
        game().addPopupToMainLayer(cAnimalSplicingPopup::create());
    }
    void pickAnimal(const std::string& side, const char* category, const std::string& animal)
    {
        pick(side, {category});
        // Animals are tapped on the entry itself, without the ButtonSprite of a category, which is
        // why pick covers only the first step.
        ASSERT_TRUE(play("tap touchbox_" + side + "/*/" + animal));
    }
};

TEST_F(AnimalSplicerTest, ASpliceTakesTheCoinsAndBothParentsAndQueuesTheirYoung)
{
    openWith({"Horse", "TuxedoCat", "TuxedoCat", "Tabby", "GingerCat"});
    pickAnimal("left", "Farm", "Horse");
    pickAnimal("right", "Cat", "Tabby");
    EXPECT_TRUE(verdictIs("No"));
    // The price shows only with a pair that can be spliced. The right list still stands at the
    // cats, so one tap swaps the Tabby for the TuxedoCat.
    ASSERT_TRUE(play("expect !currency_base\ntap touchbox_right/*/TuxedoCat\nexpect currency_base"));
    EXPECT_TRUE(verdictIs("New"));

    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_TRUE(barSays("Insufficient_Coin_Notif"));
    EXPECT_EQ(city().getAnimalCount("Horse"), 1);

    // The balance is exactly the price, so it must end at 0. Of the two TuxedoCats one is used and
    // one is left.
    user().currentCoins = 50'000;
    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_EQ(user().currentCoins, 0);
    EXPECT_EQ(city().getAnimalCount("Horse"), 0);
    EXPECT_EQ(city().getAnimalCount("TuxedoCat"), 1);
    ASSERT_EQ(game().getPacketQueue().size(), 1u);
    EXPECT_EQ(game().getPacketQueue()[0].key, splicer().getAnimalStaticDataByName("Zebra")->id);
    EXPECT_EQ(game().getPacketQueue()[0].type, PacketType::SplicedAnimal);
}

TEST_F(AnimalSplicerTest, OneAnimalCannotBeBothParentsAndPlainCatsAlwaysPromiseSomethingNew)
{
    // With every recipe unlocked, no young could count as new by its recipe, yet two plain cats
    // still show New. The coins are there, so the refusal below can only come from the single
    // Tabby.
    for (const auto& [id, animal] : splicer().getAnimalStaticDataMap())
        city().unlockAnimalRecipe(animal->getNumber());
    user().currentCoins = 50'000;
    openWith({"Tabby"});
    pickAnimal("left", "Cat", "Tabby");
    pickAnimal("right", "Cat", "Tabby");
    EXPECT_TRUE(verdictIs("New"));
    ASSERT_TRUE(play("tap SpliceButton"));
    EXPECT_TRUE(barSays("Insufficient_Animals_Notif"));
    EXPECT_EQ(user().currentCoins, 50'000);
}

TEST_F(AnimalSplicerTest, TheWindowsAreOnlyAsTallAsTheLongestList)
{
    const auto frame = [] { return playtest::find("bgsprite").worldBox(); };
    const auto reopenWith = [&](std::initializer_list<const char*> animals) {
        game().exitPopup(game().getCurrentPopup());
        // Animals add up in the city from one call to the next. An empty list therefore reopens
        // the popup with all that were added before.
        openWith(animals);
        driver.wait(0.1);
    };
    openWith({});
    const engine::Rect empty = frame();
    ASSERT_EQ(listOf("left").children().size(), 1u) << "a faint paw and no entry";

    reopenWith({"Horse", "Tabby", "TuxedoCat", "GingerCat", "Siamese"});
    const engine::Rect some = frame();
    pick("left", {"Cat"});
    const float window = playtest::find("touchbox_left").contentSize().height;
    EXPECT_FLOAT_EQ(listOf("left").contentSize().height, window) << "the cats are the longest list";

    for (const auto& [id, animal] : splicer().getAnimalStaticDataMap())
        city().addAnimal(animal->name);
    reopenWith({});
    const engine::Rect all = frame();
    EXPECT_LT(empty.size.height, some.size.height);
    EXPECT_LT(some.size.height, all.size.height);
    // The frame grows evenly up and down: its middle stays within half a unit between the smallest
    // and the largest.
    EXPECT_NEAR(empty.center().y, all.center().y, 0.5f);
}

TEST_F(AnimalSplicerTest, AClippedEntryTakesNoTap)
{
    for (const auto& [id, animal] : splicer().getAnimalStaticDataMap())
        city().addAnimal(animal->name);
    openWith({});
    const std::vector<std::string> categories = entriesOf("left");
    const engine::Rect window = windowOf("left");
    // The list must reach at least 10 below its window, or the tap 5 under the edge would hit no
    // clipped entry and prove nothing.
    ASSERT_GT(listOf("left").contentSize().height, window.size.height + 10);
    driver.tap({window.center().x, window.bottom() - 5});
    EXPECT_EQ(entriesOf("left"), categories);
}

} // namespace
