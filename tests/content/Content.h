// The shipped tables as plain rows with named columns, for the tests that check them against each other. The game's
// loaders skip or forgive a bad row; these tests look at the cells themselves so that it is found.
#pragma once

#include "core/Table.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace content {

using Names = std::set<std::string>;

// Unscoped inside a struct, so that a run of columns can be walked: `Job::Workplace + i`.
struct Job {
    enum { ID, Name, Parent1, Parent2, Group, Type, Workplace = 11, Requirement = 14, NeutralArt = 16 };
};
struct Workplace {
    enum { Name = 2, Minutes, Rate, Job, BuildTime = 12, Type = 14, Category, Destroyable = 17, Cells, Part };
};
struct Residence {
    enum { Name = 1, Beds, BuildTime, Price = 7, Currency, Parts, Part };
};
struct Decor {
    enum { Name = 2, Spirit, Price, Land, Category, Parts = 8, Part };
};
struct Path {
    enum { Name = 1, Price, Land, Type, Parts = 7, Part };
};
struct Tree {
    enum { Name = 2, Price, Land, Parts = 6, Part };
};
struct Terrain {
    enum { Ground = 1, Name, Price, Land, Category, Part = 7 };
};
struct Deal {
    enum { Name, Tier };
};
struct Land {
    enum { Level, Price, Cells, Utopium };
};
struct Animal {
    enum { ID, Name, Species, Tier, Categories, Seasons, Parent1, Parent2, Cost, Disabled, Drawn };
};
struct Mission {
    enum { Omit, ID, Prerequisite, Type, Reward, Season, Requirement, OldReward = 15, JobsNeeded, AltarNeeded };
};
struct Award {
    enum { ID, Icon, Utopium, Listed };
};
struct Credit {
    enum { ID, Role, Company, Utopium, Quote };
};
struct Quest {
    enum { Name, Target, Reward, Picture };
};
/// A row with an id opens a theme set; the rows below it, without one, are its rewards.
struct Offer {
    enum { ID, Kind, Art, Color, Icon };
    enum { Reward = 2, SkinOf };
};

inline constexpr std::array<std::string_view, 4> kSeasons{"Thaw", "Swell", "Harvest", "Frost"};
/// The game refuses a larger gift as cheating.
inline constexpr int kMaxUtopiumReward = 20;

/// Every table without its header and blank rows.
struct Tables {
    Table jobs, workplaces, residences, decor, paths, trees, terrain, deals, land;
    Table animations; ///< without both of its head rows
    Table animals, animalColors, missions, achievements, credits, quests, calendar, offers;
};

const Tables& tables();

/// A mission's or quest's reward or requirement: "DE-Gnome" has the kind "DE" and the value "Gnome".
struct Code {
    explicit Code(std::string_view text);
    std::string kind;
    std::string value;
};

/// The different non-empty cells of a column.
Names column(const Table& table, TableRow::Column column);
Table rowsWith(const Table& table, TableRow::Column column, std::string_view value);
/// Null when there is no such row.
const TableRow* findRow(const Table& table, TableRow::Column column, std::string_view value);
/// Throws when there is no such row.
const TableRow& rowOf(const Table& table, TableRow::Column column, std::string_view value);
bool holdsAnyOf(std::string_view text, std::string_view characters);

/// The names of the six building tables, repeats kept.
std::vector<std::string> kindNames();
std::vector<std::string> workplacesOf(const TableRow& job);
std::vector<std::string> slotsOf(const TableRow& workplace);
/// Without the unused slots.
std::vector<Code> requirementsOf(const TableRow& mission);
bool givesBuilding(const Code& reward);
/// The mission that a job waits for, or an empty text.
std::string missionGating(const TableRow& job);
/// The rows of the calendar table between `section` and its "END".
Table calendarSection(std::string_view section);
/// The only kind that changes with the seasons.
std::string seasonalKind();

} // namespace content
