/*
 * Builds the quests from their table, lays the saved progress over them and writes each counted
 * step back to the user data. The table has to be loaded before the saved text, because an entry
 * only updates a quest that already exists; loading the table again resets progress in memory.
 * Queries such as `getAvailableList` are not pure reads: checking a quest may clear an old weekly
 * stamp or refresh a measured count.
 */
#include "town/MiniQuestSystem.h"

#include "core/Algorithms.h"
#include "core/NameTable.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/UserData.h"
#include "town/GuestNPC.h"
#include "town/TerrainNPC.h"

namespace {

// Used in both directions. A building name without an entry becomes Unknown, and such a quest is
// never ready.
constexpr NamedValue<MiniQuestID> kQuestNames[] = {
    {MiniQuestID::Park, "Park"},
    {MiniQuestID::Altar, "Altar"},
    {MiniQuestID::MissionControl, "MissionControl"},
    {MiniQuestID::Calendar, "Calendar"},
    {MiniQuestID::TVStation, "TV Station"},
    {MiniQuestID::Bank, "Bank"},
    {MiniQuestID::TownHall, "Town Hall"},
    {MiniQuestID::SpiritDiscount, "SpiritDiscount"},
};

// A row with a name begins a quest, and each row with a reward adds a stage to the quest last begun.
enum class Column { Name, Target, Reward, Image };
// A shorter name cell, such as an empty one, continues the quest above. "Park" and "Bank" have
// exactly four characters, so a higher limit would lose them.
constexpr std::size_t kShortestName = 4;
constexpr std::string_view kNamePrefix = "S: ";

enum Field : std::size_t { Id, StageIndex, StageCount, WeeklyStamp, FieldCount };

cMiniQuest readQuest(const TableRow& row)
{
    const std::string& name = row[Column::Name];
    cMiniQuest quest;
    // "S: Bank" and "Bank" both give the building "Bank", which is also the text that selects the
    // id.
    quest.relatedBuilding = name.starts_with(kNamePrefix) ? name.substr(kNamePrefix.size()) : name;
    quest.id = cMiniQuestSystem::convertBuildingRelatedToID(quest.relatedBuilding);
    quest.imageName = row[Column::Image];
    return quest;
}

cMiniQuestStage readStage(const TableRow& row)
{
    cMiniQuestStage stage;
    // A dash still makes a stage, but one with no reward type and an amount of 0.
    if (row[Column::Reward] != "-") {
        std::string unusedName;
        cMissionSystem::unpairMissionRewardString(row[Column::Reward], stage.rewardType, stage.rewardAmount,
                                                  unusedName);
    }
    // "L2-10" gives the condition "L2" and the target 10, while a plain "10" gives the target 10
    // and no condition.
    const auto target = split(row[Column::Target], "-");
    const bool hasCondition = target.size() > 1;
    stage.condition = hasCondition ? target[0] : "";
    stage.target = toInt(target[hasCondition ? 1 : 0]);
    return stage;
}

} // namespace

std::unique_ptr<cMiniQuestSystem> cMiniQuestSystem::create()
{
    return std::make_unique<cMiniQuestSystem>();
}

void cMiniQuestSystem::init()
{
    loadStaticData("staticdata/miniquest.tsv");
}

void cMiniQuestSystem::loadStaticData(const std::string& path)
{
    mQuests.clear();
    cMiniQuest* current = nullptr;
    for (const TableRow& row : loadRecords(path, "cMiniQuest::loadStaticData")) {
        if (row[Column::Name].size() >= kShortestName) {
            const cMiniQuest quest = readQuest(row);
            // Map entries keep their address, so the pointer stays valid while other quests are
            // added. A second row for the same id replaces the earlier quest together with its
            // stages.
            current = &(mQuests[quest.id] = quest);
        }
        // The row that names a quest can also carry its first stage. Reward rows before the first
        // name are dropped.
        if (current && !row[Column::Reward].empty())
            current->stages.push_back(readStage(row));
    }
}

cMiniQuest* cMiniQuestSystem::getQuest(MiniQuestID id)
{
    return findValue(mQuests, id);
}

void cMiniQuestSystem::incrementQty(MiniQuestID id)
{
    cMiniQuest* quest = getQuest(id);
    if (!quest || !quest->isReady())
        return;
    // Limiting the old count before adding keeps the sum within the target: with a target of 10, a
    // count of 9 becomes 10, and so does a count of 10 or 15.
    quest->stageCount = std::min(quest->stageCount, quest->getStage()->target - 1) + 1;
    saveToFile();
    cGameManager::getInstance()->getTerrainNPC()->updateMiniQuestNPCNotifSpr();
}

std::vector<MiniQuestID> cMiniQuestSystem::getAvailableList()
{
    // The set does the sorting. False sorts before true, hence the negations: a fulfilled weekly
    // quest ranks as (false, false) and comes first, an unfulfilled ordinary one as (true, true)
    // and comes last.
    std::set<std::tuple<bool, bool, MiniQuestID>> ranked;
    for (auto& [id, quest] : mQuests)
        if (quest.isReady())
            ranked.emplace(!quest.isFulfilled(), !quest.isWeekly(), id);

    std::vector<MiniQuestID> ids;
    for (const auto& rank : ranked)
        ids.push_back(std::get<MiniQuestID>(rank));
    return ids;
}

bool cMiniQuestSystem::hasFulfillable()
{
    return std::ranges::any_of(mQuests, [](auto& entry) { return entry.second.isFulfilled(); });
}

void cMiniQuestSystem::setToBeDismissed(bool dismiss)
{
    const cTerrainNPC* director = cGameManager::getInstance()->getTerrainNPC();
    const cMiniQuestGuestNPC* guest = director->getMiniQuestGuest();
    const bool canLeave = guest && guest->getState() != cNPC::State::Spawn && !director->isDismissingMiniQuestGuest();
    // Withdrawing the request works at any time, even with no guest around.
    if (!dismiss || canLeave)
        mToBeDismissed = dismiss;
}

MiniQuestID cMiniQuestSystem::convertBuildingRelatedToID(const std::string& name)
{
    return valueNamed(kQuestNames, name, MiniQuestID::Unknown);
}

std::string cMiniQuestSystem::convertIDtoBuildingRelated(MiniQuestID id)
{
    return nameOf(kQuestNames, id);
}

void cMiniQuestSystem::saveToFile() const
{
    std::vector<std::string> entries;
    for (const auto& [id, quest] : mQuests)
        entries.push_back(quest.getSaveDataStr());
    cUserData::getInstance()->miniQuest = join(entries, "|");
    cGameManager::getInstance()->markUserDataDirty();
}

void cMiniQuestSystem::loadFromFile()
{
    const std::string& text = cUserData::getInstance()->miniQuest;
    // With nothing saved yet, the state fresh from the table is written out and there is nothing
    // to parse.
    if (text == kNoSavedText)
        return saveToFile();

    for (const std::string& entry : split(text, "|")) {
        const auto fields = split(entry, ":");
        const auto id = parseInt(fields[Id]);
        // An entry with an unreadable id, too few fields or a quest that the table lacks is
        // skipped, and the remaining entries still load.
        cMiniQuest* quest = id && fields.size() >= FieldCount ? getQuest(static_cast<MiniQuestID>(*id)) : nullptr;
        if (!quest)
            continue;
        // A negative index would leave the quest neither ready nor over. An index past the last
        // stage is kept and means that the chain is finished.
        quest->stageIndex = std::max(toInt(fields[StageIndex]), 0);
        quest->stageCount = toInt(fields[StageCount]);
        quest->weeklyStamp = fields[WeeklyStamp];
    }
}
