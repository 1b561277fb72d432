// Rewards that are drawn at random, released in stages, or still owed to the town.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "game/Compensation.h"
#include "progress/AchievementsManager.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

// Draws animals and gifts at random, releases special jobs as more jobs are unlocked, and queues
// buildings that the town should have but lacks. Most rewards end up as packets in the queue, and
// the checks for missing buildings read that queue first so as not to ask for the same one twice.
// Special jobs go to the splicer as unclaimed. Compensations are kept in a map that the load and
// save methods turn from and into text.
struct cGameManager::Rewards {
    // An ID that is missing here is owed nothing. The map is sorted, so searches meet the lowest
    // ID first.
    std::map<int, bool> compensationClaimed;
};

namespace {

using Animals = std::vector<const cAnimalStaticData*>;

constexpr int kSeasonCount = 4;
constexpr int kBundleSize = 9;

/// Released in random order, one at each of these numbers of unlocked jobs.
constexpr std::array kShuffledSpecialJobs{"Dreamer", "Salesman", "Explorer"};
constexpr std::array kShuffledSpecialJobsAt{10, 30, 60};

struct SpecialJob {
    const char* name;
    int jobsNeeded;
};
// Released at their own thresholds, regardless of how many shuffled jobs are already out.
constexpr SpecialJob kFixedSpecialJobs[] = {{"Bureaucrat", 50}, {"Mutant", 149}};

constexpr char kClaimedMark = '!';

/// A roll of 1 to 20 from this number up picks the season's animals: a little more often than not.
constexpr int kSeasonRollSides = 20;
// Rolls 10 to 20 are 11 of the 20, or 55 percent.
constexpr int kSeasonRollFrom = 10;

/// A gift rolls from 0 to 100: coins up to the first mark, then Utopium, nine animals and an epic mission's building,
/// and above the last mark nothing.
constexpr int kGiftRollTop = 100;
// Each mark is the last roll of its range. Of the 101 possible rolls, 41 give coins, 35 Utopium,
// 15 animals, 5 a building and 5 nothing.
constexpr int kGiftCoinsUpTo = 40;
constexpr int kGiftUtopiumUpTo = 75;
constexpr int kGiftAnimalsUpTo = 90;
constexpr int kGiftBuildingUpTo = 95;
// Five to eight steps give 500,000 to 800,000 coins.
constexpr std::int64_t kGiftCoinStep = 100'000;
constexpr int kGiftFewestCoinSteps = 5;
constexpr int kGiftMostCoinSteps = 8;
constexpr int kGiftLeastUtopium = 5;
constexpr int kGiftMostUtopium = 15;

// Counts the names in the list and does not look at which they are, so the list must name each
// season once and part them with a comma and a blank.
bool isYearRound(const cAnimalStaticData& animal)
{
    return split(animal.seasons, ", ").size() == kSeasonCount;
}

// IDs without data and animals not meant for random draws are left out before `accepts` is asked.
template <class Test>
Animals drawableAnimals(const cSplicerSystem& splicer, int tier, Test accepts)
{
    Animals animals;
    for (const std::string& id : splicer.getAnimalsOfTier(tier)) {
        const cAnimalStaticData* animal = splicer.getAnimalStaticDataByID(id);
        if (animal && animal->randomDraw && accepts(*animal))
            animals.push_back(animal);
    }
    return animals;
}

/// A little more often than not these are the season's animals; otherwise all but those that only the season brings.
Animals seasonalAnimals(const cSplicerSystem& splicer, int tier, SeasonType season)
{
    const cSplicerSystem::Names inSeason = splicer.getAnimalSeason(season);
    const bool wantSeason = randomInt(1, kSeasonRollSides) >= kSeasonRollFrom;
    return drawableAnimals(splicer, tier, [&](const cAnimalStaticData& animal) {
        const bool isInSeason = inSeason.contains(animal.name);
        // Outside the season's draw, an animal now in season is still allowed if it lives in all
        // four.
        return wantSeason ? isInSeason : !isInSeason || isYearRound(animal);
    });
}

std::set<std::string> buildingsAwaitingPlacement(const std::vector<sPacketItem>& queue)
{
    std::set<std::string> kinds;
    for (const sPacketItem& packet : queue) {
        if (packet.type == PacketType::MissingBuilding)
            kinds.insert(packet.key);
    }
    return kinds;
}

// Goes through the same steps as a player: choose the building, enter build mode, tap the cell,
// leave. The kind must be set before the mode is entered, and the caller must make sure that there
// is a terrain.
void placeAtOnce(cGameManager& game, const std::string& kind, TileCell cell)
{
    cBuildTerrain& terrain = *game.getTerrain();
    terrain.setBuildSetFunc(kind);
    terrain.enterModesFunc(EditMode::SingleBuild, nullptr);
    terrain.onTap(cell);
    terrain.exitModes(true);
    game.markCityDirty();
    game.closeDropNotif(BarStyle::Blue);
}

} // namespace

