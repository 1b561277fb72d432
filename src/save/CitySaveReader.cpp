// Reads the city save. docs/saves.md describes the text. Any of it may be damaged: a line that is too short is
// skipped, a field that is no number reads as 0, and every section ends with the text.
#include "save/CityLayoutData.h"

#include "city/BuildingDataSystem.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/BuildingFactory.h"
#include "save/SaveFiles.h"
#include "save/ShopOfferSystem.h"
#include "town/SplicerSystem.h"

namespace {

namespace PeepField {
// Positions in a peep's line, in the order in which `writePeep` writes them. Inserting one before
// the end would shift the fields of existing saves. `Name` is also the last field that a line must
// have to be read.
enum : std::size_t { Id, Residence, Male, Level, Job, Workplace, Special, Name };
}

namespace BuildingField {
// Positions in a building's line, matching `writeBuilding`. `Slots` is the last field that a line
// must have; those after it may be absent and then read as empty, 0 or false. New fields belong at
// the end.
enum : std::size_t {
    Id,
    X,
    Y,
    Capacity,
    Occupants,
    Flip,
    Counter,
    EndTime,
    CycleStart,
    Heart,
    Level,
    Slots,
    // Workplaces only. Older saves end after any of these.
    RevealedJobs,
    UpgradeBoost,
    BusinessBoost,
    ThemeSeen,
};
}

namespace AnimalField {
enum : std::size_t { Number, Owned, Recipe };
}

namespace ColorField {
// Each colour takes three fields, so `First` is 1, `Second` is 4 and `Count` is 7, the number of
// values that `writeColors` puts on a line.
enum : std::size_t { TileId, First, Second = First + 3, Count = Second + 3 };
}

/// One line, split without copying. A field that the line lacks reads as empty.
class cFields {
public:
    // "a|b" gives two fields, "a|" gives "a" and an empty one, and an empty line gives one empty
    // field, so field 0 exists after each split. The fields are views into the line, whose text
    // must outlive them.
    void split(std::string_view line, char separator)
    {
        mFields.clear();
        for (std::size_t end; (end = line.find(separator)) != std::string_view::npos; line.remove_prefix(end + 1))
            mFields.push_back(line.substr(0, end));
        mFields.push_back(line);
    }

    // Tells a field that is absent from one that is present but empty; the index operator returns
    // empty text for both.
    bool has(std::size_t field) const { return field < mFields.size(); }
    std::string_view operator[](std::size_t field) const { return has(field) ? mFields[field] : ""; }
    std::string text(std::size_t field) const { return std::string((*this)[field]); }
    int integer(std::size_t field) const { return toInt((*this)[field]); }
    std::int16_t shortInteger(std::size_t field) const { return static_cast<std::int16_t>(integer(field)); }
    Seconds time(std::size_t field) const { return toInt64((*this)[field]); }
    bool flag(std::size_t field) const { return integer(field) != 0; }
    engine::Color color(std::size_t red) const { return {channel(red), channel(red + 1), channel(red + 2)}; }

private:
    // Keeps only the low 8 bits: 255 stays 255, while 256 becomes 0.
    std::uint8_t channel(std::size_t field) const { return static_cast<std::uint8_t>(integer(field)); }

    std::vector<std::string_view> mFields;
};

} // namespace

class cCityLayoutData::cReader {
public:
    // Only a view of the text is kept, so the caller must hold the string until `read` returns.
    cReader(cCityLayoutData& city, std::string_view text) : mCity(city), mGame(*city.mGameManager), mRest(text) {}

