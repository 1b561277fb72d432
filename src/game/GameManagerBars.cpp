// The four drop-down bars. Whatever a bar holds up (blockers, a prompt's state) hangs on its `onGone`, which runs
// however the bar goes: answered, replaced, timed out or withdrawn. While the narrator speaks, the popup layer makes
// room below it.
#include "game/GameManager.h"

#include "city/TutorialSteps.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GenericPopup.h"
#include "ui/shop/ShopPopup.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace engine;

namespace {

// A style's layout and the sound dropNotif plays for it. The path also finds the animation clip
// for the narrator's bar, so layout and timeline come from the same file.
struct BarLook {
    const char* file;
    const char* sound;
};
/// In the order of `BarStyle`.
constexpr std::array<BarLook, 4> kBarLooks{{{"always_on_screen_ui/NotifDropdown_Blue.csb", "extra_03.mp3"},
                                            {"always_on_screen_ui/NotifDropdown_Red.csb", "extra_03.mp3"},
                                            {"always_on_screen_ui/NotifDropdown_Grey.csb", "extra_08.mp3"},
                                            {"always_on_screen_ui/NotifDropdown_Orange.csb", "extra_08.mp3"}}};

// Slide lengths are in layout units and are multiplied by getPopupScaleFactor() when the action is
// built. The popup layer's move in placePopupLayer takes the same time, so popup and narrator
// travel together.
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideDistance = 28;
constexpr float kCloseDistance = 64;
// Marks the slide that closeDropNotif starts. While an action with this tag runs on a bar, a
// second closeDropNotif returns at once.
constexpr int kClosingTag = 8000;
/// The width of a notice's text when no button stands beside it.
constexpr float kFullTextWidth = 262;
/// A bar that waits for an answer is drawn over one that only passes.
constexpr int kQuestionZ = 1;
/// Between a popup that makes room and the narrator above it, or the foot of the screen below it.
constexpr float kRoomMargin = 4;
// Lets placePopupLayer stop its own earlier move before it starts another, so two of them do not
// pull at the layer together.
constexpr int kMakeRoomTag = 8001;

// Tutorial steps in which the hand points at a bar's "yes".
constexpr std::array kPlacementSteps{tutorial::kPlaceHouse, tutorial::kPlaceMine};
// These steps count only for a Red bar, while the placement steps count for Blue and Red alike.
constexpr std::array kRushSteps{tutorial::kRushHouse, tutorial::kCloneArrives};

// The style's value is the index, unchecked. A new BarStyle needs its row in kBarLooks at the same
// position, and the array of bars grows with that table.
const BarLook& lookOf(BarStyle style)
{
    return kBarLooks[static_cast<std::size_t>(style)];
}

/// A notice that only passes must neither hide a question nor keep a finger from the popup beneath it.
void letPass(const cControls& bar)
{
    Node* backing = bar.part("backing");
    if (!backing)
        return;
    // Only the direct children of the backing are switched off; widgets nested deeper keep their
    // setting.
    for (Node* child : backing->children())
        if (auto* touchArea = dynamic_cast<Widget*>(child))
            touchArea->setTouchEnabled(false);
}

bool hasYesNo(BarStyle style)
{
    return style == BarStyle::Blue || style == BarStyle::Red;
}

/// The pictures shown in a node, itself included.
void visitPictures(const Node& node, const std::function<void(const Node&)>& visit)
{
    // An invisible node ends the walk for its whole subtree, so hidden buttons do not count
    // towards the measured floor.
    if (!node.isVisible())
        return;
    if (dynamic_cast<const Sprite*>(&node))
        visit(node);
    for (const Node* child : node.children())
        visitPictures(*child, visit);
}

// The move is relative, so it also works for a bar that is still on its way down.
Action slideUp(float seconds, float distance)
{
    return act::parallel(act::moveBy(seconds, {0, distance}), act::fadeOut(seconds));
}

} // namespace

// One entry per style. open() fills an entry's node, the drop functions set the rest, and
// removeDropNotif empties it. In between, `leaving` marks a bar that is still drawn but no longer
// counts.
struct cGameManager::Bars {
    struct Bar {
        Weak<Node> node;
        Weak<Timeline> timeline;
        // Whoever the bar belongs to, compared by address in withdrawDropNotifs and ownsDropNotif.
        // Null means that nobody can withdraw it.
        Weak<Node> owner;
        // Moved out before it is called, so one callback runs at most once, however many of the
        // ways out the bar takes.
        Callback onGone;
        /// Waits for an answer.
        bool asks = false;
        // Set as the bar starts to slide up, while its node still exists. From then on it neither
        // holds the popup down nor silences the narrator.
        bool leaving = false;

