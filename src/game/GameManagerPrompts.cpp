// Spending, the questions that come before it, and what an edit of the town has reserved.
#include "game/GameManager.h"

#include "core/FileLogger.h"
#include "core/Localized.h"
#include "game/GenericPopup.h"
#include "platform/Crashlytics.h"
#include "save/UserData.h"

#include <fmt/core.h>

// Checks and takes payments, asks before spending, and keeps count of what a town edit has
// reserved. A prompt for Utopium or chroma first compares the price with the balance, then `ask`
// raises the Red bar and blocks touches; answering yes runs the caller's action and then the
// payment. Reservations are held apart from the balances in `pending`, so cancelling an edit needs
// no refund. Both currencies share the bar and the `waiting` flag.
struct cGameManager::Prompts {
    bool waiting = false; ///< The Red bar is a prompt's.
    sPendingSpends pending;

    /// Puts the question for a price that the balance covers.
    bool ask(cGameManager& game, const std::string& currency, int amount, const std::string& textKey, Callback onNo,
             Callback onYes, Callback pay);
};

namespace {

// Adds in 64 bits and caps the limit at the largest int, so the sum always fits. With 80 reserved
// and 100 available, 20 more is accepted, while 30 is refused and leaves the 80 as it was.
bool reserve(int& reserved, int amount, std::int64_t available)
{
    if (static_cast<std::int64_t>(reserved) + amount >
        std::min<std::int64_t>(available, std::numeric_limits<int>::max()))
        return false;
    reserved += amount;
    return true;
}

// Stops at zero: releasing 15 of 10 leaves 0, not a negative reservation that would allow too much
// later.
void release(int& reserved, int amount)
{
    reserved = std::max(0, reserved - amount);
}

} // namespace

// Takes all or nothing. A price equal to the balance is accepted and leaves zero.
bool cGameManager::spendCoins(std::int64_t amount)
{
    if (getUserData()->currentCoins < amount)
        return false;
    getUserData()->spendCoins(amount);
    updateCoinDisplay();
    return true;
}

bool cGameManager::spendUtopium(std::int64_t amount)
{
    if (getUserData()->currentUtopium < amount)
        return false;
    getUserData()->spendUtopium(amount);
    updateUtopiumDisplay();
    return true;
}

bool cGameManager::spendChroma(int amount)
{
    if (getUserData()->currentChroma < amount)
        return false;
    getUserData()->spendChroma(amount);
    return true;
}

// True means that the question is on screen, not that the player agreed. A negative price is
// logged and reported on the bar, and neither callback is run.
bool cGameManager::Prompts::ask(cGameManager& game, const std::string& currency, int amount, const std::string& textKey,
                                Callback onNo, Callback onYes, Callback pay)
{
    if (amount < 0) {
        const std::string line =
            fmt::format("cGameManager::drop{}Prompt negative amount [{}] exception caught", currency, amount);
        cCrashlytics::Log(line);
        cFileLogger::getInstance()->Log(line);
        game.dropNotice(localized(currency + "_NegativeException"), BarStyle::Red);
        return false;
    }

    // The bar closes first, so that the action is free to raise another.
    const auto answer = [&game](Callback action, Callback afterwards) {
        // The callbacks are moved into the returned function because the answer comes after `ask`
        // has ended.
        return [&game, action = std::move(action), afterwards = std::move(afterwards)] {
            game.closeDropNotif(BarStyle::Red);
            if (action)
                action();
            // Payment runs after the player's action, so `onYes` still sees the balance before the
            // price is taken. The "no" answer has nothing to run here.
            if (afterwards)
                afterwards();
        };
    };
    // Without a text key, the currency's name makes one, such as `Utopium_RushConfirm`.
    game.dropNotif(localized(textKey.empty() ? currency + "_RushConfirm" : textKey, amount),
                   answer(std::move(onNo), {}), answer(std::move(onYes), std::move(pay)), kUntilClosed, BarStyle::Red);
    engine::Node* bar = game.getDropNotif(BarStyle::Red);
    // Leaves before touches are held, so that a bar that did not appear cannot leave the screen
    // blocked.
    if (!bar)
        return false;

    waiting = true;
    game.holdTouches(TouchHold::Prompt, true);
    game.addDarkenBlocker(bar);
    // The callback resets the flag and the touch hold together, so that one does not outlast the
    // other.
    game.adoptDropNotif(BarStyle::Red, game.getCurrentPopup(), [this, &game] {
        waiting = false;
        game.holdTouches(TouchHold::Prompt, false);
    });
    return true;
}

