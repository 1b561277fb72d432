// The mission table and the look-ups into it.
#include "progress/MissionSystem.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Table.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"

namespace {

// Shorter rows are skipped whole.
constexpr std::size_t kLeastCells = 14;
constexpr std::string_view kOmitted = "Y";
// Unlike an omitted row, a discontinued one is still loaded, and its id is noted in mDiscontinued
// as well.
constexpr std::string_view kDiscontinued = "X";

/// The columns in slot order: the odd ones fill the preview's upper row, the even ones its lower row.
constexpr std::array<const char*, cMissionStaticData::kSlotCount> kRequirementColumns{
    "Req1", "Req3", "Req5", "Req7", "Req9", "Req2", "Req4", "Req6", "Req8"};

/// A row whose cells go by their header. A cell that the row or the header lacks is empty.
struct sNamedRow {
    const TableRow& header;
    const TableRow& row;

    std::string operator[](std::string_view name) const
    {
        // Searches from the right, so the last of two equal headers wins. The test comes before
        // the decrement takes effect, so column 0 is still visited and the unsigned index is not
        // used after it wraps.
        for (std::size_t column = header.size(); column-- > 0;)
            if (header[column] == name)
                return row[column];
        return {};
    }
};

cMissionStaticData readDefinition(const sNamedRow& row)
{
    cMissionStaticData mission;
    mission.id = row["ID"];
    mission.type = cMissionSystem::convertMissionType(row["Type"]);
    mission.prerequisite = row["Prerequisite"];
    mission.oldReward = row["Old Reward"];
    cMissionSystem::unpairMissionRewardString(row["Reward"], mission.rewardType, mission.rewardAmount,
                                              mission.rewardName);
    // Unique and Wonder missions keep the default values of these two fields, whatever their cells
    // say.
    if (mission.type != MissionType::Unique && mission.type != MissionType::Wonder) {
        mission.needAltar = row["Need Altar"] == "Y";
        mission.needNoOfJobs = toInt(row["Need No. of Jobs"]);
    }
    // The slot picks the column by name, so slot 1 reads "Req3" and slot 5 reads "Req2". A cell
    // that cannot be split into a requirement leaves its slot at the default.
    for (int slot = 0; slot < cMissionStaticData::kSlotCount; ++slot)
        if (auto requirement = cMissionSystem::makeMissionRequirementWithPairString(row[kRequirementColumns[slot]]))
            mission.setRequirement(slot, std::move(*requirement));
    return mission;
}

} // namespace

std::unique_ptr<cMissionSystem> cMissionSystem::create()
{
    return std::make_unique<cMissionSystem>();
}

void cMissionSystem::init()
{
    mGame = cGameManager::getInstance();
}

// Needs init first, for the game pointer, and the calendar's seasons already loaded, since each
// mission is attached to its season here.
void cMissionSystem::loadStaticData(const std::string& path)
{
    const Table table = loadTable(path, "cMissionSystem::loadStaticData");
    mCatalogue.clear();
    mTypeLists.clear();
    mDiscontinued.clear();

    // Row 0 holds the headers.
    for (std::size_t line = 1; line < table.size(); ++line) {
        const sNamedRow row{table.front(), table[line]};
        if (table[line].size() < kLeastCells || row["Omit"] == kOmitted || row["ID"].empty())
            continue;

        cMissionStaticData mission = readDefinition(row);
        if (row["Omit"] == kDiscontinued)
            mDiscontinued.insert(mission.id);
        // A season the calendar lacks leaves the mission's season at its default. This has to
        // precede the catalogue entry below, which stores a copy of the mission.
        if (cCalendarSeasonData* season = mGame->getCalendar()->getSeasonData(row["Season"])) {
            mission.season = cCalendarSystem::getSeasonInt(season->name);
            season->addMission(mission);
        }
        if (mission.type == MissionType::Wonder)
            mGame->getBuildManager()->loadWonderStaticData(mission.id);
        // The list keeps table order, the order in which getMissionSaveOfType later returns
        // running missions.
        mTypeLists[mission.type].push_back(mission.id);
        mCatalogue[mission.id] = mission;
    }
}

// Callers test for null, since a saved or seasonal id may no longer be in the table.
const cMissionStaticData* cMissionSystem::getMissionStaticData(const std::string& id) const
{
    return findValue(mCatalogue, id);
}

std::vector<std::string> cMissionSystem::getMissionsOfType(MissionType type) const
{
    return valueOr(mTypeLists, type);
}