// Returns an animal's ID, or an empty string if none fits.
std::string cGameManager::getRandomAnimal(int tier) const
{
    // Any tier but 1 or 2 asks for a random one: tier 1 with a chance of one in five, otherwise
    // tier 2. The bundle of nine passes 0 for this.
    if (tier != 1 && tier != 2)
        tier = randomInt(1, 5) == 1 ? 1 : 2;

    const SeasonType season = getCalendar()->getCurrentSeason();
    // Tier 1, and a time without a season, draw only from animals that live all year.
    const Animals animals = tier == 1 || season == SeasonType::None ? drawableAnimals(*getSplicer(), tier, isYearRound)
                                                                    : seasonalAnimals(*getSplicer(), tier, season);
    return animals.empty() ? std::string() : randomPick(animals)->id;
}

std::string cGameManager::getNineAnimalRewardStr() const
{
    std::vector<std::string> ids(kBundleSize);
    std::ranges::generate(ids, [this] { return getRandomAnimal(0); });
    return join(ids, "+");
}

void cGameManager::randomAddAnimal(int tier)
{
    if (const std::string id = getRandomAnimal(tier); !id.empty())
        queuePacket({id, PacketType::Animal, 1, "extra_06.mp3"});
}

// Takes an ID but stores the animal under its name. An unknown ID or a count below 1 adds nothing.
// Achievements are checked once, after all are added.
void cGameManager::addAnimal(const std::string& animalId, int count)
{
    const cAnimalStaticData* animal = getSplicer()->getAnimalStaticDataByID(animalId);
    if (!animal || count < 1)
        return;
    for (int i = 0; i < count; ++i)
        getCityLayoutSystem()->addAnimal(animal->name);
    getAchievements()->checkConditions({Achievement::AnimalTier1, Achievement::AnimalTier2, Achievement::AnimalTier3,
                                        Achievement::AnimalTier4, Achievement::AnimalTier5});
}

void cGameManager::getGiftPacketReward(const std::string& idSuffix)
{
    // The tests run upwards, so each branch only has to check its upper mark. A roll of 80 fails
    // at 40 and 75 and gives animals.
    const int roll = randomInt(0, kGiftRollTop);
    if (roll <= kGiftCoinsUpTo) {
        queuePacket({idSuffix, PacketType::Coins, kGiftCoinStep * randomInt(kGiftFewestCoinSteps, kGiftMostCoinSteps)});
    } else if (roll <= kGiftUtopiumUpTo) {
        queuePacket({idSuffix, PacketType::Utopium, randomInt(kGiftLeastUtopium, kGiftMostUtopium)});
    } else if (roll <= kGiftAnimalsUpTo) {
        // The suffix follows the ninth ID directly, with no plus sign between them.
        queuePacket({getNineAnimalRewardStr() + idSuffix, PacketType::Animals});
    } else if (roll <= kGiftBuildingUpTo) {
        const cMissionSystem& missions = *getMissionSystem();
        const std::vector<std::string> epics = missions.getMissionsOfType(MissionType::Epic);
        // The list is tested first because nothing can be picked from an empty one. Without an
        // epic mission this gift stays empty.
        if (const cMissionStaticData* epic = epics.empty() ? nullptr : missions.getMissionStaticData(randomPick(epics)))
            queuePacket({epic->rewardName + idSuffix, PacketType::Building});
    }
}

void cGameManager::processUnlockSpecialJobs()
{
    if (isTownLoading())
        return;
    cSplicerSystem& splicer = *getSplicer();
    const int unlocked = splicer.getNoOfJobsUnlocked();
    // A job already unlocked or waiting to be claimed is not released again, so this method can be
    // called as often as needed.
    const auto isHeldBack = [&](const char* job) {
        return !splicer.isJobUnlocked(job) && !splicer.hasUnclaimedJobID(job);
    };

    std::vector<const char*> waiting;
    std::ranges::copy_if(kShuffledSpecialJobs, std::back_inserter(waiting), isHeldBack);
    // The number already released picks the next threshold. With 35 jobs unlocked and all three
    // waiting, 10 and 30 are reached and two are released in one call; 60 is not. The empty test
    // must come first, as the index would otherwise be 3, past the end of the array.
    while (!waiting.empty() && unlocked >= kShuffledSpecialJobsAt[kShuffledSpecialJobs.size() - waiting.size()]) {
        const char* job = randomPick(waiting);
        splicer.addUnclaimedJobID(job, 1);
        std::erase(waiting, job);
    }

    for (const SpecialJob& job : kFixedSpecialJobs) {
        if (unlocked >= job.jobsNeeded && isHeldBack(job.name))
            splicer.addUnclaimedJobID(job.name, 1);
    }
}

