/*
 * Empties the player's balances and queues a batch of reward packets. makeTownPoor draws two kinds
 * from each list that everyCatalogue gathers, shuffles those building packets and puts a fixed
 * sequence of other rewards behind them. Packets are queued only once all of them are built, so a
 * Failure over an empty catalogue or a town without clones leaves the queue as it was, though the
 * balances are zero by then.
 */
#include "playtest/PoorTown.h"

#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "city/TileStaticData.h"
#include "engine/base/Random.h"
#include "game/GameManager.h"
#include "playtest/Failure.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/PeopleData.h"
#include "save/UserData.h"

#include <algorithm>

namespace playtest {
namespace {

using enum PacketType;

cGameManager& game()
{
    return *cGameManager::getInstance();
}

/// The names of a catalogue's kinds that a player can place.
template <class Catalogue>
std::vector<std::string> buildableKinds(const Catalogue& catalogue)
{
    std::vector<std::string> kinds;
    for (const auto& [name, record] : catalogue) {
        const cTileStaticData* kind = game().getBuildManager()->getTileStaticData(name);
        // A name without tile data is dropped by the null test, so workplaceKinds can look up the
        // returned names again without one.
        if (kind && kind->flags.buildable)
            kinds.push_back(name);
    }
    return kinds;
}

/// A further copy of a workplace that stands, which costs Utopium; in a town without one, a first.
std::vector<std::string> workplaceKinds()
{
    // A kind is listed once for each finished copy: three of one workplace and one of another give
    // four entries, three of them the same.
    std::vector<std::string> kinds;
    for (const cBuildingSaveData* building : game().getCityLayoutSystem()->getBuildings())
        if (building->getKindBuildType() == BuildType::Work && !building->isUnderConstruction())
            kinds.emplace_back(building->getKindName());
    if (kinds.empty())
        for (const std::string& name : buildableKinds(game().getBuildingData()->getWorkplaceBuildingStaticDataMap()))
            if (game().getBuildManager()->getTileStaticData(name)->buildType == BuildType::Work)
                kinds.push_back(name);
    return kinds;
}

std::vector<std::vector<std::string>> everyCatalogue()
{
    const cBuildingDataSystem& catalogues = *game().getBuildingData();
    return {workplaceKinds(),
            buildableKinds(catalogues.getResidentBuildingStaticDataMap()),
            buildableKinds(catalogues.getDecorStaticDataMap()),
            buildableKinds(catalogues.getPathStaticDataMap()),
            buildableKinds(catalogues.getTreeStaticDataMap()),
            buildableKinds(catalogues.getTerrainStaticDataMap())};
}

std::string anyClone()
{
    const auto& clones = game().getCityLayoutSystem()->getPeepList();
    if (clones.empty())
        throw Failure("the town has no clone");
    return engine::randomItem(clones).first;
}

} // namespace

void makeTownPoor()
{
    cUserData& user = *game().getUserData();
    user.currentCoins = 0;
    user.currentUtopium = 0;
    user.currentChroma = 0;
    game().updateCoinDisplay();
    game().updateUtopiumDisplay();
    game().markUserDataDirty();

    std::vector<sPacketItem> packets;
    for (const std::vector<std::string>& kinds : everyCatalogue()) {
        if (kinds.empty())
            throw Failure("a catalogue has no kind to place");
        // The two draws are separate, so the gift and the missing building of a catalogue may
        // differ in kind or be the same.
        packets.emplace_back(engine::randomItem(kinds), Building);
        packets.emplace_back(engine::randomItem(kinds), MissingBuilding);
    }
    // Only the buildings are in the list so far, so the shuffle mixes gifts and missing buildings
    // across the catalogues and cannot touch the order of what follows. Six catalogues give 12
    // packets here; the 15 others make it 27.
    std::ranges::shuffle(packets, engine::randomEngine());
    // The other rewards, of which the currencies come last, so that the buildings find the town poor.
    const sPacketItem others[] = {
        {anyClone(), NewClone},
        {"Dreamer", SpecialJob},
        {"", LandLevel},
        {"1", Animal, 1},
        {"Clerk~F~CoffeeRun", MissionClone},
        {"SeaTrials~mission", MissionRecipes},
        {"1+2", Animals},
        {"CandyBank:Candy", ShopPreview},
        {"School~shop", BuildingCard},
        {"Candy", ThemeSet},
        {"37", SplicedAnimal, 1},
        {"CandyBank~Bank~arcade", GachaSkin},
        {"poor", Coins, 100},
        {"poor", Utopium, 1},
        {"poor", Chroma, 1},
    };
    packets.insert(packets.end(), std::begin(others), std::end(others));
    for (const sPacketItem& packet : packets)
        game().queuePacket(packet);
}

} // namespace playtest
