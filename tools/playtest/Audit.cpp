#include "playtest/Audit.h"

#include "city/GQBuildManager.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "game/GameManager.h"
#include "playtest/Failure.h"
#include "playtest/Home.h"
#include "save/CityLayoutData.h"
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

void checkRecords()
{
    if (game().getBuildManager()->isInEditMode() || game().isTutorialRunning())
        return;
    const auto& tiles = game().getBuildManager()->getTileSaveDataMap();
    for (const auto& building : game().getCityLayoutSystem()->getBuildings()) {
        if (!tiles.contains(building->getID()))
            throw Failure("{} has a record but no tile", building->getID());
    }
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
