/*
 * Fills the town with walkers: workers for the buildings, guests on the roads and animals on land
 * and water. A scheduled tick compares what the city, the splicer and the quest system call for
 * with the registries of walkers already out, and creates what is missing. Workers are not part of
 * the tick; they are brought by `init` and by calls to `editExitHandler`. The registries hold
 * plain pointers and are the only record of who is out, so a walker that leaves has to be taken
 * out of them, or its place is never filled again.
 */
#include "town/TerrainNPC.h"

#include "city/GQBuildManager.h"
#include "city/RandomId.h"
#include "city/TileNode.h"
#include "core/Algorithms.h"
#include "core/Random.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/AnimalNPC.h"
#include "town/GuestNPC.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"

using namespace engine;

namespace {

using Buildings = cCityLayoutData::Buildings;

constexpr char kTimerKey[] = "npcMgrUpdate";
// The tagged action on the scene is itself the record that a dismissal is under way, so no flag
// has to be kept in step with it.
constexpr int kDismissalTag = 7063;

cGameManager& game()
{
    return *cGameManager::getInstance();
}

cCityLayoutData& city()
{
    return *game().getCityLayoutSystem();
}

/// The roads without a guest, or all of them when each has one.
Buildings findRoadsForGuests(const cTerrainNPC& director)
{
    const Buildings roads = city().getListOfRoadwayBuilts();
    Buildings free = roads;
    std::erase_if(free, [&](const cBuildingSaveData* road) { return director.getRoadNPC(road->getID()); });
    return free.empty() ? roads : free;
}

/// Takes the guest's road off the list, so that one tick spreads its guests. The last road is used again.
template <class Guest>
bool bringGuest(Buildings& roads, std::string id)
{
    // The list must not be empty. `updateGuests` makes sure of that once, and the last road is
    // never removed here.
    const cBuildingSaveData* road = randomPick(roads);
    if (roads.size() > 1)
        std::erase(roads, road);
    // The road is already off the list at this point, so a failed attempt uses it up for this
    // tick.
    if (!Guest::create(road, std::move(id)))
        return false;
    cUtilities::playSFX(cGuestNPC::kBeamSound);
    return true;
}

Buildings drawHabitat(const cAnimalStaticData& animal)
{
    // "Bird" is tested first, so an animal that is both "Bird" and "Aquatic" goes by the random
    // draw and may land on trees or grass. An animal in neither category never gets open water,
    // though waterways are among its land tiles.
    const bool water = contains(animal.categories, "Bird") ? randomChance(50) : contains(animal.categories, "Aquatic");
    if (water)
        return city().getListOfTerrainWaterBuilts();

    Buildings land = city().getListOfTreeBuilts();
    for (const Buildings& more : {city().getListOfWaterwayBuilts(), city().getListOfTerrainGrassBuilts()})
        land.insert(land.end(), more.begin(), more.end());
    return land;
}

bool hasWalker(const cBuildingSaveData& building)
{
    // A building without a tile or without a node on it counts as having no walker.
    const cTileSaveData* tile = game().getBuildManager()->getTileSaveData(building.getID());
    return tile && !tile->nodes.empty() && tile->nodes.front()->child(cNPC::kNodeName);
}

template <class Walker>
void removeEntry(std::map<std::string, Walker*>& registry, const std::string& key, bool keep)
{
    // Out of the map first: the walker unregisters itself as it leaves.
    const auto entry = registry.extract(key);
    // `extract` gives an empty handle for an unknown key, which makes removing twice harmless.
    // With `keep` the walker is only forgotten by the registry and stays in the scene.
    if (entry && !keep)
        entry.mapped()->removeFromParent();
}

} // namespace

std::unique_ptr<cTerrainNPC> cTerrainNPC::create()
{
    return std::make_unique<cTerrainNPC>();
}

cTerrainNPC::~cTerrainNPC()
{
    // The scheduled function holds a bare `this` and would otherwise run on a destroyed object.
    Scheduler::instance().unscheduleAll(this);
}

void cTerrainNPC::init()
{
    // The sheet is loaded before the tick is scheduled, as the tick may create animals.
    SpriteFrameCache::instance().addSheet("animals/_animals_ss.plist");
    editExitHandler();
    Scheduler::instance().schedule(this, kTimerKey, 1, [this](float elapsed) { update(elapsed); });
}

void cTerrainNPC::editExitHandler()
{
    // Buildings that have a walker are passed over, so this can be called again without doubling
    // the workers.
    for (const cBuildingSaveData* building : city().getBuildings())
        if (building->workplaceData && !hasWalker(*building))
            cPeepNPC::create(building);
}

void cTerrainNPC::update(float)
{
    // Nobody is brought or dismissed while the town is being edited.
    if (game().getBuildManager()->isInEditMode())
        return;
    updateGuests();
    updateAnimals();
}

