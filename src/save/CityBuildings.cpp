// The city's questions about its placed buildings.
#include "save/CityLayoutData.h"

#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"

namespace {

using Buildings = cCityLayoutData::Buildings;

// Answers questions about the placed buildings by scanning the city's list with small predicates.
// The helpers first, select and count do most of the scanning, while ofType, terrainNamed and the
// "is" tests say what matches. Results are borrowed pointers to the city's own records, and a list
// is a new vector of them. Some queries ask the grid whether a building is finished, through
// isFinishedOnGrid, which also updates the record; others rely on what the record itself says.
cBuildingSaveData* first(const Buildings& buildings, auto matches)
{
    const auto found = std::ranges::find_if(buildings, matches);
    return found == buildings.end() ? nullptr : *found;
}

Buildings select(const Buildings& buildings, auto matches)
{
    Buildings selected;
    std::ranges::copy_if(buildings, std::back_inserter(selected), matches);
    return selected;
}

int count(const Buildings& buildings, auto matches)
{
    return static_cast<int>(std::ranges::count_if(buildings, matches));
}

// Captures the type by value, so the predicate stays valid after this call returns.
auto ofType(BuildType type)
{
    return [type](const cBuildingSaveData* building) { return building->getKindBuildType() == type; };
}

/// The kinds differ in case: "GrassTerrain" beside "grassMeadow".
auto terrainNamed(std::string_view part)
{
    // The part is upper-cased once here and each name as it is tested, so "grass" finds both
    // "GrassTerrain" and "grassMeadow". The Terrain test comes first, so names of other types are
    // never looked at.
    return [part = upperCased(part)](const cBuildingSaveData* building) {
        return building->getKindBuildType() == BuildType::Terrain &&
               contains(upperCased(building->getStaticData()->name), part);
    };
}

bool isRoadway(const cBuildingSaveData* building)
{
    return building->getKindBuildType() == BuildType::Road || building->getKindBuildType() == BuildType::Dirtroad;
}

bool isFinishedResidence(const cBuildingSaveData* building)
{
    return building->getKindBuildType() == BuildType::Residence && !building->isUnderConstruction();
}

// A record without an id never matches, whatever its kind name.
bool isNamed(const cBuildingSaveData* building, std::string_view name)
{
    return !building->getID().empty() && building->getKindName() == name;
}

/// Only a building whose id has the plain form kind_suffix takes workers.
bool isHiringAs(const cBuildingSaveData* building, std::string_view name)
{
    // An id such as "Kind_12" has one underscore and passes, while "Kind_12_3" has two and does
    // not.
    return building->getKindName() == name && std::ranges::count(building->getID(), '_') == 1;
}

// LastOfKind spares a building only when no other of its kind would be left outside the selection.
enum class Protection { Never, LastOfKind, Always };

/// When the delete mode must spare a building.
Protection protectionOf(BuildType type)
{
    using enum BuildType;
    constexpr BuildType kIrreplaceable[] = {Rocketship, Wonder, ArrivalCenter, TownHall, UtopiumMine, Hotel};
    // The comparison relies on the order of BuildType: every type declared before Terrain is
    // spared. This test precedes the workplace test, so a listed type that also counts as a
    // workplace stays Always.
    if (type < Terrain || contains(kIrreplaceable, type))
        return Protection::Always;
    return type == Road || type == Dirtroad || isWorkplace(type) ? Protection::LastOfKind : Protection::Never;
}

} // namespace

// The grid's countdown is ahead of the record's between two saves, so the record is brought up to date too.
bool cCityLayoutData::isFinishedOnGrid(cBuildingSaveData& building) const
{
    // A building with no tile on the grid counts as unfinished, and its record is left as it was.
    const cTileSaveData* tile = mGameManager->getBuildManager()->getTileSaveData(building.getID());
    if (!tile || tile->isUnderConstruction())
        return false;
    building.setTimeCounterType(tile->getTimeCounterType());
    return true;
}

// Matches on the kind name alone, whatever the build type.
cBuildingSaveData* cCityLayoutData::getFirstFoundWorkplace(std::string_view name, bool finishedOnly)
{
    return first(getBuildings(), [&](cBuildingSaveData* building) {
        // The grid is asked last, so only a building of the right name can have its record
        // updated, and none is touched when finishedOnly is false.
        return isNamed(building, name) && (!finishedOnly || isFinishedOnGrid(*building));
    });
}