// Looks for an unclaimed job among the shuffled ones, then the fixed ones, then whatever else the
// splicer lists, and returns the first. An empty string means that there is none.
std::string cGameManager::getSpecialJobsToClaim() const
{
    const cSplicerSystem& splicer = *getSplicer();
    std::vector<std::string> jobs(kShuffledSpecialJobs.begin(), kShuffledSpecialJobs.end());
    for (const SpecialJob& job : kFixedSpecialJobs)
        jobs.push_back(job.name);
    for (const auto& [job, count] : splicer.getUnclaimedJobs())
        jobs.push_back(job);

    const auto first =
        std::ranges::find_if(jobs, [&](const std::string& job) { return splicer.hasUnclaimedJobID(job); });
    return first == jobs.end() ? std::string() : *first;
}

// Queues the workplace of each unlocked normal job that has none in the town. Starting jobs are
// left out, as are jobs whose new clone is still in the queue.
void cGameManager::missingBuildingDropdownCheck()
{
    const cCityLayoutData& city = *getCityLayoutSystem();
    std::set<std::string> queuedKinds = buildingsAwaitingPlacement(getPacketQueue());
    // A new clone's card leads to its workplace by itself.
    std::set<std::string> arrivingJobs;
    for (const sPacketItem& packet : getPacketQueue()) {
        if (const cPeopleData* clone = packet.type == PacketType::NewClone ? city.getPeepData(packet.key) : nullptr)
            arrivingJobs.insert(clone->job);
    }

    for (const cJobStaticData* job : getSplicer()->getNormalJobs()) {
        if (!getSplicer()->isJobUnlocked(job->name) || job->firstParent == kStartingJobParent ||
            arrivingJobs.contains(job->name) || city.doesBuildingExist(job->workplace, true))
            continue;
        // `insert` tells whether the kind is new, so two jobs that share a workplace queue it
        // once.
        if (queuedKinds.insert(job->workplace).second)
            queuePacket({job->workplace, PacketType::MissingBuilding});
    }
}

// Compares the parts finished in the missions with those built or waiting in the queue, and
// provides the rest.
void cGameManager::missingWondersCheck()
{
    std::set<std::string> present = buildingsAwaitingPlacement(getPacketQueue());
    for (const cBuildingSaveData* part : getCityLayoutSystem()->getListOfWonderBuilts())
        present.emplace(part->getKindName());

    const std::vector<engine::Vec2> vesselCells = getMissionSystem()->vesselPositions;
    auto nextCell = vesselCells.begin();
    for (const auto& [wonder, partsDone] : getMissionSystem()->getLatestWonderDone()) {
        for (int number = 1; number <= partsDone; ++number) {
            // Parts are numbered from 1, so two finished parts of a wonder `Tower` are
            // `TowerPart1` and `TowerPart2`.
            const std::string part = wonder + "Part" + std::to_string(number);
            if (present.contains(part))
                continue;
            // Each missing part uses up one vessel position, even if it turns out to lie off the
            // grid. Once they run out, the pointer is null and the part is queued for the player
            // to place.
            const engine::Vec2* cell = nextCell == vesselCells.end() ? nullptr : &*nextCell++;
            if (cell && getTerrain() && getTerrain()->isCoordInGrid(TileCell(*cell)))
                placeAtOnce(*this, part, TileCell(*cell));
            else
                queuePacket({part, PacketType::MissingBuilding});
        }
    }
}

// The entries are added to the map, and a text that is empty or `kNoSavedText` adds none.
void cGameManager::loadCompensations()
{
    const std::string& text = getUserData()->compensation;
    if (text.empty() || text == kNoSavedText)
        return;
    for (const std::string& item : split(text, ",")) {
        const int id = toInt(item);
        // The mark counts only for `kLastingCompensation`; any other ID is loaded as unclaimed.
        setCompensation(id, id == kLastingCompensation && item.ends_with(kClaimedMark));
    }
}

// ID 3 unclaimed and ID 7 claimed become `3,7!`. An empty map is written as `kNoSavedText`, which
// loading recognises.
void cGameManager::saveCompensations()
{
    std::vector<std::string> items;
    for (const auto& [id, claimed] : mRewards->compensationClaimed) {
        items.push_back(std::to_string(id));
        if (claimed)
            items.back() += kClaimedMark;
    }
    getUserData()->compensation = items.empty() ? kNoSavedText : join(items, ",");
    markUserDataDirty();
}

// Overwrites an earlier state of the same ID. Nothing reaches the user data until
// `saveCompensations` is called.
void cGameManager::setCompensation(int id, bool claimed)
{
    mRewards->compensationClaimed[id] = claimed;
}

// False both for an ID already claimed and for one that was never set.
bool cGameManager::toBeCompensated(int id) const
{
    const bool* claimed = findValue(mRewards->compensationClaimed, id);
    return claimed && !*claimed;
}

// Returns the lowest unclaimed ID, or -1 if there is none.
int cGameManager::firstFoundUnclaimedCompensation() const
{
    for (const auto& [id, claimed] : mRewards->compensationClaimed) {
        if (!claimed)
            return id;
    }
    return -1;
}
