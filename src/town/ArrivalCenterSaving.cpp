// The arrival center's saved slots: "clone,status,start,end,job" three times, joined by "|".
#include "town/ArrivalCenterSystem.h"

#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

#include <fmt/format.h>

namespace {

using SlotStatus = sArrivalCenterSlot::StatusEnum;

// The order of the values in a saved slot. FieldCount is 5, the least that loading accepts, so
// adding a field makes it pass over slots saved with five.
enum Field : std::size_t { CloneId, StatusCode, StartTime, EndTime, JobNumber, FieldCount };

// The clone is stored by its id, with the placeholder for none, and the status as its number, so
// renumbering the statuses would change what existing saves mean.
std::string writeSlot(const sArrivalCenterSlot& slot)
{
    return fmt::format("{},{},{},{},{}", slot.clone ? slot.clone->id : kNoSavedText, static_cast<int>(slot.status),
                       slot.startTime, slot.endTime, slot.jobNumber);
}

sArrivalCenterSlot readSlot(const std::vector<std::string>& fields, const cCityLayoutData& city,
                            const cSplicerSystem& splicer)
{
    const int status = toInt(fields[StatusCode]);
    // Spliced is taken as the highest status. A number outside the range gives an empty slot
    // instead of an invalid enum value.
    if (status < 0 || status > static_cast<int>(SlotStatus::Spliced))
        return {};
    sArrivalCenterSlot slot{static_cast<SlotStatus>(status), toInt64(fields[StartTime]), toInt64(fields[EndTime]),
                            city.getPeepData(fields[CloneId]), toInt(fields[JobNumber])};

    // The splice of a job that the catalogue lacks would never end: the clone waits for another.
    const bool jobIsGone = slot.jobNumber != 0 && !splicer.getJobStaticDataByID(std::to_string(slot.jobNumber));
    // Job 0 stands for no job and does not count as gone. A slot splicing a lacking job 12 keeps
    // its clone, but its times and job number fall back to their defaults.
    if (slot.status == SlotStatus::Splicing && jobIsGone)
        return {.status = SlotStatus::Arrived, .clone = slot.clone};
    return slot;
}

// Undoes both sides of the link, the building's list and the clone's own id. With no building
// found, only the id is reset.
void leaveWorkplace(cPeopleData& clone, cBuildingSaveData* workplace)
{
    if (workplace)
        workplace->removePeep(clone.id, "");
    clone.workplaceId = kNullId;
}

} // namespace

void cArrivalCenterSystem::saveToUserData()
{
    std::vector<std::string> slots;
    std::ranges::transform(mSlots, std::back_inserter(slots), writeSlot);

    cGameManager* game = cGameManager::getInstance();
    cUserData* user = cUserData::getInstance();
    user->currentAcSlots = join(slots, "|");
    user->currentUnlockedJobs = game->getSplicer()->getUnlockedJobsSaveDataStr();
    // The texts are refreshed during the tutorial too; only the request to save is held back.
    if (!game->isTutorialRunning())
        game->markUserDataDirty();
}

void cArrivalCenterSystem::saveToFiles()
{
    cGameManager* game = cGameManager::getInstance();
    if (game->isTutorialRunning())
        return;
    // The slots name clones that the city holds, so both saves are marked together.
    game->markCityDirty();
    saveToUserData();
}

void cArrivalCenterSystem::loadFromUserData()
{
    const cUserData* user = cUserData::getInstance();
    cSplicerSystem* splicer = cGameManager::getInstance()->getSplicer();
    splicer->loadUnlockedJobsSaveData(user->currentUnlockedJobs);
    // Set before the slots are read, so a save without any still counts as loaded.
    mLoaded = true;

    const auto parts = split(user->currentAcSlots, "|");
    // The placeholder splits into one part, too few for the slots, which then stay as they are.
    // Surplus parts are ignored.
    if (parts.size() < mSlots.size())
        return;
    for (std::size_t index = 0; index < mSlots.size(); ++index)
        if (const auto fields = split(parts[index], ","); fields.size() >= FieldCount)
            mSlots[index] = readSlot(fields, *mCity, *splicer);
}

void cArrivalCenterSystem::fixSlotPeepAlreadyInOtherBuildings()
{
    for (sArrivalCenterSlot& slot : mSlots)
        if (slot.status == Status::Spliced && slot.clone)
            repairSplicedSlot(slot);
}

// Settles a spliced clone that may already live or work in town. One with a home but no workplace
// keeps its slot, and one with both gives it up.
void cArrivalCenterSystem::repairSplicedSlot(sArrivalCenterSlot& slot)
{
    cPeopleData& clone = *slot.clone;
    cBuildingSaveData* hotel = mCity->getFirstFoundWorkplace(kHotelName, false);
    cBuildingSaveData* home = mCity->getBuildingSaveDataByName(clone.residenceId);
    cBuildingSaveData* workplace = mCity->getBuildingSaveDataByName(clone.workplaceId);

    // A homeless clone gets a vacant residence if there is one, and otherwise a place in the
    // hotel.
    if (!home) {
        if (cBuildingSaveData* vacant = mCity->getFirstVacantResidence(false)) {
            home = vacant;
            home->addPeep(clone.id, false);
            clone.residenceId = home->getID();
        } else if (hotel && mCity->movePeepToHotel(clone.id)) {
            home = hotel;
        }
    }

    if (!home) {
        leaveWorkplace(clone, workplace);
        // Workplace and slot let go of the clone before it is deleted, so neither is left pointing
        // to it.
        slot = {};
        mCity->deletePeep(&clone);
    } else if (workplace) {
        // A clone housed in the hotel gives up its workplace, but its slot is freed all the same.
        if (home == hotel)
            leaveWorkplace(clone, workplace);
        slot = {};
    }
}
