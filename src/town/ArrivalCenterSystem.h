// The arrival center: three slots through which new clones enter the town, wait for a job and are spliced.
#pragma once

#include "core/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class cBuildingSaveData;
class cCityLayoutData;
class cMissionSaveData;
struct cJobStaticData;
struct cPeopleData;

/// One clone slot. Assigning `{}` empties it.
struct sArrivalCenterSlot {
    /// The values are saved.
    enum class StatusEnum : std::int16_t {
        Closed,   ///< the town has no room for a clone through this slot
        Waiting,  ///< there is room, but another slot's clone arrives first
        Arriving, ///< a clone arrives once the end time has passed
        Arrived,  ///< a clone without a job waits
        Splicing, ///< the clone's job is being spliced until the end time
        Spliced,  ///< the clone holds its job and waits to be placed
    };

    StatusEnum status = StatusEnum::Closed;
    Seconds startTime = 0;        ///< when the splice began
    Seconds endTime = kNoTime;    ///< when the arrival or the splice ends
    cPeopleData* clone = nullptr; ///< owned by the city, which keeps every record for the whole run
    int jobNumber = 0;            ///< id of the job being spliced, 0 for none

    bool isOccupied() const { return status >= StatusEnum::Arrived; }
    bool expectsClone() const { return status == StatusEnum::Waiting || status == StatusEnum::Arriving; }
};

class cArrivalCenterSystem {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kNoSlot = -1;

    /// Three empty slots, with the timer already running.
    static std::unique_ptr<cArrivalCenterSystem> create();
    ~cArrivalCenterSystem();

    /// Starts the one-second timer. It idles until `loadFromUserData` has run, so it cannot overwrite a save.
    void init();
    void setCityData(cCityLayoutData* city) { mCity = city; }

    /// The one-second step: schedules arrivals, finishes what is due and updates the bubbles over the space port.
    void timeUpdate(Seconds now);
    /// Runs the step at once when a clone is due, as after a time away, so that nothing acts before the town has taken
    /// in the clones that arrived meanwhile. Each frame.
    void takeInArrivals();

    // Arrivals

    /// Opens, closes and times the slots by the room in the town, catching up on time spent away.
    void scheduleCloneArrival();
    /// Whether a free bed or a free crew place exists.
    bool canCloneArrive() const;
    /// Lets the slot's clone arrive when it is due, or when forced whatever the slot's status.
    void checkCloneArrived(Seconds now, int index, bool force);
    void rushCloneArrived(int index);

    // Splices (an index that is no slot is ignored)

    void scheduleSpliceClone(int index, Seconds start, Seconds end, const cJobStaticData* job);
    /// Finishes the slot's splice when it is due or forced, and queues its reward card.
    void checkCloneSpliced(Seconds now, int index, bool force);
    void rushCloneSpliced(Seconds now, int index);
    /// Gives the slot's clone the job at level 1 and marks the slot as spliced.
    void assignCloneWithJob(int index, const cJobStaticData* job);
    /// Empties the slot that holds the clone, if any. The clone stays in the city.
    void deletePeep(const cPeopleData* clone);
    /// Takes the clone out of its slot and out of the city. Ignores an id that the city does not know.
    void dismissClone(const std::string& cloneId);

    // Queries

    /// Null when there is no such slot.
    sArrivalCenterSlot* getCloneSlot(int index);
    sArrivalCenterSlot* getCloneSlot(const std::string& cloneId);
    /// `kNoSlot` when there is no such slot.
    int getCloneSlotIndex(const sArrivalCenterSlot* slot) const;
    int getCloneSlotIndex(const std::string& cloneId) const;
    /// The first slot without a clone; `kNoSlot` when there is none or while any clone is on its way.
    int getFirstEmptyCloneSlot() const;

    /// Every slot is arrived or spliced.
    bool cloneSlotsFull() const;
    /// Some slot is closed.
    bool hasLockedCloneSlot() const;
    bool areThereEmptyCloneSlots() const { return true; }
    bool isAnyCloneArriving() const;
    bool isAnyCloneWithoutJob() const;
    /// All three slots hold a clone, and all three clones are still open to a job.
    bool doAllClonesHaveJobsAvailable() const;
    /// A clone in a slot already holds this job.
    bool awaitingJobAssignment(const cJobStaticData* job) const;
    /// The job's workplace is not in the town and does not fit on the free land, less the land that the workplaces of
    /// other jobs will need.
    bool landLimitReached(const cJobStaticData* job) const;

    // Saving

    /// Writes the slots and the splicer's unlocked jobs into the user data; asks for a save after the tutorial.
    void saveToUserData();
    /// As `saveToUserData`, and asks for a city save too. Does nothing during the tutorial.
    void saveToFiles();
    /// Call once the city is loaded, in a new game too.
    void loadFromUserData();
    /// Start-up repair of spliced clones that have no home, or that have already been placed.
    void fixSlotPeepAlreadyInOtherBuildings();

private:
    using Status = sArrivalCenterSlot::StatusEnum;

    template <class Predicate>
    int findSlot(Predicate matches) const;
    int countSlots(Status status) const;
    bool hasCrewVacancy() const;
    void tick();
    void advanceSlot(Seconds now, int index);
    void shareRoom(Seconds now, int room);
    cBuildingSaveData* findResidenceForArrival() const;
    cPeopleData* admitClone(bool male);
    void abandonSplice(cPeopleData& clone);
    void finishCrewSplice(cMissionSaveData& mission, int crewSlot, const cJobStaticData& job);
    void repairSplicedSlot(sArrivalCenterSlot& slot);
    int owedLand(const std::string& exceptWorkplace) const;

    std::array<sArrivalCenterSlot, kSlotCount> mSlots;
    cCityLayoutData* mCity = nullptr;
    bool mLoaded = false;
};
