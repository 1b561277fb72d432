// The buildings that host missions, and their free crew places.
#include "save/CityLayoutData.h"

#include "core/Algorithms.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"

namespace {

// Null both for a missing pod and for a building that hosts no mission, so callers need a single
// check.
const cMissionSaveData* missionIn(const cGameManager& game, const cBuildingSaveData* pod)
{
    return pod ? game.getMissionSystem()->findMissionWithTileID(pod->getID()) : nullptr;
}

// No mission means no places. With `anyOnly` the result is at most 1, and only says whether there
// is room.
int freeCrewPlaces(const cGameManager& game, const cBuildingSaveData* pod, bool anyOnly)
{
    const cMissionSaveData* mission = missionIn(game, pod);
    const int places = mission ? mission->getJobVacancy(anyOnly) : 0;
    return anyOnly ? std::min(places, 1) : places;
}

bool isVesselOnMission(const cGameManager& game, const cBuildingSaveData* building)
{
    return building->getKindBuildType() == BuildType::Wonder && contains(building->getID(), "Vessel") &&
           missionIn(game, building);
}

} // namespace

// The rocket ships, followed by at most one vessel: the search runs backwards, so it is the last
// one in the list that has a mission.
cCityLayoutData::Buildings cCityLayoutData::getListOfMissionPods() const
{
    Buildings pods = getListOfRocketshipBuilts();
    const Buildings& all = getBuildings();
    const auto vessel = std::find_if(all.rbegin(), all.rend(), [this](const cBuildingSaveData* building) {
        return isVesselOnMission(*mGameManager, building);
    });
    if (vessel != all.rend())
        pods.push_back(*vessel);
    return pods;
}

// With a candidate, only that building is tested and no other is searched for. Without one, the
// first vessel on a mission is returned.
cBuildingSaveData* cCityLayoutData::getWonderVesselBuilt(cBuildingSaveData* candidate) const
{
    if (candidate)
        return isVesselOnMission(*mGameManager, candidate) ? candidate : nullptr;
    for (cBuildingSaveData* building : getBuildings())
        if (isVesselOnMission(*mGameManager, building))
            return building;
    return nullptr;
}

int cCityLayoutData::getRocketshipVacancies(bool anyOnly) const
{
    int places = 0;
    for (const cBuildingSaveData* rocket : getListOfRocketshipBuilts())
        places += freeCrewPlaces(*mGameManager, rocket, anyOnly);
    // Caps the sum again: two rockets with room add up to 1 + 1, which must still read as 1.
    return anyOnly ? std::min(places, 1) : places;
}

int cCityLayoutData::getWonderVesselVacancies(bool anyOnly) const
{
    return freeCrewPlaces(*mGameManager, getWonderVesselBuilt(), anyOnly);
}

// With `anyOnly` each side adds at most 1, so a rocket and a vessel with room give 2. Test the
// result against 0, not for equality with 1.
int cCityLayoutData::getMissionPodsVacancies(bool anyOnly) const
{
    return getRocketshipVacancies(anyOnly) + getWonderVesselVacancies(anyOnly);
}