        void release();
    };
    /// Where the popup layer stands as laid out, and where it stands now.
    struct Placement {
        Vec2 position;
        float scale = 1;
    };

    cGameManager& game = *getInstance();
    std::array<Bar, kBarLooks.size()> bars;
    /// The lowest world height of the narrator and its bar, once slid in.
    float narratorFloor = 0;
    /// Of the scene's popup layer, which a new scene replaces.
    Weak<Node> popupLayer;
    // Each placement is worked out from this one and not from where the layer stands at the
    // moment, so repeated calls do not shrink or shift the popup further.
    Placement popupLayerAsLaidOut;

    Bar& operator[](BarStyle style) { return bars[static_cast<std::size_t>(style)]; }

    /// Puts a fresh bar in the style's place, still drawn up. Without a HUD the controls have no layout.
    cControls open(BarStyle style, const std::string& text, bool wrap);
    Action slideIn() const;
    /// Slides back up, over `distance` times the way down, and removes the bar.
    Action leave(BarStyle style, float distance);
    Button* bind(const cControls& bar, const char* button, Callback action);
    void touchHandlerDelegate(const Callback& action);
    void setUpYesNo(const cControls& bar, BarStyle style, const Callback& onNo, const Callback& onYes);
    void setUpNarrator(const cControls& bar, const Callback& onOk, bool showOk);
    float floorOf(const cControls& bar) const;
    // Depends on the bar's presence, not on its visibility: a narrator hidden behind a question
    // still keeps her room.
    bool isNarratorDown() { return (*this)[BarStyle::Orange].node && !(*this)[BarStyle::Orange].leaving; }
    /// A question takes the narrator's place, and she comes back when it goes.
    void letQuestionsSpeak();
    /// Where the layer must stand so that the popup's footprint fits between the narrator and the screen's foot.
    Placement roomUnderNarrator(const Node& layer, const Rect& footprint, const Placement& laidOut);
    /// The footprint, in world space, once the layer stands there.
    static Rect movedTo(const Node& layer, const Rect& footprint, const Placement& to);
};

// Runs at the start of an animated close and again when the node is removed; the second run finds
// onGone empty. The callback is taken out before the call because it may itself close or replace
// the bar.
void cGameManager::Bars::Bar::release()
{
    owner = nullptr;
    if (node)
        node->removeChildNamed("fsBlocker");
    if (const Callback gone = std::exchange(onGone, {}))
        gone();
}

cControls cGameManager::Bars::open(BarStyle style, const std::string& text, bool wrap)
{
    // The bar that stood here is released first, so its onGone has run before the new bar sets up
    // anything. This happens even if the layer or the layout then turns out to be absent.
    game.removeDropNotif(style);
    Node* layer = game.getNotifBarLayer();
    const cControls bar(layer ? loadLayout(lookOf(style).file) : nullptr);
    if (!bar.layout())
        return bar;

    layer->addChild(bar.layout());
    bar.layout()->setScale(game.getStretchWidth());
    (*this)[style].node = bar.layout();
    if (wrap)
        bar.wrap("notif_label");
    bar.setString("notif_label", text);
    return bar;
}

Action cGameManager::Bars::slideIn() const
{
    return act::moveBy(kSlideSeconds, {0, -kSlideDistance * game.getPopupScaleFactor()});
}

// For a bar that goes by itself. Time and way grow together, so the speed stays the same: a
// `distance` of 2 takes 0.4 seconds over 56 units before scaling. Unlike closeDropNotif, it leaves
// the buttons alone and lets onGone wait until the slide has ended.
Action cGameManager::Bars::leave(BarStyle style, float distance)
{
    // `leaving` must be set before the two calls below it, since both read it: the narrator can
    // return and the popup can take its room back during the slide.
    return act::sequence(act::call([this, style] {
                             (*this)[style].leaving = true;
                             letQuestionsSpeak();
                             game.placePopupLayer();
                         }),
                         slideUp(kSlideSeconds * distance, kSlideDistance * distance * game.getPopupScaleFactor()),
                         act::call([this, style] { game.removeDropNotif(style); }));
}

