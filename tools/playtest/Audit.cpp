#include "playtest/Audit.h"

#include "city/GQBuildManager.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "game/GameManager.h"
#include "game/GenericPopup.h"
#include "playtest/Failure.h"
#include "playtest/Home.h"
#include "playtest/Inspector.h"
#include "save/CityLayoutData.h"
#include "save/PeopleData.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"

#include <algorithm>
#include <sstream>

namespace playtest {
namespace {

constexpr std::int64_t kMarkedCoins = 1'000'000'000'000;
constexpr Seconds kMostPlayLost = 5;

cGameManager& game()
{
    return *cGameManager::getInstance();
}

cUserData& user()
{
    return *game().getUserData();
}

std::string notesFile()
{
    return engine::files::writablePath() + "playtest-audit";
}

std::int64_t rewardsPaid()
{
    return user().lifeTimeCoins / kMarkedCoins;
}

std::int64_t rewardsWaiting()
{
    return std::ranges::count(game().getPacketQueue(), kMarkedCoins, &sPacketItem::amount);
}

void checkBalances()
{
    if (user().currentCoins < 0 || user().currentUtopium < 0 || user().currentChroma < 0 || user().currentLandCount < 0)
        throw Failure("a balance is negative: {} coins, {} Utopium, {} Chroma, {} land", user().currentCoins,
                      user().currentUtopium, user().currentChroma, user().currentLandCount);
}

/// The back key and the rewards know only the current popup, so any other would be stranded.
void checkPopups()
{
    for (const engine::Node* node : game().getPopupLayer()->children()) {
        if (node != game().getCurrentPopup() && node->isVisible() && dynamic_cast<const cGenericPopup*>(node))
            throw Failure("a {} is shown but is not the current popup", kindOf(*node));
    }
}

void checkTiles(const cCityLayoutData& city)
{
    const auto& tiles = game().getBuildManager()->getTileSaveDataMap();
    for (const cBuildingSaveData* building : city.getBuildings()) {
        const auto tile = tiles.find(building->getID());
        if (tile == tiles.end() || tile->second->getCoord() != building->getCoord())
            throw Failure("{} has a record but no tile there", building->getID());
    }
    if (tiles.size() != city.getBuildings().size())
        throw Failure("{} tiles have {} records", tiles.size(), city.getBuildings().size());
}

void checkClones(const cCityLayoutData& city)
{
    for (const cBuildingSaveData* building : city.getBuildings()) {
        for (const std::string& id : building->peepSlots) {
            const cPeopleData* clone = city.getPeepData(id);
            const bool belongs =
                clone && (clone->residenceId == building->getID() || clone->workplaceId == building->getID());
            if (id != kEmptySlot && !belongs)
                throw Failure("{} holds {}, who neither lives nor works there", building->getID(), id);
        }
    }
    for (const auto& [id, clone] : city.getPeepList()) {
        const cBuildingSaveData* workplace = city.getBuildingSaveDataByName(clone->workplaceId);
        if (clone->workplaceId != kNullId && !(workplace && workplace->hasPeep(id)))
            throw Failure("{} has no place in {}", id, clone->workplaceId);
    }
}

void checkRecords()
{
    // An edit keeps the records as they were until it is confirmed, and so does the tutorial.
    if (game().getBuildManager()->isInEditMode() || game().isTutorialRunning())
        return;
    checkTiles(*game().getCityLayoutSystem());
    checkClones(*game().getCityLayoutSystem());
    if (const sPendingSpends spends = game().getPendingSpends(); spends.coins || spends.utopium || spends.chroma)
        throw Failure("money is still reserved after the edit");
}

} // namespace

Audit::Audit() : mGiven(rewardsPaid() + rewardsWaiting()), mPaid(rewardsPaid()), mSurelySaved(mGiven)
{
    user().currentCoins %= kMarkedCoins;
    std::istringstream notes(engine::files::read(notesFile()).value_or(""));
    std::int64_t fewest = 0;
    std::int64_t most = 0;
    Seconds played = 0;
    if (!(notes >> fewest >> most >> played))
        return;
    if (game().isTutorialRunning())
        throw Failure("the town is gone");
    if (mGiven < fewest || mGiven > most)
        throw Failure("{} to {} rewards were given, but {} are paid or waiting", fewest, most, mGiven);
    if (user().playTime < played - kMostPlayLost)
        throw Failure("the town is {} seconds old", played - user().playTime);
}

void Audit::giveReward()
{
    ++mGiven;
    note();
    game().queuePacket({"audit", PacketType::Coins, kMarkedCoins});
}

void Audit::check()
{
    checkRewards();
    checkPaymentOfFirstPacket();
    checkBalances();
    checkPopups();
    checkRecords();
    if (!game().isUserDataDirty())
        mSurelySaved = mGiven;
    note();
}

void Audit::checkRewards()
{
    // Taken back, so that the player still runs short of coins.
    user().currentCoins -= (rewardsPaid() - mPaid) * kMarkedCoins;
    mPaid = rewardsPaid();
    if (mPaid + rewardsWaiting() != mGiven)
        throw Failure("of {} rewards, {} are paid and {} waiting", mGiven, mPaid, rewardsWaiting());
}

void Audit::checkPaymentOfFirstPacket()
{
    const std::vector<sPacketItem>& queue = game().getPacketQueue();
    if (mFirstPacket && mFirstPacket->type == PacketType::Utopium) {
        const bool hasLeft = queue.empty() || queue.front().type != PacketType::Utopium;
        const std::int64_t gain = user().lifeTimeUtopium - mLifetimeUtopium;
        if (hasLeft && gain < mFirstPacket->amount)
            throw Failure("the reward \"{}\" of {} Utopium paid {}", mFirstPacket->key, mFirstPacket->amount, gain);
    }
    mFirstPacket = queue.empty() ? std::nullopt : std::optional(queue.front());
    mLifetimeUtopium = user().lifeTimeUtopium;
}

void Audit::checkSaves()
{
    for (const char* name : {kUserSaveFile, kCitySaveFile}) {
        if (!game().isTutorialRunning() && !cUtilities::ValidateGameFileData(name))
            throw Failure("{} is not a whole save", name);
    }
}

void Audit::note() const
{
    if (game().isTutorialRunning())
        return;
    storeClock();
    engine::files::write(notesFile(), fmt::format("{} {} {}", mSurelySaved, mGiven, user().playTime));
}

} // namespace playtest
