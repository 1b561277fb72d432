// The kinds of missions, of their rewards and of their requirements.
#pragma once

/// Easy and Event have a name or a colour, but no mission is of those types.
enum class MissionType { Unknown = -1, Easy = 1, Normal, Epic, Unique, Wonder, Event };

enum class MissionRewardType {
    Unknown = -1,
    None,
    Coins,       ///< "C": the amount is a percentage, see `missionCoinValue`
    Utopium,     ///< "U"
    SpecialJob,  ///< "SP": names a job
    SeasonalJob, ///< "SE": names a job, which is shown but not granted
    Building,    ///< "B", "DE", "RE" or "TR": names a tile kind
    Recipes,     ///< "CB": the jobs that need this mission become splicable
    NineAnimals, ///< "A"
    WonderPart,  ///< "W"
    Chroma,      ///< "Chr"
};

enum class MissionRequirementType {
    Unknown = -1,
    None,           ///< "NONE": an unused slot
    Coins,          ///< "M": the amount is a percentage, see `missionCoinValue`
    Utopium,        ///< "U"
    Job,            ///< "J": a clone of the job whose id is the name, "0" for any job
    Animal,         ///< "A": the animal of that name
    AnimalCategory, ///< "C": an animal of that category
    AnimalTier,     ///< "T": an animal of that tier, "0" for any animal
    Chroma,         ///< "Chr"
    BaseCPS,        ///< "BaseCPS": a rise of the town's coin rate
    BaseLand,       ///< "BaseLand": a rise of the land in use
};
