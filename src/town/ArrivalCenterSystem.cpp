// The arrival center's clock: who arrives when, and what a finished splice does.
#include "town/ArrivalCenterSystem.h"

#include "city/BuildTerrain.h"
#include "city/BuildingDataSystem.h"
#include "city/TutorialSteps.h"
#include "core/FileLogger.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/scene/Scheduler.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/clones/MissionPreviewPopup.h"

#include <algorithm>
#include <set>

namespace {

// The key under which `init` schedules the timer.
constexpr char kTimerKey[] = "acSysTimeUpdate";
constexpr char kDiscoverySound[] = "discovery_04.mp3";

cGameManager& game()
{
    return *cGameManager::getInstance();
}

/// The job slot that a clone in a pod fills. One that the mission has lost track of takes a filled any-job slot.
int findCrewSlot(const cMissionSaveData& mission, const cPeopleData& clone)
{
    const int own = mission.findReqIndexWithCloneID(clone.id);
    if (own != cMissionSaveData::kNoSlot)
        return own;
    for (int slot = 0; slot < cMissionStaticData::kSlotCount; ++slot)
        if (mission.definition.getRequirement(slot).isAnyJob() && mission.isAcquired(slot))
            return slot;
    return cMissionSaveData::kNoSlot;
}

// An empty slot gives false. A clone in mid-splice still gives true, because `jobData` is not set
// until `assignCloneWithJob` runs.
bool holdsJoblessClone(const sArrivalCenterSlot& slot)
{
    return slot.clone && !slot.clone->jobData;
}

void showBubble(ACNotifType type, bool show)
{
    if (show)
        game().createACNotif(type);
    else
        game().removeACNotif(type);
}

} // namespace

std::unique_ptr<cArrivalCenterSystem> cArrivalCenterSystem::create()
{
    auto center = std::make_unique<cArrivalCenterSystem>();
    center->init();
    return center;
}

cArrivalCenterSystem::~cArrivalCenterSystem()
{
    // The scheduled lambda holds `this`, so the timer has to go before the object does.
    engine::Scheduler::instance().unscheduleAll(this);
}

void cArrivalCenterSystem::init()
{
    engine::Scheduler::instance().schedule(this, kTimerKey, 1, [this](float) { tick(); });
}

void cArrivalCenterSystem::tick()
{
    if (!mLoaded)
        return;
    game().followClockSetBack(); // before a clone on its way is timed in the clock as it reads now
    timeUpdate(gameTime());
}

void cArrivalCenterSystem::takeInArrivals()
{
    const Seconds now = gameTime();
    if (std::ranges::any_of(mSlots, [now](const sArrivalCenterSlot& slot) {
            return slot.status == Status::Arriving && slot.endTime < now;
        }))
        tick();
}

void cArrivalCenterSystem::timeUpdate(Seconds now)
{
    // Scheduling comes first, so that the slots advanced below already carry this step's statuses
    // and end times.
    scheduleCloneArrival();
    // An occupied slot is of use only with a clone whose id and job name are both filled in.
    // Emptying it sets it to `Closed`, and a later scheduling pass hands it out again if there is
    // room.
    for (sArrivalCenterSlot& slot : mSlots)
        if (slot.isOccupied() && (!slot.clone || slot.clone->id.empty() || slot.clone->job.empty()))
            slot = {};

    // What changes below shows from the next tick on.
    const bool allSpliced = countSlots(Status::Spliced) == kSlotCount;
    const bool anyArrived = countSlots(Status::Arrived) > 0;
    const bool anyClosed = hasLockedCloneSlot();

    for (int index = 0; index < kSlotCount; ++index)
        advanceSlot(now, index);

    showBubble(ACNotifType::NewClone, anyArrived);
    showBubble(ACNotifType::NewJob, allSpliced);
    showBubble(ACNotifType::Full, anyClosed);
}

// Moves one slot on by its status. The room is checked again for each arriving slot, because a
// slot handled earlier in the same pass may have taken the last place. A clone with neither a home
// nor a crew place to go to is dropped, and its slot is emptied.
void cArrivalCenterSystem::advanceSlot(Seconds now, int index)
{
    sArrivalCenterSlot& slot = mSlots[index];
    if (slot.status == Status::Splicing)
        checkCloneSpliced(now, index, false);
    else if (slot.status == Status::Arriving && !mCity->getFirstVacantResidence(false) && !hasCrewVacancy())
        slot = {};
    else if (slot.status == Status::Arriving)
        checkCloneArrived(now, index, false);
}