    // The order of the sections is fixed, and peeps must come before buildings: `readBuilding`
    // fills job slots from the claims that `readPeep` gathered. The homes are settled only when
    // both are in memory.
    void read()
    {
        nextLine(); // The heading of the peeps.
        readSection('|', kBuildingHeading, &cReader::readPeep);
        readSection('|', kAnimalHeading, &cReader::readBuilding);
        readSection(',', kColorHeading, &cReader::readAnimal);
        readSection(',', kEnterpriseHeading, &cReader::readColors);
        if (toInt(nextLine()) == 1)
            cFeatureBlocker::getInstance()->unlockFeature(Feature::EnterpriseUpgrade);
        if (nextLine() == kTileSkinHeading) {
            // If the end marker stands where the skins should be, the skin line is missing, and
            // the marker must not be loaded as skins.
            if (const std::string_view skins = nextLine(); skins != kCityEnd)
                mGame.getShopOfferSystem()->loadTileSkinSaveStr(std::string(skins));
        }

        // Peeps whose home exists but does not list them get beds first; those whose home is gone
        // choose from what is left.
        for (const auto& [id, peep] : mCity.mPeeps)
            ensureBed(*peep);
        // Has to run before `leaveLostPlaces`, which asks the hotel's slots whether a guest is
        // housed. With the rooms still empty, hotel guests would count as homeless.
        mCity.obtainHotelOccupants();
        for (const auto& [id, peep] : mCity.mPeeps)
            leaveLostPlaces(*peep);
    }

private:
    std::string_view nextLine();
    void readSection(char separator, std::string_view nextHeading, void (cReader::*readLine)(const cFields&));
    void readPeep(const cFields& fields);
    void readBuilding(const cFields& fields);
    void readAnimal(const cFields& fields);
    void readColors(const cFields& fields);
    std::string assignJobSlots(const std::string& tileId, const cBuildingStaticData& workplace);
    void finishWorkplace(cBuildingSaveData& workplace, const cFields& fields);
    std::unique_ptr<cBuildingSaveData> makePod(const cTileSaveData& tile, const sBuildingHistory& history);
    void ensureBed(cPeopleData& peep);
    bool isHoused(const cPeopleData& peep) const;
    void leaveLostPlaces(cPeopleData& peep);

    cCityLayoutData& mCity;
    cGameManager& mGame;
    std::string_view mRest;
    /// The peeps who claim each workplace, in file order.
    std::unordered_map<std::string, std::vector<cPeopleData*>> mStaff;
};

std::string_view cCityLayoutData::cReader::nextLine()
{
    const std::string_view line = mRest.substr(0, mRest.find('\n'));
    // The last line may lack its line break, so the step is capped: with "ab" left, 3 characters
    // are wanted but 2 are removed. After that each call returns an empty line.
    mRest.remove_prefix(std::min(line.size() + 1, mRest.size()));
    return line;
}

// Hands lines to `readLine` until the next section's heading, which it consumes. If that heading
// is missing, the rest of the text goes through this section's reader, and the sections after it
// find nothing.
void cCityLayoutData::cReader::readSection(char separator, std::string_view nextHeading,
                                           void (cReader::*readLine)(const cFields&))
{
    cFields fields;
    while (!mRest.empty()) {
        fields.split(nextLine(), separator);
        if (fields[0] == nextHeading)
            return;
        (this->*readLine)(fields);
    }
}

void cCityLayoutData::cReader::readPeep(const cFields& fields)
{
    using namespace PeepField;
    if (!fields.has(Name) || fields[Id].empty())
        return;
    cPeopleData* peep = mCity.keepPeep(
        cPeopleData::create(fields.text(Id), fields.text(Residence), fields.flag(Male), fields.shortInteger(Level),
                            fields.text(Job), fields.text(Workplace), fields.text(Special), fields.text(Name)));
    peep->jobData = mGame.getSplicer()->getJobStaticDataByName(peep->job);
    peep->setAvailableWorkPlaces();
    // Noted under the claimed workplace, whose own line comes later. `assignJobSlots` settles the
    // claims, so being listed here is not yet a job.
    mStaff[peep->workplaceId].push_back(peep);
}

