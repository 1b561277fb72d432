/*
 * Turns the words of the data tables into enum values. Building and terrain words share one
 * lookup, in which a word's index in its list becomes the enumerator, so list and enum must keep
 * the same order. Path names go through a separate list of pairs, because several names stand for
 * types spelled differently. Matching is exact, case included, and a word that is not found gives
 * Unknown.
 */
#include "city/BuildType.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A word's position is its code.
constexpr auto kBuildTypeWords = std::to_array<std::string_view>(
    {"Terrain",        "Path",          "Road",           "Dirtroad",      "Railroad",
     "Skyroad",        "IceWall",       "Residence",      "Decor",         "Tree",
     "Waterways",      "Rocketship",    "Wonder",         "Work",          "ArrivalCenter",
     "TownHall",       "AnimalShelter", "Bank",           "BuildingFirm",  "ConstructionYard",
     "BusinessCenter", "Docks",         "Greenhouse",     "Lakehouse",     "UtopiumMine",
     "NewsAgency",     "Nursery",       "Park",           "PostOffice",    "ResearchLab",
     "SchoolOfMagic",  "FortuneTeller", "LawFirm",        "Observatory",   "TechSupport",
     "Hotel",          "PoliceStation", "SherrifOffice",  "FlowerShop",    "Enterprise",
     "FuneralParlor",  "Courthouse",    "MissionControl", "DoomsdayClock", "OilRig",
     "BeachHouse",     "PortAuthority", "Altar",          "TrainStation",  "SkiLodge",
     "WinterFort",     "PetStore",      "Arcade",         "TVStation",     "ParkEstate"});
// Catches a missing or extra word but not two swapped ones, which would compile and quietly
// exchange their types.
static_assert(kBuildTypeWords.size() == static_cast<std::size_t>(BuildType::ParkEstate) + 1);

constexpr auto kTerrainWords = std::to_array<std::string_view>({"Land", "Water", "Astro"});

constexpr std::pair<std::string_view, BuildType> kPathNames[] = {
    {"PlainR", BuildType::Road},  {"DirtR", BuildType::Dirtroad},   {"RailR", BuildType::Railroad},
    {"SkyR", BuildType::Skyroad}, {"IceWallR", BuildType::IceWall}, {"PlainW", BuildType::Waterways},
};

// "Road" is found at index 2 and so becomes BuildType::Road. Unknown is returned explicitly, since
// the end position would otherwise become a value past the last enumerator.
template <class Enum, class Words>
Enum fromWord(const Words& words, std::string_view word)
{
    const auto found = std::ranges::find(words, word);
    return found == words.end() ? Enum::Unknown : static_cast<Enum>(found - words.begin());
}

} // namespace

BuildType buildTypeFromWord(std::string_view word)
{
    return fromWord<BuildType>(kBuildTypeWords, word);
}

TerrainType terrainTypeFromWord(std::string_view word)
{
    return fromWord<TerrainType>(kTerrainWords, word);
}

BuildType buildTypeOfPathName(std::string_view name)
{
    for (const auto& [pathName, type] : kPathNames)
        if (pathName == name)
            return type;
    return BuildType::Unknown;
}