bool cArrivalCenterSystem::hasCrewVacancy() const
{
    return mCity->getRocketshipVacancies(true) != 0 || mCity->getWonderVesselVacancies(true) != 0;
}

bool cArrivalCenterSystem::canCloneArrive() const
{
    return mCity->getFirstVacantResidence(!game().isTutorialRunning()) || hasCrewVacancy();
}

void cArrivalCenterSystem::scheduleCloneArrival()
{
    // With no room, `Waiting` and `Arriving` slots close, while occupied ones keep their clones.
    if (!canCloneArrive()) {
        for (sArrivalCenterSlot& slot : mSlots)
            if (slot.expectsClone())
                slot.status = Status::Closed;
        return;
    }
    // During the tutorial clones are scheduled at one step only, the one that `checkCloneArrived`
    // completes by advancing the tutorial.
    if (game().isTutorialRunning() && game().checkTutorial() != tutorial::kCloneArrives)
        return;

    shareRoom(gameTime(), mCity->getTotalResidenceVacancy() + mCity->getRocketshipVacancies(false) +
                              mCity->getWonderVesselVacancies(false));
    saveToUserData();
}

// Hands out the free places. Clones already on their way take theirs first, then the unoccupied
// slots follow in order: if nobody is on the way the first gets a timed arrival, later ones wait,
// and those beyond the room close. With room for 2 and three empty slots, the places left run 2,
// 1, 0, so the slots become `Arriving`, `Waiting` and `Closed`.
void cArrivalCenterSystem::shareRoom(Seconds now, int room)
{
    int placesLeft = room;
    std::optional<Seconds> overdueSince;
    std::vector<int> candidates;
    // The candidates are only collected here, because a clone on its way in the last slot must be
    // counted before the first slot's share is decided. With a room of 0 an arriving slot becomes
    // a candidate as well, and so closes below.
    for (int index = 0; index < kSlotCount; ++index) {
        const sArrivalCenterSlot& slot = mSlots[index];
        if (slot.status == Status::Arriving && room > 0) {
            --placesLeft;
            if (slot.endTime < now)
                overdueSince = slot.endTime;
        } else if (!slot.isOccupied()) {
            candidates.push_back(index);
        }
    }

    for (const int index : candidates) {
        sArrivalCenterSlot& slot = mSlots[index];
        if (placesLeft < 1) {
            slot.status = Status::Closed;
        } else if (placesLeft == room) { // Nobody is on the way yet.
            slot.status = Status::Arriving;
            slot.endTime = now + game().getArrivalTime();
        } else if (!overdueSince || game().isTutorialRunning()) { // The tutorial has a path for one clone only.
            slot.status = Status::Waiting;
        } else if (*overdueSince += game().getArrivalTime(); now < *overdueSince) {
            // After time away the clones follow the overdue one at the usual interval; this one is still to come.
            slot.status = Status::Arriving;
            // With an interval of 100, a clone overdue since 1000 and the clock at 1150, the next
            // slot's turn was 1100, which has passed, and the one after it gets 1200. Clearing
            // `overdueSince` leaves any further slot `Waiting`, so that one clone at a time is
            // timed ahead.
            slot.endTime = *std::exchange(overdueSince, std::nullopt);
        } else {
            // This slot's turn has passed. Its clone comes in now, provided that the slot already
            // expects one and its own end time lies before `now`.
            checkCloneArrived(now, index, false);
        }
        // Closed slots lower the count too, below zero if need be; the test above asks only
        // whether it is less than 1.
        --placesLeft;
    }
}

