/*
 * Keeps the state of missions: what each asks for and pays, and how far a running one has come. A
 * running mission owns a copy of its definition, and a slot number ties a requirement there to a
 * text in the mission's map of acquirements. That one string holds a slot's progress, a trailing
 * "!" meaning fulfilled, so the readers strip the sign for game use and keep it for the save.
 * Required rises in coin rate and land become absolute targets, counted from a base that missions
 * share through the user data or, in startRises, from the town's present state when that is
 * higher.
 */
#include "progress/MissionRecords.h"

#include "core/Algorithms.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

namespace {

// Part of the stored and saved text, so with another character the slots in existing saves would
// no longer read as fulfilled.
constexpr char kAcquiredSign = '!';

/// Fixes one target as the required rise over a base that all missions share.
bool fixTarget(int& target, int rise, int& base, int present)
{
    // Taken before the values are filled in below; afterwards both may be positive and the change
    // would go unreported.
    const bool changed = base <= 0 || target <= 0;
    // The first mission to get here sets the base for later ones. With base 0, present 1200 and a
    // rise of 500 the target is 1700; a second mission with a rise of 300 then gets 1500, even if
    // the town has reached 1400 by then.
    if (base <= 0)
        base = std::max(base, present);
    // A target above 0 is kept, so calling again does not move the goal.
    if (target <= 0)
        target = cMissionSaveData::targetAbove(base, rise);
    return changed;
}

} // namespace

cMissionRequirement cMissionRequirement::create(MissionRequirementType type, int amount, std::string name)
{
    return {type, amount, std::move(name)};
}

bool cMissionRequirement::isAnimal() const
{
    using enum MissionRequirementType;
    return type == Animal || type == AnimalCategory || type == AnimalTier;
}

cMissionStaticData cMissionStaticData::create(std::string id, MissionRewardType rewardType, int rewardAmount,
                                              std::string rewardName, std::string prerequisite, MissionType type)
{
    cMissionStaticData definition;
    definition.type = type;
    definition.id = std::move(id);
    definition.prerequisite = std::move(prerequisite);
    definition.rewardType = rewardType;
    definition.rewardAmount = rewardAmount;
    definition.rewardName = std::move(rewardName);
    return definition;
}

std::span<const cMissionRequirement, cMissionStaticData::kSlotCount> cMissionStaticData::getRequirements() const
{
    // Needs at least nine elements. The vector starts with nine, grows by push_back and is resized
    // only to nine; a moved-from definition, however, no longer has them.
    return std::span(mRequirements).first<kSlotCount>();
}

void cMissionStaticData::setRequirement(int slot, cMissionRequirement requirement)
{
    // The bound is the vector's real size, so a slot appended beyond the nine can be replaced here
    // too.
    if (slot >= 0 && slot < std::ssize(mRequirements))
        mRequirements[slot] = std::move(requirement);
}

int cMissionStaticData::getNoOfReqOfType(MissionRequirementType kind) const
{
    return static_cast<int>(std::ranges::count(getRequirements(), kind, &cMissionRequirement::type));
}

int cMissionStaticData::getTopAmtOfReqOfType(MissionRequirementType kind) const
{
    // Takes the maximum, not the sum: slots asking for 100 and 300 give 300.
    int top = 0;
    for (const cMissionRequirement& requirement : getRequirements())
        if (requirement.type == kind)
            top = std::max(top, requirement.amount);
    return top;
}

bool cMissionStaticData::haveAllJobsRequired() const
{
    const cSplicerSystem* splicer = cGameManager::getInstance()->getSplicer();
    return std::ranges::all_of(getRequirements(), [splicer](const cMissionRequirement& requirement) {
        // Null for a slot that asks for no job and for an id the splicer does not find; both count
        // as met.
        const cJobStaticData* job = requirement.isJob() ? splicer->getJobStaticDataByID(requirement.name) : nullptr;
        return !job || splicer->isJobUnlocked(job->name);
    });
}

bool cMissionStaticData::repeatableMissionFilter(MissionType listType) const
{
    if (listType == MissionType::Unique || listType == MissionType::Wonder)
        return true;
    cGameManager* game = cGameManager::getInstance();
    if (needAltar && !game->getCityLayoutSystem()->getFirstFoundWorkplace("Altar", false))
        return false;
    // The coin rate grows only with new jobs, so a rise beyond what they bring cannot be had.
    if (getTopAmtOfReqOfType(MissionRequirementType::BaseCPS) > game->getSplicer()->getCoinRateOfLockedJobs())
        return false;
    // Strictly more: with needNoOfJobs at 5, the sixth unlocked job lets the mission in.
    return needNoOfJobs < game->getSplicer()->getNoOfJobsUnlocked();
}

std::string cMissionStaticData::getMissionTileStaticID() const
{
    return type == MissionType::Wonder ? "Vessel" : "RocketShip";
}

