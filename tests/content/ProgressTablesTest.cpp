/*
 * Holds the mission, achievement, credit, quest and calendar tables to the limits and name lists
 * written out here, and to each other where a row refers to another table. Reward cells of
 * missions and quests are split into a Code of kind and value, and both go through expectPayable
 * for their amounts. Comparing a whole column with a fixed set works in both directions: an
 * unknown value fails, and so does an expected one that no row uses any more. The tests share only
 * the constant tables, so they can run in any order.
 */
#include "content/Content.h"
#include "core/Parse.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>

namespace content {
namespace {

using namespace testing;

// Checks amounts only. A kind other than these three passes unseen, since its value can be a name,
// so callers must check the kind themselves.
void expectPayable(const Code& reward)
{
    if (reward.kind == "C" || reward.kind == "U" || reward.kind == "Chr") {
        EXPECT_GT(toInt(reward.value), 0);
    }
    // Read it as "if the kind is U, then the value is within the limit": "U-20" passes and "U-21"
    // fails.
    EXPECT_TRUE(reward.kind != "U" || toInt(reward.value) <= kMaxUtopiumReward) << reward.value;
}

TEST(ContentMissions, ColumnsAndIdsAreWhatTheLoaderAndTheSaveExpect)
{
    // The file is loaded afresh because tables() leaves the header out. The Mission columns depend
    // on this order: Req1 is column 6, so the nine requirements fill 6 to 14 and the old reward is
    // 15.
    EXPECT_THAT(loadTable("staticdata/missions.tsv", "missions").front().cells(),
                ElementsAre("Omit", "ID", "Prerequisite", "Type", "Reward", "Season", "Req1", "Req2", "Req3", "Req4",
                            "Req5", "Req6", "Req7", "Req8", "Req9", "Old Reward", "Need No. of Jobs", "Need Altar"));
    const Table& missions = tables().missions;
    // The column is a set of the non-empty cells, so it is as large as the table only when no id
    // is missing or repeated.
    EXPECT_EQ(column(missions, Mission::ID).size(), missions.size());
    // The capital keeps an id from starting like a packet's source: "mission", "shop" or "arcade".
    EXPECT_THAT(column(missions, Mission::ID), Each(MatchesRegex("[A-Z][A-Za-z0-9]*")));
    EXPECT_EQ(column(missions, Mission::Type), (Names{"Normal", "Epic", "Unique", "Wonder"}));
    // Missions without a season pass, because the column leaves out empty cells.
    EXPECT_THAT(column(missions, Mission::Season), UnorderedElementsAreArray(kSeasons));
}

TEST(ContentMissions, RewardsCanBeGranted)
{
    Names kinds;
    for (const TableRow& mission : tables().missions) {
        SCOPED_TRACE(mission[Mission::ID]);
        const Code reward(mission[Mission::Reward]);
        // Building rewards are gathered under one "B", so that the closing comparison need not
        // list the kind of each building table.
        kinds.insert(givesBuilding(reward) ? "B" : reward.kind);
        expectPayable(reward);
        EXPECT_FALSE(holdsAnyOf(reward.value, " -"));
        EXPECT_EQ(reward.kind == "W", mission[Mission::Type] == "Wonder");
        EXPECT_TRUE(!givesBuilding(reward) || findRow(tables().deals, Deal::Name, reward.value))
            << "placing it would cost its price";
        // The order matters: rowOf throws for a name that is no job, and the left side keeps the
        // values of other rewards away from it.
        EXPECT_TRUE(reward.kind != "SP" || rowOf(tables().jobs, Job::Name, reward.value)[Job::Type] == "Special");
        EXPECT_TRUE((reward.kind != "SP" && reward.kind != "CB") || mission[Mission::Type] == "Unique");
        // Holds both ways. A mission with this kind needs a job whose requirement is "MI_" and the
        // mission's id, and a job that waits for a mission needs that mission to have this kind.
        EXPECT_EQ(reward.kind == "CB",
                  findRow(tables().jobs, Job::Requirement, "MI_" + mission[Mission::ID]) != nullptr);
    }
    EXPECT_EQ(kinds, (Names{"C", "U", "Chr", "A", "B", "SP", "CB", "W"}));
}

TEST(ContentMissions, RequirementsAreOfKnownKindsAndCrewCanBeSpliced)
{
    Names kinds;
    for (const TableRow& mission : tables().missions) {
        for (const Code& need : requirementsOf(mission)) {
            kinds.insert(need.kind);
            EXPECT_NE(need.value, "") << mission[Mission::ID];
            // "0" accepts any crew and has no row in the jobs table, so rowOf would throw for it.
            if (need.kind == "J" && need.value != "0") {
                const TableRow& job = rowOf(tables().jobs, Job::ID, need.value);
                // The first parent must itself be a job, which rules out asking for a starter,
                // whose parent is "DEFAULT".
                EXPECT_TRUE(findRow(tables().jobs, Job::Name, job[Job::Parent1])) << mission[Mission::ID];
            }
        }
    }
    EXPECT_EQ(kinds, (Names{"M", "U", "Chr", "J", "A", "C", "T", "BaseCPS", "BaseLand"}));
}

// A list shows two missions, and skipping one needs a third.
TEST(ContentMissions, EachListCanBeFilledRightAfterTheTutorial)
{
    // "0" is included because a requirement that accepts any crew is met as well. Requirements of
    // other kinds than "J" do not count against a mission below.
    const Names crew{"0", rowOf(tables().jobs, Job::Name, "Engineer")[Job::ID]};
    const auto isOpen = [&](const TableRow& mission) {
        return mission[Mission::Season].empty() && mission.integer(Mission::JobsNeeded) == 0 &&
               mission[Mission::AltarNeeded] != "Y" &&
               std::ranges::all_of(requirementsOf(mission),
                                   [&](const Code& need) { return need.kind != "J" || crew.contains(need.value); });
    };
    for (const char* type : {"Normal", "Epic", "Unique"})
        EXPECT_GE(std::ranges::count_if(rowsWith(tables().missions, Mission::Type, type), isOpen), 3) << type;
}

TEST(ContentMissions, WondersFormOneChainInTheOrderTheGameExpects)
{
    const Table wonders = rowsWith(tables().missions, Mission::Type, "Wonder");
    // The parts add up to 21 rows. The order is that of the chain, not of the numbers:
    // "Monument3Part1" must name "MonumentPart9" as its prerequisite, and "Monument2Part4" comes
    // last.
    const std::pair<std::string, int> chain[] = {{"Monument", 9}, {"Monument3", 4}, {"Monument4", 4}, {"Monument2", 4}};
    std::size_t index = 0;
    std::string previous;
    for (const auto& [wonder, parts] : chain) {
        for (int part = 1; part <= parts; ++part) {
            const TableRow& mission = wonders.at(index++);
            EXPECT_EQ(mission[Mission::ID], wonder + "Part" + std::to_string(part));
            EXPECT_EQ(mission[Mission::Prerequisite], previous);
            previous = mission[Mission::ID];
        }
    }
    // Without this, surplus wonders after the last part would go unnoticed.
    EXPECT_EQ(index, wonders.size());
}

TEST(ContentCollections, TheBookListsExactlyTheAchievementsThatCanBeWon)
{
    // Fourteen of the 53 numbers, which leaves 39 that must be listed. Inserting a line in the
    // table shifts the numbers of all that follow.
    const std::set<int> neverGranted{25, 26, 34, 35, 40, 41, 42, 44, 46, 47, 48, 49, 50, 51};
    // Read with its blank lines, since an achievement's number is its line.
    const Table lines = loadTable("staticdata/achievements_static_data.tsv", "achievements");
    constexpr int kLastNumber = 53;
    EXPECT_EQ(std::ssize(tables().achievements), kLastNumber);
    EXPECT_EQ(std::ssize(column(tables().achievements, Award::ID)), kLastNumber);
    for (int number = 1; number <= kLastNumber; ++number) {
        const TableRow& row = lines.at(static_cast<std::size_t>(number));
        SCOPED_TRACE(row[Award::ID]);
        EXPECT_EQ(row[Award::Listed] == "-", !neverGranted.contains(number));
        EXPECT_FALSE(holdsAnyOf(row[Award::ID], " |,~"));
        EXPECT_LE(row.integer(Award::Utopium), kMaxUtopiumReward);
    }
}

TEST(ContentCollections, CreditCardsPayAndIncludeTheVisitors)
{
    const Names ids = column(tables().credits, Credit::ID);
    EXPECT_EQ(ids.size(), tables().credits.size());
    EXPECT_THAT(ids, AllOf(IsSupersetOf({"35", "36", "37", "38"}), Each(MatchesRegex("[0-9]+"))));
    for (const TableRow& card : tables().credits) {
        // A row needs at least five cells, so that it reaches the quote.
        EXPECT_GT(card.size(), std::size_t{Credit::Quote}) << card[Credit::ID];
        EXPECT_LE(card.integer(Credit::Utopium), kMaxUtopiumReward) << card[Credit::ID];
    }
}

TEST(ContentQuests, AllQuestsExistAndEveryStageCanBeFinishedAndPaid)
{
    std::map<std::string, int> stages;
    std::string quest;
    for (const TableRow& row : tables().quests) {
        // Only the first row of a quest has its name. Rows with an empty name are further stages,
        // so the name is carried over from row to row.
        if (!row[Quest::Name].empty())
            quest = row[Quest::Name];
        SCOPED_TRACE(quest);
        ++stages[quest];
        // The Altar's targets have a tier in front, such as "L3-5" or "Any-2"; the others are
        // plain numbers without a leading zero.
        EXPECT_THAT(row[Quest::Target], MatchesRegex(quest == "Altar" ? "(Any|L[1-6])-[1-9][0-9]*" : "[1-9][0-9]*"));
        EXPECT_TRUE(quest != "SpiritDiscount" || row.integer(Quest::Target) < 75) << "the discount's cap";
        const Code reward(row[Quest::Reward]);
        EXPECT_THAT(reward.kind, AnyOf("C", "U", "A", "Chr"));
        expectPayable(reward);
    }
    EXPECT_EQ(column(tables().quests, Quest::Name), (Names{"Park", "Altar", "MissionControl", "Calendar", "TV Station",
                                                           "Bank", "Town Hall", "SpiritDiscount"}));
    // A missing quest would count as zero stages here, but the comparison of names above reports
    // it.
    EXPECT_LE(stages["SpiritDiscount"], stages["Park"]) << "each stage waits for one of the Park's";
}

TEST(ContentCalendar, EverySeasonHasAWeekOfRewardsForEveryCycle)
{
    const Table layouts = calendarSection("Reward Layout");
    const Table seasons = calendarSection("Seasons");
    EXPECT_THAT(column(seasons, 0), UnorderedElementsAreArray(kSeasons));
    // Each season must use each layout exactly once, in any order; a layout named twice fails like
    // one left out.
    for (const TableRow& season : seasons)
        EXPECT_THAT(season.list(1, ","), UnorderedElementsAreArray(column(layouts, 0)));

    for (const TableRow& layout : layouts) {
        SCOPED_TRACE(layout[0]);
        for (int day = 1; day <= 7; ++day) {
            // An ASSERT, because the amount after the comma is read below and a cell without one
            // would have no second element.
            ASSERT_THAT(layout[day], MatchesRegex("(Coin|Utopium|Chroma|Gift),[1-9][0-9]*"));
            const std::vector<std::string> reward = layout.list(day, ",");
            EXPECT_TRUE(reward[0] != "Utopium" || toInt(reward[1]) <= kMaxUtopiumReward);
        }
    }
}

TEST(ContentCalendar, EventsStayInsideTheirYear)
{
    using namespace std::chrono;
    const Table events = calendarSection("Real Events");
    EXPECT_EQ(column(events, 0), (Names{"Valentines", "Easter", "Halloween", "Christmas"}));
    for (const TableRow& event : events) {
        SCOPED_TRACE(event[0]);
        EXPECT_THAT(kSeasons, Contains(event[2]));
        // Month first, then day: "12/25" is Christmas Day.
        const std::vector<std::string> date = event.list(3, "/");
        const year anyYear{2025};
        const sys_days day = anyYear / toInt(date.at(0)) / toInt(date.at(1));
        // An event starts on the Monday of its date's week: on the date itself, or up to six days before.
        EXPECT_TRUE(day - days{6} >= sys_days{anyYear / January / 1});
        // The end is exclusive, so it may fall on the next New Year's Day. One week from 12/25
        // ends exactly there and passes; two weeks fail.
        EXPECT_TRUE(day + weeks{event.integer(4)} <= sys_days{anyYear / December / 31} + days{1});
    }
}

} // namespace
} // namespace content