// `force` skips the status and the time, but not the index check. Without it, the end time must
// lie strictly in the past: at 100, a clone with the end time 100 is not let in yet.
void cArrivalCenterSystem::checkCloneArrived(Seconds now, int index, bool force)
{
    sArrivalCenterSlot* slot = getCloneSlot(index);
    if (!slot || !(force || (slot->expectsClone() && slot->endTime < now)))
        return;
    slot->endTime = kNoTime;
    slot->status = Status::Arrived;

    // One answer serves both the animation and the record, so that the figure seen matches the
    // clone admitted.
    const bool male = mCity->shouldSpawnMaleOrFemale();
    cUtilities::playSFX("recharge_10.mp3");
    if (cBuildTerrain* terrain = game().getTerrain())
        terrain->createACArrivalAnimation(male);
    slot->clone = admitClone(male);
    // Only now that the slot holds the clone: the preview frees a crew place whose clone it cannot find.
    auto* preview = dynamic_cast<cMissionPreviewPopup*>(game().getCurrentPopup());
    if (preview && game().getMissionSystem()->findMissionWithTileID(slot->clone->residenceId))
        preview->updateView();

    if (game().checkTutorial() == tutorial::kCloneArrives) {
        game().advanceTutorial();
        game().removeDropNotif(BarStyle::Blue);
    }
    saveToFiles();
}

void cArrivalCenterSystem::rushCloneArrived(int index)
{
    // The time 0 is never compared, because forcing skips the due check.
    checkCloneArrived(0, index, true);
}

cBuildingSaveData* cArrivalCenterSystem::findResidenceForArrival() const
{
    // The first finished home with a free bed is preferred. The fallback below is the same call
    // that `canCloneArrive` counts as room.
    for (cBuildingSaveData* home : mCity->getListOfResidenceBuilts())
        if (!home->isUnderConstruction() && home->occupants < home->capacity)
            return home;
    return mCity->getFirstVacantResidence(!game().isTutorialRunning());
}

cPeopleData* cArrivalCenterSystem::admitClone(bool male)
{
    cMissionSystem* missions = game().getMissionSystem();
    // A mission in need of crew comes before the homes. Its clone gets no home, so the record
    // starts with an empty home id and the city receives a null home.
    const bool joinsCrew = missions->findMissionNeedingCrew() != nullptr;
    cBuildingSaveData* home = joinsCrew ? nullptr : findResidenceForArrival();

    auto record = cPeopleData::create("Clone", home ? home->getID() : "", male, 1, kNullId, kNullId, kNullId, kNullId);
    // The id is logged before the record is moved into the city; from then on only the pointer
    // that the city returns may be used.
    cFileLogger::getInstance()->Log("Create peep " + record->id + " @ " + cTimeModule::GetTimePrint(gameTime()));
    cPeopleData* clone = mCity->addNewPeep(std::move(record), home);
    if (joinsCrew)
        missions->deliverCloneToMissionPod(clone);
    return clone;
}

// A bad index or a null job changes nothing. The clone stays in the slot, and the job is kept by
// its number, which must not be 0: `checkCloneSpliced` takes 0 for no job and dismisses the clone.
void cArrivalCenterSystem::scheduleSpliceClone(int index, Seconds start, Seconds end, const cJobStaticData* job)
{
    sArrivalCenterSlot* slot = getCloneSlot(index);
    if (!slot || !job)
        return;
    cUtilities::playSFX("extra_05.mp3");
    *slot = {Status::Splicing, start, end, slot->clone, job->getNumber()};
    saveToFiles();
}

void cArrivalCenterSystem::checkCloneSpliced(Seconds now, int index, bool force)
{
    sArrivalCenterSlot* slot = getCloneSlot(index);
    if (!slot)
        return;
    const bool splicing = slot->status == Status::Splicing;
    cPeopleData* clone = slot->clone;
    // Without a job number the splice cannot end in a job, so the clone is given up at once, due
    // or not.
    if (splicing && clone && slot->jobNumber == 0)
        return abandonSplice(*clone);
    if (!force && !(splicing && slot->endTime < now))
        return;

    // The splicer is asked for the slot of the same index. If it has no job to give, this slot
    // stays as it is, and one that is still splicing is tried again at the next step.
    const cJobStaticData* job = game().getSplicer()->getCompletedSplicingDataAndClearSystem(index, force);
    if (!job)
        return;
    if (!clone) {
        *slot = {};
        return;
    }
    // The residence id tells crew from townspeople. A clone in a mission's pod is used up by
    // `finishCrewSplice`, which returns early here; any other clone keeps its slot as `Spliced`
    // until it is placed.
    if (cMissionSaveData* mission = game().getMissionSystem()->findMissionWithTileID(clone->residenceId))
        if (const int crewSlot = findCrewSlot(*mission, *clone); crewSlot != cMissionSaveData::kNoSlot)
            return finishCrewSplice(*mission, crewSlot, *job);

    assignCloneWithJob(index, job);
    game().queuePacket({clone->id, PacketType::NewClone, 0, kDiscoverySound});
    saveToFiles();
}

