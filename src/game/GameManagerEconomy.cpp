// The formulas that turn progress into prices and durations, and the land and spirit accounts.
// They work in single precision and truncate, so that a price is the same on every device.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/Controls.h"
#include "progress/AchievementsManager.h"
#include "progress/CalendarSystem.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

using namespace engine;

namespace {

// Derives prices, durations and limits from the player's level, unlocked jobs and spirit, and
// keeps the accounts of land and spirit. The spirit discount is the shared factor: it lowers the
// land price, the building time and the arrival time, and through the land price the coin amounts
// scaled to the city. Curves are tables of straight pieces that one lookup searches. Expanding the
// land moves the level on, which changes the result of the formulas that read it, so the order of
// steps there matters.
constexpr int kWonderParts = 4;
constexpr int kWonderSpirit = 100;
constexpr int kTreeUtopium = 25;
constexpr int kWonderTreeUtopium = 50;

// Spirit equal to its limit gives 1 / 1.333333, a hair over 0.75, which the cap below then trims
// to exactly 0.75.
constexpr float kDiscountDivisor = 1.333333f;
constexpr float kMaxDiscount = 0.75f;

constexpr Seconds kRushStep = 600;
constexpr Seconds kConstructionRushStep = 1800;
constexpr float kMinBuildingTime = 60;
constexpr int kMaxArrivalTime = 1800;

constexpr int kTutorialSplicingTime = 7;
constexpr int kSplicingTimePerJob = 10;
constexpr int kMinSplicingTime = 30;
constexpr int kMaxSplicingTime = 1800;

constexpr int kResearchLabCosts[] = {10, 20, 30, 50, 80, 90, 120};

/// One straight piece of a curve: `base + slope * x`, from `from` until the next piece.
struct Line {
    int from;
    int slope;
    int base;
};
// With 21 jobs the second piece gives 17 + 3 * 21 = 80; with 22 the third gives -230 + 15 * 22 =
// 100.
constexpr Line kArrivalTimeByJobs[] = {{0, 2, 56}, {3, 3, 17}, {22, 15, -230}, {50, 12, -4}};
constexpr Line kSpiritLimitByLevel[] = {{0, 2, 10},     {5, 3, 6},      {10, 6, -21},
                                        {15, 12, -105}, {20, 18, -219}, {24, 24, -363}};

/// The share of its full build time that a building takes: `base`, and `perJob` for each job from `from` on.
struct BuildShare {
    int from;
    float base;
    float perJob;
};
// Each sloped piece climbs to the base of the next: 20 jobs give 0.001 + 13 * 0.000269231, about
// 0.0045, where the piece from 21 sets out. From 103 jobs on a building takes its full time.
constexpr BuildShare kBuildShareByJobs[] = {
    {0, 0.001f, 0},           {8, 0.001f, 0.000269231f}, {21, 0.0045f, 0.00241304f},
    {44, 0.06f, 0.00608696f}, {90, 0.34f, 0.0507692f},   {103, 1, 0}};

// Walks back from the last piece to the first one that starts at or below `x`, so the table must
// ascend by `from`. An `x` below the whole table gets the first piece.
template <class Piece, std::size_t Count>
const Piece& pieceAt(const Piece (&curve)[Count], int x)
{
    const Piece* piece = curve + Count - 1;
    while (piece != curve && piece->from > x)
        --piece;
    return *piece;
}

template <std::size_t Count>
int valueAt(const Line (&curve)[Count], int x)
{
    const Line& line = pieceAt(curve, x);
    return line.base + line.slope * x;
}

bool isWonderDone(const cGameManager& game, const char* wonder)
{
    // Kept in a local because `findValue` returns a pointer into the map. A wonder that is not
    // listed counts as not done.
    const std::map<std::string, int> progress = game.getMissionSystem()->getLatestWonderDone();
    const int* parts = findValue(progress, wonder);
    return parts && *parts == kWonderParts;
}

// Looks up the row of the current level, the one the next expansion will use. Without a row the
// caller gets a default-built record and need not test for null.
sLandUpgrade nextLandUpgrade(const cGameManager& game)
{
    const sLandUpgrade* row = game.getCityLayoutSystem()->getLandUpgrade(game.getUserData()->currentLevel);
    return row ? *row : sLandUpgrade{};
}

float discountedUpgradePrice(const cGameManager& game)
{
    return (1 - game.getSpiritDiscountMult()) * static_cast<float>(nextLandUpgrade(game).price);
}

// Truncates twice, the amount first and then the share: 10 percent of 1234.9 is 10 percent of
// 1234, so 123. The minimum applies last and would lift that to 200 if it were 200.
std::int64_t percentOf(int percent, float amount, std::int64_t minimum)
{
    return std::max(minimum, static_cast<std::int64_t>(static_cast<float>(percent) / 100 * std::trunc(amount)));
}

} // namespace

