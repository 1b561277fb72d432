// The names of the save files and the markers by which their texts are recognised.
#pragma once

#include <string>

inline constexpr char kUserSaveFile[] = "SaveData";
inline constexpr char kUserBackupFile[] = "SaveData_backup";
inline constexpr char kCitySaveFile[] = "CityLayout";
inline constexpr char kCityBackupFile[] = "CityLayout_backup";

/// The name of a save's copy in a numbered slot.
inline std::string slotFileName(const std::string& saveFile, int slot)
{
    return saveFile + "_" + std::to_string(slot);
}

inline constexpr char kUserSaveHeader[] = "GQKSAVE";
inline constexpr char kUserSaveEnd[] = "GQKENDSAVE";

// The headings of the city text, in order.
inline constexpr char kPeepHeading[] = "PEEPDATASTART";
inline constexpr char kBuildingHeading[] = "BUILDINGSTART";
inline constexpr char kAnimalHeading[] = "ANIMALSTART";
inline constexpr char kColorHeading[] = "RESIDENCECOLORSTART";
inline constexpr char kEnterpriseHeading[] = "ENTERPRISE_UPGRADE";
inline constexpr char kTileSkinHeading[] = "TILESKIN_START";
