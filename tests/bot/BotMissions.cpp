// How the bot flies missions, one of each type at a time, and comes by the animals that they ask for.
#include "bot/Bot.h"

#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/clones/MissionListPopup.h"
#include "ui/clones/MissionPreviewPopup.h"

#include <ranges>

namespace test {
namespace {

constexpr char kAnyCrewJob[] = "Engineer";
constexpr int kUtopiumKept = 60;
constexpr int kChromaKept = 150;
constexpr int kLeastBreedingCost = 50'000;

std::vector<std::string> runningIds(cMissionSystem& missions, MissionType type)
{
    std::vector<std::string> ids;
    for (const cMissionSaveData* mission : missions.getMissionSaveOfType(type))
        ids.push_back(mission->definition.id);
    return ids;
}

bool isWantedByWonder(const std::string& animal)
{
    const cMissionSystem& missions = *cGameManager::getInstance()->getMissionSystem();
    const auto asks = [&](const std::string& part) {
        const auto requirements = missions.getMissionStaticData(part)->getRequirements();
        return std::ranges::count(requirements, animal, &cMissionRequirement::name) > 0;
    };
    const std::vector<std::string> parts = missions.getMissionsOfType(MissionType::Wonder);
    return std::ranges::any_of(parts | std::views::drop(missions.getWondersDoneCount()), asks);
}

} // namespace

const cJobStaticData* Bot::findCrewJob(const cMissionSaveData& mission, const cPeopleData& clone) const
{
    const cMissionRequirement& wanted = mission.definition.getRequirement(mission.findReqIndexWithCloneID(clone.id));
    return wanted.isAnyJob() ? mGame.getSplicer()->getJobStaticDataByName(kAnyCrewJob)
                             : mGame.getSplicer()->getJobStaticDataByID(wanted.name);
}

void Bot::startMissions(bool errandsToo)
{
    if (!mCity.doesBuildingExist("MissionControl", false))
        return;
    cMissionSystem& missions = *mGame.getMissionSystem();
    if (!missions.hasMission()) {
        open(cMissionListPopup::create());
        backToTown();
    }
    startMission(MissionType::Unique);
    if (mCity.doesBuildingExist("Port Authority", false)) {
        missions.refreshWonderMission();
        startMission(MissionType::Wonder);
    }
    if (errandsToo) {
        startMission(MissionType::Normal);
        startMission(MissionType::Epic);
    }
}

/// Builds the pod of a mission that the town can supply; failing that, swaps one for another.
void Bot::startMission(MissionType type)
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    const bool listed = type != MissionType::Wonder;
    if (listed && missions.hasRefreshes())
        missions.refreshMissionListIndex(type);
    const std::vector<std::string> ids = runningIds(missions, type);
    const auto hasPod = [&](const std::string& id) { return !missions.getMission(id)->podTileId.empty(); };
    if (ids.empty() || std::ranges::any_of(ids, hasPod) || freeLand() < 1)
        return;

    for (const std::string& id : ids) {
        if (canSupply(id)) {
            missions.previewMissionId = id;
            return place(missions.getMissionStaticData(id)->getMissionTileStaticID());
        }
    }
    if (listed && missions.hasRefreshes() && missions.canSkipMission(type))
        missions.skipMission(ids.front());
    missions.saveToFile();
}

bool Bot::canSupply(const std::string& missionId)
{
    using enum MissionRequirementType;
    const cMissionStaticData& mission = *mGame.getMissionSystem()->getMissionStaticData(missionId);
    if (!mission.haveAllJobsRequired() || mission.getTopAmtOfReqOfType(Utopium) > mUser.currentUtopium ||
        mission.getTopAmtOfReqOfType(Chroma) > mUser.currentChroma || mission.hasReqOfType(BaseCPS) ||
        mission.hasReqOfType(BaseLand))
        return false;
    open(cMissionPreviewPopup::create(missionId, true));
    const bool hasAnimals = mGame.getMissionSystem()->animalsMet;
    backToTown();
    return hasAnimals;
}

void Bot::launchMissions()
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    for (const MissionType type : {MissionType::Unique, MissionType::Wonder, MissionType::Normal, MissionType::Epic}) {
        for (const std::string& id : runningIds(missions, type)) {
            const cMissionSaveData* mission = missions.getMission(id);
            if (!mission || mission->podTileId.empty() || mission->getJobVacancy(true) > 0)
                continue;
            open(cMissionPreviewPopup::create(id, true));
            if (missions.canComplete(id)) {
                tap("page_buttons/m_btn");
                mDeeds += "mission " + cMissionSystem::getMissionTypeStr(type) + "\n";
            }
            backToTown();
        }
    }
}

void Bot::buyAnimals()
{
    const bool withChroma = mUser.currentChroma >= kChromaKept;
    const bool withUtopium = mUser.currentUtopium >= kUtopiumKept && !isGrown();
    if ((withChroma || withUtopium) &&
        pressSpecialButton("Pet Store", withChroma ? "right_button/button" : "special_button/button"))
        agreeToPay();
}

/// Keeps one of every bred animal in stock, and never uses up the last of one that is hard to replace.
void Bot::breedAnimal()
{
    if (!mCity.doesBuildingExist("Altar", false))
        return;
    const cSplicerSystem& splicer = *mGame.getSplicer();
    const auto canSpare = [&](const std::string& name) {
        const cAnimalStaticData* parent = splicer.getAnimalStaticDataByName(name);
        return parent && mCity.getAnimalCount(name) > (parent->randomDraw || isWantedByWonder(name) ? 1 : 0);
    };
    for (const auto& [id, animal] : splicer.getAnimalStaticDataMap()) {
        if (mCity.getAnimalCount(animal->name) > 0 || !canSpare(animal->firstParent) ||
            !canSpare(animal->secondParent) ||
            !mGame.spendCoins(mGame.getFractionOfLevelUpExpense(animal->splicingCost, kLeastBreedingCost)))
            continue;
        mCity.removeAnimal(animal->firstParent);
        mCity.removeAnimal(animal->secondParent);
        mGame.queuePacket({id, PacketType::SplicedAnimal, 1});
        return collectRewards();
    }
}

} // namespace test
