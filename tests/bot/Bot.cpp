// The bot's day, and how it handles the screen.
#include "bot/Bot.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "game/GameManager.h"
#include "game/GenericPopup.h"
#include "playtest/Driver.h"
#include "playtest/Failure.h"
#include "playtest/Inspector.h"
#include "save/PacketItem.h"
#include "ui/clones/CardPopup.h"
#include "ui/clones/PackOpeningPopup.h"

namespace test {
namespace {

// Plays the game on a simulated clock, through the same popups, buttons and terrain taps that a
// player uses. A day is split into visits and a visit into looks: the looks do the routine work,
// and the larger decisions come after the last of them. Most actions open a popup or enter an edit
// mode and then hand over to collectRewards, which clears the screen one step at a time. The next
// action counts on that clear screen, so a step that leaves something open must end in backToTown
// or collectRewards.
constexpr int kVisitsADay = 4;
constexpr Seconds kBetweenVisits = 4 * kHour;
constexpr int kLooksAVisit = 3;
constexpr Seconds kBetweenLooks = 5 * kMinute;

constexpr int kPatience = 200; ///< Steps that the rewards of one look may take.
constexpr int kTownRadius = 40;
constexpr char kBoardButton[] = "mission_job_base/big_button";
constexpr engine::Vec2 kTearStart{110, 368};
constexpr engine::Vec2 kTearEnd{330, 368};

// Time only moves forward. If a look was due at 300 s but the one before it ran until 320 s, the
// difference of -20 becomes 0 and the look starts late instead of turning the clock back.
void skipTo(Seconds time)
{
    engine::clock::advance(static_cast<double>(std::max<Seconds>(0, time - gameTime())));
}

} // namespace

// Keeps references into the loaded game, so a bot must not outlive the session that it plays.
Bot::Bot(playtest::Driver& driver)
    : mDriver(driver), mGame(*cGameManager::getInstance()), mUser(*mGame.getUserData()),
      mCity(*mGame.getCityLayoutSystem())
{}

void Bot::playDay(Seconds morning)
{
    for (int visit = 0; visit < kVisitsADay; ++visit) {
        for (int look = 0; look < kLooksAVisit; ++look) {
            // Visit 1, look 2 falls 4 hours and 10 minutes after the morning.
            skipTo(morning + visit * kBetweenVisits + look * kBetweenLooks);
            lookRound();
        }
        if (visit == 0) {
            useSpecialBuildings();
            buyAnimals();
        }
        breedAnimal();
        // Launching comes before starting, because startMission builds no pod while another
        // mission of the same type still has one.
        launchMissions();
        startMissions(/*errandsToo=*/visit == 0);
        if (isGrown())
            chaseAchievements();
    }
}

void Bot::lookRound()
{
    pass(2);
    collectRewards();
    claimGenes();
    expandLand();
    tendClones();
    buildHome();
    buildDecor();
    startShifts();
}

/// One long frame a second: nobody watches the animations.
void Bot::pass(int seconds)
{
    while (seconds-- > 0) {
        engine::clock::advance(1);
        engine::Director::instance().tick(1);
    }
}

void Bot::tap(std::string_view path)
{
    mDriver.tap(playtest::find(path));
}

void Bot::open(cGenericPopup* popup)
{
    mGame.addPopupToMainLayer(popup);
}

void Bot::backToTown()
{
    // While packets wait, the popup in front may belong to a reward that has to be torn open or
    // tapped, so closing is left to collectRewards.
    if (mGame.getPacketQueue().empty() && mGame.getCurrentPopup())
        mGame.exitPopup(mGame.getCurrentPopup());
    collectRewards();
}

// Takes one action per step and then looks again, since each action can bring up something new.
// The order of the branches matters: a tile in hand comes first, then a cinematic, then the popups
// that need a gesture, and an ordinary popup is closed only when no packet is waiting.
void Bot::collectRewards()
{
    for (int step = 0; step < kPatience; ++step) {
        cGenericPopup* popup = mGame.getCurrentPopup();
        mGame.toggleRateMyAppBox(false);
        for (const BarStyle style : {BarStyle::Blue, BarStyle::Orange})
            if (mGame.getTerrain()->getCurrMode() == EditMode::None)
                mGame.removeDropNotif(style);

        if (mGame.getTerrain()->getCurrMode() != EditMode::None) {
            putDown();
        } else if (mGame.isCinematicPlaying()) { // NOLINT(bugprone-branch-clone): it must come before the popups
            pass(1);
        } else if (dynamic_cast<cPackOpeningPopup*>(popup)) {
            pass(1);
            mDriver.drag(kTearStart, kTearEnd);
        } else if (dynamic_cast<cCardPopup*>(popup)) {
            pass(2);
            // The card may have gone during those two seconds, and its button with it. The old
            // pointer is only compared here, never followed.
            if (mGame.getCurrentPopup() == popup)
                tap(playtest::findAll(kBoardButton).empty() ? "exit_button/button" : kBoardButton);
        } else if (!mGame.getPacketQueue().empty()) {
            pass(1);
        } else if (popup) {
            mGame.exitPopup(popup);
        } else {
            return;
        }
    }
    throw playtest::Failure("the rewards are stuck: {}", mGame.getPacketQueueSaveData());
}

// Nothing is put down here directly: the edit mode makes the first step of collectRewards call
// putDown, and its later steps take whatever the new tile brings.
void Bot::place(const std::string& kind)
{
    mGame.getTerrain()->setBuildSetFunc(kind);
    mGame.getTerrain()->enterModesFunc(EditMode::SingleBuild);
    collectRewards();
}

void Bot::putDown()
{
    cBuildTerrain& terrain = *mGame.getTerrain();
    const cTileStaticData& kind = *terrain.getBuildSetStaticData();
    terrain.onTap(findFreeCell(kind));
    // An empty edit map after the tap means that the cell was not accepted, which has to be
    // noticed before the mode is left.
    if (mGame.getBuildManager()->getMultiEditTileMap().empty())
        throw playtest::Failure("the town refuses {}", kind.name);
    terrain.exitModes(true);
}

/// The nearest to the middle of the town.
TileCell Bot::findFreeCell(const cTileStaticData& kind) const
{
    const cGQBuildManager& grid = *mGame.getBuildManager();
    for (int ring = 1; ring < kTownRadius; ++ring) {
        for (int x = -ring; x <= ring; ++x) {
            // Visits only the border of the square. In ring 3 the columns -3 and 3 take all 7
            // rows, while the 5 columns between them jump by 6 from row -3 to row 3, which makes
            // 24 cells.
            for (int y = -ring; y <= ring; y += std::abs(x) == ring ? 1 : 2 * ring) {
                const TileCell cell(x, y);
                if (mGame.getTerrain()->isSquareVisible(cell) &&
                    grid.canPlaceTileAt(&kind, cell.toVec2(), grid.getEditFlip()))
                    return cell;
            }
        }
    }
    throw playtest::Failure("no room for {}", kind.name);
}

/// A reward that arrives meanwhile withdraws the question.
void Bot::agreeToPay()
{
    pass(2);
    for (const BarStyle style : {BarStyle::Blue, BarStyle::Orange})
        mGame.removeDropNotif(style); // A passing notice covers the question.
    if (mGame.getPacketQueue().empty())
        tap("yn_btns/yes");
    backToTown();
}

} // namespace test
