// Mission Control's three lists, the draws that fill them and the budget of refreshes.
#include "progress/MissionSystem.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Random.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"
#include "save/UserData.h"
#include "ui/clones/MissionListPopup.h"

namespace {

constexpr int kReplenishPrice = 1;

using Candidates = std::vector<const cMissionStaticData*>;

// The empty case is caught here, so a draw without candidates gives null.
const cMissionStaticData* drawFrom(const Candidates& candidates)
{
    return candidates.empty() ? nullptr : randomPick(candidates);
}

bool isSlot(int slot)
{
    return slot >= 0 && slot < cMissionStaticData::kSlotCount;
}

} // namespace

// Rows run through the lists one after another, so the quotient picks the list: row
// kMissionsPerList is the first row of the second list. Rows outside the lists give Unknown.
MissionType cMissionSystem::getMissionSlotType(int row)
{
    return row >= 0 && row < kListRows ? kListTypes[row / kMissionsPerList] : MissionType::Unknown;
}

// Turns a row counted over all lists into a list type and an index within that list. A row outside
// the lists leaves both arguments unchanged.
void cMissionSystem::getIndexAndTypeFromMissionListToSavedMission(int& row, MissionType& type)
{
    if (getMissionSlotType(row) == MissionType::Unknown)
        return;
    // Has to be read before the row is reduced, since afterwards every row would seem to lie in
    // the first list.
    type = getMissionSlotType(row);
    row %= kMissionsPerList;
}

// In table order, not in the order the missions were started. The pointers lead into mRunning and
// end when their mission is erased.
std::vector<cMissionSaveData*> cMissionSystem::getMissionSaveOfType(MissionType type)
{
    std::vector<cMissionSaveData*> missions;
    for (const std::string& id : getMissionsOfType(type))
        if (cMissionSaveData* mission = findValue(mRunning, id))
            missions.push_back(mission);
    return missions;
}

// Counts through the catalogue's list, so a running mission whose id is not listed under this type
// takes no place.
int cMissionSystem::countRunning(MissionType type) const
{
    const auto isRunning = [this](const std::string& id) { return mRunning.contains(id); };
    return static_cast<int>(std::ranges::count_if(getMissionsOfType(type), isRunning));
}

bool cMissionSystem::isMissionSaveOfTypeIndexValid(int index, MissionType type) const
{
    return index >= 0 && index < countRunning(type);
}

bool cMissionSystem::isOnOffer(const cMissionStaticData& definition) const
{
    return !mDone.contains(definition.id) && !mRunning.contains(definition.id) && definition.haveAllJobsRequired();
}

// Draws from all the current season's missions that reward a special job, whatever their own type.
// Null when the season has no data or nothing is on offer.
const cMissionStaticData* cMissionSystem::drawSeasonalSpecialJob() const
{
    cCalendarSystem* calendar = mGame->getCalendar();
    const cCalendarSeasonData* season = calendar->getSeasonData(calendar->getCurrentSeason());
    if (!season)
        return nullptr;

    Candidates candidates;
    for (const std::string& id : season->missionIds) {
        const cMissionStaticData* mission = getMissionStaticData(id);
        if (mission && mission->rewardType == RewardType::SpecialJob && isOnOffer(*mission))
            candidates.push_back(mission);
    }
    return drawFrom(candidates);
}

const cMissionStaticData* cMissionSystem::getRandomMission(MissionType type) const
{
    const auto* ids = findValue(mTypeLists, type);
    if (!ids)
        return nullptr;
    // A season's special jobs come first: they are gone again in a week.
    if (type == MissionType::Unique || type == MissionType::Wonder)
        if (const cMissionStaticData* seasonal = drawSeasonalSpecialJob())
            return seasonal;
    // A sole mission is returned without the tests below, so it may already be running;
    // drawNewMission checks for that.
    if (ids->size() == 1)
        return getMissionStaticData(ids->front());

    // The calendar's season counts here, including one imposed by an event. A mission with season
    // None fits at any time.
    const SeasonType season = mGame->getCalendar()->getCurrentSeason();
    Candidates candidates;
    for (const std::string& id : *ids) {
        const cMissionStaticData* mission = getMissionStaticData(id);
        const bool inSeason = mission && (mission->season == SeasonType::None || mission->season == season);
        if (inSeason && isOnOffer(*mission) && mission->repeatableMissionFilter(type))
            candidates.push_back(mission);
    }
    return drawFrom(candidates);
}

