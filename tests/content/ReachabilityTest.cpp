// Plays the tables forward from a new town, taking whatever has become possible, until nothing new turns up.
#include "content/Content.h"
#include "core/Algorithms.h"

#include <gmock/gmock.h>

namespace content {
namespace {

using namespace testing;

/// Genes that visitors bring at a number of discovered jobs. The first three come in any order, so each is counted on
/// only at the latest of their steps.
constexpr std::pair<const char*, int> kVisitorGenes[] = {
    {"Dreamer", 60}, {"Salesman", 60}, {"Explorer", 60}, {"Bureaucrat", 50}, {"Mutant", 149}};

// The constructor does all the work, and the public sets are its result. Names are only added, and
// no condition turns false as the sets grow, so the order of the steps and of the table rows
// changes the number of passes but not the result. A new rule must keep to this, or the outcome
// would depend on the order.
class Playthrough {
public:
    /// `withheld` is a workplace that the player never gets.
    explicit Playthrough(std::string withheld = "") : mWithheld(std::move(withheld))
    {
        std::size_t before = 0;
        // Repeats because a later step can open an earlier one: a mission's gene may allow a
        // splice in the next pass. The sets cannot outgrow the tables, so a pass without news
        // comes.
        do {
            before = progress();
            spliceJobs();
            receiveGenes();
            collectAnimals();
            flyMissions();
        } while (progress() > before);
    }

    Names jobs, genes, workplaces, animals, missions;

private:
    // Workplaces need no count, since a new one comes only in a pass that also adds a new job.
    std::size_t progress() const { return jobs.size() + genes.size() + animals.size() + missions.size(); }
    bool knows(const std::string& job) const { return jobs.contains(job) || genes.contains(job); }

    void spliceJobs()
    {
        for (const TableRow& job : tables().jobs) {
            const std::string gate = missionGating(job);
            const bool spliceable =
                knows(job[Job::Parent1]) && knows(job[Job::Parent2]) && (gate.empty() || missions.contains(gate));
            // The starters have no real parents and enter without any check.
            if (!spliceable && job[Job::Parent1] != "DEFAULT")
                continue;
            jobs.insert(job[Job::Name]);
            // Only the first workplace column is read. A workplace that stood only in a job's
            // later columns would be missed.
            if (job[Job::Workplace] != mWithheld)
                workplaces.insert(job[Job::Workplace]);
        }
    }

    void receiveGenes()
    {
        // Genes do not count towards the number, only spliced jobs: at 59 only the Bureaucrat has
        // come, at 60 three more.
        for (const auto& [gene, jobsNeeded] : kVisitorGenes)
            if (std::ssize(jobs) >= jobsNeeded)
                genes.insert(gene);
    }

    void collectAnimals()
    {
        for (const TableRow& animal : tables().animals) {
            // Breeding needs the Altar and both parents, while a drawn animal needs neither.
            const bool bred = workplaces.contains("Altar") && animals.contains(animal[Animal::Parent1]) &&
                              animals.contains(animal[Animal::Parent2]);
            if (bred || animal[Animal::Drawn] == "Y")
                animals.insert(animal[Animal::Name]);
        }
    }

    void flyMissions()
    {
        for (const TableRow& mission : tables().missions) {
            if (!isOffered(mission) ||
                !std::ranges::all_of(requirementsOf(mission), [&](const Code& need) { return canMeet(need); }))
                continue;
            missions.insert(mission[Mission::ID]);
            // Only this kind opens something new here; other rewards are ignored, so nothing may
            // be reachable through them alone.
            if (const Code reward(mission[Mission::Reward]); reward.kind == "SP")
                genes.insert(reward.value);
        }
    }

    // Wonders wait for the Port Authority and the part before them, and ignore the columns that
    // the other missions wait for.
    bool isOffered(const TableRow& mission) const
    {
        if (mission[Mission::Type] == "Wonder") {
            const std::string& previous = mission[Mission::Prerequisite];
            return workplaces.contains("Port Authority") && (previous.empty() || missions.contains(previous));
        }
        // The comparison is strict: a mission with 10 in this column is offered from the eleventh
        // job on.
        return workplaces.contains("MissionControl") && mission.integer(Mission::JobsNeeded) < std::ssize(jobs) &&
               (mission[Mission::AltarNeeded] != "Y" || workplaces.contains("Altar"));
    }

    bool canMeet(const Code& need) const
    {
        if (need.kind == "J")
            return need.value == "0" || jobs.contains(rowOf(tables().jobs, Job::ID, need.value)[Job::Name]);
        if (need.kind == "A")
            return animals.contains(need.value);
        if (need.kind == "C")
            return ownsAnimal(
                [&](const TableRow& a) { return contains(a.list(Animal::Categories, ", "), need.value); });
        // Even tier "0", which accepts any tier, needs at least one animal.
        if (need.kind == "T")
            return ownsAnimal([&](const TableRow& a) { return need.value == "0" || a[Animal::Tier] == need.value; });
        return true; // currencies, coin rate and land come with time
    }

    bool ownsAnimal(auto fits) const
    {
        return std::ranges::any_of(tables().animals, [&](const TableRow& animal) {
            return animals.contains(animal[Animal::Name]) && fits(animal);
        });
    }

    std::string mWithheld;
};

TEST(ContentReachability, EverythingCanBeWonFromANewTown)
{
    const Playthrough town;
    // These comparisons work both ways, so a name reached in the wrong set fails too. The genes,
    // for instance, must be exactly the jobs of type "Special", whether visitors or missions bring
    // them.
    EXPECT_THAT(town.jobs, ContainerEq(column(rowsWith(tables().jobs, Job::Type, "Normal"), Job::Name)));
    EXPECT_THAT(town.genes, ContainerEq(column(rowsWith(tables().jobs, Job::Type, "Special"), Job::Name)));
    EXPECT_THAT(town.workplaces, ContainerEq(column(tables().workplaces, Workplace::Name)));
    EXPECT_THAT(town.animals, ContainerEq(column(tables().animals, Animal::Name)));
    EXPECT_THAT(town.missions, ContainerEq(column(tables().missions, Mission::ID)));
}

TEST(ContentReachability, ThePortAuthorityNeverComesBeforeMissionControl)
{
    // Without MissionControl no mission but a wonder can fly, and wonders need the Port Authority
    // themselves. Reaching it here would mean that no ordinary mission stands in its way.
    EXPECT_FALSE(Playthrough("MissionControl").workplaces.contains("Port Authority"));
}

// The lists that repeat can wait for the Altar; a unique mission cannot, and would block one of its list's two rows.
TEST(ContentReachability, OnlyMissionsThatWaitForTheAltarAskForBredAnimals)
{
    // Without the Altar nothing is bred, so the town owns drawn animals only.
    const Playthrough town("Altar");
    for (const TableRow& mission : tables().missions)
        EXPECT_TRUE(town.missions.contains(mission[Mission::ID]) || mission[Mission::AltarNeeded] == "Y" ||
                    mission[Mission::Type] == "Wonder")
            << mission[Mission::ID];
}

} // namespace
} // namespace content
