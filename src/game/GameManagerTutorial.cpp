// The tutorial's script, its pointing hand and its narrator. The script only shows each step: whichever system sees the
// player do what the step asks calls `advanceTutorial`.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/Isometric.h"
#include "city/TutorialSteps.h"
#include "core/FileLogger.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "platform/NotificationSystem.h"
#include "save/CityLayoutData.h"
#include "save/TutorialManager.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "ui/clones/SplicerPopup.h"

using namespace engine;
using namespace tutorial;

namespace {

constexpr char kHandLayout[] = "tutorial/_tutorial_hand.csb";
constexpr int kHandZ = 999;
/// From a cell's centre to where the hand stands when its finger taps that cell.
constexpr Vec2 kHandOffset{0, -20};
// Besides placing the hand, this cell is one end of the line whose middle `offerMineSite` pans to.
constexpr TileCell kArrivalCenterCell{0, 0};

constexpr float kAdmireHouseSeconds = 2;
// The balance the player leaves the tutorial with, not a bonus: `finish` adds the difference, so
// 10 in hand gets 15 more, while 40 gets -15.
constexpr int kUtopiumAfterTutorial = 25;

constexpr Vec2 kMouthOffset{8, -14};
constexpr int kMouthZ = 4;
constexpr int kMouthShapes = 5;
constexpr int kRestingMouth = 2;
// Counts the moving shapes alone. The resting mouth comes on top, so a speech has 13 frames and
// lasts 13 * 0.17 = 2.21 seconds.
constexpr int kSyllables = 12;
constexpr float kSyllableSeconds = 0.17f;

/// The narrator's texts are numbered from 1, and two more follow that of the last step.
std::string textKey(int step)
{
    // The stored step counts from 0, so step 0 reads "Tutorial_Desc_1".
    return "Tutorial_Desc_" + std::to_string(step + 1);
}

FramePtr mouthShape(int shape)
{
    return findPicture(formatText("tutorial/sprites/mouth_shape_%i.png", shape));
}

// Draws random shapes and drops one that equals the shape before it, so the mouth visibly changes
// with each syllable. `previous` starts at 0, outside the range 1 to 5, so the first draw is
// always taken. A dropped draw adds no frame, and the loop runs on until there are 12.
Animation makeSpeech()
{
    Animation speech{{}, kSyllableSeconds};
    for (int previous = 0; std::ssize(speech.frames) < kSyllables;) {
        if (const int shape = randomInt(1, kMouthShapes); shape != previous) {
            speech.frames.push_back(mouthShape(shape));
            previous = shape;
        }
    }
    speech.frames.push_back(mouthShape(kRestingMouth));
    return speech;
}

} // namespace

struct cGameManager::Tutorial {
    cGameManager& game = *getInstance();
    // The hand made last, wherever it hangs. Its parent owns it, so this handle has to be tested
    // before use.
    Weak<Node> hand;
    // Read when the delay of `pointSoonAt` ends, not when it starts, so clearing it also stops a
    // hand that is already due.
    bool handEnabled = true;
    // The kind of workplace that the mine step looks for among the vacant ones, set through
    // `setTutorialWorkplace`.
    std::string workplace;

    /// The narrator's bar, with an "ok" when there is something for it to do.
    void say(const std::string& text, Callback onOk = {}) const;
    Callback okActionOf(int step);
    /// What a step does to the town, beside its text.
    void stage(int step, cBuildTerrain& terrain);
    void offerMineSite(cBuildTerrain& terrain);
    /// The hand does not come when the step is over by then, or the player has found the way.
    void pointSoonAt(TileCell cell);
    void removeTerrainHand();
    void sayFarewell();
    void finish() const;
};

// ---- The script ----

int cGameManager::checkTutorial() const
{
    // A stored step outside 0 to `kTutorialSteps` - 1, or a missing tutorial manager, reads as a
    // tutorial that is over.
    const int step = getUserData()->currentTutorial;
    return getTutorialManager() && step >= 0 && step < kTutorialSteps ? step : kTutorialOver;
}