void cTerrainNPC::updateGuests()
{
    Buildings roads = findRoadsForGuests(*this);
    if (roads.empty())
        return;

    // Counts the names owed, not the clones: three clones of one job bring one guest, two
    // different jobs bring two.
    const std::size_t owedJobs = game().getSplicer()->getUnclaimedJobs().size();
    // Each guest brought must show up in `mSpecialGeneGuestIds`, for the loop ends by that count.
    // If one cannot be created the count stands still, hence the `break`; the next tick tries
    // again.
    while (mSpecialGeneGuestIds.size() < owedJobs)
        if (!bringGuest<cSpecialGeneGuestNPC>(roads, drawRandomId("SpecialGene")))
            break;

    if (!mCompensationGuest && cCompensationGuestNPC::isAnythingOwed())
        bringGuest<cCompensationGuestNPC>(roads, "Compensation_");

    cMiniQuestSystem* quests = game().getMiniQuestSystem();
    const bool hasOffer = !quests->getAvailableList().empty();
    // One guest at a time. The dismissal test keeps a beam that is already running from being
    // started again at each tick.
    if (!mMiniQuestGuest && hasOffer)
        bringGuest<cMiniQuestGuestNPC>(roads, "MiniQuest_");
    else if (mMiniQuestGuest && !isDismissingMiniQuestGuest() && (!hasOffer || quests->isToBeDismissed()))
        dismissMiniQuestGuest();
}

void cTerrainNPC::dismissMiniQuestGuest()
{
    mMiniQuestGuest->beamUp();
    // Taken back at once, or the next mini quest guest would be sent away as soon as it arrived.
    game().getMiniQuestSystem()->setToBeDismissed(false);

    // A guest that had not appeared yet has no beam to take it away.
    const auto removeGuest = [guest = Weak<cGuestNPC>(mMiniQuestGuest)] {
        // The guest may have left by itself during the wait, in which case the weak pointer is
        // empty.
        if (guest)
            guest->removeFromParent();
    };
    if (Node* scene = game().getGameScene())
        scene->runAction(act::after(cGuestNPC::kBeamUpSeconds, removeGuest), kDismissalTag);
}

bool cTerrainNPC::isDismissingMiniQuestGuest() const
{
    const Node* scene = game().getGameScene();
    return scene && scene->hasAction(kDismissalTag);
}

void cTerrainNPC::updateMiniQuestNPCNotifSpr()
{
    if (mMiniQuestGuest)
        mMiniQuestGuest->updateNotifSpr();
}

void cTerrainNPC::updateAnimals()
{
    // Gathers the kinds with fewer walkers than animals owned; one of them then gets one walker
    // per tick. A kind with 3 owned and 1 outside is listed once, just like a kind with 5 missing,
    // so both have the same chance.
    std::vector<const cAnimalStaticData*> indoors;
    for (const auto& [number, owned] : city().getAnimalSaveDataMap()) {
        const auto* walkers = findValue(mAnimalWalkers, number);
        if ((walkers ? std::ssize(*walkers) : 0) >= owned)
            continue;
        if (const cAnimalStaticData* animal = game().getSplicer()->getAnimalStaticData(std::to_string(number)))
            indoors.push_back(animal);
    }
    if (indoors.empty())
        return;

    const cAnimalStaticData* animal = randomPick(indoors);
    // If the map has no fitting tile, nothing happens until a later tick draws again.
    if (const Buildings tiles = drawHabitat(*animal); !tiles.empty())
        cAnimalNPC::create(randomPick(tiles), animal->getNumber());
}

bool cTerrainNPC::isTileAvailableForAnimal(TileCell cell) const
{
    // A cell without tile data is not available.
    const cTileStaticData* kind = game().getBuildManager()->getTileStaticData(cell);
    return kind && (kind->buildType == BuildType::Terrain || kind->buildType == BuildType::Tree);
}

TileCell cTerrainNPC::getPeepTileCell(const std::string& id) const
{
    return valueOr(mActivePeeps, id);
}

cNPC* cTerrainNPC::getRoadNPC(const std::string& roadId) const
{
    return valueOr(mRoadWalkers, roadId);
}

void cTerrainNPC::removeRoadNPC(const std::string& roadId, bool keep)
{
    removeEntry(mRoadWalkers, roadId, keep);
}

cGuestNPC* cTerrainNPC::getGuestNPC(const std::string& id) const
{
    return valueOr(mGuests, id);
}

void cTerrainNPC::removeGuestNPC(const std::string& id, bool keep)
{
    removeEntry(mGuests, id, keep);
}

std::vector<cNPC*> cTerrainNPC::getAnimalNPCs(int animal) const
{
    // Returned as a copy, so a caller can go through it while walkers are being removed.
    return valueOr(mAnimalWalkers, animal);
}

void cTerrainNPC::removeAnimalNPC(int animal, int index)
{
    // Only forgets the walker; its node is left to the caller. Those after it move down by one, so
    // an index obtained earlier may now mean another walker. An emptied list stays in the map and
    // counts as no walkers in `updateAnimals`.
    auto* walkers = findValue(mAnimalWalkers, animal);
    if (walkers && index >= 0 && index < std::ssize(*walkers))
        walkers->erase(walkers->begin() + index);
}
