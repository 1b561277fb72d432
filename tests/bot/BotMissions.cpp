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

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace test {
namespace {

constexpr char kAnyCrewJob[] = "Engineer";
constexpr int kUtopiumKept = 60;
constexpr int kChromaKept = 150;
constexpr int kLeastBreedingCost = 50'000;
constexpr int kRiseMargin = 2;
constexpr MissionType kListTypes[] = {MissionType::Normal, MissionType::Epic, MissionType::Unique};

std::string riseWords(const cMissionSaveData& mission)
{
    using enum MissionRequirementType;
    return std::string(mission.definition.hasReqOfType(BaseCPS) ? " BaseCPS" : "") +
           (mission.definition.hasReqOfType(BaseLand) ? " BaseLand" : "");
}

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

/// Builds the pod of a mission that the town can supply, and swaps one that it cannot supply for another, for one such
/// mission would hold its place in the list for days.
void Bot::startMission(MissionType type)
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    const bool listed = type != MissionType::Wonder;
    if (listed && missions.hasRefreshes())
        missions.refreshMissionListIndex(type);
    std::vector<std::string> ids = runningIds(missions, type);
    // A rise in coin rate can only be had while the town grows, so those come first.
    std::ranges::stable_partition(ids, [&](const std::string& id) {
        return missions.getMission(id)->definition.hasReqOfType(MissionRequirementType::BaseCPS);
    });
    const auto hasPod = [&](const std::string& id) { return !missions.getMission(id)->podTileId.empty(); };
    bool busy = std::ranges::any_of(ids, hasPod);
    std::string unsupplied;
    for (const std::string& id : ids) {
        if (hasPod(id)) {
            continue;
        } else if (!canSupply(id)) {
            unsupplied = unsupplied.empty() ? id : unsupplied;
        } else if (!busy && freeLand() > 0) {
            busy = true;
            missions.previewMissionId = id;
            place(missions.getMissionStaticData(id)->getMissionTileStaticID());
            noteRise(*missions.getMission(id), "takes");
        }
    }
    if (listed && !unsupplied.empty() && missions.hasRefreshes() && missions.canSkipMission(type))
        missions.skipMission(unsupplied);
    missions.saveToFile();
}

/// A coin-rate mission is taken only while the jobs still to be found bring well over its rise. Missions cost more
/// coins as the land grows, so until the wonder stands a land mission is taken only when the land is free already.
bool Bot::canSupply(const std::string& missionId)
{
    using enum MissionRequirementType;
    const cMissionStaticData& mission = *mGame.getMissionSystem()->getMissionStaticData(missionId);
    if (!mission.haveAllJobsRequired() || mission.getTopAmtOfReqOfType(Utopium) > mUser.currentUtopium ||
        mission.getTopAmtOfReqOfType(Chroma) > mUser.currentChroma ||
        kRiseMargin * mission.getTopAmtOfReqOfType(BaseCPS) > mGame.getSplicer()->getCoinRateOfLockedJobs() ||
        (!isGrown() && mission.getTopAmtOfReqOfType(BaseLand) > freeLand()))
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
                noteRise(*mission, "finishes");
                const std::string deed =
                    "mission " + cMissionSystem::getMissionTypeStr(type) + " " + id + riseWords(*mission);
                tap("page_buttons/m_btn");
                mDeeds += deed + "\n";
            }
            backToTown();
        }
    }
}

bool Bot::needsLand() const
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    return std::ranges::any_of(kListTypes, [&](MissionType type) {
        return std::ranges::any_of(missions.getMissionSaveOfType(type), [&](const cMissionSaveData* mission) {
            return !mission->podTileId.empty() && mission->definition.hasReqOfType(MissionRequirementType::BaseLand) &&
                   mUser.currentLandCount < mission->baseLandTarget;
        });
    });
}

/// How far a mission that asks for a rise still has to go; none at all when the bot takes it is a free ride.
void Bot::noteRise(const cMissionSaveData& mission, std::string_view doing)
{
    using enum MissionRequirementType;
    const auto note = [&](const char* what, int now, int target) {
        fmt::print("{} {} {}: {} {} of {}\n", doing, mission.definition.id, what, target - now, what, target);
        if (doing == "takes" && now >= target)
            mDeeds += "free ride " + mission.definition.id + "\n";
    };
    if (mission.definition.hasReqOfType(BaseCPS))
        note("coins/s", mCity.getMaxCPS(), mission.baseCpsTarget);
    if (mission.definition.hasReqOfType(BaseLand))
        note("land", mUser.currentLandCount, mission.baseLandTarget);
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