cBuildingSaveData* cCityLayoutData::getFirstVacantWorkplace(std::string_view name, bool finishedOnly)
{
    return first(getBuildings(), [&](cBuildingSaveData* building) {
        // With a capacity of 4, a building of 3 occupants matches and one of 4 is passed over.
        return isHiringAs(building, name) && building->occupants < building->capacity &&
               (!finishedOnly || isFinishedOnGrid(*building));
    });
}

cBuildingSaveData* cCityLayoutData::getFirstVacantResidence(bool finishedOnly)
{
    return first(getBuildings(), [&](cBuildingSaveData* building) {
        // Reads the record's buildType, whereas getListOfResidenceBuilts goes by
        // getKindBuildType().
        return building->buildType == BuildType::Residence && building->occupants < building->capacity &&
               (!finishedOnly || isFinishedOnGrid(*building));
    });
}

// Vacancy here concerns the one job, not the headcount: occupants and capacity are not compared,
// and an unfinished building can be returned.
cBuildingSaveData* cCityLayoutData::isWorkplaceVacant(std::string_view name, std::string_view job) const
{
    return first(getBuildings(), [&](const cBuildingSaveData* building) {
        return isHiringAs(building, name) && !contains(building->occupiedJobs, job);
    });
}

bool cCityLayoutData::doesBuildingExist(std::string_view name, bool countUnfinished) const
{
    return std::ranges::any_of(getBuildings(), [&](const cBuildingSaveData* building) {
        // Goes by the record, not the grid, so a building whose countdown has just ended may still
        // count as unfinished until its record is brought up to date.
        return isNamed(building, name) && (countUnfinished || !building->isUnderConstruction());
    });
}

bool cCityLayoutData::isAnyWorkplaceFull() const
{
    constexpr int kLargeWorkplaceJobs = 6;
    return std::ranges::any_of(getBuildings(), [](const cBuildingSaveData* building) {
        // The size test uses the capacity of the workplace data, and the staffing test uses the
        // record's own. A full workplace of 5 jobs does not count.
        return building->workplaceData && building->workplaceData->capacity >= kLargeWorkplaceJobs &&
               building->occupants >= building->capacity;
    });
}

bool cCityLayoutData::isWorkplaceCategoryUnlocked(std::string_view category) const
{
    // A workplace still under construction unlocks its category too.
    return std::ranges::any_of(getBuildings(), [&](const cBuildingSaveData* building) {
        return building->workplaceData && building->workplaceData->category == category;
    });
}

bool cCityLayoutData::isFirstBuildingOfType(std::string_view tileId) const
{
    const cBuildingSaveData* building = mBuildings.find(tileId);
    // An unknown id is treated as Always, so the answer is true. It also means that building
    // cannot be null after the early return below.
    const Protection protection = building ? protectionOf(building->getKindBuildType()) : Protection::Always;
    if (protection != Protection::LastOfKind)
        return protection == Protection::Always;

    const auto& selectedCells = mGameManager->getBuildManager()->getSingleEditTileMap();
    // The building itself is in this scan, so it counts as a survivor unless its own cell is
    // selected. With two roads of one kind, selecting both gives true and selecting one gives
    // false. Kind names are compared, so a road of another kind is no substitute.
    return std::ranges::none_of(getBuildings(), [&](const cBuildingSaveData* other) {
        return other->getKindName() == building->getKindName() && !selectedCells.contains(other->getCoord());
    });
}

Buildings cCityLayoutData::getListOfTerrainBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Terrain));
}

Buildings cCityLayoutData::getListOfRoadwayBuilts() const
{
    // Roads and dirt roads come back together, by the same test that getRoadsCount uses.
    return select(getBuildings(), isRoadway);
}

Buildings cCityLayoutData::getListOfRailroadBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Railroad));
}

Buildings cCityLayoutData::getListOfSkyroadBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Skyroad));
}

Buildings cCityLayoutData::getListOfWallBuilts() const
{
    return select(getBuildings(), ofType(BuildType::IceWall));
}

Buildings cCityLayoutData::getListOfResidenceBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Residence));
}