Button* cGameManager::Bars::bind(const cControls& bar, const char* button, Callback action)
{
    // The button itself is silent because touchHandlerDelegate plays the sound, and only if there
    // is an action to run.
    return bar.onTap(
        button, [this, action = std::move(action)] { touchHandlerDelegate(action); }, TapSound::Silent);
}

void cGameManager::Bars::touchHandlerDelegate(const Callback& action)
{
    if (!action)
        return;
    playTapSound();
    action();
    game.restoreTerrainTouchSoon();
}

// A button without a handler is hidden. With neither handler the bar is a plain notice, and its
// text may take the full width.
void cGameManager::Bars::setUpYesNo(const cControls& bar, BarStyle style, const Callback& onNo, const Callback& onYes)
{
    const int step = game.checkTutorial();
    const bool placing = std::ranges::count(kPlacementSteps, step);
    const bool rushing = style == BarStyle::Red && std::ranges::count(kRushSteps, step);

    // In a placement step "no" stays hidden even if it has a handler, which leaves "yes" as the
    // only answer.
    bar.show(bind(bar, "yn_btns/no", onNo), onNo && !placing);
    Node* yes = bar.show(bind(bar, "yn_btns/yes", onYes), onYes != nullptr);
    // The text area is measured before the label's own scale, hence the division: at a scale of
    // 0.5 the area becomes 524 wide and covers 262 on the bar.
    if (auto* label = bar.part<Text>("notif_label"); label && !onNo && !onYes)
        label->setTextArea({kFullTextWidth / label->scaleX(), label->textArea().height});

    if (placing)
        game.removeDropNotif(BarStyle::Orange);
    // Centred on the button and a tenth of its height below its lower edge: for a button of 80 by
    // 40 that is (40, -4).
    if (Node* hand = placing || rushing ? game.createTutorialHand(yes) : nullptr)
        hand->setPosition({0.5f * yes->contentSize().width, -0.1f * yes->contentSize().height});
}

// Here `onOk` is what dropNotif received as `onNo`. The order matters at the end: the narrator has
// to be a child of the bar before floorOf measures it, or her picture would not count.
void cGameManager::Bars::setUpNarrator(const cControls& bar, const Callback& onOk, bool showOk)
{
    bar.localizeButton("ok", "tutorial_next_button");
    bar.localizeImage("ok/ok_flash", "tutorial_next_button_flash");
    bar.hide(bind(bar, "ok", onOk));
    (*this)[BarStyle::Orange].timeline =
        playTimeline(bar.layout(), lookOf(BarStyle::Orange).file, "animation0", Loop::Yes);
    // Without showOk the button is bound but stays hidden; showDropNotifButton1 can bring it out
    // later.
    if (showOk && onOk)
        bar.layout()->runAction(act::after(0, [bar] { bar.show("ok"); }));

    const Node* backing = bar.part("bar");
    if (Node* narrator = backing ? game.createNarrator() : nullptr) {
        narrator->setPosition({-0.5f * backing->contentSize().width, -1.3f * backing->contentSize().height});
        bar.layout()->addChild(narrator);
    }
    narratorFloor = floorOf(bar);
}

// Has to be called after each change to a bar's node, `asks` or `leaving`. It only hides the
// narrator, so her bar, its callbacks and its onGone stay as they are.
void cGameManager::Bars::letQuestionsSpeak()
{
    Node* narrator = (*this)[BarStyle::Orange].node;
    // The narrator's own bar also asks when it has a handler. Leaving it out of the test keeps her
    // from hiding herself.
    const bool asked = std::ranges::any_of(
        bars, [narrator](const Bar& bar) { return bar.asks && bar.node && bar.node != narrator && !bar.leaving; });
    if (narrator)
        narrator->setVisible(!asked);
}

// Must run while the bar is still drawn up, since it adds the coming slide to what it measures. A
// picture with its bottom at 700 in a layer drawn at twice its size, with a popup factor of 1,
// gives 700 - 56 = 644.
float cGameManager::Bars::floorOf(const cControls& bar) const
{
    float floor = Director::instance().visibleRect().top();
    visitPictures(*bar.layout(),
                  [&floor](const Node& picture) { floor = std::min(floor, picture.worldBox().bottom()); });
    const Node* layer = bar.layout()->parent();
    // The difference of two converted points turns the slide into world units; the layer's own
    // offset cancels out.
    const Vec2 slide = layer->convertToWorld({0, -kSlideDistance * game.getPopupScaleFactor()});
    return floor + slide.y - layer->convertToWorld({}).y;
}

