/*
 * Keeps the list of achievements and the player's progress through them, from unlocking to
 * announcing to collecting. loadStaticData builds three linked containers: mIds maps a table row
 * number to an id, mCatalogue maps the id to its static data, and that data's index points into
 * mProgress. Call it before loadFromFile, which lays the saved flags over the fresh entries.
 * Afterwards checkConditions or completeAchievement unlocks, notifyCompletion announces one entry
 * at a time, and collectAchievement closes it. Overloads that take a number translate it to an id
 * first.
 */
#include "progress/AchievementsManager.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "game/GameManager.h"
#include "progress/AchievementConditions.h"
#include "progress/CollectionReward.h"
#include "save/UserData.h"

#include <fmt/format.h>

namespace {

enum class Column { Id, Icon, Reward, InUse };
// Rows with any other text in the InUse column are left out.
constexpr std::string_view kInUse = "-";

// The order of the parts in a saved entry, "id|unlocked|collected|shown". saveToFile writes them
// in this order, so both must change together. FieldCount is the least number of parts an entry
// needs.
enum Field : std::size_t { Id, Unlocked, Collected, Shown, FieldCount };

} // namespace

std::string cAchievementsStaticData::getDisplayTitle() const
{
    return localized(id + "_Title");
}

std::string cAchievementsStaticData::getDisplayDesc() const
{
    return localized(id + "_Desc");
}

std::unique_ptr<cAchievementsManager> cAchievementsManager::create()
{
    return std::make_unique<cAchievementsManager>();
}

void cAchievementsManager::loadStaticData(const std::string& path)
{
    // Loaded before anything is cleared, so if this throws, the previous data stays whole.
    const Table table = loadTable(path, "cAchievementsManager::loadStaticData");
    // All three are emptied together, because the catalogue's indexes are valid only for the list
    // built with it. Progress read earlier is lost here.
    mIds.clear();
    mCatalogue.clear();
    mProgress.clear();
    // A row that is left out still uses up its number.
    for (std::size_t number = 1; number < table.size(); ++number) {
        const TableRow& row = table[number];
        if (row[Column::InUse] != kInUse)
            continue;
        const std::string& id = row[Column::Id];
        // The number is the table row, while the index is the place in mProgress. If row 2 is left
        // out, row 3 keeps number 3 but gets index 1.
        mIds[static_cast<Achievement>(number)] = id;
        // The size is taken before the push below, so it is the index that the new entry is about
        // to get.
        mCatalogue[id] = {id, row[Column::Icon], row.integer(Column::Reward), static_cast<int>(mProgress.size())};
        mProgress.push_back({id});
    }
}

// Run it once after each loadStaticData: entries with unknown ids are appended without a search
// for an earlier copy.
void cAchievementsManager::loadFromFile()
{
    for (const std::string& entry : split(cUserData::getInstance()->achievements, ",")) {
        const auto fields = split(entry, "|");
        // Skips entries that are cut short, such as "a|1", so the field lookups below stay in
        // range.
        if (fields.size() < FieldCount)
            continue;
        const auto flag = [&](Field field) { return toInt(fields[field]) != 0; };
        const cAchievementsSaveData saved{fields[Id], flag(Unlocked), flag(Collected), flag(Shown)};
        // A known id is overwritten in place and an unknown one goes to the end, so the indexes in
        // the catalogue stay right.
        if (cAchievementsSaveData* progress = findProgress(saved.id))
            *progress = saved;
        else
            mProgress.push_back(saved);
    }
}

void cAchievementsManager::saveToFile() const
{
    std::vector<std::string> entries;
    // {:d} writes a bool as 1 or 0, which loadFromFile reads back as a number; a plain {} would
    // write true or false. An unlocked, announced but uncollected "a" becomes "a|1|0|1".
    for (const auto& [id, unlocked, collected, shown] : mProgress)
        entries.push_back(fmt::format("{}|{:d}|{:d}|{:d}", id, unlocked, collected, shown));
    cUserData::getInstance()->achievements = join(entries, ",");
    cGameManager::getInstance()->markUserDataDirty();
}

const cAchievementsStaticData* cAchievementsManager::getStaticDataByID(const std::string& id) const
{
    return findValue(mCatalogue, id);
}

const cAchievementsStaticData* cAchievementsManager::getStaticDataByIndex(Achievement number) const
{
    return getStaticDataByID(getStaticDataIDByIndex(number));
}

