/*
 * Decides whether an achievement is earned by looking at the current state of the game. A table
 * ties each achievement to a test function and one number, and isAchievementConditionMet finds the
 * row and runs its test. The tests only compare and return a bool; unlocking is left to the
 * caller. They use the splicer, town layout and user data without null checks, so all three must
 * exist before the first call.
 */
#include "progress/AchievementConditions.h"

#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

namespace {

// Job ids count from 1, so page 1 starts at job 1, page 2 at 21 and page 7 at 121.
constexpr int kJobsPerPage = 20;

using Test = bool (*)(cGameManager& game, int argument);

// Finds the page through its first job: page 3 gives (3 - 1) * 20 + 1 = 41, and the name of job 41
// is handed to the splicer. A page whose first job is not in the data counts as locked.
bool jobPageUnlocked(cGameManager& game, int page)
{
    const cSplicerSystem* splicer = game.getSplicer();
    const cJobStaticData* first = splicer->getJobStaticDataByID(std::to_string((page - 1) * kJobsPerPage + 1));
    return first && splicer->isProfessionInPageUnlocked(first->name);
}

bool jobsUnlocked(cGameManager& game, int least)
{
    return game.getSplicer()->getNoOfJobsUnlocked() >= least;
}

bool animalTierOwned(cGameManager& game, int tier)
{
    return game.getCityLayoutSystem()->areAnimalsOfTierUnlocked(tier);
}

// The unused number is there so that the signature matches Test.
bool workplaceFull(cGameManager& game, int)
{
    return game.getCityLayoutSystem()->isAnyWorkplaceFull();
}

// The getter is a template argument, not a captured value, so each instance is a plain function
// whose address fits in the table.
template <int (cCityLayoutData::*Count)() const>
bool placed(cGameManager& game, int least)
{
    return (game.getCityLayoutSystem()->*Count)() >= least;
}

// Same idea for a counter kept in the user data. The bound is inclusive: with 50 asked for, 49
// fails and 50 passes.
template <int sUserFields::*Counter>
bool counted(cGameManager& game, int least)
{
    return game.getUserData()->*Counter >= least;
}

// What the argument means depends on the test: a page, a tier or the least count. Tests that need
// none leave it at 0.
struct sCondition {
    Achievement achievement;
    Test test;
    int argument = 0;
};

// The order of rows does not matter, but each achievement should have one row, since the search
// stops at the first match.
constexpr sCondition kConditions[] = {
    {Achievement::JobPage1, jobPageUnlocked, 1},
    {Achievement::JobPage2, jobPageUnlocked, 2},
    {Achievement::JobPage3, jobPageUnlocked, 3},
    {Achievement::JobPage4, jobPageUnlocked, 4},
    {Achievement::JobPage5, jobPageUnlocked, 5},
    {Achievement::JobPage6, jobPageUnlocked, 6},
    {Achievement::JobPage7, jobPageUnlocked, 7},
    {Achievement::ManyJobs, jobsUnlocked, 150},
    {Achievement::AnimalTier1, animalTierOwned, 1},
    {Achievement::AnimalTier2, animalTierOwned, 2},
    {Achievement::AnimalTier3, animalTierOwned, 3},
    {Achievement::AnimalTier4, animalTierOwned, 4},
    {Achievement::AnimalTier5, animalTierOwned, 5},
    {Achievement::SomeDecor, placed<&cCityLayoutData::getDecorCount>, 5},
    {Achievement::MuchDecor, placed<&cCityLayoutData::getDecorCount>, 30},
    {Achievement::SomeRoads, placed<&cCityLayoutData::getRoadsCount>, 5},
    {Achievement::ManyRoads, placed<&cCityLayoutData::getRoadsCount>, 30},
    {Achievement::SomeWaterways, placed<&cCityLayoutData::getWaterWaysCount>, 5},
    {Achievement::ManyWaterways, placed<&cCityLayoutData::getWaterWaysCount>, 30},
    {Achievement::SomeTrees, placed<&cCityLayoutData::getTreesCount>, 5},
    {Achievement::ManyTrees, placed<&cCityLayoutData::getTreesCount>, 30},
    {Achievement::FullWorkplace, workplaceFull},
    {Achievement::FirstUpgrade, counted<&sUserFields::numberOfUpgrades>, 1},
    {Achievement::ManyUpgrades, counted<&sUserFields::numberOfUpgrades>, 50},
    {Achievement::FirstMining, counted<&sUserFields::numberOfMiningOperations>, 1},
    {Achievement::MuchMining, counted<&sUserFields::numberOfMiningOperations>, 20},
    {Achievement::FirstAdoption, counted<&sUserFields::numberOfAnimalsAdopted>, 1},
    {Achievement::ManyAdoptions, counted<&sUserFields::numberOfAnimalsAdopted>, 20},
    {Achievement::FirstResearch, counted<&sUserFields::researchLabLevel>, 1},
    {Achievement::LastResearch, counted<&sUserFields::researchLabLevel>, 6},
};

} // namespace

bool isAchievementConditionMet(Achievement achievement, cGameManager& game)
{
    for (const sCondition& condition : kConditions)
        if (condition.achievement == achievement)
            return condition.test(game, condition.argument);
    // Reached for achievements without a row, which includes All: callers must go through the
    // achievements one by one.
    return false;
}
