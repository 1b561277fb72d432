// The features that the town has earned. Most come with the first finished building of a kind and last for the run.
#pragma once

#include "core/Singleton.h"

#include <bitset>

/// Named after the building that unlocks the feature. Numbers that are left out stand for nothing.
enum class Feature {
    Park = 0,
    Bank = 1,  ///< full workplaces earn double
    Court = 2, ///< the gallery; every town is given it
    ConstructionYard = 5,
    Greenhouse = 6,
    Lake = 7,
    Nursery = 8, ///< trees, and the summer look of roads and waterways
    Docks = 9,
    LawFirm = 10,
    SchoolOfMagic = 11, ///< flipping buildings
    ITServices = 12,    ///< workplace upgrades
    Hotel = 13,
    ResearchFacility = 14,
    BuildingFirm = 15,
    EnterpriseUpgrade = 16, ///< bought, and the only feature that is saved
    BeachHouse = 17,
    OilRig = 18,
    Unobtainable = 19, ///< guards what cannot be unlocked
    SkiLodge = 21,
    TrainStation = 22,
    ParkEstate = 23,
    WinterFort = 24,
    Arcade = 25,
};
using FeatureId = Feature;

class cFeatureBlocker : public cSingletonTemplate<cFeatureBlocker> {
public:
    static constexpr std::size_t kFeatureCount = 26;

    bool isFeatureUnlocked(Feature feature) const { return mUnlocked[bit(feature)]; }
    void unlockFeature(Feature feature) { mUnlocked[bit(feature)] = true; }
    void lockFeature(Feature feature) { mUnlocked[bit(feature)] = false; }
    /// A hook for testing builds; it changes nothing.
    void unlockAllFeatures() {}

    /// Unlocks the feature of every finished building in the city. Never locks one.
    void checkFeatureState();

private:
    static constexpr std::size_t bit(Feature feature) { return static_cast<std::size_t>(feature); }

    std::bitset<kFeatureCount> mUnlocked;
};

inline bool isUnlocked(Feature feature)
{
    return cFeatureBlocker::getInstance()->isFeatureUnlocked(feature);
}