// Added wherever spirit is weighed against its limit, never stored in `currentSpiritCount`.
int cGameManager::getSpiritWonderBonus() const
{
    return isWonderDone(*this, "Monument3") ? kWonderSpirit : 0;
}

float cGameManager::getSpiritDiscountMult() const
{
    const cUserData& user = *getUserData();
    // Also keeps the division below from a limit of zero.
    if (user.currentSpiritLimit <= 0)
        return 0;
    const auto spirit = static_cast<float>(user.currentSpiritCount + getSpiritWonderBonus());
    // 50 spirit at a limit of 100 gives 0.5 / 1.333333, about 0.375. Spirit beyond the limit gains
    // nothing past 0.75.
    return std::min(spirit / static_cast<float>(user.currentSpiritLimit) / kDiscountDivisor, kMaxDiscount);
}

std::string cGameManager::getSpiritDiscountPercent() const
{
    return formatText("%3.2f%%", getSpiritDiscountMult() * 100);
}

int cGameManager::getMaxSpirit() const
{
    return valueAt(kSpiritLimitByLevel, getUserData()->currentLevel);
}

int cGameManager::getTreeDailyUtopium() const
{
    const bool blessed = isWonderDone(*this, "Monument4") && getCalendar()->getCurrentSeason() == SeasonType::Thaw;
    return blessed ? kWonderTreeUtopium : kTreeUtopium;
}

int cGameManager::getBuildingTime(const std::string& kind) const
{
    const cTileStaticData* data = getBuildManager()->getTileStaticData(kind);
    if (!data || (data->buildType != BuildType::Residence && !isWorkplace(data->buildType)))
        return 0;
    const int fullTime = toInt(data->getDataStrMap()["buildtime"]);
    // A kind without a build time stays at 0 and is not raised to the one-minute minimum below.
    if (fullTime == 0)
        return 0;

    const int jobs = getSplicer()->getNoOfJobsUnlocked();
    const BuildShare& piece = pieceAt(kBuildShareByJobs, jobs);
    // The `+ 1` lets the first job of a piece count already. With 10 jobs the share is 0.001 + 3 *
    // 0.000269231, about 0.0018; a full time of 100000 then gives 180 seconds, or 90 at a discount
    // of one half.
    const float share = piece.base + static_cast<float>(jobs - piece.from + 1) * piece.perJob;
    const float time = static_cast<float>(fullTime) * share * (1 - getSpiritDiscountMult());
    return static_cast<int>(std::max(time, kMinBuildingTime));
}

int cGameManager::getSplicingTime() const
{
    if (isTutorialRunning())
        return kTutorialSplicingTime;
    // 2 jobs are raised to 30 seconds, 50 jobs take 500 and 200 jobs are held at 1800. The spirit
    // discount plays no part here.
    return std::clamp(kSplicingTimePerJob * getSplicer()->getNoOfJobsUnlocked(), kMinSplicingTime, kMaxSplicingTime);
}

int cGameManager::getArrivalTime(int jobs) const
{
    if (jobs == -1)
        jobs = getSplicer()->getNoOfJobsUnlocked();
    // The cap comes before the discount: 151 jobs would give 1808, are cut to 1800, and at the
    // full discount take 450 seconds.
    const int time = std::min(valueAt(kArrivalTimeByJobs, jobs), kMaxArrivalTime);
    return static_cast<int>((1 - getSpiritDiscountMult()) * static_cast<float>(time));
}

int cGameManager::getTimeRushCost(Seconds left) const
{
    // Counts the step that has been started: 599 seconds cost 1 and 600 already cost 2.
    return static_cast<int>(left / kRushStep + 1);
}

int cGameManager::getConstructionRushCost(Seconds left) const
{
    // Rounds up instead, with 1 as the least: 1800 seconds cost 1, 1801 cost 2, and 0 still costs
    // 1.
    return static_cast<int>(std::max<Seconds>(1, (left + kConstructionRushStep - 1) / kConstructionRushStep));
}

int cGameManager::getResearchLabCost(int level) const
{
    if (level == -1)
        level = getUserData()->researchLabLevel;
    // A level past the end of the table costs 0, so a caller must not read 0 as a price still to
    // be paid.
    return level >= 0 && level < std::ssize(kResearchLabCosts) ? kResearchLabCosts[level] : 0;
}

