// A running mission's way from its pod to its reward: crew, the completion test, completion and resets.
#include "progress/MissionSystem.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "game/GameManager.h"
#include "progress/MissionRewards.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"

namespace {

using Requirement = MissionRequirementType;
constexpr int kSlotCount = cMissionStaticData::kSlotCount;

// The first job slot with nothing saved in it, or kNoSlot when the mission asks for no more crew.
int findFreeCrewSlot(const cMissionSaveData& mission)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (mission.definition.getRequirement(slot).isJob() && mission.getAcquirementSaveStr(slot).empty())
            return slot;
    return cMissionSaveData::kNoSlot;
}

/// What the player has left as the slots of one mission take their share in turn. Nothing is really spent.
class cMeans {
public:
    cMeans(cGameManager& game, bool animalsMet) : mGame(game), mAnimalsMet(animalsMet) {}

    // Call once for each slot on the same object. With 100 Utopium, a slot asking 60 leaves 40, so
    // a second asking 50 fails although either alone could be paid.
    bool cover(const cMissionSaveData& mission, int slot)
    {
        const cMissionRequirement& requirement = mission.definition.getRequirement(slot);
        // Tested before the switch because the animal is named by what was put in the slot, not by
        // the requirement.
        if (requirement.isAnimal())
            return mAnimalsMet && takeAnimal(mission.getAcquirement(slot, true));
        switch (requirement.type) {
        // Converted just as in pay, so that the amount tested is the amount spent.
        case Requirement::Coins: return take(mCoins, missionCoinValue(requirement.amount));
        case Requirement::Utopium: return take(mUtopium, requirement.amount);
        case Requirement::Chroma: return take(mChroma, requirement.amount);
        case Requirement::Job: return mission.isAcquired(slot);
        // The targets belong to the running mission, not to its definition, and reaching them uses
        // nothing up.
        case Requirement::BaseCPS: return mGame.getCityLayoutSystem()->getMaxCPS() >= mission.baseCpsTarget;
        case Requirement::BaseLand: return mUser.currentLandCount >= mission.baseLandTarget;
        // Empty and unknown requirements do not hold a mission up.
        default: return true;
        }
    }

private:
    static bool take(std::int64_t& balance, std::int64_t amount)
    {
        // A refusal leaves the balance as it was.
        if (amount > balance)
            return false;
        balance -= amount;
        return true;
    }

    bool takeAnimal(const std::string& name)
    {
        const cAnimalStaticData* animal = mGame.getSplicer()->getAnimalStaticDataByName(name);
        if (!animal)
            return false;
        const int owned = mGame.getCityLayoutSystem()->getAnimalCount(name);
        // A count below zero is made up first: for -2, addAnimal is given 2. The variable keeps
        // the old count, so the slot still fails this time.
        if (owned < 0)
            mGame.addAnimal(animal->id, -owned);
        // Counts the slots that use the same animal: with one owned, the first slot passes as 1 <=
        // 1 and the second fails as 2 <= 1.
        return ++mAnimalsTaken[name] <= owned;
    }

    cGameManager& mGame;
    // Must stay declared before the balances, which are initialised from it in order of
    // declaration.
    const cUserData& mUser = *cUserData::getInstance();
    bool mAnimalsMet;
    std::int64_t mCoins = mUser.currentCoins;
    std::int64_t mUtopium = mUser.currentUtopium;
    std::int64_t mChroma = mUser.currentChroma;
    std::map<std::string, int> mAnimalsTaken;
};

// Covers only what is taken from a balance. completeMission removes the animals, and job slots
// cost nothing here.
void pay(cGameManager& game, const cMissionRequirement& requirement)
{
    switch (requirement.type) {
    case Requirement::Coins: game.spendCoins(missionCoinValue(requirement.amount)); break;
    case Requirement::Utopium: game.spendUtopium(requirement.amount); break;
    case Requirement::Chroma: cUserData::getInstance()->spendChroma(requirement.amount); break;
    default: break;
    }
}

/// The next mission that asks for a rise counts it from here.
void raiseBaseValues(const cMissionSaveData& mission, const cCityLayoutData& city)
{
    cUserData* user = cUserData::getInstance();
    // The largest of the three, so a base never falls: with a base of 100, a city maximum of 140
    // and a target of 120, it becomes 140.
    if (mission.definition.hasReqOfType(Requirement::BaseCPS))
        user->missionBaseCps = std::max({user->missionBaseCps, city.getMaxCPS(), mission.baseCpsTarget});
    if (mission.definition.hasReqOfType(Requirement::BaseLand))
        user->missionBaseLand = std::max({user->missionBaseLand, user->currentLandCount, mission.baseLandTarget});
}

} // namespace

cMissionSaveData* cMissionSystem::getMission(const std::string& id)
{
    // An empty id stands for the mission in the preview.
    return findValue(mRunning, id.empty() ? previewMissionId : id);
}

cMissionSaveData* cMissionSystem::findMissionWithTileID(const std::string& tileId)
{
    // A mission without a pod has an empty tile id, which an empty argument would otherwise match.
    if (tileId.empty())
        return nullptr;
    for (auto& [id, mission] : mRunning)
        if (mission.podTileId == tileId)
            return &mission;
    return nullptr;
}

