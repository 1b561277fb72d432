/*
 * Builds the saved record of a placed tile and keeps its slots, hotel rooms and work cycle up to
 * date. Residences and workplaces go through the staffing overload of `create`, which checks the
 * listed peeps against the city; scenery goes through `createScenery`, which takes the list as
 * given. Afterwards `addPeep` and `removePeep` change `peepSlots` and `occupants` together, while
 * earnings and cycle length are worked out on demand. In a workplace a slot's index matters,
 * because `addPeepByJob` pairs it with the same index in the catalogue's `jobs`.
 */
#include "city/BuildingSaveData.h"

#include "city/FeatureBlocker.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "platform/Crashlytics.h"
#include "save/CityLayoutData.h"

namespace {

const cPeopleData* findPeep(std::string_view id)
{
    // Peeps are looked up by id on each call, and callers test the result for null before using
    // it.
    return cGameManager::getInstance()->getCityLayoutSystem()->getPeepData(id);
}

} // namespace

// A negative capacity gives no slots, since casting it to `std::size_t` would ask for a huge list.
cBuildingSaveData::cBuildingSaveData(const cTileSaveData& tile, const sBasics& basics)
    : cGQTileSaveData(tile.getID(), tile.getStaticData(), tile.getCoord(), tile.getFlip(), tile.getTimeCounterType(),
                      tile.getEndTime()),
      buildType(basics.buildType), occupants(basics.occupants), capacity(basics.capacity),
      peepSlots(static_cast<std::size_t>(std::max(basics.capacity, 0)), kEmptySlot)
{}

std::unique_ptr<cBuildingSaveData> cBuildingSaveData::create(const cTileSaveData& tile, const sBasics& basics,
                                                             const sStaffing& staffing)
{
    auto building = std::make_unique<cBuildingSaveData>(tile, basics);
    building->coinCycleStart = staffing.coinCycleStart;
    building->residenceData = staffing.residence;
    building->workplaceData = staffing.workplace;
    building->storedFlag = staffing.storedFlag;
    building->upgradeLevel = staffing.level;
    building->upgradeBoost = staffing.upgradeBoost;
    // This must follow the `workplaceData` assignment: without it the residence check applies, and
    // workers who live elsewhere would lose their slots.
    building->takeKnownPeeps(basics.slotList);

    if (contains(tile.getID(), kHotelName))
        building->hotelSlots.assign(kHotelRooms, kEmptySlot);

    // With three slots, "1,0" becomes true, false, false; a list longer than the slots keeps its
    // extra flags.
    if (!staffing.revealedJobs.empty())
        for (const std::string& flag : split(staffing.revealedJobs, ","))
            building->revealedJobs.push_back(toInt(flag) != 0);
    // Popups index the flags by slot, so a short list must not stay short.
    building->revealedJobs.resize(std::max(building->revealedJobs.size(), building->peepSlots.size()));
    return building;
}

std::unique_ptr<cBuildingSaveData> cBuildingSaveData::create(const cTileSaveData& tile, const sBasics& basics,
                                                             const cDecorStaticData* decor)
{
    auto building = createScenery(tile, basics);
    building->decorData = decor;
    return building;
}

std::unique_ptr<cBuildingSaveData> cBuildingSaveData::create(const cTileSaveData& tile, const sBasics& basics,
                                                             const cTreeStaticData* tree)
{
    auto building = createScenery(tile, basics);
    building->treeData = tree;
    return building;
}

std::unique_ptr<cBuildingSaveData> cBuildingSaveData::create(const cTileSaveData& tile, const sBasics& basics,
                                                             const cTerrainStaticData* terrain)
{
    auto building = createScenery(tile, basics);
    building->terrainData = terrain;
    return building;
}

std::unique_ptr<cBuildingSaveData> cBuildingSaveData::create(const cTileSaveData& tile, const sBasics& basics,
                                                             const cPathStaticData* path)
{
    auto building = createScenery(tile, basics);
    building->pathData = path;
    return building;
}

// A given slot list replaces the slots sized by capacity, and `occupants` stays as passed in; no
// peep is looked up here.
std::unique_ptr<cBuildingSaveData> cBuildingSaveData::createScenery(const cTileSaveData& tile, const sBasics& basics)
{
    auto building = std::make_unique<cBuildingSaveData>(tile, basics);
    if (!basics.slotList.empty())
        building->peepSlots = split(basics.slotList, ",");
    return building;
}