cMissionSaveData cMissionSaveData::create(cMissionStaticData definition, std::string podTileId)
{
    cMissionSaveData mission;
    mission.definition = std::move(definition);
    mission.podTileId = std::move(podTileId);
    return mission;
}

bool cMissionSaveData::isAcquired(int slot) const
{
    return getAcquirementSaveStr(slot).ends_with(kAcquiredSign);
}

void cMissionSaveData::acquire(int slot)
{
    // A second sign would survive getAcquirement, which strips just one. A free slot gains an
    // entry holding only "!".
    if (!isAcquired(slot))
        mAcquirements[slot] += kAcquiredSign;
}

void cMissionSaveData::unacquire(int slot)
{
    // Ensures that pop_back has a character to remove and that a free slot gains no entry.
    if (isAcquired(slot))
        mAcquirements[slot].pop_back();
}

void cMissionSaveData::setAcquirement(int slot, const std::string& text)
{
    // Has to be read before the new text overwrites the sign.
    const bool wasAcquired = isAcquired(slot);
    // The assignment yields the stored string, so the blanks are replaced there and `text` stays
    // as it was. A text that already ends in "!", as one from a save may, makes the slot acquired
    // by itself.
    std::ranges::replace(mAcquirements[slot] = text, ' ', '_');
    if (wasAcquired)
        acquire(slot);
}

std::string cMissionSaveData::getAcquirement(int slot, bool display) const
{
    std::string text = getAcquirementSaveStr(slot);
    if (text.ends_with(kAcquiredSign))
        text.pop_back();
    return display ? StringHelper::ReplaceUnderscore(std::move(text), ' ') : text;
}

std::string cMissionSaveData::getAcquirementSaveStr(int slot) const
{
    return valueOr(mAcquirements, slot);
}

std::string cMissionSaveData::getCloneID(int slot) const
{
    // "Clone7~M~Mayor" gives "Clone7".
    return split(getAcquirement(slot), kSeparator).front();
}

int cMissionSaveData::findReqIndexWithCloneID(const std::string& cloneId) const
{
    // Other slots are passed over because their text is not a clone's, such as an animal's name.
    // Pass a real id: a vacant job slot has an empty one and would match an empty argument.
    for (int slot = 0; slot < cMissionStaticData::kSlotCount; ++slot)
        if (definition.getRequirement(slot).isJob() && getCloneID(slot) == cloneId)
            return slot;
    return kNoSlot;
}

bool cMissionSaveData::isJobVacancy(int slot) const
{
    // The sign is stripped before the test, so a job slot holding only "!" still counts as vacant.
    return definition.getRequirement(slot).isJob() && getAcquirement(slot).empty();
}

int cMissionSaveData::hasJobVacancyAtIndex() const
{
    for (int slot = 0; slot < cMissionStaticData::kSlotCount; ++slot)
        if (isJobVacancy(slot))
            return slot;
    return kNoSlot;
}

int cMissionSaveData::getJobVacancy(bool stopAtFirst) const
{
    int count = 0;
    for (int slot = 0; slot < cMissionStaticData::kSlotCount; ++slot)
        count += isJobVacancy(slot);
    return stopAtFirst ? std::min(count, 1) : count;
}

int cMissionSaveData::targetAbove(int base, int rise)
{
    // The sum is formed in 64 bits and then capped: 2,147,483,000 + 1,000 gives 2,147,483,647
    // instead of wrapping to a negative target.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{base} + rise, std::numeric_limits<int>::max()));
}

bool cMissionSaveData::processBaseValues()
{
    using enum MissionRequirementType;
    cUserData* user = cUserData::getInstance();
    bool changed = false;
    // A mission without such a requirement keeps kNoTarget and leaves the shared base alone.
    if (definition.hasReqOfType(BaseCPS))
        changed |= fixTarget(baseCpsTarget, definition.getTopAmtOfReqOfType(BaseCPS), user->missionBaseCps,
                             cGameManager::getInstance()->getCityLayoutSystem()->getMaxCPS());
    if (definition.hasReqOfType(BaseLand))
        changed |= fixTarget(baseLandTarget, definition.getTopAmtOfReqOfType(BaseLand), user->missionBaseLand,
                             user->currentLandCount);
    return changed;
}

void cMissionSaveData::startRises()
{
    using enum MissionRequirementType;
    const cUserData& user = *cUserData::getInstance();
    // Replaces a target that processBaseValues has already fixed, but leaves the shared base as it
    // is. With base 1000, a present rate of 1500 and a rise of 200, the target moves from 1200,
    // which is already reached, to 1700.
    if (definition.hasReqOfType(BaseCPS))
        baseCpsTarget =
            targetAbove(std::max(user.missionBaseCps, cGameManager::getInstance()->getCityLayoutSystem()->getMaxCPS()),
                        definition.getTopAmtOfReqOfType(BaseCPS));
    if (definition.hasReqOfType(BaseLand))
        baseLandTarget = targetAbove(std::max(user.missionBaseLand, user.currentLandCount),
                                     definition.getTopAmtOfReqOfType(BaseLand));
}