void cArrivalCenterSystem::rushCloneSpliced(Seconds now, int index)
{
    checkCloneSpliced(now, index, true);
}

void cArrivalCenterSystem::abandonSplice(cPeopleData& clone)
{
    cMissionSystem* missions = game().getMissionSystem();
    if (cMissionSaveData* mission = missions->findMissionWithTileID(clone.residenceId)) {
        // The crew place is cleared before the clone is dismissed, so that the mission does not
        // hold a place for a clone that has left the city.
        mission->clearAcquirement(mission->findReqIndexWithCloneID(clone.id));
        missions->saveToFile();
    }
    dismissClone(clone.id);
}

void cArrivalCenterSystem::finishCrewSplice(cMissionSaveData& mission, int crewSlot, const cJobStaticData& job)
{
    const std::string separator = cMissionSaveData::kSeparator;
    mission.acquire(crewSlot);
    // The name of an any-job requirement does not tell which job filled it, so the job's name is
    // appended to the entry after a separator.
    if (mission.definition.getRequirement(crewSlot).isAnyJob())
        mission.setAcquirement(crewSlot, mission.getAcquirement(crewSlot) + separator + job.name);
    game().getMissionSystem()->saveToFile();

    cPeopleData* crew = mCity->getPeepData(mission.getCloneID(crewSlot));
    if (!crew)
        return;
    // A town clone's card is keyed by the clone's id. This one spells out job, sex and mission
    // instead, as the crew member leaves the city on the next line.
    const std::string key = job.name + separator + (crew->male ? "M" : "F") + separator + mission.definition.id;
    dismissClone(crew->id);
    game().queuePacket({key, PacketType::MissionClone, 0, kDiscoverySound});
}

// Does not save; `checkCloneSpliced` does that afterwards. Once `jobData` is set, the clone no
// longer counts as jobless and `awaitingJobAssignment` finds it.
void cArrivalCenterSystem::assignCloneWithJob(int index, const cJobStaticData* job)
{
    sArrivalCenterSlot* slot = getCloneSlot(index);
    if (!slot || !slot->clone || !job)
        return;
    slot->status = Status::Spliced;
    slot->endTime = kNoTime;
    slot->clone->jobData = job;
    slot->clone->setJob(job->name);
    slot->clone->level = 1;
}

// The slot is found by the clone's id, not its address. A null clone is ignored, and a save is
// asked for only when a slot was emptied.
void cArrivalCenterSystem::deletePeep(const cPeopleData* clone)
{
    if (sArrivalCenterSlot* slot = clone ? getCloneSlot(clone->id) : nullptr) {
        *slot = {};
        saveToFiles();
    }
}

void cArrivalCenterSystem::dismissClone(const std::string& cloneId)
{
    if (cPeopleData* clone = mCity->getPeepData(cloneId)) {
        // The slot goes first, so that it never points at a clone that the city has already let
        // go.
        deletePeep(clone);
        mCity->deletePeep(clone);
    }
}

sArrivalCenterSlot* cArrivalCenterSystem::getCloneSlot(int index)
{
    return index >= 0 && index < kSlotCount ? &mSlots[index] : nullptr;
}

sArrivalCenterSlot* cArrivalCenterSystem::getCloneSlot(const std::string& cloneId)
{
    // An unknown id gives `kNoSlot`, which is -1. That fails the range check of the overload by
    // index, so the result is null.
    return getCloneSlot(getCloneSlotIndex(cloneId));
}

template <class Predicate>
int cArrivalCenterSystem::findSlot(Predicate matches) const
{
    const auto slot = std::ranges::find_if(mSlots, matches);
    return slot == mSlots.end() ? kNoSlot : static_cast<int>(slot - mSlots.begin());
}