Buildings cCityLayoutData::getListOfTreeBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Tree));
}

Buildings cCityLayoutData::getListOfWaterwayBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Waterways));
}

Buildings cCityLayoutData::getListOfRocketshipBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Rocketship));
}

Buildings cCityLayoutData::getListOfWonderBuilts() const
{
    return select(getBuildings(), ofType(BuildType::Wonder));
}

Buildings cCityLayoutData::getListOfTerrainGrassBuilts() const
{
    return select(getBuildings(), terrainNamed("grass"));
}

Buildings cCityLayoutData::getListOfTerrainSnowBuilts() const
{
    return select(getBuildings(), terrainNamed("snow"));
}

Buildings cCityLayoutData::getListOfTerrainWaterBuilts() const
{
    // Needs the whole word in the name, so a terrain with only "water" in its name is left out.
    return select(getBuildings(), terrainNamed("WaterTerrain"));
}

int cCityLayoutData::getRoadsCount() const
{
    return count(getBuildings(), isRoadway);
}

int cCityLayoutData::getWaterWaysCount() const
{
    return count(getBuildings(), ofType(BuildType::Waterways));
}

int cCityLayoutData::getTreesCount() const
{
    return count(getBuildings(), ofType(BuildType::Tree));
}

int cCityLayoutData::getDecorCount() const
{
    return count(getBuildings(),
                 [](const cBuildingSaveData* building) { return building->buildType == BuildType::Decor; });
}

int cCityLayoutData::getPathCount() const
{
    return count(getBuildings(),
                 [](const cBuildingSaveData* building) { return building->buildType == BuildType::Path; });
}

int cCityLayoutData::getWaterTilesCount() const
{
    // Searches the full id as it stands, without the Terrain test or upper-casing of terrainNamed,
    // so this count can differ from the size of getListOfTerrainWaterBuilts.
    return count(getBuildings(),
                 [](const cBuildingSaveData* building) { return contains(building->getID(), "Water"); });
}

int cCityLayoutData::getGrassTilesCount() const
{
    return count(getBuildings(),
                 [](const cBuildingSaveData* building) { return contains(building->getID(), "Grass"); });
}

int cCityLayoutData::getTotalResidenceCount(bool countBeds) const
{
    int total = 0;
    // Finished residences of 2 and 4 beds give 2 when homes are counted and 6 when beds are.
    for (const cBuildingSaveData* building : getBuildings())
        if (isFinishedResidence(building))
            total += countBeds ? building->capacity : 1;
    return total;
}

int cCityLayoutData::getTotalResidenceVacancy() const
{
    int freeBeds = 0;
    // Uses the same finished test as getTotalResidenceCount, so total beds less this figure gives
    // the occupants of those homes. Homes with 3 of 4 and 0 of 2 beds taken add up to 1 + 2 = 3.
    for (const cBuildingSaveData* building : getBuildings())
        if (isFinishedResidence(building))
            freeBeds += building->capacity - building->occupants;
    return freeBeds;
}

std::vector<std::string> cCityLayoutData::getUnlockedBuildingID() const
{
    std::vector<std::string> names;
    for (const cBuildingSaveData* building : getBuildings())
        if (building->workplaceData && !building->getKindName().empty())
            names.emplace_back(building->getKindName());
    return names;
}

std::string cCityLayoutData::getRandomUnlockedBuildingName() const
{
    // Repeats are kept in this list, so a kind placed three times has three entries in the draw.
    const std::vector<std::string> names = getUnlockedBuildingID();
    return names.empty() ? "" : localized(randomPick(names) + "_DisplayName");
}

int cCityLayoutData::getUnlockedBuildingCount() const
{
    // The set keeps each kind once: three homes of one kind and two workplaces of another give 2.
    std::set<std::string_view> kinds;
    for (const cBuildingSaveData* building : getBuildings())
        if (building->workplaceData || building->residenceData)
            kinds.insert(building->getKindName());
    return static_cast<int>(kinds.size());
}

cBuildingSaveData* cCityLayoutData::getRandomTree() const
{
    const Buildings trees = getListOfTreeBuilts();
    // The empty case is settled first, so randomPick always has a tree to choose.
    return trees.empty() ? nullptr : randomPick(trees);
}
