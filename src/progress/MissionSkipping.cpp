// Swapping a running mission for another, and starting one over.
#include "progress/MissionSystem.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "game/GameManager.h"
#include "save/UserData.h"

namespace {

void refuseSkip()
{
    cGameManager::getInstance()->dropNotice(localized("MissionControl_CannotSkip"));
}

} // namespace

bool cMissionSystem::skipMission(const std::string& id)
{
    const cMissionSaveData* mission = findValue(mRunning, id);
    if (!mission)
        return false;
    const cMissionStaticData* drawn = drawNewMission(mission->definition.type);
    if (!drawn) {
        refuseSkip();
        return false;
    }
    if (!hasRefreshes()) {
        replenishRefreshesPrompt();
        return false;
    }

    const cMissionStaticData replacement = *drawn; // The repair may take it out of the catalogue.
    resetMission(id, ResetMode::Drop);
    checkForDiscontinuedMissions();
    startMission(replacement);
    ++cUserData::getInstance()->missionRefreshesUsed;
    return true;
}

bool cMissionSystem::deleteMission(std::string id)
{
    const cMissionStaticData* definition = getMissionStaticData(id);
    if (!definition) {
        refuseSkip();
        return false;
    }
    if (!mRunning.contains(id))
        return false;

    const MissionType type = definition->type;
    resetMission(id, ResetMode::Drop);
    checkForDiscontinuedMissions();

    // A discontinued mission leaves the catalogue with its pod, so another takes its place.
    definition = mCatalogue.contains(id) ? getMissionStaticData(id) : drawNewMission(type);
    if (definition)
        startMission(*definition);
    return definition != nullptr;
}
