/*
 * Loads the game's static tables from the files in staticdata and answers lookups on them. The
 * tables are read together on the first call of tables() and kept until the program ends, so rows
 * found in them can be held by pointer or reference. The general lookups take any table, and the
 * ones for jobs, workplaces and missions turn groups of numbered columns into lists. What the
 * lists contain are copies, so callers may change them freely.
 */
#include "content/Content.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace content {

namespace {

constexpr int kWorkplacesPerJob = 3;
constexpr int kSlotsPerWorkplace = 6;
constexpr int kRequirementsPerMission = 9;

Table load(std::string_view name)
{
    return loadRecords(fmt::format("staticdata/{}.tsv", name), name);
}

Table loadAnimations()
{
    Table rows = load("buildings_static_animation");
    // This is the one table that loses its first row after loading. It must have at least one,
    // since erasing from an empty table is undefined.
    rows.erase(rows.begin());
    return rows;
}

std::vector<std::string> filledCells(const TableRow& row, int first, int count)
{
    // Empty cells are skipped and not kept as gaps, so the result can be shorter than count and a
    // position in it does not tell the column.
    std::vector<std::string> cells;
    for (int i = first; i < first + count; ++i)
        if (!row[i].empty())
            cells.push_back(row[i]);
    return cells;
}

} // namespace

const Tables& tables()
{
    // A local static is filled once, even when several threads call at the same time. If a load
    // throws, nothing is kept and the next call starts again. The named members have to follow the
    // order of their declaration in Tables.
    static const Tables kTables{
        .jobs = load("jobs_static_data"),
        .workplaces = load("workplace_building_static_data"),
        .residences = load("resident_building_static_data"),
        .decor = load("decor_static_data"),
        .paths = load("path_static_data"),
        .trees = load("trees_static_data"),
        .terrain = load("terrain_static_data"),
        .deals = load("housesNdecor"),
        .land = load("land_upgrade_data"),
        .animations = loadAnimations(),
        .animals = load("animals_static_data"),
        .animalColors = load("animals_category_colors"),
        .missions = load("missions"),
        .achievements = load("achievements_static_data"),
        .credits = load("credits_static_data"),
        .quests = load("miniquest"),
        .calendar = load("calendar"),
        .offers = load("shop_offers"),
    };
    return kTables;
}

// Cuts at the first dash: B-Oil-Rig gives the kind B and the value Oil-Rig. Without a dash the
// whole text is the kind and the value stays empty.
Code::Code(std::string_view text) : kind(text.substr(0, text.find('-')))
{
    // Without this check a text that has no dash would start the substring past its end and throw.
    // A text ending in its dash passes and gives an empty value.
    if (kind.size() < text.size())
        value = text.substr(kind.size() + 1);
}

// Gives the distinct values of a column; the empty one is removed, so rows that leave the cell
// blank cannot be noticed through it.
Names column(const Table& table, TableRow::Column column)
{
    Names names;
    for (const TableRow& row : table)
        names.insert(row[column]);
    names.erase("");
    return names;
}

Table rowsWith(const Table& table, TableRow::Column column, std::string_view value)
{
    // Works on a copy, so the shared table stays whole and the result remains valid by itself.
    Table rows = table;
    std::erase_if(rows, [&](const TableRow& row) { return row[column] != value; });
    return rows;
}

// The first matching row wins. The pointer leads into the table passed in, so that table must
// outlive it; a temporary from rowsWith would leave it dangling.
const TableRow* findRow(const Table& table, TableRow::Column column, std::string_view value)
{
    const auto found = std::ranges::find_if(table, [&](const TableRow& row) { return row[column] == value; });
    return found == table.end() ? nullptr : &*found;
}

// For names that must exist: a missing one throws with the value and the column, where findRow
// would return null.
const TableRow& rowOf(const Table& table, TableRow::Column column, std::string_view value)
{
    if (const TableRow* row = findRow(table, column, value))
        return *row;
    throw std::runtime_error(fmt::format("no row has \"{}\" in column {}", value, column.index));
}

bool holdsAnyOf(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

// Repeated names are kept, which is what lets a caller detect a kind listed twice.
std::vector<std::string> kindNames()
{
    std::vector<std::string> names;
    const auto add = [&](const Table& table, int nameColumn) {
        for (const TableRow& row : table)
            names.push_back(row[nameColumn]);
    };
    add(tables().workplaces, Workplace::Name);
    add(tables().residences, Residence::Name);
    add(tables().decor, Decor::Name);
    add(tables().paths, Path::Name);
    add(tables().trees, Tree::Name);
    add(tables().terrain, Terrain::Name);
    return names;
}

std::vector<std::string> workplacesOf(const TableRow& job)
{
    return filledCells(job, Job::Workplace, kWorkplacesPerJob);
}

std::vector<std::string> slotsOf(const TableRow& workplace)
{
    return filledCells(workplace, Workplace::Job, kSlotsPerWorkplace);
}

std::vector<Code> requirementsOf(const TableRow& mission)
{
    std::vector<Code> codes;
    // An unused requirement is written as NONE and may stand between used ones, so all nine
    // columns are visited instead of stopping at the first.
    for (int i = 0; i < kRequirementsPerMission; ++i)
        if (const std::string& cell = mission[Mission::Requirement + i]; cell != "NONE")
            codes.emplace_back(cell);
    return codes;
}

bool givesBuilding(const Code& reward)
{
    return Names{"B", "DE", "RE", "TR"}.contains(reward.kind);
}

std::string missionGating(const TableRow& job)
{
    constexpr std::string_view kPrefix = "MI_";
    const std::string& cell = job[Job::Requirement];
    // MI_12 gives 12; a requirement of any other form gives an empty string, the same as no
    // mission at all.
    return cell.starts_with(kPrefix) ? cell.substr(kPrefix.size()) : "";
}

Table calendarSection(std::string_view section)
{
    Table rows;
    // Turned on by the row that names the section and off by END. Neither of those rows is copied,
    // and a section that occurs twice has its rows joined.
    bool inside = false;
    for (const TableRow& row : tables().calendar) {
        if (row[0] == section || row[0] == "END")
            inside = row[0] == section;
        else if (inside)
            rows.push_back(row);
    }
    return rows;
}

std::string seasonalKind()
{
    // Read from the file again on every call, unlike the shared tables. The file must have at
    // least one row, because front has no answer for an empty table.
    return loadTable("staticdata/seasonal_tiles.tsv", "seasonal_tiles").front()[0];
}

} // namespace content