// Moves the popup down first and shrinks it only if that is not enough. Take a ground of 4, a
// scale of 1 and a box from 100 to 500. With a ceiling of 450 the scale stays 1 and y becomes -50.
// With a ceiling of 300 the scale is 296 / 400 = 0.74 and y is 300 - 370 = -70, which puts the
// foot at -70 + 74 = 4, right on the ground.
cGameManager::Bars::Placement cGameManager::Bars::roomUnderNarrator(const Node& layer, const Rect& footprint,
                                                                    const Placement& laidOut)
{
    const Node* parent = layer.parent();
    // With no popup open the footprint is empty, and the layer goes back to its laid-out place.
    // The test also keeps an empty box out of the division below.
    if (!isNarratorDown() || footprint.size.height <= 0 || !parent)
        return laidOut;

    // In the layer's own space, and then in its parent's, where its position and scale apply.
    const Rect box = layer.toWorld().inverse().apply(footprint);
    const Rect screen = parent->toWorld().inverse().apply(Director::instance().visibleRect());
    const float ceiling = parent->convertToLocal({0, narratorFloor}).y - kRoomMargin;
    const float ground = screen.bottom() + kRoomMargin;
    const float height = laidOut.scale * box.size.height;
    // A popup as tall as the screen stays where it is, even with the narrator over it.
    const bool fullScreen = height >= screen.size.height;
    if (fullScreen || laidOut.position.y + laidOut.scale * box.top() <= ceiling)
        return laidOut;

    const float scale = laidOut.scale * std::min(1.0f, (ceiling - ground) / height);
    return {{laidOut.position.x, ceiling - scale * box.top()}, scale};
}

// Tells where the footprint will be before the layer has moved. Going through the layer's own
// space removes its present position and scale, so the result also holds in the middle of a move.
Rect cGameManager::Bars::movedTo(const Node& layer, const Rect& footprint, const Placement& to)
{
    const Node* parent = layer.parent();
    if (footprint.size.height <= 0 || !parent)
        return footprint;
    const Rect box = layer.toWorld().inverse().apply(footprint);
    return parent->toWorld().apply(Rect{to.position + box.origin * to.scale, box.size * to.scale});
}

// A bar with a handler ignores `seconds` and stays until something closes it. Without one, a time
// of zero or less means staying during the tutorial and otherwise leaving as soon as the bar has
// slid in.
void cGameManager::dropNotif(const std::string& text, Callback onNo, Callback onYes, float seconds, BarStyle style,
                             bool showOk, bool wrap)
{
    const cControls bar = mBars->open(style, text, wrap);
    if (!bar.layout())
        return;
    cUtilities::playSFX(lookOf(style).sound);
    if (hasYesNo(style)) {
        mBars->setUpYesNo(bar, style, onNo, onYes);
    } else if (style == BarStyle::Orange) {
        mBars->setUpNarrator(bar, onNo, showOk);
        // Needs the narratorFloor that setUpNarrator has just measured, and an entry already
        // filled by open().
        placePopupLayer();
    } else {
        bar.hide("top_label");
        bar.hide("bottom_label");
        bar.tint("notif_label", kWhite);
    }

    // A Grey bar gets no button bound here, so handlers passed with that style do not make it
    // wait.
    const bool awaitsAnswer = style != BarStyle::Grey && (onNo || onYes);
    (*mBars)[style].asks = awaitsAnswer;
    mBars->letQuestionsSpeak();
    if (awaitsAnswer)
        bar.layout()->setLocalZ(kQuestionZ);
    else if (style != BarStyle::Orange)
        letPass(bar);
    if (awaitsAnswer || (seconds <= 0 && isTutorialRunning()))
        bar.layout()->runAction(mBars->slideIn());
    else
        bar.layout()->runAction(
            act::sequence(mBars->slideIn(), act::delay(std::max(seconds, 0.0f)), mBars->leave(style, 1)));
}

void cGameManager::dropNotice(const std::string& text, BarStyle style)
{
    dropNotif(text, {}, {}, kNoticeSeconds, style, false);
}

