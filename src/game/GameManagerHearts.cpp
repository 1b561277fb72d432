// Hearts: when one appears over a residence, the row that collects them, and the reward for a full row.
#include "game/GameManager.h"

#include "core/Random.h"
#include "core/TimeModule.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/Controls.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"

#include <span>

using namespace engine;

// Runs the heart cycle: a cooldown leads to a heart over a random residence, and each heart added
// fills a place in a row of eleven, with a prize once the row is complete. startHeartCooldown sets
// a time, updateHeartTimer waits for it and calls spawnRandomHeart, and addHeart either raises the
// saved count or celebrates and draws the prize. The struct keeps the state needed between those
// calls, while the count itself sits in the user data. buildHeartSlots has to run before there are
// slots to show or flash.
struct cGameManager::Hearts {
    Seconds nextTime = 0;
    bool first = true;
    /// By id, so that a residence that is deleted takes its heart along.
    std::string residenceId;
    // Weak, because the slots are children of the scene layout and entries can turn null when it
    // goes.
    std::vector<Weak<Node>> slots;

    void stopFlashing() const;
};

namespace {

constexpr int kHeartSlots = 11;
constexpr float kSlotScale = 0.7f;
constexpr float kSlotsBelowTopBar = 55;
constexpr Seconds kFirstHeartDelay = 3;
/// Every later heart waits a number of seconds drawn anew between these.
constexpr int kShortestHeartDelay = 5;
constexpr int kLongestHeartDelay = 10;

/// A row of a table that is drawn from: it holds the rolls above the previous row's, up to its own.
struct HeartPrize {
    // Must rise from row to row, since rowOf does a binary search on it.
    int lastRoll;
    int animalTier;
};
// Stands in the tier column for "no animal, pay coins". The grown town's table has no such row, so
// from level 4 on the prize is an animal.
constexpr int kCoinsPrize = 0;
constexpr int kGrownTownLevel = 4;
constexpr HeartPrize kYoungTownPrizes[] = {{25, kCoinsPrize}, {45, 1}, {55, 2}, {65, 3}, {70, 4}, {75, 5}};
constexpr HeartPrize kGrownTownPrizes[] = {{20, 1}, {30, 2}, {40, 3}, {45, 4}, {50, 5}};

struct CoinPrize {
    int lastRoll;
    int least;
    int most;
};
constexpr CoinPrize kCoinPrizes[] = {
    {49, 5000, 8000}, {74, 8001, 10000}, {86, 10001, 20000}, {96, 20001, 40000}, {100, 40001, 50000}};

// Finds the first row whose lastRoll is not below the roll. With the young town's prizes, 25 still
// gives coins while 26 gives tier 1. A roll past the end falls back to the last row, so the table
// must not be empty.
template <class Row>
const Row& rowOf(std::span<const Row> table, int roll)
{
    const auto row = std::ranges::lower_bound(table, roll, {}, &Row::lastRoll);
    return row == table.end() ? table.back() : *row;
}

bool isShowing(const Node& slot, std::string_view picture)
{
    const Node* node = slot.child(picture);
    return node && node->isVisible();
}

/// Blinks the full row, with every touch held back, and then runs `done`.
void celebrate(Node* layout, Callback done)
{
    // Four blinks of 0.2 s out and 0.2 s in, then a 0.2 s pause, hold the screen for about 1.8 s.
    constexpr float kBlinkSeconds = 0.2f;
    constexpr int kBlinks = 4;

    const cControls hud(layout);
    Node* row = hud.part("hearts_base");
    const Node* touchBlocker = hud.part("popup_touch_blocker");
    if (!row || !touchBlocker) {
        // Without the parts there is nothing to blink, but the caller's reset and reward hang on
        // this callback, so it runs at once.
        done();
        return;
    }
    Button* blocker = makeScreenBlocker(0);
    layout->addChild(blocker, touchBlocker->localZ() + 1, "fsBlocker");
    const Action blink = act::sequence(act::fadeOut(kBlinkSeconds), act::fadeIn(kBlinkSeconds));
    // The blocker is taken away only at the end of this action. Stopping the row's actions early
    // would leave touches blocked and the reward unpaid.
    row->runAction(act::sequence(act::repeat(blink, kBlinks), act::after(kBlinkSeconds, [blocker, done] {
                                     blocker->removeFromParent();
                                     done();
                                 })));
}

} // namespace