// Too small a balance leads to the offer to get more and returns false without running either
// callback.
bool cGameManager::dropUtopiumPrompt(int amount, Callback onNo, Callback onYes, const std::string& textKey)
{
    if (getUserData()->currentUtopium < amount) {
        dropGetMorePrompt({}, localized("Insufficient_Utopium_Notif"));
        return false;
    }
    return mPrompts->ask(*this, "Utopium", amount, textKey, std::move(onNo), std::move(onYes),
                         [this, amount] { spendUtopium(amount); });
}

bool cGameManager::dropChromaPrompt(int amount, Callback onNo, Callback onYes, const std::string& textKey)
{
    if (getUserData()->currentChroma < amount) {
        dropNotice(localized("Insufficient_Chroma_Notif"), BarStyle::Red);
        return false;
    }
    return mPrompts->ask(*this, "Chroma", amount, textKey, std::move(onNo), std::move(onYes),
                         [this, amount] { spendChroma(amount); });
}

// Closes the Red bar only if a prompt put it up, so a plain notice in the same style stays. The
// flag does not tell the currencies apart, which is why `closeChromaPrompt` can use this too.
void cGameManager::closeUtopiumPrompt()
{
    if (mPrompts->waiting)
        closeDropNotif(BarStyle::Red);
}

void cGameManager::closeChromaPrompt()
{
    closeUtopiumPrompt();
}

bool cGameManager::incCoinsToSpend(int amount)
{
    return reserve(mPrompts->pending.coins, amount, getUserData()->currentCoins);
}

bool cGameManager::incUtopiumToSpend(int amount)
{
    return reserve(mPrompts->pending.utopium, amount, getUserData()->currentUtopium);
}

bool cGameManager::incChromaToSpend(int amount)
{
    return reserve(mPrompts->pending.chroma, amount, getUserData()->currentChroma);
}

bool cGameManager::incLandToUse(int amount)
{
    // A building that comes as a reward is placed whether or not there is room.
    if (amount == 0 || isPacketBusy()) {
        // Zero has to be let through here: with a limit of 50 and 52 in use, -2 is available and
        // `reserve` would refuse even 0.
        mPrompts->pending.land += amount;
        return true;
    }
    const cUserData& user = *getUserData();
    // With a limit of 50 and 47 in use, up to 3 can be reserved in all, counting what is already
    // pending.
    return reserve(mPrompts->pending.land, amount, user.currentLandLimit - user.currentLandCount);
}

// clang-format off
void cGameManager::incSpiritToAdd(int amount) { mPrompts->pending.spirit += amount; }
void cGameManager::decCoinsToSpend(int amount) { release(mPrompts->pending.coins, amount); }
void cGameManager::decUtopiumToSpend(int amount) { release(mPrompts->pending.utopium, amount); }
void cGameManager::decChromaToSpend(int amount) { release(mPrompts->pending.chroma, amount); }
void cGameManager::decLandToUse(int amount) { release(mPrompts->pending.land, amount); }
// Returns a copy, which later reservations do not change.
sPendingSpends cGameManager::getPendingSpends() const { return mPrompts->pending; }
// Forgets the reservations only; the balances are not touched.
void cGameManager::resetPendingSpends() { mPrompts->pending = {}; }
// clang-format on
