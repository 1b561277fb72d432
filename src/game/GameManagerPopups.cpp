// The popup layer, who may touch what, and the back key.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TutorialSteps.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "game/QuitPopup.h"
#include "save/CityLayoutData.h"
#include "ui/building/ArrivalCenterPopup.h"
#include "ui/building/ExpandPopup.h"
#include "ui/building/TownHallPopup.h"
#include "ui/clones/CardPopup.h"

#include <algorithm>
#include <ranges>
#include <set>

using namespace engine;

// Tracks the popup in front, the quit popup and the reasons for blocking touches. Popups enter
// through `addPopupToMainLayer`, which makes them current and turns the terrain's touch off, and
// leave through `exitPopup`, which can turn it on again after a short delay. The back key is
// offered to the quit popup, then to an open question, then to the popup on top, and opens the
// quit popup if none takes it.
struct cGameManager::Popups {
    Weak<cGenericPopup> current;
    Weak<cQuitPopup> quit;
    // A set of reasons, not a counter: holding twice for the same reason is undone by one release.
    std::set<TouchHold> holds;
};

namespace {

constexpr int kPopupZ = 2;
// Lets `restoreTerrainTouchSoon` find and replace a timer that is still running.
constexpr int kRestoreTouchTag = 1005;
constexpr float kRestoreTouchDelay = 0.05f;

void setTerrainTouch(const cGameManager& game, bool enabled)
{
    if (cBuildTerrain* terrain = game.getTerrain())
        terrain->setTouchEnabled(enabled);
}

/// Answers the newest open yes/no bar.
bool answerNo(const cGameManager& game)
{
    const Node* layer = game.getNotifBarLayer();
    if (!layer)
        return false;
    const std::vector<Node*> bars = layer->children();
    // `any_of` stops at the first bar whose button could be pressed, so one key press answers one
    // question. The reversed order starts with the child added last.
    return std::ranges::any_of(bars | std::views::reverse,
                               [](Node* bar) { return cControls(bar).press("yn_btns/no"); });
}

bool narratorAwaitsOk(const cGameManager& game)
{
    const Node* ok = cControls(game.getDropNotif(BarStyle::Orange)).findPart("ok");
    return ok && ok->isVisible();
}

} // namespace

Node* cGameManager::getPopupLayer() const
{
    return cControls(getSceneLayout()).part("popup_base");
}

// A popup that is already leaving counts as none, even while it is still remembered.
cGenericPopup* cGameManager::getCurrentPopup() const
{
    cGenericPopup* popup = mPopups->current;
    return popup && !popup->hasLeft() ? popup : nullptr;
}

void cGameManager::setCurrentPopup(cGenericPopup* popup)
{
    mPopups->current = popup;
}

// A null popup is ignored, so a failed `create` can be passed straight in.
void cGameManager::addPopupToMainLayer(cGenericPopup* popup)
{
    if (!popup)
        return;
    setCurrentPopup(popup);
    // A popup already on the layer is made current again but not added a second time.
    if (Node* layer = getPopupLayer(); layer && popup->parent() != layer)
        layer->addChild(popup, kPopupZ);
    setTerrainTouch(*this, false);
    placePopupLayer(false);
}

void cGameManager::exitPopup(cGenericPopup* popup, bool backToTown)
{
    // Forgotten first: a popup may open the next one as it leaves.
    if (popup == mPopups->current)
        setCurrentPopup(nullptr);
    if (popup)
        popup->removeFromParent();
    // If the leaving popup opened another, that one has already placed the layer and the terrain
    // must stay untouchable, so both steps ask for the current popup again.
    if (!getCurrentPopup())
        placePopupLayer(false);
    if (backToTown && !getCurrentPopup())
        restoreTerrainTouchSoon();
}

void cGameManager::restoreTerrainTouchSoon()
{
    // Runs on the popup layer, where the tutorial's clearing of the scene's actions cannot reach it.
    Node* layer = getPopupLayer();
    if (!layer)
        return;
    setTerrainTouch(*this, false);
    // A second call starts the delay afresh instead of leaving two timers.
    layer->stopAction(kRestoreTouchTag);
    // Whether a popup is open is asked when the delay ends, so one opened in the meantime keeps
    // the terrain's touch off.
    layer->runAction(act::after(kRestoreTouchDelay, [this] { setTerrainTouch(*this, !getCurrentPopup()); }),
                     kRestoreTouchTag);
}