void cGameManager::buildHeartSlots(float topBarY)
{
    const cControls row = cControls(getSceneLayout()).within("hearts_base");
    const Node* first = row.part("heart1");
    const Node* second = row.part("heart2");
    if (!first || !second)
        return;
    // Copied out before the children are removed below, as the markers may not outlive that call.
    const float left = first->position().x;
    const float spacing = second->position().x - left;
    // Comes from the screen measurement, so Hud::measureScreen has to run before this method.
    const float factor = getPopupScaleFactor();
    row.layout()->removeAllChildren(); // The two markers have served, and their names are needed.
    row.layout()->setVisible(getUserData()->currentLandCount >= kHeartsFromLand);

    mHearts->slots.clear();
    for (int i = 0; i < kHeartSlots; ++i) {
        const cControls slot(loadLayout("residence_ui/bigHeart.csb"));
        if (!slot.layout())
            continue;
        slot.layout()->setScale(factor * kSlotScale);
        // The slots continue the line set by the two markers. With left 40, spacing 50 and factor
        // 0.8, slot 2 lands at (40 + 100) * 0.8 = 112.
        slot.layout()->setPosition({(left + spacing * static_cast<float>(i)) * factor, topBarY - kSlotsBelowTopBar});
        slot.hide("heart");
        const auto findHeart = [this] {
            if (!getCurrentPopup())
                panTo(PanTarget::Heart);
        };
        slot.onTap("button", findHeart, TapSound::Silent);
        row.layout()->addChild(slot.layout(), 0, "heart" + std::to_string(i));
        mHearts->slots.emplace_back(slot.layout());
    }
    updateHeartDisplay();
}

void cGameManager::updateHeartDisplay()
{
    const cUserData& user = *getUserData();
    if (isTutorialRunning() && user.currentLandCount < kHeartsFromLand)
        return;
    for (int i = 0; i < std::ssize(mHearts->slots); ++i) {
        const cControls slot(mHearts->slots[i]);
        // The first places, one per lab level, show the fixed heart instead of a collected one.
        // With level 2 and a count of 5, slots 0 and 1 are fixed, 2 to 4 show hearts and the rest
        // stay empty.
        const bool fixed = i < user.researchLabLevel;
        slot.show("fixed_heart", fixed);
        slot.show("heart", !fixed && i < user.currentHeartCount);
    }
}

void cGameManager::flashEmptyHearts()
{
    constexpr float kTintSeconds = 0.5f;
    for (Node* slot : mHearts->slots) {
        if (!slot || isShowing(*slot, "heart") || isShowing(*slot, "fixed_heart"))
            continue;
        // Clears an earlier flash first, so that repeated calls do not pile up endless tints on
        // one slot.
        slot->stopAllActions();
        slot->runAction(
            act::forever(act::sequence(act::tintTo(kTintSeconds, {255, 0, 0}), act::tintTo(kTintSeconds, kWhite))));
    }
}

void cGameManager::Hearts::stopFlashing() const
{
    for (Node* slot : slots) {
        if (slot) {
            slot->stopAllActions();
            // A tint stopped halfway leaves the slot partly red, so the colour is put back by
            // hand.
            slot->setColor(kWhite);
        }
    }
}

void cGameManager::updateHeartTimer()
{
    // Comes before the early returns below, so a heart whose home has gone is cleared whatever the
    // timer says.
    if (!mHearts->residenceId.empty() && !getHeartResidence()) { // It was demolished.
        mHearts->residenceId.clear();
        mHearts->stopFlashing();
    }
    if (isTutorialRunning() || getUserData()->currentLandCount < kHeartsFromLand)
        return;
    if (mHearts->nextTime == kNoTime || gameTime() < mHearts->nextTime || getHeartResidence())
        return;
    spawnRandomHeart();
    // Cleared even if no home qualified, which lets startHeartCooldown set a new time.
    mHearts->nextTime = 0;
}