// Catalogue buildings are tried first, then mission pods and wonders. A line that neither accepts
// is dropped, and peeps who named it are sorted out by `leaveLostPlaces`.
void cCityLayoutData::cReader::readBuilding(const cFields& fields)
{
    using namespace BuildingField;
    if (!fields.has(Slots) || fields[Id].empty())
        return;

    const std::string kind(kindNameOf(fields[Id]));
    const cTileSaveData tile(fields.text(Id), mGame.getBuildManager()->getTileStaticData(kind),
                             {fields.integer(X), fields.integer(Y)}, fields.flag(Flip),
                             static_cast<TimeCounterType>(fields.shortInteger(Counter)), fields.time(EndTime));

    // The peeps' own lines decide who works where; a workplace's slot field is not read.
    const cBuildingStaticData* workplace = mGame.getBuildingData()->getWorkplaceBuildingStaticDataByName(kind);
    const std::string slots = workplace ? assignJobSlots(tile.getID(), *workplace) : fields.text(Slots);
    const sBuildingHistory history{
        .slotList = slots,
        .occupants = fields.shortInteger(Occupants),
        .level = fields.integer(Level),
        .coinCycleStart = fields.time(CycleStart),
        .revealedJobs = fields[RevealedJobs],
        .upgradeBoost = fields.flag(UpgradeBoost),
    };

    std::unique_ptr<cBuildingSaveData> building = makeCatalogueBuilding(mGame, tile, history);
    if (!building)
        building = makePod(tile, history);
    if (!building)
        return;
    if (building->workplaceData)
        finishWorkplace(*building, fields);
    // Takes the pointer while `building` still owns the object; after the move below it would be
    // null.
    mCity.mNeverSpawned.insert(building.get());
    mCity.mBuildings.add(std::move(building));
}

/// The slot list of a workplace. The first claimant of a job gets its slot, and any other is out of work.
std::string cCityLayoutData::cReader::assignJobSlots(const std::string& tileId, const cBuildingStaticData& workplace)
{
    std::vector<cPeopleData*>* claimants = findValue(mStaff, tileId);
    if (!claimants)
        return "";

    std::vector<std::string_view> slots;
    // One slot for each job, in the order of the static data, empty ones included, so that a
    // slot's position matches its job. With jobs A and B and claimants p1 (A), p2 (A) and p3 (B),
    // the list is "p1,p3" and p2 is out of work.
    for (const std::string& job : workplace.jobs) {
        const cPeopleData* holder = nullptr;
        for (cPeopleData*& peep : *claimants) {
            // A claimant whose job this workplace does not offer is passed over with its claim
            // intact. `leaveLostPlaces` clears the claim later, since the building does not list
            // the peep.
            if (!peep || !peep->jobData || peep->job != job)
                continue;
            if (holder)
                peep->workplaceId = kNullId;
            else
                holder = peep;
            // Marks the claim as settled, so that a later job, or a second line with the same
            // building id, does not hand out this peep again.
            peep = nullptr;
        }
        slots.push_back(holder ? std::string_view(holder->id) : kEmptySlot);
    }
    return join(slots, ",");
}

// Occupied jobs are not in the save; they are derived again from the peeps in the slots. Flags
// that an older line lacks read as false.
void cCityLayoutData::cReader::finishWorkplace(cBuildingSaveData& workplace, const cFields& fields)
{
    workplace.businessBoost = fields.flag(BuildingField::BusinessBoost);
    workplace.themeSeen = fields.flag(BuildingField::ThemeSeen);
    for (const std::string& slot : workplace.peepSlots)
        if (const cPeopleData* worker = mCity.getPeepData(slot))
            workplace.addOccupiedJob(worker->job);
}

/// Rocket ships and vessels last only as long as their mission; finished wonders stay.
std::unique_ptr<cBuildingSaveData> cCityLayoutData::cReader::makePod(const cTileSaveData& tile,
                                                                     const sBuildingHistory& history)
{
    cMissionSystem& missions = *mGame.getMissionSystem();
    // A running mission decides first: its building is restored as a rocket ship if the id
    // contains "Rocket", and otherwise as a wonder.
    if (missions.findMissionWithTileID(tile.getID())) {
        const bool isRocket = contains(tile.getID(), "Rocket");
        return makePodBuilding(tile, isRocket ? BuildType::Rocketship : BuildType::Wonder, history);
    }
    if (tile.getKindBuildType() != BuildType::Wonder)
        return nullptr;
    if (contains(tile.getKindName(), "Vessel")) {
        // The vessel's mission is over, so the building is not restored, but its position is
        // handed to the mission system.
        missions.vesselPositions.push_back(tile.getCoord().toVec2());
        return nullptr;
    }
    return makePodBuilding(tile, BuildType::Wonder, history);
}

