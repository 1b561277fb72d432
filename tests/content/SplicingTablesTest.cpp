/*
 * Checks that the job, workplace and animal tables form a sound web of recipes: ids and names are
 * unique, parents make one offspring, and every slot and color that is referred to has its row.
 * Tables are joined by name through rowOf, which throws when the name is unknown, so a misspelt
 * reference fails its test instead of passing as an empty row. Recipes are compared as sets of two
 * names, which makes the order of the parents irrelevant.
 */
#include "content/Content.h"

#include <gmock/gmock.h>

namespace content {
namespace {

using namespace testing;

// An unknown workplace throws, so an empty result means that the workplace exists but has no slots
// in use.
std::vector<std::string> slotsAt(std::string_view workplace)
{
    return slotsOf(rowOf(tables().workplaces, Workplace::Name, workplace));
}

TEST(ContentJobs, IdsNamesAndGroupsAreFitForTheSaveAndTheGallery)
{
    const Names groups{"Academic", "Administration", "Business",    "Creative",   "Curious",     "Enchanted",
                       "Evil",     "Explorers",      "Hospitality", "Law",        "Maintenance", "Media",
                       "Medical",  "Music",          "Performers",  "Production", "Research",    "Resident",
                       "Services", "Sports",         "Technical",   "Transport"};
    const Table& jobs = tables().jobs;
    EXPECT_EQ(column(jobs, Job::ID).size(), jobs.size());
    EXPECT_EQ(column(jobs, Job::Name).size(), jobs.size());

    int normalJobs = 0;
    for (const TableRow& job : jobs) {
        SCOPED_TRACE(job[Job::Name]);
        EXPECT_THAT(job[Job::Name], MatchesRegex("[A-Za-z]{2,}"));
        EXPECT_THAT(job[Job::NeutralArt], AnyOf("Y", "N")) << "a shorter row is skipped";
        EXPECT_GT(job.integer(Job::ID), 0);
        // Keeps the two columns interchangeable for this value; the figure test goes by the group
        // and the playthrough by the type.
        EXPECT_EQ(job[Job::Type] == "Special", job[Job::Group] == "Special");
        if (job[Job::Type] == "Normal") {
            // The normal jobs are numbered 1, 2, 3 in the order of their rows, and rows of other
            // types in between are not counted. A new normal job must therefore follow the last
            // one and take the next number.
            EXPECT_EQ(job.integer(Job::ID), ++normalJobs);
            EXPECT_THAT(groups, Contains(job[Job::Group]));
        }
    }
}

TEST(ContentJobs, TheJobsThatTheGameNamesExist)
{
    const Table& jobs = tables().jobs;
    // The same five genes that the playthrough in ReachabilityTest.cpp lets visitors bring.
    for (const char* name : {"Dreamer", "Salesman", "Explorer", "Bureaucrat", "Mutant"})
        EXPECT_EQ(rowOf(jobs, Job::Name, name)[Job::Type], "Special");
    for (const char* id : {"2001", "2002"})
        EXPECT_EQ(rowOf(jobs, Job::ID, id)[Job::Type], "Guest");
    for (const char* name : {"MissionClone", "SpecialClone"})
        EXPECT_THAT(rowOf(jobs, Job::Name, name)[Job::Type], Not(AnyOf("Normal", "Special")));
}

TEST(ContentJobs, TheTutorialsSpliceWorks)
{
    // Exactly these two may have "DEFAULT" as a parent, since the playthrough hands out such jobs
    // unconditionally.
    const Table starters = rowsWith(tables().jobs, Job::Parent1, "DEFAULT");
    EXPECT_EQ(column(starters, Job::Name), (Names{"Mayor", "Mechanic"}));
    EXPECT_EQ(rowOf(starters, Job::Name, "Mayor")[Job::Group], "Administration");
    EXPECT_EQ(rowOf(starters, Job::Name, "Mechanic")[Job::Group], "Technical");

    const TableRow& engineer = rowOf(tables().jobs, Job::Name, "Engineer");
    EXPECT_EQ((Names{engineer[Job::Parent1], engineer[Job::Parent2]}), (Names{"Mayor", "Mechanic"}));
    // A requirement would hold the splice back until something else is done.
    EXPECT_EQ(engineer[Job::Requirement], "");
    EXPECT_THAT(workplacesOf(engineer), ElementsAre("Utopium Mine"));
    EXPECT_THAT(slotsAt("SpacePort"), ElementsAre("Mechanic"));
    EXPECT_THAT(slotsAt("Town Hall"), Contains("Mayor"));
}

TEST(ContentJobs, EachPairMakesOneJobAndEverySpecialGeneHasAUse)
{
    std::set<Names> pairs;
    Names parents;
    for (const TableRow& job : rowsWith(tables().jobs, Job::Type, "Normal")) {
        // Starters share a placeholder parent, which is no recipe.
        if (job[Job::Parent1] == "DEFAULT")
            continue;
        // "Mayor" with "Mechanic" and "Mechanic" with "Mayor" give the same set, so the second
        // insertion returns false and the job is reported.
        EXPECT_TRUE(pairs.insert(Names{job[Job::Parent1], job[Job::Parent2]}).second) << job[Job::Name];
        parents.insert({job[Job::Parent1], job[Job::Parent2]});
    }
    // Only normal jobs were gathered as users above, so a gene that leads to nothing but another
    // special job fails.
    for (const TableRow& gene : rowsWith(tables().jobs, Job::Type, "Special"))
        EXPECT_TRUE(parents.contains(gene[Job::Name])) << gene[Job::Name];
}

TEST(ContentJobs, JobsAndWorkplacesNameEachOtherExactlyOnce)
{
    // One direction finds a job that its workplace has no slot for, the other a slot whose job
    // does not name the workplace. Each loop alone would miss the other's case, and both reject a
    // name entered twice.
    for (const TableRow& job : rowsWith(tables().jobs, Job::Type, "Normal")) {
        EXPECT_NE(job[Job::Workplace], "") << job[Job::Name];
        for (const std::string& workplace : workplacesOf(job))
            EXPECT_THAT(slotsAt(workplace), Contains(job[Job::Name]).Times(1)) << workplace;
    }
    for (const TableRow& workplace : tables().workplaces)
        for (const std::string& slot : slotsOf(workplace))
            EXPECT_THAT(workplacesOf(rowOf(tables().jobs, Job::Name, slot)),
                        Contains(workplace[Workplace::Name]).Times(1))
                << slot;
}

TEST(ContentAnimals, RowsAreFitForTheSaveAndTheAltar)
{
    const Table& animals = tables().animals;
    EXPECT_EQ(column(animals, Animal::ID).size(), animals.size());
    EXPECT_EQ(column(animals, Animal::Name).size(), animals.size());
    EXPECT_EQ(column(animals, Animal::Tier), (Names{"1", "2", "3", "4", "5", "6"}));

    std::set<Names> pairs;
    for (const TableRow& animal : animals) {
        SCOPED_TRACE(animal[Animal::Name]);
        // One to three digits without a leading zero, so 1 to 999.
        EXPECT_THAT(animal[Animal::ID], MatchesRegex("[1-9][0-9]{0,2}"));
        EXPECT_THAT(animal[Animal::Name], AllOf(MatchesRegex("[A-Za-z]{2,}"), Not(HasSubstr("Clone"))));
        // The card can word one season or all four.
        EXPECT_THAT(animal[Animal::Seasons], AnyOf("THAW", "SWELL", "HARVEST", "FROST", "THAW, SWELL, HARVEST, FROST"));
        EXPECT_THAT(animal[Animal::Drawn], AnyOf("Y", "N"));
        // Animals without parents are left out, as they would all form the same empty pair.
        if (!animal[Animal::Parent1].empty()) {
            EXPECT_TRUE(pairs.insert(Names{animal[Animal::Parent1], animal[Animal::Parent2]}).second);
        }
    }
}

TEST(ContentAnimals, PlainCatsAndDogsBreedAmongThemselvesAndHideNoRecipe)
{
    for (const char* family : {"Cat", "Dog"}) {
        Names plain;
        // An empty first parent marks an animal that is not bred. The family must match a whole
        // entry of the category list, not a part of one.
        for (const TableRow& animal : rowsWith(tables().animals, Animal::Parent1, ""))
            if (Matches(Contains(family))(animal.list(Animal::Categories, ", ")))
                plain.insert(animal[Animal::Name]);
        EXPECT_THAT(plain, SizeIs(Ge(3))) << family;
        // Only a pair from within the family is forbidden; one plain cat and another animal may
        // still be a recipe.
        for (const TableRow& animal : tables().animals)
            EXPECT_FALSE(plain.contains(animal[Animal::Parent1]) && plain.contains(animal[Animal::Parent2]))
                << animal[Animal::Name];
    }
}

TEST(ContentAnimals, EveryDrawFindsAnAnimal)
{
    const Table drawn = rowsWith(tables().animals, Animal::Drawn, "Y");
    EXPECT_EQ(column(drawn, Animal::Tier), (Names{"1", "2"}));
    // Every drawn animal of tier 1 fits all seasons, so that tier is never empty, whatever the
    // season.
    EXPECT_EQ(column(rowsWith(drawn, Animal::Tier, "1"), Animal::Seasons), Names{"THAW, SWELL, HARVEST, FROST"});
    EXPECT_EQ(column(rowsWith(drawn, Animal::Tier, "2"), Animal::Seasons),
              (Names{"THAW", "SWELL", "HARVEST", "FROST", "THAW, SWELL, HARVEST, FROST"}));
}

TEST(ContentAnimals, EveryCategoryAndTierHasAColor)
{
    // These are needed whether or not a row asks for them; a category that is also found below
    // merges with its entry.
    Names needed{"Bird", "Aquatic", "ANIMAL_BACK_BUTTON_COLOR_TINT"};
    for (const TableRow& animal : tables().animals) {
        needed.insert("ANIMAL_CATEGORY_TIER_" + animal[Animal::Tier]);
        for (const std::string& category : animal.list(Animal::Categories, ", "))
            needed.insert(category);
    }
    // A color that nothing needs fails like a missing one.
    EXPECT_EQ(column(tables().animalColors, 0), needed);
    // The -1 lies outside the range, so a channel that falls back on it fails instead of passing
    // as 0.
    for (const TableRow& color : tables().animalColors)
        for (const int channel : {1, 2, 3})
            EXPECT_THAT(color.integer(channel, -1), AllOf(Ge(0), Le(255))) << color[0];
}

} // namespace
} // namespace content