std::string cAchievementsManager::getStaticDataIDByIndex(Achievement number) const
{
    return valueOr(mIds, number);
}

// Goes through the catalogue, so a saved id that the table lacks gives null although it is in
// mProgress. The pointer is into a vector: do not keep it across loadStaticData or loadFromFile.
const cAchievementsSaveData* cAchievementsManager::getSaveDataByID(const std::string& id) const
{
    const cAchievementsStaticData* achievement = getStaticDataByID(id);
    return achievement ? &mProgress[achievement->index] : nullptr;
}

const cAchievementsSaveData* cAchievementsManager::getSaveDataByIndex(Achievement number) const
{
    return getSaveDataByID(getStaticDataIDByIndex(number));
}

// The writable twin of getSaveDataByID. A result that is not null also proves that the id is in
// the catalogue.
cAchievementsSaveData* cAchievementsManager::findProgress(const std::string& id)
{
    const cAchievementsStaticData* achievement = getStaticDataByID(id);
    return achievement ? &mProgress[achievement->index] : nullptr;
}

bool cAchievementsManager::isAchievementUnlocked(const std::string& id) const
{
    const cAchievementsSaveData* progress = getSaveDataByID(id);
    return progress && progress->unlocked;
}

bool cAchievementsManager::isAchievementUnlocked(Achievement number) const
{
    return isAchievementUnlocked(getStaticDataIDByIndex(number));
}

bool cAchievementsManager::isAchievementCollected(const std::string& id) const
{
    const cAchievementsSaveData* progress = getSaveDataByID(id);
    return progress && progress->collected;
}

bool cAchievementsManager::isAchievementCollected(Achievement number) const
{
    return isAchievementCollected(getStaticDataIDByIndex(number));
}

void cAchievementsManager::checkConditions(Achievement number)
{
    if (!mGame)
        return;
    for (const auto& [candidate, id] : mIds) {
        const bool wanted = number == Achievement::All || number == candidate;
        // The unlocked test comes first, so conditions are not worked out again for achievements
        // already earned. Completing one changes mProgress but not mIds, so the loop can go on.
        if (wanted && !isAchievementUnlocked(id) && isAchievementConditionMet(candidate, *mGame))
            completeAchievement(id);
    }
}

void cAchievementsManager::checkConditions(std::initializer_list<Achievement> numbers)
{
    for (const Achievement number : numbers)
        checkConditions(number);
}

void cAchievementsManager::completeAchievement(const std::string& id)
{
    cAchievementsSaveData* progress = findProgress(id);
    // Repeated events end here, so callers may report the same one many times.
    if (!progress || progress->unlocked)
        return;
    // Must be set before the call below, which looks for entries that are unlocked but not shown.
    progress->unlocked = true;
    notifyCompletion();
}

void cAchievementsManager::completeAchievement(Achievement number)
{
    completeAchievement(getStaticDataIDByIndex(number));
}

void cAchievementsManager::notifyCompletion()
{
    cGameManager* game = cGameManager::getInstance();
    if (game->isBreakingNewsLive())
        return;
    // Takes the first match in list order, not in the order of unlocking. With two pending, the
    // second waits for the next call. Saved ids outside the catalogue are passed over.
    const auto pending = std::ranges::find_if(mProgress, [this](const cAchievementsSaveData& progress) {
        return progress.unlocked && !progress.shown && mCatalogue.contains(progress.id);
    });
    if (pending == mProgress.end())
        return;
    // Marked before saving, so the saved text has the flag and the announcement does not come
    // again after a reload.
    pending->shown = true;
    game->playBreakingNewsAchievement(pending->id);
    saveToFile();
}

void cAchievementsManager::collectAchievement(const std::string& id)
{
    cAchievementsSaveData* progress = findProgress(id);
    if (!progress || progress->collected)
        return;
    // Set before paying, so a second call returns early and pays nothing. Whether the achievement
    // is unlocked is not tested here; that is up to the caller.
    progress->collected = true;
    // The lookup cannot be null here, since findProgress has found the same id through the
    // catalogue.
    payCollectionReward(getStaticDataByID(id)->utopiumReward);
    saveToFile();
}

void cAchievementsManager::collectAchievement(Achievement number)
{
    // Repeats the steps instead of forwarding to the overload for ids, as the other number
    // overloads do, because that one pays the reward.
    cAchievementsSaveData* progress = findProgress(getStaticDataIDByIndex(number));
    if (!progress || progress->collected)
        return;
    progress->collected = true;
    saveToFile();
}