void cBuildingSaveData::takeKnownPeeps(std::string_view slotList)
{
    // Counting restarts so that the number matches the slots really filled. With capacity 2 and
    // "a,empty,b", only the first entry can be booked, because the third lies beyond the slots.
    occupants = 0;
    if (slotList.empty())
        return;
    const std::vector<std::string> listed = split(slotList, ",");
    for (std::size_t slot = 0; slot < std::min(listed.size(), peepSlots.size()); ++slot) {
        const cPeopleData* peep = listed[slot] == kEmptySlot ? nullptr : findPeep(listed[slot]);
        // A rejected peep leaves its slot empty, so the peeps after it keep their positions.
        if (peep && (workplaceData || peep->residenceId == getID())) {
            peepSlots[slot] = listed[slot];
            ++occupants;
        }
    }
}

void cBuildingSaveData::addPeep(const std::string& peepId, bool byJob)
{
    if (peepId.empty())
        return;
    if (byJob) {
        addPeepByJob(peepId);
        return;
    }
    // Booking the same peep twice would fill two beds and raise `occupants` twice, so the second
    // call is only reported.
    if (hasPeep(peepId)) {
        cCrashlytics::recordError("cBuildingSaveData::addPeep", -1, "Peep Duplicate",
                                  "Duplicate peep in Residence detected",
                                  "Check previous calls in stack trace. May be somewhere called twice?");
        return;
    }
    // The capacity test matters when the slot list is longer than `capacity`. When no slot
    // qualifies, the peep is left out without a notice.
    const auto freeSlot = std::ranges::find(peepSlots, kEmptySlot);
    if (freeSlot != peepSlots.end() && freeSlot - peepSlots.begin() < capacity) {
        *freeSlot = peepId;
        ++occupants;
    }
}

void cBuildingSaveData::addPeepByJob(const std::string& peepId)
{
    const cPeopleData* peep = findPeep(peepId);
    if (!peep || !workplaceData)
        return;
    // With the jobs Baker, Clerk, Baker and slot 0 taken, a second Baker lands in slot 2. The
    // shorter list sets the limit because one index reads both.
    for (std::size_t slot = 0; slot < std::min(peepSlots.size(), workplaceData->jobs.size()); ++slot) {
        if (workplaceData->jobs[slot] == peep->job && peepSlots[slot] == kEmptySlot) {
            peepSlots[slot] = peepId;
            ++occupants;
            return;
        }
    }
}

// The texts are taken by value because callers pass the very entries that this overwrites.
void cBuildingSaveData::removePeep(std::string peepId, std::string job)
{
    for (std::string& slot : peepSlots) {
        // Without the second test, a call with "empty" as the id would match vacant slots and
        // lower `occupants` for each.
        if (slot == peepId && slot != kEmptySlot) {
            slot = kEmptySlot;
            --occupants;
        }
    }
    std::erase(occupiedJobs, job);
}

bool cBuildingSaveData::hasPeep(std::string_view peepId) const
{
    return contains(peepSlots, peepId);
}

void cBuildingSaveData::addOccupiedJob(const std::string& job)
{
    if (!job.empty())
        occupiedJobs.push_back(job);
}

void cBuildingSaveData::addPeepToHotelAtIndex(const std::string& peepId, int index)
{
    // Only a hotel has rooms, so for other buildings every index is out of range and the call does
    // nothing.
    if (index >= 0 && index < std::ssize(hotelSlots))
        hotelSlots[static_cast<std::size_t>(index)] = peepId;
}

void cBuildingSaveData::removePeepFromHotel(std::string peepId)
{
    // The id is a copy because `std::erase` shifts entries as it compares, which could change a
    // reference into this list midway.
    std::erase(hotelSlots, peepId);
}

void cBuildingSaveData::startCoinGeneration()
{
    coinCycleStart = gameTime();
    // Once set, the enterprise boost stays on for later cycles, while the business boost is
    // cleared at every start and has to be granted again.
    upgradeBoost = upgradeBoost || isUnlocked(Feature::EnterpriseUpgrade);
    businessBoost = false;
}

int cBuildingSaveData::getCurrentCPS() const
{
    if (!workplaceData)
        return 0;
    std::int64_t levels = 0;
    for (const std::string& slot : peepSlots)
        if (const cPeopleData* peep = slot == kEmptySlot ? nullptr : findPeep(slot))
            levels += peep->level;
    // The bonus needs every place filled. Peeps of levels 2 and 3 at a `baseCPS` of 5 earn 25 a
    // second, or 50 with the bonus.
    const bool bankBonus = occupants == capacity && isUnlocked(Feature::Bank);
    return static_cast<int>(levels * workplaceData->baseCPS * (bankBonus ? 2 : 1));
}

Seconds cBuildingSaveData::getCurrentWorkingTime() const
{
    if (!workplaceData)
        return kNoTime;
    // The factors multiply: 600 seconds at level 2 with both boosts make 600 * 2 * 2 * 2 = 4800.
    return workplaceData->workingTime * upgradeLevel * (upgradeBoost ? 2 : 1) * (businessBoost ? 2 : 1);
}