int cGameManager::getLandUpgradeCost() const
{
    const auto price = static_cast<float>(nextLandUpgrade(*this).price);
    // Not the same expression as `discountedUpgradePrice`: in single precision the two can round
    // differently, and after truncation that may move the price by one.
    return static_cast<int>(price - getSpiritDiscountMult() * price);
}

std::int64_t cGameManager::getCoinScaledToCity(int percent, std::int64_t minimum) const
{
    return percentOf(percent, discountedUpgradePrice(*this), minimum);
}

std::int64_t cGameManager::getFractionOfLevelUpExpense(int percent, std::int64_t minimum) const
{
    // Percent of a hundredth of the price: with a price of 50000 and no discount, 10 gives 50 here
    // and 5000 in `getCoinScaledToCity`.
    return percentOf(percent, discountedUpgradePrice(*this) / 100, minimum);
}

void cGameManager::dropLandLimitPrompt()
{
    flashLandWatchCurrentLandTextRed();
    const auto expand = [this] {
        removeDropNotif(BarStyle::Blue);
        getTerrain()->exitModes(false);
        openLandExpansion();
    };
    dropGetMorePrompt(expand, localized("LandLimitReached_Notif"));
}

bool cGameManager::useLand(int amount)
{
    cUserData& user = *getUserData();
    // A busy packet skips the limit, so the count may go past it. Otherwise an exact fit is
    // allowed: with 18 of 20 used, 2 pass and 3 are refused, and a refusal leaves the count
    // untouched.
    if (!isPacketBusy() && user.currentLandLimit - user.currentLandCount < amount) {
        dropLandLimitPrompt();
        return false;
    }
    user.currentLandCount += amount;
    updateLandWatchDisplay();
    if (user.currentLandCount >= kHeartsFromLand)
        cControls(getSceneLayout()).show("hearts_base");
    return true;
}

void cGameManager::freedLand(int amount)
{
    getUserData()->currentLandCount -= amount;
    updateLandWatchDisplay();
}

bool cGameManager::addSpirit(int amount)
{
    cUserData& user = *getUserData();
    user.currentSpiritCount += amount;
    updateSpiritWatchDisplay();
    // Counts the wonder's bonus just as the discount does. It is met again on each call while
    // spirit is full, so the achievement may be completed repeatedly.
    if (user.currentSpiritCount + getSpiritWonderBonus() >= user.currentSpiritLimit)
        getAchievements()->completeAchievement(Achievement::FullSpirit);
    return true;
}

void cGameManager::expandLand()
{
    cUserData& user = *getUserData();
    // The row and the spirit limit are both read at the level being left, so the increment must
    // stay last: leaving level 5 sets the limit to 6 + 3 * 5 = 21. The price is not charged here.
    const sLandUpgrade upgrade = nextLandUpgrade(*this);
    user.addUtopium(upgrade.utopium);
    user.currentLandLimit += upgrade.land;
    user.currentSpiritLimit = getMaxSpirit();
    ++user.currentLevel;

    updateUtopiumDisplay();
    updateLandWatchDisplay();
    updateSpiritWatchDisplay();
    if (!isTutorialRunning())
        markUserDataDirty();
}

void cGameManager::expandLandProcedure()
{
    constexpr float kFlashSeconds = 0.25f;

    const cControls show = cControls(getSceneLayout()).within("header_top/levelup_anim_base");
    Timeline* timeline = playTimeline(show.layout(), "stimulate/LevelUpAnimation.csb", "animation0", Loop::No);
    if (timeline)
        setPacketBusy(true);
    // Queued even when the timeline fails to load; then there is no show, and the busy flag is not
    // set by this method.
    queuePacket({std::to_string(getUserData()->currentLevel), PacketType::LandLevel});
    if (!timeline)
        return;

    // The flash also keeps the player's hands off until the show is over.
    Button* flash = makeScreenBlocker(0, kWhite);
    getGameScene()->addChild(flash);
    flash->runAction(act::sequence(act::fadeIn(kFlashSeconds), act::fadeOut(kFlashSeconds)));

    show.localizeImage("Container/LevelUp_Text_1", "level_up_text");
    show.layout()->setVisible(true);
    cUtilities::playSFX("extra_09.mp3");
    // The flash has faded after half a second but stays as a blocker until this callback removes
    // it. The callback is also what clears the busy flag set above, so a path that sets the flag
    // must reach this line.
    timeline->setLastFrameCallback([this, timeline, flash, stage = show.layout()] {
        timeline->stop();
        flash->removeFromParent();
        stage->setVisible(false);
        setPacketBusy(false);
        forceUIProc();
    });
}