void cGameManager::dropGetMorePrompt(Callback onGetMore, const std::string& text, float seconds)
{
    const cControls bar = mBars->open(BarStyle::Blue, text, true);
    if (!bar.layout())
        return;
    // A handler from the caller replaces this one entirely, including the removal of the bar,
    // which the caller's handler then has to see to.
    if (!onGetMore) {
        onGetMore = [this] {
            removeDropNotif(BarStyle::Blue);
            exitPopup(getCurrentPopup(), false);
            addPopupToMainLayer(cShopPopup::create());
        };
    }
    bar.layout()->setLocalZ(kQuestionZ);
    (*mBars)[BarStyle::Blue].asks = true;
    mBars->letQuestionsSpeak();
    bar.hide("yn_btns");
    bar.localizeButton("get_more", "notifdropdown_getmore_button");
    bar.show(mBars->bind(bar, "get_more", std::move(onGetMore)));

    // Unlike a question from dropNotif, this one can time out.
    if (seconds > 0)
        bar.layout()->runAction(act::sequence(mBars->slideIn(), act::delay(seconds), mBars->leave(BarStyle::Blue, 2)));
    else
        bar.layout()->runAction(mBars->slideIn());
}

// Shows the texts key + index, key + (index + 1) and so on, one per tap on "ok". With "Intro0" and
// "Intro1" present and index 0, the first tap shows "Intro1"; the second finds no "Intro2", closes
// the bar and calls onDone. The starting text itself is not looked up beforehand.
void cGameManager::dropdownNotifSeq(const std::string& key, int index, Callback onDone, Node* parent)
{
    if (!parent)
        parent = getCurrentPopup() ? getCurrentPopup() : getPopupLayer();

    // The parent is held weakly because it may be gone by the next tap; the next step then gets
    // null and picks the current popup or the popup layer.
    const auto next = [this, key, index, onDone = std::move(onDone), parent = Weak(parent)] {
        if (hasText(key + std::to_string(index + 1))) {
            dropdownNotifSeq(key, index + 1, onDone, parent);
            return;
        }
        // Closing comes first, so the shade and the touch hold are gone when onDone runs.
        closeDropNotif(BarStyle::Orange);
        if (onDone)
            onDone();
    };
    dropNotif(localized(key + std::to_string(index)), next, {}, kUntilClosed, BarStyle::Orange);
    // Only the bar's onGone takes the shade and the hold away again, so without a bar neither is
    // set up.
    if (!getDropNotif(BarStyle::Orange))
        return;

    Button* shade = makeScreenBlocker(kDarkenOpacity);
    parent->addChild(shade);
    holdTouches(TouchHold::Intro, true);
    // At each further step the old bar's callback ends the old hold inside dropNotif, before this
    // step sets its own. With the parent as owner, withdrawing the parent's bars ends the
    // narration as well.
    adoptDropNotif(BarStyle::Orange, parent, [this, shade = Ref<Node>(shade)] {
        shade->removeFromParent();
        holdTouches(TouchHold::Intro, false);
    });
}

void cGameManager::newJobBuildingDropNotif(const std::string& buildingName)
{
    removeDropNotif(BarStyle::Blue);
    const cControls bar = mBars->open(BarStyle::Grey, upperCasedForDisplay(buildingName), false);
    if (!bar.layout())
        return;
    bar.setText("top_label", "Building_NewTop");
    bar.setText("bottom_label", "Building_NewBottom");
    // No leave() follows, so the bar stays until it is closed or replaced.
    bar.layout()->runAction(mBars->slideIn());
}

// Releases the bar at the start of the slide, so blockers do not outlast the answer; the node
// follows when the slide ends.
void cGameManager::closeDropNotif(BarStyle style, bool animated)
{
    Bars::Bar& bar = (*mBars)[style];
    if (!bar.node || bar.node->hasAction(kClosingTag))
        return;
    if (!animated) {
        removeDropNotif(style);
        return;
    }

    // A bar that slides away must not be answered a second time.
    for (const char* path : {"yn_btns/yes", "yn_btns/no", "get_more", "ok"}) {
        if (auto* button = bar.node->find<Button>(path))
            button->setTouchEnabled(false);
    }
    if (bar.timeline)
        bar.timeline->gotoFrameAndPause(0);
    bar.node->runAction(
        act::sequence(slideUp(kSlideSeconds, kCloseDistance), act::call([this, style] { removeDropNotif(style); })),
        kClosingTag);
    // Set before release(), so that an onGone which places the popup layer no longer finds the
    // narrator down.
    bar.leaving = true;
    bar.release();
    mBars->letQuestionsSpeak();
    if (style == BarStyle::Orange)
        placePopupLayer();
}