void cGameManager::holdTouches(TouchHold reason, bool hold)
{
    if (hold)
        mPopups->holds.insert(reason);
    else
        mPopups->holds.erase(reason);
    // The blocker goes away only when the last reason is released.
    cControls(getSceneLayout()).show("popup_touch_blocker", !mPopups->holds.empty());
}

Node* cGameManager::addDarkenBlocker(Node* parent)
{
    Button* blocker = makeScreenBlocker(kDarkenOpacity);
    // The negative order puts the blocker behind the parent's other children, which stay bright
    // and can be touched.
    parent->addChild(blocker, -1, "fsBlocker");
    return blocker;
}

// Multiplies the scale the popup already has: 0.8 with a factor of 1.5 gives 1.2. Calling it twice
// applies the factor twice.
void cGameManager::scalePopup(Node* popup) const
{
    if (popup)
        popup->setScale(popup->scale() * getPopupScaleFactor());
}

// `kNullId` stands for people without a building and leads to the arrival center. Any other
// unknown ID returns false and opens nothing.
bool cGameManager::backToSpecialWorkPopup(const std::string& buildingId)
{
    const cBuildingSaveData* building = getCityLayoutSystem()->getBuildingSaveDataByName(buildingId);
    const bool homeless = buildingId == kNullId;
    if (!building && !homeless)
        return false;

    cGenericPopup* popup = nullptr;
    switch (homeless ? BuildType::ArrivalCenter : building->getKindBuildType()) {
    case BuildType::ArrivalCenter: popup = cArrivalCenterPopup::create(); break;
    case BuildType::TownHall: popup = cTownHallPopup::create(); break;
    default: popup = cSpecialWorkPopup::create(buildingId); break;
    }
    addPopupToMainLayer(popup);
    return popup || homeless;
}

void cGameManager::openLandExpansion()
{
    cExpandPopup* popup = cExpandPopup::create();
    popup->hideBackBtn();
    addPopupToMainLayer(popup);
}

bool cGameManager::isNotDefaultMode(bool alsoTutorial) const
{
    return getCurrentPopup() || isPacketBusy() || (alsoTutorial && isTutorialRunning()) ||
           getBuildManager()->isInEditMode();
}

// The order matters, since each test that succeeds uses up the key press. While the narrator waits
// for an answer after the tutorial, the key does nothing.
void cGameManager::hardwareBackBtnPressed()
{
    if (mPopups->quit) {
        toggleQuitPopup();
        return;
    }
    if (answerNo(*this))
        return;

    const int step = checkTutorial();
    if (step == kTutorialOver && narratorAwaitsOk(*this))
        return;
    cGenericPopup* popup = step == kTutorialOver ? getCurrentPopup() : nullptr;
    // In this step of the tutorial only a card popup may react; the cast gives null for another
    // kind or for no popup.
    if (step == tutorial::kCollectEngineer)
        popup = dynamic_cast<cCardPopup*>(getCurrentPopup());
    if (!popup)
        popup = dynamic_cast<cGenericPopup*>(cUtilities::getTopMessagePopup());

    if (popup)
        popup->hardwareBackBtnPressed();
    else
        toggleQuitPopup();
}

// Opens the quit popup, or closes it if it is open. Its own back button is given `undoQuit`, so
// both ways of closing forget it.
void cGameManager::toggleQuitPopup()
{
    if (cQuitPopup* open = mPopups->quit) {
        playTapSound();
        open->removeFromParent();
        undoQuit();
    } else if (Node* scene = getGameScene()) {
        mPopups->quit = cQuitPopup::create();
        mPopups->quit->setBackButtonCallback([this] { undoQuit(); });
        scene->addChild(mPopups->quit);
    }
}

bool cGameManager::isQuitPopupOpen() const
{
    return mPopups->quit != nullptr;
}

void cGameManager::undoQuit()
{
    mPopups->quit = nullptr;
}