// A recipe has three cases: "Y" unlocks it, any other text locks it, and a missing field leaves it
// as it was. So "12,-3,N" sets a count of 0 and locks the recipe, while "12,4" sets only the
// count.
void cCityLayoutData::cReader::readAnimal(const cFields& fields)
{
    using namespace AnimalField;
    if (!fields.has(Owned))
        return;
    const int number = fields.integer(Number);
    mCity.mAnimalCounts[number] = std::max(fields.integer(Owned), 0);
    if (fields[Recipe] == "Y")
        mCity.mAnimalRecipes.insert(number);
    else if (fields.has(Recipe))
        mCity.mAnimalRecipes.erase(number);
}

void cCityLayoutData::cReader::readColors(const cFields& fields)
{
    using namespace ColorField;
    // Needs the last of the seven fields. A line cut short is skipped whole, as its missing
    // channels would read as 0 and change the colour.
    if (fields.has(Count - 1))
        mCity.addResidenceColor(fields.text(TileId), fields.color(First), fields.color(Second));
}

/// Rehouses a peep whose residence does not list it.
void cCityLayoutData::cReader::ensureBed(cPeopleData& peep)
{
    // A home that cannot be found is left for `leaveLostPlaces`. Hotel guests end up there too,
    // because an address with a room number is no building id. Pods are exempt from having to list
    // their residents.
    const cBuildingSaveData* home = mCity.mBuildings.find(peep.residenceId);
    if (!home || isPodKind(home->getKindBuildType()) || home->hasPeep(peep.id))
        return;
    if (cBuildingSaveData* vacant = mCity.getFirstVacantResidence(false)) {
        peep.residenceId = vacant->getID();
        vacant->addPeep(peep.id, false);
    }
}

/// Where the peep lives: a building of the text, a room that its hotel booked, or the pod of a running mission.
bool cCityLayoutData::cReader::isHoused(const cPeopleData& peep) const
{
    if (mCity.mBuildings.find(peep.residenceId) || mGame.getMissionSystem()->findMissionWithTileID(peep.residenceId))
        return true;
    const std::vector<std::string> room = split(peep.residenceId, "_");
    const cBuildingSaveData* hotel = room.size() < 3 ? nullptr : mCity.mBuildings.find(room[0] + "_" + room[1]);
    // A well-formed room address is not enough: the hotel must have booked this very peep. One who
    // lost a contested room is therefore not housed.
    return hotel && std::ranges::find(hotel->hotelSlots, peep.id) != hotel->hotelSlots.end();
}

/// A text cut short, or missing a line, may name a home or workplace that it no longer holds. The peep leaves it, so
/// that peeps and buildings agree: it is out of work, and takes the first free bed, as `ensureBed` gives, or else is
/// homeless.
void cCityLayoutData::cReader::leaveLostPlaces(cPeopleData& peep)
{
    const cBuildingSaveData* workplace = mCity.mBuildings.find(peep.workplaceId);
    // The building has to exist and list the peep. This also catches claimants whose job the
    // workplace does not offer.
    if (peep.workplaceId != kNullId && !(workplace && workplace->hasPeep(peep.id)))
        peep.workplaceId = kNullId;
    // A peep who had no home before loading stays without one; only lost homes are replaced.
    if (peep.residenceId.empty() || peep.residenceId == kNullId || isHoused(peep))
        return;
    cBuildingSaveData* vacant = mCity.getFirstVacantResidence(false);
    peep.residenceId = vacant ? vacant->getID() : "";
    // Takes the bed at once, so that the next peep's search sees it as occupied.
    if (vacant)
        vacant->addPeep(peep.id, false);
}

// Empty text leaves the city as it is. Any other text replaces the peeps, even if it turns out to
// hold none.
void cCityLayoutData::loadDataStr(const std::string& text)
{
    if (text.empty())
        return;
    mPeeps.clear();
    // Needs a name of its own: the reader keeps views into this string, and a temporary passed to
    // the constructor would be gone before `read` ended.
    const std::string lines = cUtilities::ConvertToSystemEscapeCharacter(text);
    cReader(*this, lines).read();
}