int cArrivalCenterSystem::getCloneSlotIndex(const sArrivalCenterSlot* wanted) const
{
    // Addresses are compared, so `wanted` must point into `mSlots`; a copy of a slot is not found.
    // The lambda takes its slot by reference for the same reason.
    return findSlot([&](const auto& slot) { return &slot == wanted; });
}

int cArrivalCenterSystem::getCloneSlotIndex(const std::string& cloneId) const
{
    return findSlot([&](const auto& slot) { return slot.clone && slot.clone->id == cloneId; });
}

int cArrivalCenterSystem::getFirstEmptyCloneSlot() const
{
    return isAnyCloneArriving() ? kNoSlot : findSlot([](const auto& slot) { return !slot.isOccupied(); });
}

int cArrivalCenterSystem::countSlots(Status status) const
{
    return static_cast<int>(std::ranges::count(mSlots, status, &sArrivalCenterSlot::status));
}

bool cArrivalCenterSystem::cloneSlotsFull() const
{
    // A slot in mid-splice does not count: `Arrived`, `Spliced` and `Splicing` make 2 of 3, which
    // is not full.
    return countSlots(Status::Arrived) + countSlots(Status::Spliced) == kSlotCount;
}

bool cArrivalCenterSystem::hasLockedCloneSlot() const
{
    return countSlots(Status::Closed) > 0;
}

bool cArrivalCenterSystem::isAnyCloneArriving() const
{
    return countSlots(Status::Arriving) > 0;
}

bool cArrivalCenterSystem::isAnyCloneWithoutJob() const
{
    return std::ranges::any_of(mSlots, holdsJoblessClone);
}

bool cArrivalCenterSystem::doAllClonesHaveJobsAvailable() const
{
    return std::ranges::all_of(mSlots, holdsJoblessClone);
}

bool cArrivalCenterSystem::awaitingJobAssignment(const cJobStaticData* job) const
{
    return job && std::ranges::any_of(mSlots, [job](const sArrivalCenterSlot& slot) {
               return slot.clone && slot.clone->jobData && slot.clone->jobData->id == job->id;
           });
}

bool cArrivalCenterSystem::landLimitReached(const cJobStaticData* job) const
{
    if (!job || mCity->doesBuildingExist(job->workplace, true))
        return false;
    const auto* workplace = game().getBuildingData()->getWorkplaceBuildingStaticDataByName(job->workplace);
    const cUserData* user = cUserData::getInstance();
    // With a limit of 100, 80 cells in use and 12 owed, 8 are free: a workplace of 8 cells fits,
    // one of 9 does not. The job's own workplace is left out of the owed land, or it would be
    // counted twice.
    const int freeLand = user->currentLandLimit - user->currentLandCount - owedLand(job->workplace);
    // A workplace without building data counts as not fitting, and is tested first because
    // `landCells` cannot be read from null.
    return !workplace || freeLand < workplace->landCells;
}

/// Splices run side by side, so the land of every workplace still owed to a job, unlocked or being spliced, is taken.
int cArrivalCenterSystem::owedLand(const std::string& exceptWorkplace) const
{
    const cSplicerSystem& splicer = *game().getSplicer();
    // A set, so that a workplace shared by several jobs is counted once. Two jobs at one workplace
    // of 6 cells and a third at one of 4 owe 10 cells, not 16.
    std::set<std::string> owed;
    const auto owe = [&](const cJobStaticData* job) {
        if (job && job->firstParent != kStartingJobParent && job->workplace != exceptWorkplace &&
            !mCity->doesBuildingExist(job->workplace, true))
            owed.insert(job->workplace);
    };
    for (const cJobStaticData* job : splicer.getNormalJobs())
        if (splicer.isJobUnlocked(job->name))
            owe(job);
    // A job in mid-splice may not be among the unlocked ones yet. A slot without a job passes
    // null, which `owe` skips.
    for (int index = 0; index < kSlotCount; ++index)
        owe(splicer.getSlot(index).job);

    int land = 0;
    for (const std::string& name : owed)
        if (const auto* workplace = game().getBuildingData()->getWorkplaceBuildingStaticDataByName(name))
            land += workplace->landCells;
    return land;
}