void cGameManager::advanceTutorial()
{
    // The manager moves on first, then the step is read again through `checkTutorial`, so its
    // range check also covers the step just reached.
    getTutorialManager()->advanceTutorial();
    startTutorial(checkTutorial());
}

void cGameManager::startTutorial(int step)
{
    // Without a terrain neither the text nor the staging happens, and the stored step stays as it
    // is.
    if (step < kWelcome || step > kFarewell || !getTerrain())
        return;
    mTutorial->say(localized(textKey(step)), mTutorial->okActionOf(step));
    mTutorial->stage(step, *getTerrain());
}

void cGameManager::Tutorial::say(const std::string& text, Callback onOk) const
{
    // The bar stays until it is closed. `finish` takes it down by its orange style, so the two
    // must name the same one.
    game.dropNotif(text, std::move(onOk), {}, kUntilClosed, BarStyle::Orange);
}

// Steps that only tell something advance on "ok". The rest return an empty callback, and what the
// player does, or a timer in `stage`, moves them on.
Callback cGameManager::Tutorial::okActionOf(int step)
{
    switch (step) {
    case kWelcome:
    case kMeetArrivalCenter:
    case kMeetSplicer:
    case kEngineerNeedsWork:
    case kEngineerAssigned: return [this] { game.advanceTutorial(); };
    case kFarewell: return [this] { sayFarewell(); };
    default: return {};
    }
}

void cGameManager::Tutorial::stage(int step, cBuildTerrain& terrain)
{
    switch (step) {
    case kWelcome:
        game.getUserData()->resetAllCurrencies();
        game.updateCoinDisplay();
        game.updateUtopiumDisplay();
        break;
    case kPlaceHouse: terrain.createFlashingTile(kHouseCell.toVec2()); [[fallthrough]];
    case kTapHouseSite: pointSoonAt(kHouseCell); break;
    case kRushHouse: removeTerrainHand(); break;
    case kHouseFinished:
        removeTerrainHand();
        if (Node* bars = game.getNotifBarLayer()) {
            // This step asks nothing of the player, so it advances itself after 2 seconds. The
            // step changes before the camera pans.
            bars->runAction(act::after(kAdmireHouseSeconds, [this] {
                game.advanceTutorial();
                game.panTo(PanTarget::ArrivalCenter);
            }));
        }
        break;
    case kFetchEngineer: removeTerrainHand(); [[fallthrough]];
    case kOpenArrivalCenter:
        // Undoes the `false` that `kMeetArrivalCenter` may have left, without which `pointSoonAt`
        // would show nothing.
        handEnabled = true;
        pointSoonAt(kArrivalCenterCell);
        game.flashArrivalCenter();
        break;
    case kMeetArrivalCenter:
        handEnabled = false;
        game.flashArrivalCenter();
        break;
    case kPickMayor:
    case kPickMechanic:
        // With no popup open, or another kind of popup, the cast gives null and the step shows no
        // hands.
        if (auto* splicer = dynamic_cast<cSplicerPopup*>(game.getCurrentPopup()))
            splicer->createTutorialHands();
        break;
    case kPlaceMine: offerMineSite(terrain); break;
    case kMineUnderConstruction: handEnabled = true; [[fallthrough]];
    case kStartMine: pointSoonAt(kMineCell); break;
    case kPickEngineer:
        removeTerrainHand();
        game.flashArrivalCenter();
        break;
    case kFarewell: removeTerrainHand(); break;
    default: break;
    }
}

void cGameManager::Tutorial::offerMineSite(cBuildTerrain& terrain)
{
    // Comes before the early return, so placement is allowed even when a vacant workplace already
    // stands and no site is pointed out.
    terrain.allowTutorialPlacement();
    if (game.getCityLayoutSystem()->getFirstVacantWorkplace(workplace, false))
        return;
    handEnabled = true;
    // A narrow screen shows both the site and the arrival center only from half way between them.
    terrain.panToTile((kMineCell.toVec2() + kArrivalCenterCell.toVec2()) * 0.5f, cTerrain::kAtGlideSpeed);
    terrain.createFlashingTile(kMineCell.toVec2());
    pointSoonAt(kMineCell);
}

