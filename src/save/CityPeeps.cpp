// How peeps join, work in and leave the city, and its questions about them.
#include "save/CityLayoutData.h"

#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/Parse.h"
#include "core/Random.h"
#include "core/Report.h"
#include "core/StringHelper.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"

#include <ranges>

namespace {

/// In peep order. A name that is part of an earlier one counts as a repeat.
std::vector<std::string> distinctNames(const cCityLayoutData::PeepMap& peeps, auto nameOf)
{
    std::vector<std::string> names;
    // Names taken so far, each closed by a comma so that no match can span two neighbours: "Jo"
    // and "Ann" give "Jo,Ann,", which does not contain "oA". Order matters: after "Annabel",
    // "Anna" is dropped, while "Anna" followed by "Annabel" keeps both.
    std::string seen;
    for (const cPeopleData* peep : std::views::values(peeps)) {
        std::string name = nameOf(*peep);
        if (name.empty() || name == kNullId || contains(seen, name))
            continue;
        seen += name + ",";
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

cPeopleData* cCityLayoutData::getPeepData(std::string_view id) const
{
    return id.empty() ? nullptr : valueOr(mPeeps, id);
}

cPeopleData* cCityLayoutData::getFirstPeepData(std::string_view job) const
{
    for (cPeopleData* peep : std::views::values(mPeeps))
        if (peep->job == job)
            return peep;
    return nullptr;
}

// `mPeepRecords` owns the peep and `mPeeps` only points to it, so taking an id out of the map
// leaves the object alive. If an id comes twice, the map points to the newer peep and the older
// record stays.
cPeopleData* cCityLayoutData::keepPeep(std::unique_ptr<cPeopleData> peep)
{
    cPeopleData* kept = mPeepRecords.emplace_back(std::move(peep)).get();
    mPeeps[kept->id] = kept;
    return kept;
}

// The id passed in is only a stem. The final id must be settled before the residence and the map
// see it, because both store the peep under it.
cPeopleData* cCityLayoutData::addNewPeep(std::unique_ptr<cPeopleData> peep, cBuildingSaveData* residence)
{
    cUserData& user = *cUserData::getInstance();
    if (peep->job != kNullId)
        peep->jobData = mGameManager->getSplicer()->getJobStaticDataByName(peep->job);
    if (peep->jobData)
        peep->setJob(peep->jobData->name);
    // The counter is behind when the user save is older than the city's.
    const std::string stem = peep->id + "_";
    // With stem "A_" and the counter at 7, the first try is "A_8"; if that peep exists, "A_9"
    // follows. The counter keeps the last number tried, so the next new peep starts above it.
    do
        peep->id = stem + std::to_string(++user.currentPeepIdentifier);
    while (doesPeepExist(peep->id));
    if (residence)
        residence->addPeep(peep->id, false);
    ++user.currentPeepCount;
    return keepPeep(std::move(peep));
}

// Links both sides at once: the building lists the peep and its job, and the peep names the
// building. A missing argument, or a peep already listed there, changes nothing and gives false.
bool cCityLayoutData::addPeepToWorkplace(cPeopleData* peep, cBuildingSaveData* workplace)
{
    if (!peep || !workplace || workplace->hasPeep(peep->id))
        return false;
    workplace->addPeep(peep->id, true);
    workplace->addOccupiedJob(peep->job);
    peep->workplaceId = workplace->getID();
    if (cTerrainNPC* walkers = mGameManager->getTerrainNPC())
        walkers->updateMiniQuestNPCNotifSpr();
    return true;
}

void cCityLayoutData::deletePeep(cPeopleData* peep)
{
    if (!peep)
        return;
    // Goes first, because the two sweeps below recognise a stale id by its absence from the map.
    // `peep` itself stays readable, since its record is not freed here.
    mPeeps.erase(peep->id);

    for (cBuildingSaveData* building : getBuildings()) {
        if (!building->hasPeep(peep->id))
            continue;
        // A peep without a workplace passes an empty job, so no job is named for release.
        building->removePeep(peep->id, peep->workplaceId == kNullId ? "" : peep->job);
        clearNonExistingPeepWorkaround(building);
    }
    // Empties each room whose guest no longer exists, not just this peep's, and lowers the count
    // with each one so that slots and count stay in step.
    if (cBuildingSaveData* hotel = getFirstFoundWorkplace(kHotelName, false)) {
        for (std::string& guest : hotel->hotelSlots) {
            if (guest != kEmptySlot && !doesPeepExist(guest)) {
                guest = kEmptySlot;
                --hotel->hotelGuestCount;
            }
        }
    }
    cFileLogger::getInstance()->Log("Delete peep " + peep->id + "; Save city");
    saveNowAfterTutorial();
}

void cCityLayoutData::clearNonExistingPeepWorkaround(cBuildingSaveData* building)
{
    if (!building)
        return;
    for (const std::string& slot : building->peepSlots)
        if (slot != kEmptySlot && !doesPeepExist(slot))
            building->removePeep(slot, "");
}

// Gives false, with nothing changed, if there is no hotel, no such peep, no free room, or the peep
// is already a guest.
bool cCityLayoutData::movePeepToHotel(std::string_view peepId)
{
    cBuildingSaveData* hotel = getFirstFoundWorkplace(kHotelName, false);
    cPeopleData* peep = getPeepData(peepId);
    if (!hotel || !peep || hotel->hotelGuestCount >= kHotelRooms || contains(hotel->hotelSlots, peep->id))
        return false;
    // Rooms fill from the last index down, and -1 means that none was free. Signed, because an
    // unsigned index could not fall below 0.
    int room = static_cast<int>(hotel->hotelSlots.size()) - 1;
    while (room >= 0 && hotel->hotelSlots[static_cast<std::size_t>(room)] != kEmptySlot)
        --room;
    if (room < 0)
        return false;

    // Must come before the new address is set: the old home is looked up through `residenceId`.
    leaveHomeAndJob(*peep);
    // The room becomes a third part of the address: hotel "A_5" and room 2 give "A_5_2".
    // `obtainHotelOccupants` takes this apart again after loading, so the two must agree on the
    // format.
    peep->residenceId = fmt::format("{}_{}", hotel->getID(), room);
    hotel->addPeepToHotelAtIndex(peep->id, room);
    // Counts the new guest first, so the achievement comes with the guest who takes the last room.
    if (++hotel->hotelGuestCount == kHotelRooms && mAchievements)
        mAchievements->completeAchievement(Achievement::FullHotel);
    saveNowAfterTutorial();
    return true;
}

// Clears `workplaceId` but leaves `residenceId` as it was, for the caller to overwrite. A peep
// without a findable home is only logged, and still loses its job.
void cCityLayoutData::leaveHomeAndJob(cPeopleData& peep)
{
    cFileLogger& log = *cFileLogger::getInstance();
    if (cBuildingSaveData* home = mBuildings.find(peep.residenceId)) {
        log.Log(fmt::format("cCityLayoutData::movePeepToHotel, Removed peep {} from {}", peep.id, peep.residenceId));
        home->removePeep(peep.id, "");
    } else {
        log.Log(
            fmt::format("cCityLayoutData::movePeepToHotel, Unexpected exception: Peep '{}' has no Residence", peep.id));
    }
    if (cBuildingSaveData* workplace = mBuildings.find(peep.workplaceId)) {
        const std::string job = peep.jobData ? peep.jobData->name : "";
        log.Log(fmt::format(
            "cCharacterPopup::movePeepToHotel, Delete Peep {} from workplace {}, job-name passed in: \"{}\"", peep.id,
            peep.workplaceId, job));
        workplace->removePeep(peep.id, job);
    }
    peep.workplaceId = kNullId;
}

// Rebuilds the hotel's slots and guest count from the peeps' addresses. Running it again adds
// nothing, because the rooms it filled are no longer empty.
void cCityLayoutData::obtainHotelOccupants()
{
    for (const cPeopleData* peep : std::views::values(mPeeps)) {
        const std::vector<std::string> address = split(peep->residenceId, "_");
        // "A_5_2" names building "A_5". An ordinary address has fewer than three parts and is
        // passed over.
        cBuildingSaveData* hotel = address.size() < 3 ? nullptr : mBuildings.find(address[0] + "_" + address[1]);
        if (!hotel)
            continue;
        const int room = toInt(address[2]);
        // Of two peeps who claim the same room, the first in map order gets it, and the other is
        // not counted.
        if (room < 0 || room >= std::ssize(hotel->hotelSlots) ||
            hotel->hotelSlots[static_cast<std::size_t>(room)] != kEmptySlot)
            continue;
        hotel->addPeepToHotelAtIndex(peep->id, room);
        ++hotel->hotelGuestCount;
    }
}

int cCityLayoutData::getNumberOfMales() const
{
    return static_cast<int>(std::ranges::count(std::views::values(mPeeps), true, &cPeopleData::male));
}

int cCityLayoutData::getNumberOfFemales() const
{
    return getPopulationCount() - getNumberOfMales();
}

// True asks for a male. The smaller group is topped up: 3 males and 5 females give true, 5 and 3
// give false, and a tie is drawn at random.
bool cCityLayoutData::shouldSpawnMaleOrFemale() const
{
    const int males = getNumberOfMales();
    const int females = getPopulationCount() - males;
    return males == females ? randomInt(0, 1) == 1 : males < females;
}

// Protects the last holder of a known job: a count of 1 gives false, 2 gives true. For a job
// without static data, only `kNullId`, meaning no job, may go.
bool cCityLayoutData::canPeepBeDeleted(const std::string& job) const
{
    if (!mGameManager->getSplicer()->getJobStaticDataByName(job))
        return job == kNullId;
    return std::ranges::count(std::views::values(mPeeps), job, &cPeopleData::job) != 1;
}

// Keyed by job number, with peep ids as values. Peeps without job data are left out, as they have
// no number.
std::map<int, std::vector<std::string>> cCityLayoutData::mapPeepsToJobID() const
{
    std::map<int, std::vector<std::string>> peepsByJob;
    for (const auto& [id, peep] : mPeeps)
        if (peep->jobData)
            peepsByJob[peep->jobData->getNumber()].push_back(id);
    return peepsByJob;
}

std::string cCityLayoutData::getRandomPeepName()
{
    // A clone gets its name with its job, so the news cannot name one that has none.
    mPeepNames = distinctNames(mPeeps, [](const cPeopleData& peep) { return peep.jobData ? peep.getName() : ""; });
    return mPeepNames.empty() ? "" : randomPick(mPeepNames);
}

std::string cCityLayoutData::getRandomJobName() const
{
    const std::vector<std::string> jobs = distinctNames(mPeeps, [](const cPeopleData& peep) { return peep.job; });
    return jobs.empty() ? "" : randomPick(jobs);
}

// Picks a job rather than a peep. Locked jobs come first; normal ones are drawn only once none is
// locked, and null means that both lists are empty.
const cJobStaticData* cCityLayoutData::getRandomPeepForDivination() const
{
    const cSplicerSystem& splicer = *mGameManager->getSplicer();
    if (const std::vector<std::string> locked = splicer.getLockedJobs(); !locked.empty())
        return splicer.getJobStaticDataByName(randomPick(locked));
    return splicer.getNormalJobs().empty() ? nullptr : randomPick(splicer.getNormalJobs());
}

void cCityLayoutData::debugPrint() const
{
    for (const auto& [id, peep] : mPeeps)
        engine::log("ID: {}\nJOB: {}\nRESIDENCE:{}\nSPECIAL:{}\nWORKING: {}", id, peep->job, peep->residenceId,
                    peep->special, peep->workplaceId);
}