// Does nothing while a time is pending or a heart is up, so repeated calls cannot push the next
// heart back. The first cooldown takes 3 seconds, later ones 5 to 10.
void cGameManager::startHeartCooldown()
{
    if (mHearts->nextTime > 0 || getHeartResidence())
        return;
    followClockSetBack();
    mHearts->nextTime =
        gameTime() +
        (std::exchange(mHearts->first, false) ? kFirstHeartDelay : randomInt(kShortestHeartDelay, kLongestHeartDelay));
}

void cGameManager::setNextHeartTime(Seconds time)
{
    mHearts->nextTime = time;
}

Seconds cGameManager::getNextHeartTime() const
{
    return mHearts->nextTime;
}

cBuildingSaveData* cGameManager::getHeartResidence() const
{
    return getCityLayoutSystem()->getBuildingSaveDataByName(mHearts->residenceId);
}

void cGameManager::spawnRandomHeart()
{
    if (getHeartResidence())
        return;
    const cCityLayoutData& city = *getCityLayoutSystem();
    cCityLayoutData::Buildings homes = city.getListOfResidenceBuilts();
    // Leaves homes that are finished, have at least two occupants and get a non-negative answer
    // from canResidenceSpawnHeart. The list is a local one, so erasing from it does not touch the
    // city.
    std::erase_if(homes, [&](const cBuildingSaveData* home) {
        return !home->residenceData || home->occupants < 2 || home->isUnderConstruction() ||
               city.canResidenceSpawnHeart(home->getID()) < 0;
    });
    if (homes.empty())
        return;

    const cBuildingSaveData* home = randomPick(homes);
    mHearts->residenceId = home->getID();
    createTerrainNotif(home, "heart_notif");
    flashEmptyHearts();
}

void cGameManager::undoHeartBinding()
{
    // Looked up before the id is cleared, because the lookup goes by that id.
    const cBuildingSaveData* home = getHeartResidence();
    mHearts->residenceId.clear();
    if (!home)
        return;
    for (const std::string& id : home->peepSlots) {
        if (cPeopleData* peep = getCityLayoutSystem()->getPeepData(id)) {
            peep->heartBound = false;
            peep->heartPartner = nullptr;
        }
    }
    removeTerrainNotif(home);
}

bool cGameManager::canSlotSpawnHeart(const cBuildingSaveData* residence) const
{
    return residence && getCityLayoutSystem()->canResidenceSpawnHeart(residence->getID()) >= 0;
}

void cGameManager::addHeart()
{
    cUserData& user = *getUserData();
    // The stored count stops at 10: a heart added at 9 makes it 10, and the next one completes the
    // row and goes to the celebration instead.
    if (user.currentHeartCount < kHeartSlots - 1) {
        ++user.currentHeartCount;
        if (user.isTutorialOver())
            ForceSaveUserData();
        updateHeartDisplay();
    } else {
        celebrate(getSceneLayout(), [this] {
            getUserData()->resetHeartCount();
            updateHeartDisplay();
            getHeartReward();
        });
    }

    // Does not disturb the celebration, whose blink runs on the row node while the flashing runs
    // on the slots.
    mHearts->stopFlashing();
}

void cGameManager::getHeartReward()
{
    std::span<const HeartPrize> prizes = kYoungTownPrizes;
    if (getUserData()->currentLevel >= kGrownTownLevel)
        prizes = kGrownTownPrizes;
    // The roll's upper end is taken from the table, so the chances are shares of 75 or of 50, not
    // of 100.
    const HeartPrize& prize = rowOf(prizes, randomInt(0, prizes.back().lastRoll));
    if (prize.animalTier == kCoinsPrize)
        heartEarnedCoin(randomInt(1, std::span(kCoinPrizes).back().lastRoll));
    else
        randomAddAnimal(prize.animalTier);
}

void cGameManager::heartEarnedCoin(int roll)
{
    // A first roll picks the band and a second the amount within it: 80 falls in the row ending at
    // 86, which pays 10001 to 20000.
    const CoinPrize& prize = rowOf<CoinPrize>(kCoinPrizes, roll);
    queuePacket({"", PacketType::Coins, randomInt(prize.least, prize.most), "creative_06.mp3"});
}

void cGameManager::heartEarnedUtopium(int amount)
{
    queuePacket({"", PacketType::Utopium, amount, "correct_03.mp3"});
}