const cMissionStaticData* cMissionSystem::drawNewMission(MissionType type) const
{
    const cMissionStaticData* drawn = getRandomMission(type);
    return drawn && !mRunning.contains(drawn->id) ? drawn : nullptr;
}

cMissionSaveData& cMissionSystem::startMission(const cMissionStaticData& definition)
{
    // An entry already held under this id is overwritten by a fresh one.
    return mRunning[definition.id] = cMissionSaveData::create(definition);
}

bool cMissionSystem::hasRefreshes() const
{
    return cUserData::getInstance()->missionRefreshesUsed < kMaxRefreshes;
}

// Adds at most one mission and returns whether it did, which lets callers loop until the list is
// full, the draw fails or the budget is spent.
bool cMissionSystem::refreshMissionListIndex(MissionType type)
{
    if (type == MissionType::Wonder || countRunning(type) >= kMissionsPerList || !hasRefreshes())
        return false;
    const cMissionStaticData* drawn = drawNewMission(type);
    if (!drawn)
        return false;

    // Charged only once a mission has been drawn, so a failed draw costs nothing.
    ++cUserData::getInstance()->missionRefreshesUsed;
    if (startMission(*drawn).processBaseValues())
        saveToFile();
    return true;
}

void cMissionSystem::refillMissionList(MissionType type)
{
    // Each draw sees a full budget, so the refill is free even when every refresh is spent.
    int& used = cUserData::getInstance()->missionRefreshesUsed;
    const int before = used;
    // The counter is a reference to the one that refreshMissionListIndex raises. With 3 used, each
    // round sets it to 0 and a successful draw makes it 1; the 3 is put back at the end. The loop
    // ends because each success adds a running mission to a list of limited length.
    do
        used = 0;
    while (refreshMissionListIndex(type));
    used = before;
}

bool cMissionSystem::canSkipMission(MissionType type) const
{
    // The mission drawn here only proves that one exists; a later draw may give another.
    return type != MissionType::Wonder && getRandomMission(type);
}

void cMissionSystem::replenishRefreshesPrompt()
{
    // Holds the game pointer rather than this object, so it does not depend on the mission system
    // when it is called.
    const auto replenish = [game = mGame] {
        cUserData::getInstance()->missionRefreshesUsed = 0;
        game->dropNotice(localized("MissionControl_RefreshesReset"));
        game->markUserDataDirty();
    };
    if (mGame->dropUtopiumPrompt(kReplenishPrice, {}, replenish)) {
        const std::string price = utopiumText(kReplenishPrice);
        mGame->setTextDropNotif(BarStyle::Red, localized("MissionControl_ReplenishFor_X", price));
    }
}

// Unlike refillMissionList, this spends the player's refreshes and stops when they run out.
void cMissionSystem::autoRefreshMissionList(MissionType type)
{
    while (refreshMissionListIndex(type)) {
    }
}

bool cMissionSystem::haveListsBeenDrawn() const
{
    return cUserData::getInstance()->missionListsDrawn;
}

void cMissionSystem::dailyAutoRefresh()
{
    if (!haveListsBeenDrawn())
        return;
    // The lists share one budget and are served in this order, so if the first takes the last
    // refresh, the others get nothing.
    for (const MissionType type : kListTypes)
        autoRefreshMissionList(type);
    saveToFile();
    // The cast gives null for no popup or another kind, so only an open mission list is rebuilt.
    if (auto* list = dynamic_cast<cMissionListPopup*>(mGame->getCurrentPopup()))
        list->rebuild();
}

// A slot out of range is ignored here and reads as empty in getAcquirementCache.
void cMissionSystem::setAcquirementCache(int slot, const std::string& text)
{
    if (isSlot(slot))
        mAcquirementCache[slot] = text;
}

std::string cMissionSystem::getAcquirementCache(int slot) const
{
    return isSlot(slot) ? mAcquirementCache[slot] : "";
}
