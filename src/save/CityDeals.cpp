// The daily houses-and-decor deals: one building for each tier.
#include "save/CityLayoutData.h"

#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "game/GameManager.h"
#include "save/UserData.h"

#include <fmt/format.h>

namespace {

/// The saved text has a place for each of these, in this order.
constexpr const char* kSavedTiers[] = {"1", "2", "3"};

} // namespace

// Draws one deal per tier from a table of buildings and keeps the deals as text in the user data.
// The table must be loaded before scrambleHousesDecorDeals can draw from it; expendHousesDecorDeal
// then counts purchases, and loadHousesDecorDeals restores the saved state.
void cCityLayoutData::loadHousesDecorStaticData(const std::string& path)
{
    enum { Building, Tier };
    for (const TableRow& row : loadRecords(path, "cBuildManager::loadHousesDecorStaticData"))
        if (!row[Tier].empty())
            mDealTable[row[Tier]].insert(row[Building]);
}

void cCityLayoutData::loadHousesDecorDeals()
{
    const std::vector<std::string> saved = split(cUserData::getInstance()->housesDecorDeals, "|");
    // The place in the text decides the tier: "a,2|b,0" gives tier 1 building a with 2 uses and
    // tier 2 building b with 0.
    for (std::size_t place = 0; place < std::min(saved.size(), std::size(kSavedTiers)); ++place) {
        const std::vector<std::string> fields = split(saved[place], ",");
        if (fields.size() >= 2 && !fields[0].empty())
            mDeals[kSavedTiers[place]] = {fields[0], toInt(fields[1])};
    }
}

void cCityLayoutData::saveHousesDecorDeals()
{
    std::vector<std::string> saved;
    for (const char* tier : kSavedTiers) {
        const sHousesDecorDeal* deal = findValue(mDeals, tier);
        // A tier without a deal still fills its place, or later tiers would shift on loading.
        saved.push_back(deal ? fmt::format("{},{}", deal->building, deal->useCount) : "");
    }
    cUserData::getInstance()->housesDecorDeals = join(saved, "|");
    mGameManager->markUserDataDirty();
}

void cCityLayoutData::scrambleHousesDecorDeals()
{
    for (const auto& [tier, buildings] : mDealTable) {
        std::set<std::string> candidates = buildings;
        // The current building is excluded only if another remains, so the draw never faces an
        // empty set.
        if (candidates.size() > 1)
            candidates.erase(mDeals[tier].building);
        mDeals[tier] = {randomPick(candidates), 0};
    }
    saveHousesDecorDeals();
}

void cCityLayoutData::expendHousesDecorDeal(const std::string& building, int amount)
{
    for (auto& [tier, deal] : mDeals) {
        // The first matching tier takes the whole amount; without a match nothing is saved.
        if (deal.building == building) {
            deal.useCount += amount;
            saveHousesDecorDeals();
            return;
        }
    }
}
