/*
 * Unlocks town features by asking the city whether the building tied to each one stands. The
 * unlocked state lives in the `cFeatureBlocker` singleton, so the scan can be repeated at will and
 * only adds to it.
 */
#include "city/FeatureBlocker.h"

#include "game/GameManager.h"
#include "save/CityLayoutData.h"

namespace {

struct BuildingFeature {
    Feature feature;
    std::string_view building;
};

// The names are passed to the city's lookup exactly as spelled here, some without a space. A
// feature missing from this table, such as `EnterpriseUpgrade`, is not unlocked by the scan.
constexpr BuildingFeature kBuildingFeatures[] = {
    {Feature::Park, "Park"},
    {Feature::Bank, "Bank"},
    {Feature::Court, "Court"},
    {Feature::ConstructionYard, "Construction Yard"},
    {Feature::Greenhouse, "Greenhouse"},
    {Feature::Lake, "Lake"},
    {Feature::Nursery, "Nursery"},
    {Feature::Docks, "Docks"},
    {Feature::LawFirm, "Law Firm"},
    {Feature::SchoolOfMagic, "School of Magic"},
    {Feature::ITServices, "IT Services"},
    {Feature::Hotel, "Hotel"},
    {Feature::ResearchFacility, "Research Facility"},
    {Feature::BuildingFirm, "Building Firm"},
    {Feature::BeachHouse, "Beach House"},
    {Feature::OilRig, "Oil Rig"},
    {Feature::SkiLodge, "Ski Lodge"},
    {Feature::TrainStation, "TrainStation"},
    {Feature::ParkEstate, "ParkEstate"},
    {Feature::WinterFort, "Winter Fort"},
    {Feature::Arcade, "Arcade"},
};

} // namespace

void cFeatureBlocker::checkFeatureState()
{
    const cCityLayoutData* city = cGameManager::getInstance()->getCityLayoutSystem();
    for (const auto& [feature, building] : kBuildingFeatures)
        if (!isFeatureUnlocked(feature) && city->doesBuildingExist(building, false))
            unlockFeature(feature);
}
