/*
 * Checks how jobs and animals are combined, listed, coloured, unlocked and saved, by putting
 * questions to the splicer of a small prepared world. Unlocks, finished missions and the clock
 * change later answers, so the statements within a test depend on their order. Two tests build a
 * second cSplicerSystem to stand for a restarted game: state leaves the first as saved text or
 * through the arrival center that both use, and must come back equal.
 */
#include "engine/base/Clock.h"
#include "support/SmallWorld.h"
#include "town/ArrivalCenterSystem.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Splicer : public test::SmallWorld {
protected:
    // A pair without a result yields a null pointer; turning that into a word lets the tests
    // compare plain names and report a mismatch instead of crashing.
    std::string splice(const char* first, const char* second)
    {
        const cJobStaticData* job = splicer.validateSplicingCombination(first, second);
        return job ? job->name : "nothing";
    }

    std::string breed(const char* first, const char* second)
    {
        const cAnimalStaticData* animal = splicer.isAnimalPairSplicable(first, second);
        return animal ? animal->name : "nothing";
    }
};

} // namespace

TEST_F(Splicer, SkipsUnfitJobRowsAndFindsNamesInIdOrder)
{
    cSplicerSystem jobs;
    jobs.loadStaticData(test::putTable("jobs.tsv", R"(
2;Twin;DEFAULT;;Law;Normal;;;;;;;;;MI_3;;y
10;Twin;Default;;Music;Special;;;;;;;;;MI_3;;Y
11;X;DEFAULT;;Evil;Normal;;;;;;;;;;;
12;Short;DEFAULT;;Evil;Normal;;;;;;;;;;
13;Odd;;;Evil;Other;;;;;;;;;mi_3;;
)"));
    // Ids are ordered as text, so "10" comes before "2" and the Twin of row 10 is the one found by
    // name.
    EXPECT_EQ(jobs.getJobStaticDataByName("Twin")->id, "10");
    // Row 10 ends in Y and row 2 in y: the small letter does not set the flag.
    EXPECT_TRUE(jobs.getJobStaticDataByID("10")->neutralArt);
    EXPECT_FALSE(jobs.getJobStaticDataByID("2")->neutralArt);
    // Dropped rows answer with an empty string, so the sum is just the name from row 13.
    EXPECT_EQ(jobs.getJobIDs(11) + jobs.getJobIDs(12) + jobs.getJobIDs(13), "Odd");
    // Rows 2, 10 and 13 are all loaded, yet the total is 1: being in the table is not enough to be
    // counted.
    EXPECT_EQ(jobs.getNoOfJobsTotal(), 1);
    // DEFAULT in row 2 opens its group Law, while Default in row 10 leaves Music closed.
    EXPECT_THAT(jobs.getUnlockedGroups(), ElementsAre("Law"));
    // Mission "3" matches MI_3 in rows 2 and 10 but not mi_3 in row 13. Two jobs of the same name
    // are both listed.
    EXPECT_THAT(jobs.getMissionReqRecipes("3"), ElementsAre("Twin", "Twin"));

    // Loading replaces the old table even when the new one cannot be found, so no earlier job is
    // left over.
    jobs.loadStaticData("nowhere.tsv");
    EXPECT_EQ(jobs.getNoOfJobsTotal(), 0);
}

TEST_F(Splicer, NamesComeFromTheTexts)
{
    const cJobStaticData* chef = splicer.getJobStaticDataByName("Chef");
    EXPECT_EQ(chef->getDisplayName(), "Head Chef");
    EXPECT_EQ(chef->getDisplayFullName(false), "Cleo Chef");
    EXPECT_EQ(splicer.getAnimalStaticData("1")->getDisplayCategories(), "Cats, Pets");
}

TEST_F(Splicer, TheFirstRecipeInIdOrderDecidesEvenWhileItsMissionIsOpen)
{
    EXPECT_EQ(splice("Mayor", "Mechanic"), "Chef");
    EXPECT_EQ(splice("Mechanic", "Mayor"), "Chef");
    EXPECT_EQ(splice("Chef", "Chef"), "Baker");
    EXPECT_EQ(splice("Chef", "Mayor"), "nothing");
    EXPECT_EQ(splice("Mayor", "Mayor"), "nothing");

    // Mayor with Mayor gave nothing a moment ago; finishing Flight is the only change, so the
    // recipe was held back by that mission.
    loadMissions("DONE:Flight");
    EXPECT_EQ(splice("Mayor", "Mayor"), "Pilot");
}

TEST_F(Splicer, MarksTheJobsThatCanStillLeadToANewOne)
{
    splicer.addUnlockedJobID("Chef");
    splicer.addUnlockedJobID("Porter");
    // The jobHasPossibleCombo family answers from this cache, so it is filled after the unlocks.
    // Chef counts because Chef with Chef gives Baker, which is still locked, whereas Mayor with
    // Mechanic gives only the Chef already owned.
    splicer.cacheJobsWithPossibleCombo();
    EXPECT_TRUE(splicer.jobHasPossibleCombo("Chef"));
    EXPECT_FALSE(splicer.jobHasPossibleCombo("Mayor")) << "its last recipe waits for a mission";
    EXPECT_FALSE(splicer.jobGroupHasPossibleCombo("Technical"));
    EXPECT_TRUE(splicer.jobGroupHasPossibleComboWithJob("Hospitality", "Chef"));
    EXPECT_FALSE(splicer.jobGroupHasPossibleComboWithJob("Hospitality", "Mayor"));
    splicer.clearPossibleComboCache();
    EXPECT_FALSE(splicer.jobGroupHasPossibleCombo("Hospitality"));
}

TEST_F(Splicer, OnlyTheCuriousChangeColour)
{
    EXPECT_EQ(splicer.getJobGroupColor("Creative 2"), (engine::Color{243, 33, 128}));
    // Group names are matched with their case; an unknown one falls back to black.
    EXPECT_EQ(splicer.getJobGroupColor("curious"), engine::kBlack);
    std::set<int> reds;
    // The colour is drawn anew on each call. Twenty draws make a chance run of one single red very
    // unlikely, and a red of 0 would look like the black fallback.
    for (int draw = 0; draw < 20; ++draw)
        reds.insert(splicer.getJobGroupColor("Curious").r);
    EXPECT_GT(reds.size(), 1u);
    EXPECT_FALSE(reds.contains(0));
}

TEST_F(Splicer, PlainCatsAndDogsBreedAndOtherPairsNeedARecipe)
{
    EXPECT_EQ(breed("1", "2"), "Manx");
    EXPECT_EQ(breed("4", "5"), "nothing");
    EXPECT_EQ(breed("4", "1"), "Catdog");
    // Animal 12 is both Cat and Dog, so it does not pass as a plain cat beside animal 1.
    EXPECT_EQ(breed("12", "1"), "nothing");
    EXPECT_EQ(breed("1", "13"), "nothing");
    EXPECT_EQ(splicer.getAnimalSplicingCost("1", "4"), 35);
}

TEST_F(Splicer, IndexesAnimalsByTierCategoryAndSeason)
{
    EXPECT_EQ(splicer.getNoOfAnimalTypeTotal(), 6);
    // The ids are sorted as text here, "12" before "3"; padded to three digits, they fall into
    // numeric order. The overload that takes a string returns names instead of ids.
    EXPECT_THAT(splicer.getAnimalsOfTier(2), ElementsAre("12", "3"));
    EXPECT_THAT(splicer.getAnimalsOfTierPrefixZero(2), ElementsAre("003", "012"));
    EXPECT_THAT(splicer.getAnimalsOfTier("2"), ElementsAre("Catdog"));
    // A combined category is an entry of its own in this list, while getCategoriesList splits it
    // into its parts.
    EXPECT_THAT(splicer.getAllAvailableAnimalCategoryList(), ElementsAre("Cat", "Cat,Dog", "Dog", "Pet"));
    EXPECT_THAT(splicer.getAnimalStaticData("12")->getCategoriesList(), ElementsAre("Cat", "Dog"));
    EXPECT_THAT(splicer.getAnimalSeason(SeasonType::Frost), ElementsAre("Beagle", "Tabby"));
    EXPECT_THAT(splicer.getAnimalSeason(SeasonType::None), IsEmpty());
    EXPECT_EQ(splicer.getAnimalCategoryColor("Cat"), (engine::Color{44, 2, 3}));
    EXPECT_EQ(splicer.getAnimalCategoryColor("Dog"), (engine::Color{255, 0, 0}));
}

TEST_F(Splicer, UnlockedJobsSurviveTheUserSaveEvenWithABlankInAName)
{
    EXPECT_EQ(cSplicerSystem().getUnlockedJobsSaveDataStr(), "JOBS_UNLOCK:|UNCLAIMED:");
    splicer.addUnlockedGroupID("Creative 1");
    splicer.addUnlockedJobID("Baker");
    splicer.addUnclaimedJobID("Ghost", 2);
    const std::string text = splicer.getUnlockedJobsSaveDataStr();
    // Three sections in a fixed order, with the names sorted inside them. The blank of "Creative
    // 1" is written as ^, and an unclaimed job carries its count after a comma.
    EXPECT_EQ(text, "Administration|Creative^1|Technical|JOBS_UNLOCK:|Baker|Mayor|Mechanic|UNCLAIMED:|Ghost,2");

    user.loadDataStr("CURRENT_UNLOCKED_JOBS " + text);
    cSplicerSystem restarted;
    // Loading must replace this count: the saved 2 has to win, where adding would give 7.
    restarted.addUnclaimedJobID("Ghost", 5);
    restarted.loadUnlockedJobsSaveData(user.currentUnlockedJobs);
    EXPECT_EQ(restarted.getUnlockedJobsSaveDataStr(), text);
    EXPECT_EQ(restarted.getUnlockedGroups(), splicer.getUnlockedGroups());

    // The count falls from 2 to 1 and the entry stays; the second removal brings it to 0 and the
    // entry disappears.
    restarted.removeUnclaimedJobID("Ghost", 1);
    EXPECT_TRUE(restarted.hasUnclaimedJobID("Ghost"));
    restarted.removeUnclaimedJobID("Ghost", 1);
    EXPECT_THAT(restarted.getUnclaimedJobs(), IsEmpty());
}

TEST_F(Splicer, CountsProgressWithoutTheSpecialJobs)
{
    for (const char* name : {"Ghost", "Courier", "Baker", "Porter"})
        splicer.addUnlockedJobID(name);
    EXPECT_EQ(splicer.getNoOfJobsUnlocked(), 5);
    EXPECT_THAT(splicer.getLockedJobs(), ElementsAre("Chef", "Pilot"));
    // Mayor itself is unlocked, so the refusal concerns its page as a whole.
    EXPECT_FALSE(splicer.isProfessionInPageUnlocked("Mayor"));
    EXPECT_TRUE(splicer.isProfessionInPageUnlocked("Baker")) << "ids from the catalogue's size on are left out";
}

TEST_F(Splicer, ASpliceRunsItsDiscountedTimeAndThenUnlocksItsJob)
{
    user.currentSpiritCount = 2 * user.currentSpiritLimit;
    const cJobStaticData* chef = splicer.getJobStaticDataByName("Chef");
    // An unknown name is refused and leaves slot 1 free for the start that follows.
    EXPECT_FALSE(splicer.startSplicing(1, "Nobody"));
    ASSERT_TRUE(splicer.startSplicing(1, chef));
    EXPECT_EQ(splicer.getSplicingDuration(1), 7);
    EXPECT_TRUE(splicer.alreadySplicingJob(chef));

    cSplicerSystem restarted;
    restarted.loadStaticData("staticdata/jobs_static_data.tsv");
    restarted.setArrivalCenterSystem(game.getArrivalCenter());
    restarted.loadFromAC();
    // One line per slot, counted from 0: start, end and job id, with -1, -1 and null for an idle
    // slot. The end lies 7 seconds after the start, which is the duration checked above.
    EXPECT_EQ(restarted.getSaveString(), "-1|-1|null\n1710234000|1710234007|3\n-1|-1|null\n");

    engine::clock::set(test::kTestEpoch + 6);
    EXPECT_FALSE(splicer.getCompletedSplicingDataAndClearSystem(1, false));
    // With true the job is handed out one second early. The restarted system holds its own slots,
    // so splicer can still complete the same splice at second 7.
    EXPECT_TRUE(restarted.getCompletedSplicingDataAndClearSystem(1, true));
    engine::clock::set(test::kTestEpoch + 7);
    EXPECT_EQ(splicer.getCompletedSplicingDataAndClearSystem(1, false), chef);
    EXPECT_TRUE(splicer.isJobUnlocked("Chef"));
    EXPECT_FALSE(splicer.alreadySplicingJob(chef));
    EXPECT_EQ(game.getArrivalCenter()->getCloneSlot(1)->jobNumber, 0);
}
