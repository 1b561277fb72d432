// What a kind of tile is and what ground it needs, with the words the tables use for both.
#pragma once

#include <cstdint>
#include <string_view>

/// Each enumerator is spelled as its word in the tables. Everything from `Work` on is a workplace.
enum class BuildType : std::int16_t {
    Unknown = -1,
    Terrain = 0,
    Path = 1,
    Road = 2,
    Dirtroad = 3,
    Railroad = 4,
    Skyroad = 5,
    IceWall = 6,
    Residence = 7,
    Decor = 8,
    Tree = 9,
    Waterways = 10,
    Rocketship = 11,
    Wonder = 12,
    Work = 13,
    ArrivalCenter = 14,
    TownHall = 15,
    AnimalShelter = 16,
    Bank = 17,
    BuildingFirm = 18,
    ConstructionYard = 19,
    BusinessCenter = 20,
    Docks = 21,
    Greenhouse = 22,
    Lakehouse = 23,
    UtopiumMine = 24,
    NewsAgency = 25,
    Nursery = 26,
    Park = 27,
    PostOffice = 28,
    ResearchLab = 29,
    SchoolOfMagic = 30,
    FortuneTeller = 31,
    LawFirm = 32,
    Observatory = 33,
    TechSupport = 34,
    Hotel = 35,
    PoliceStation = 36,
    SherrifOffice = 37,
    FlowerShop = 38,
    Enterprise = 39,
    FuneralParlor = 40,
    Courthouse = 41,
    MissionControl = 42,
    DoomsdayClock = 43,
    OilRig = 44,
    BeachHouse = 45,
    PortAuthority = 46,
    Altar = 47,
    TrainStation = 48,
    SkiLodge = 49,
    WinterFort = 50,
    PetStore = 51,
    Arcade = 52,
    TVStation = 53,
    ParkEstate = 54,
};

enum class TerrainType : std::int16_t { Unknown = -1, Land = 0, Water = 1, Astro = 2 };

/// Plain workplaces and all special buildings, the arrival center included.
constexpr bool isWorkplace(BuildType type)
{
    return type >= BuildType::Work;
}

/// The kinds of the path table: roads of every sort, ice walls and waterways.
constexpr bool isPathKind(BuildType type)
{
    return (type >= BuildType::Path && type <= BuildType::IceWall) || type == BuildType::Waterways;
}

/// The kinds that can host a mission.
constexpr bool isPodKind(BuildType type)
{
    return type == BuildType::Rocketship || type == BuildType::Wonder;
}

/// Exact match over all enumerators, "Tree" included; `Unknown` for any other word.
BuildType buildTypeFromWord(std::string_view word);
TerrainType terrainTypeFromWord(std::string_view word);
/// The type that a path's name ("PlainR", "DirtR", ...) selects; `Unknown` for any other name.
BuildType buildTypeOfPathName(std::string_view name);