cMissionSaveData* cMissionSystem::findMissionNeedingCrew()
{
    // The order of the pods decides which mission gets the next clone.
    for (const cBuildingSaveData* pod : mGame->getCityLayoutSystem()->getListOfMissionPods()) {
        cMissionSaveData* mission = findMissionWithTileID(pod->getID());
        if (mission && findFreeCrewSlot(*mission) != cMissionSaveData::kNoSlot)
            return mission;
    }
    return nullptr;
}

// Fills one slot with the clone and makes the pod its residence. False, with nothing changed, for
// a null clone or when no pod needs crew.
bool cMissionSystem::deliverCloneToMissionPod(cPeopleData* clone)
{
    cMissionSaveData* mission = clone ? findMissionNeedingCrew() : nullptr;
    if (!mission)
        return false;
    // The search above has just found a free slot in this mission, so the slot cannot be kNoSlot.
    // The saved text is the clone's id, the separator and a letter for its sex.
    mission->setAcquirement(findFreeCrewSlot(*mission),
                            clone->id + cMissionSaveData::kSeparator + (clone->male ? "M" : "F"));
    clone->residenceId = mission->podTileId;
    saveToFile();
    return true;
}

bool cMissionSystem::canComplete(const std::string& id)
{
    const cMissionSaveData* mission = getMission(id);
    if (!mission)
        return false;
    // One object for all slots, so that they compete for the same balances and animals; a new one
    // for each call, so that nothing carries over.
    cMeans means(*mGame, animalsMet);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!means.cover(*mission, slot))
            return false;
    return true;
}

bool cMissionSystem::completeMission(const std::string& id)
{
    if (!canComplete(id))
        return false;
    // A copy: the reset below destroys the running mission, and `id` may be part of it.
    const cMissionSaveData mission = *getMission(id);
    const cMissionStaticData& definition = mission.definition;

    cCityLayoutData* city = mGame->getCityLayoutSystem();
    raiseBaseValues(mission, *city);
    // The animals go here because the reset pays only from balances. The names come from the cache
    // that setAcquirementCache fills.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (definition.getRequirement(slot).isAnimal() && !mAcquirementCache[slot].empty())
            city->removeAnimal(mAcquirementCache[slot]);
    mGame->getMiniQuestSystem()->incrementQty(MiniQuestID::MissionControl);
    // isOnOffer turns down an id in this set, so a unique mission is not drawn again; other types
    // can return.
    if (definition.type == MissionType::Unique)
        mDone.insert(definition.id);
    // Pays the costs and takes the mission out of mRunning. From here on only the copy may be
    // used.
    resetMission(definition.id, ResetMode::Complete);

    // A wonder part is recorded and its vessel dives; it takes no rocket and queues no reward
    // packet.
    if (definition.rewardType == RewardType::WonderPart) {
        recordWonderPart(definition.id);
        saveToFile();
        mGame->vesselDive(mission.podTileId, definition.id);
        return true;
    }

    checkForDiscontinuedMissions();
    mRunning.erase(definition.id); // A refill may just have drawn it again.
    saveToFile();
    mGame->rocketLaunch(mission.podTileId);
    if (const auto packet = makeMissionRewardPacket(definition)) {
        mGame->queuePacket(*packet);
        mGame->savePacketQueue();
    }
    return true;
}

// Complete pays the costs and leaves the crew undismissed; the other modes pay nothing and dismiss
// the crew. Restart alone keeps the mission running, with its slots emptied. A mission that is not
// running counts as already reset and gives true.
bool cMissionSystem::resetMission(const std::string& id, ResetMode mode)
{
    cMissionSaveData* mission = getMission(id);
    if (!mission)
        return true;

    for (int slot = 0; slot < kSlotCount; ++slot) {
        const cMissionRequirement& requirement = mission->definition.getRequirement(slot);
        if (mode == ResetMode::Complete)
            pay(*mGame, requirement);
        else if (requirement.isJob())
            mGame->getArrivalCenter()->dismissClone(mission->getCloneID(slot));
        // Comes last in the loop, because the clone's id is read from the slot just before.
        mission->clearAcquirement(slot);
    }

    // The vessel serves every part of a wonder, and a completed mission's rocket has yet to fly.
    if (mission->definition.type != MissionType::Wonder && !mission->podTileId.empty()) {
        // Emptied before the pod is removed, so that findMissionWithTileID no longer links the
        // tile to this mission during the removal.
        const std::string pod = std::exchange(mission->podTileId, {});
        if (mode != ResetMode::Complete)
            removeMissionPod(pod);
        mGame->markCityDirty();
    }
    // The id is copied for the erase because it is part of the entry being destroyed.
    if (mode != ResetMode::Restart)
        mRunning.erase(std::string(mission->definition.id));
    return true;
}

// Takes its own copy of the id, which stays valid even if the caller's text belonged to the
// building deleted first.
void cMissionSystem::removeMissionPod(std::string tileId)
{
    mGame->getCityLayoutSystem()->deleteBuilding(tileId);
    cTileSaveData* tile = mGame->getBuildManager()->getTileSaveData(tileId);
    // Without a terrain or tile data, only the saved layout changes.
    if (cBuildTerrain* terrain = mGame->getTerrain(); terrain && tile) {
        terrain->enterModesFunc(EditMode::Delete, tile);
        terrain->exitModes(true);
    }
    mGame->markCityDirty();
}