void cGameManager::removeDropNotif(BarStyle style)
{
    // The entry is emptied before any callback runs. An onGone that opens a new bar of this style
    // finds a free place, and that bar is not wiped afterwards. For an empty entry there is
    // nothing to remove or call.
    Bars::Bar bar = std::exchange((*mBars)[style], {});
    if (bar.node)
        bar.node->removeFromParent();
    bar.release();
    mBars->letQuestionsSpeak();
    // A narrator that slid away gave the popup its room back as it began to.
    if (style == BarStyle::Orange && bar.node && !bar.leaving)
        placePopupLayer();
}

void cGameManager::placePopupLayer(bool animated)
{
    Node* layer = getPopupLayer();
    if (!layer)
        return;
    using Placement = Bars::Placement;
    // A layer is recorded when it is first seen here, so nothing may move or scale it before that.
    // One factor serves for both axes.
    if (mBars->popupLayer != layer) {
        mBars->popupLayer = layer;
        mBars->popupLayerAsLaidOut = Placement{layer->position(), layer->scaleX()};
    }
    const cGenericPopup* popup = getCurrentPopup();
    const Rect footprint = popup ? popup->footprint() : Rect{};
    const Placement to = mBars->roomUnderNarrator(*layer, footprint, mBars->popupLayerAsLaidOut);
    // The footer is given the popup's final place, not one along the way.
    keepFooterClearOf(Bars::movedTo(*layer, footprint, to));

    layer->stopAction(kMakeRoomTag);
    if (!animated) {
        layer->setPosition(to.position);
        layer->setScale(to.scale);
        return;
    }
    // The target is absolute, so a move that was cut short leaves no offset behind.
    layer->runAction(act::parallel(act::moveTo(kSlideSeconds, to.position), act::scaleTo(kSlideSeconds, to.scale)),
                     kMakeRoomTag);
}

Node* cGameManager::getDropNotif(BarStyle style) const
{
    return (*mBars)[style].node;
}

void cGameManager::showDropNotifButton1(BarStyle style, bool show)
{
    const cControls bar(getDropNotif(style));
    // "No" stays hidden throughout the tutorial, whatever `show` says.
    if (hasYesNo(style))
        bar.show("yn_btns/no", show && !isTutorialRunning());
    else if (style == BarStyle::Orange)
        bar.show("ok", show);
}

void cGameManager::showDropNotifButton2(BarStyle style, bool show)
{
    if (hasYesNo(style))
        cControls(getDropNotif(style)).show("yn_btns/yes", show);
}

void cGameManager::setTextDropNotif(BarStyle style, const std::string& text, const std::string& top,
                                    const std::string& bottom)
{
    const cControls bar(getDropNotif(style));
    bar.setString("notif_label", text);
    if (style == BarStyle::Grey) {
        bar.setString("top_label", top);
        bar.setString("bottom_label", bottom);
    }
}

// Replaces the owner even with null, but keeps an earlier onGone if the new one is empty. A
// replaced onGone is dropped without being run. With no bar in place the callback is discarded, so
// callers check getDropNotif first.
void cGameManager::adoptDropNotif(BarStyle style, Node* owner, Callback onGone)
{
    Bars::Bar& bar = (*mBars)[style];
    if (!bar.node)
        return;
    bar.owner = owner;
    if (onGone)
        bar.onGone = std::move(onGone);
}

bool cGameManager::ownsDropNotif(const Node* owner) const
{
    // Bars without an owner hold null, so a null argument must not be compared with them.
    return owner && std::ranges::any_of(mBars->bars, [owner](const Bars::Bar& bar) { return bar.owner == owner; });
}

void cGameManager::withdrawDropNotifs(const Node* owner)
{
    for (std::size_t i = 0; i < mBars->bars.size(); ++i) {
        if (owner && mBars->bars[i].owner == owner)
            closeDropNotif(static_cast<BarStyle>(i));
    }
}
