// The achievements that the game's code names. A value is the achievement's row in its table.
#pragma once

enum class Achievement {
    All = -1, ///< for `checkConditions` only

    // Tested by `cAchievementsManager::checkConditions`
    JobPage1 = 1,
    JobPage2,
    JobPage3,
    JobPage4,
    JobPage5,
    JobPage6,
    JobPage7,
    ManyJobs = 8,
    AnimalTier1 = 9,
    AnimalTier2,
    AnimalTier3,
    AnimalTier4,
    AnimalTier5 = 43,
    SomeDecor = 13,
    MuchDecor,
    SomeRoads = 15,
    ManyRoads,
    SomeWaterways = 17,
    ManyWaterways,
    SomeTrees = 19,
    ManyTrees,
    FullWorkplace = 23,
    FirstUpgrade = 27,
    ManyUpgrades,
    FirstMining = 29,
    MuchMining,
    FirstAdoption = 36,
    ManyAdoptions,
    FirstResearch = 38,
    LastResearch,

    // Granted by `cAchievementsManager::completeAchievement` when the event happens
    Demolished = 21,
    MovedBuilding = 22,
    ChangedBackground = 24,
    ToggledNews = 31,
    OpenedCredits = 32,
    OpenedAchievements = 33,
    FullSpirit = 45,
    SentToHotel = 52,
    FullHotel = 53,
};
