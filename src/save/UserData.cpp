// The currencies and daily resets of the user data. Its save text is in UserDataText.cpp.
#include "save/UserData.h"

#include "core/Report.h"
#include "core/Settings.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"

#include <optional>

namespace {

constexpr std::int64_t kStartingCoins = 14'000;
constexpr std::int64_t kStartingUtopium = 25;
constexpr std::size_t kNewGameTrack = 1;
/// Play itself never yields more Utopium at once.
constexpr std::int64_t kLargestEarnedUtopium = 20;

enum class Direction { Gain, Spend };

/// Nothing, and a report, when the amount is negative or the result does not fit.
template <class Amount>
std::optional<Amount> newBalance(Amount balance, Amount amount, Direction direction, std::string_view place)
{
    // Negative amounts leave first, which also keeps the negation below from overflowing on the
    // lowest value. Spending 20 from 50 then adds -20 and gives 30.
    if (cUtilities::isNegativeAndRecorded(amount, "Undefined"))
        return std::nullopt;
    const Amount result = cUtilities::safeAdd(balance, direction == Direction::Gain ? amount : -amount, place);
    // A positive amount that leaves the balance where it was is taken as a sum that did not fit.
    // An amount of 0 is exempt and succeeds with the same balance.
    if (amount > 0 && result == balance)
        return std::nullopt;
    return result;
}

// A refused amount leaves the balance as it was, and the caller is not told.
template <class Amount>
void spend(Amount& balance, Amount amount, std::string_view place)
{
    balance = newBalance(balance, amount, Direction::Spend, place).value_or(balance);
}

bool isPlausibleUtopiumGain(std::int64_t amount, std::string_view place)
{
    // 20 passes as it is, while 21 needs one of the two settings on; otherwise it is reported and
    // refused.
    if (amount <= kLargestEarnedUtopium || settings::kFromShop.get() || settings::kFromBugReportGift.get())
        return true;
    reportError(place, fmt::format("More than 20u [{}], not from Shop or BugReport Gifts", amount),
                "More than 20u earned, not from Shop, BugReport Gifts & not using Utopium Cheat too",
                "Check stack trace for where this happened");
    return false;
}

} // namespace

bool cUserData::addCoins(std::int64_t amount)
{
    constexpr std::string_view kPlace = "cUserData::addCoins";
    const auto balance = newBalance(currentCoins, amount, Direction::Gain, kPlace);
    if (!balance)
        return false;
    currentCoins = *balance;
    // The lifetime total grows only once the balance has accepted the gain, and spending does not
    // lower it.
    lifeTimeCoins = cUtilities::safeAdd(lifeTimeCoins, amount, kPlace);
    // While the tutorial runs the save is not marked, since writeData would store no more than the
    // header then.
    if (isTutorialOver())
        cGameManager::getInstance()->markUserDataDirty();
    return true;
}

bool cUserData::addUtopium(std::int64_t amount)
{
    constexpr std::string_view kPlace = "cUserData::addUtopium";
    const auto balance = newBalance(currentUtopium, amount, Direction::Gain, kPlace);
    // Both tests come before the first assignment, so a refusal changes neither field. A failed
    // sum skips the plausibility test and its report.
    if (!balance || !isPlausibleUtopiumGain(amount, kPlace))
        return false;
    currentUtopium = *balance;
    lifeTimeUtopium = cUtilities::safeAdd(lifeTimeUtopium, amount, kPlace);
    // Not saved at once: a save made before the caller has struck off the reward would pay it again after a kill.
    if (isTutorialOver())
        cGameManager::getInstance()->markUserDataDirty();
    return true;
}

bool cUserData::addChroma(int amount)
{
    const auto balance = newBalance(currentChroma, amount, Direction::Gain, "cUserData::addChroma");
    if (!balance)
        return false;
    // Chroma over the cap is lost, yet the gain counts as a success: 999,990 plus 20 ends at
    // 999,999 and returns true.
    currentChroma = std::min(*balance, kMaxChroma);
    if (isTutorialOver())
        cGameManager::getInstance()->markUserDataDirty();
    return true;
}

bool cUserData::addCurrency(std::pair<CurrencyType, int> gain)
{
    const auto [type, amount] = gain;
    switch (type) {
    case CurrencyType::Coins: return addCoins(amount);
    case CurrencyType::Utopium: return addUtopium(amount);
    case CurrencyType::Chroma: return addChroma(amount);
    }
    // Reached only by a value outside the three enumerators, such as one cast from a number.
    return false;
}

void cUserData::spendCoins(std::int64_t amount)
{
    // Unlike addCoins, this does not mark the save dirty; that is left to the caller.
    spend(currentCoins, amount, "cUserData::spendCoins");
}

void cUserData::spendUtopium(std::int64_t amount)
{
    spend(currentUtopium, amount, "cUserData::spendUtopium");
}

void cUserData::spendChroma(int amount)
{
    spend(currentChroma, amount, "cUserData::spendChroma");
}

void cUserData::resetAllCurrencies()
{
    currentCoins = kStartingCoins;
    currentUtopium = kStartingUtopium;
    currentChroma = kStartingChroma;
    // The lifetime totals start from 0, so the starting purse does not count as earned.
    lifeTimeCoins = 0;
    lifeTimeUtopium = 0;
    cUtilities::stopBGM();
    cUtilities::playTrack(kNewGameTrack);
}

void cUserData::setResetTime(Seconds time)
{
    dailyResetTime = time;
    currentUtopiumEarnedFromTrees = 0;
    dailyUtopium = true;
    dailyAnimal = true;
    missionRefreshesUsed = 0;
    // Runs after the refresh count is back at 0 and before the save, so that what it changes in
    // the user data is stored with the rest.
    cGameManager::getInstance()->getMissionSystem()->dailyAutoRefresh();
    saveNowAfterTutorial();
}

Seconds cUserData::timeUntilDailyReset() const
{
    const Seconds left = dailyResetTime - localTime();
    // With the reset due at 5000 and the clock at 4400 this gives 600. Due at 4000, the difference
    // is -400 and the time until noon is given instead.
    return left > 0 ? left : timeUntilLocalNoon(); // Overdue while the tutorial runs, which holds the reset.
}

void cUserData::resetHeartCount()
{
    currentHeartCount = researchLabLevel;
    // During the tutorial the new count stays in memory only.
    saveNowAfterTutorial();
}

void cUserData::saveNowAfterTutorial()
{
    // Through the game's save, which stores the city with it where the two would disagree otherwise.
    if (isTutorialOver())
        cGameManager::getInstance()->ForceSaveUserData();
}

void cUserData::SetUsername(std::string name)
{
    userName = std::move(name);
    // Whoever sets both must set the name first, or the tag is lost again.
    userNameTag.clear();
}

void cUserData::SetUsernameTag(std::string tag)
{
    userNameTag = std::move(tag);
}