void cGameManager::Tutorial::sayFarewell()
{
    // The stored step stays at `kFarewell` through both further texts; only the "ok" of the last
    // one runs `finish`.
    say(localized(textKey(kFarewell + 1)), [this] {
        say(localized(textKey(kFarewell + 2), game.getSplicer()->getNoOfJobsTotal()), [this] { finish(); });
    });
}

void cGameManager::Tutorial::finish() const
{
    game.removeDropNotif(BarStyle::Orange);
    cUserData& user = *game.getUserData();
    // Set before the save below, so that the user data written there already has the tutorial
    // over.
    user.currentTutorial = kTutorialOver;
    user.addUtopium(kUtopiumAfterTutorial - user.currentUtopium);
    game.updateUtopiumDisplay();

    cFileLogger::getInstance()->Log("Tutorial Complete; Save user/city");
    // Puts the arrival center's slots into the user data, so it has to precede the save that
    // writes that data.
    game.getArrivalCenter()->saveToUserData();
    // As one pair: a kill between the two files must not leave a town past the tutorial beside the tutorial's city.
    game.markUserDataDirty();
    // Marks the city dirty too and runs `ExecuteGameSave`, which with both marks set hands the two
    // files to `saveAsOne`.
    game.ForceSaveCityLayout();

    settings::kTutorialComplete.set(true);
    settings::flush();
    cNotificationSystem::getInstance()->Init();
    cNotificationSystem::getInstance()->RemoveAllNotifications();
}

void cGameManager::setTutorialWorkplace(const std::string& kind)
{
    mTutorial->workplace = kind;
}

std::string cGameManager::getTutorialWorkplace() const
{
    return mTutorial->workplace;
}

// ---- The hand ----

Node* cGameManager::createTutorialHand(Node* parent)
{
    if (!parent)
        return nullptr;
    // Clears a hand on the terrain only. Hands under other parents stay, so a popup can hold
    // several at once.
    mTutorial->removeTerrainHand();
    Node* hand = loadLayout(kHandLayout);
    if (!hand)
        return nullptr;
    mTutorial->hand = hand;
    parent->addChild(hand, kHandZ, kHandName);
    // A first position, which a caller may replace, as `pointSoonAt` does with the cell's centre.
    hand->setPosition(parent->position());
    playTimeline(hand, kHandLayout, "animation0", Loop::Yes);
    return hand;
}

void cGameManager::removeTutorialHand()
{
    // Reaches just the hand made last, and does nothing once the tutorial is over.
    if (isTutorialRunning() && mTutorial->hand)
        mTutorial->hand->removeFromParent();
}

void cGameManager::setTutorialHandEnabled(bool enabled)
{
    mTutorial->handEnabled = enabled;
}

void cGameManager::Tutorial::pointSoonAt(TileCell cell)
{
    // `step` is copied now and compared after the delay: a player who places the house before the
    // hand comes has changed the step, so that hand is dropped and the next step schedules its
    // own.
    game.getGameScene()->runAction(act::after(kHandDelay, [this, cell, step = game.checkTutorial()] {
        if (!handEnabled || game.checkTutorial() != step)
            return;
        if (Node* pointing = game.createTutorialHand(game.getTerrain()->getScrollNode()))
            pointing->setPosition(iso::cellCenter(cell) + kHandOffset);
    }));
}

void cGameManager::Tutorial::removeTerrainHand()
{
    // Looks the hand up by name under the scroll node, so it works whether or not `hand` still
    // refers to that one.
    if (const cBuildTerrain* terrain = game.getTerrain())
        terrain->getScrollNode()->removeChildNamed(kHandName);
}

// ---- The narrator ----

Node* cGameManager::createNarrator()
{
    Node* narrator = loadLayout("tutorial/_narrator.csb");
    if (!narrator)
        return nullptr;
    auto* mouth = make<Sprite>(mouthShape(kRestingMouth));
    mouth->setPosition(kMouthOffset);
    // The speech ends on the resting shape, the same one the sprite starts with.
    mouth->runAction(act::animate(makeSpeech()));
    narrator->addChild(mouth, kMouthZ);
    return narrator;
}
