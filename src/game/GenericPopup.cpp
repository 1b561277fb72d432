/*
 * Moves the player between popups and ties every question, delayed step and callback to the life
 * of the popup that started it. A change of popup goes through `replaceWith`, which hands the
 * history string to the next popup before this one is removed. Removal ends in `onExit`, which
 * sets `mLeft`; callbacks wrapped by `whileOpen` test that flag and fall silent. The rest resizes
 * the frame and measures it for whatever must keep clear of it.
 */
#include "game/GenericPopup.h"

#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "game/GameManager.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr char kWordSeparator = '|';
}

cGameManager* cGenericPopup::game()
{
    return cGameManager::getInstance();
}

bool cGenericPopup::loadPopup(std::string_view file, Backing backing)
{
    setLayout(loadLayout(file));
    addChild(layout());
    if (backing == Backing::DarkAndScaled) {
        game()->addDarkenBlocker(this);
        game()->scalePopup(this);
    }
    return layout() != nullptr;
}

void cGenericPopup::hardwareBackBtnPressed()
{
    // A copy, because the button's handler may name other buttons.
    for (const std::string& path : std::vector(mBackKeyPaths)) {
        if (press(path))
            return;
    }
}

void cGenericPopup::pushBackHistory(const std::string& words)
{
    // No separator goes before the first word: "A" and then "B|C" give "A|B|C".
    if (!mHistory.empty())
        mHistory += kWordSeparator;
    mHistory += words;
}

void cGenericPopup::popBackHistory()
{
    // "A|B|C" is cut at its last separator to "A|B"; a single word, having none, leaves the
    // history empty.
    const std::size_t cut = mHistory.rfind(kWordSeparator);
    mHistory.resize(cut == std::string::npos ? 0 : cut);
}

std::string cGenericPopup::getFirstPopupHistory() const
{
    return mHistory.substr(0, mHistory.find(kWordSeparator));
}

std::string cGenericPopup::getLastPopupHistory() const
{
    const std::size_t cut = mHistory.rfind(kWordSeparator);
    return cut == std::string::npos ? mHistory : mHistory.substr(cut + 1);
}

void cGenericPopup::close()
{
    if (!mLeft)
        game()->exitPopup(this, true);
}

void cGenericPopup::closeAndQueue(const sPacketItem& packet)
{
    close();
    game()->queuePacket(packet);
}

void cGenericPopup::openChild(cGenericPopup* child, const std::string& ownWord)
{
    if (!child)
        return;
    // The qualified name bypasses a subclass's override here, whereas `replaceWith` calls the next
    // popup's virtual one.
    if (!ownWord.empty())
        cGenericPopup::pushBackHistory(ownWord);
    replaceWith(child, mHistory);
}

void cGenericPopup::returnTo(cGenericPopup* parent)
{
    if (!parent)
        return;
    popBackHistory();
    replaceWith(parent, mHistory);
}

void cGenericPopup::replaceWith(cGenericPopup* next, const std::string& history)
{
    if (!next)
        return;
    game()->addPopupToMainLayer(next);
    // `history` may refer to this popup's own `mHistory`, so it is handed over before the removal.
    if (!history.empty())
        next->pushBackHistory(history);
    removeFromParent();
}

void cGenericPopup::ask(const std::string& question, Callback onYes, Callback onNo, BarStyle style)
{
    const auto answer = [&](Callback action) {
        // The bar closes before the action runs, so an action that opens another bar of the same
        // style does not have it closed again. An empty `onNo` just closes the bar.
        return [style, action = whileOpen(std::move(action))] {
            game()->closeDropNotif(style);
            action();
        };
    };
    game()->dropNotif(question, answer(std::move(onNo)), answer(std::move(onYes)), kUntilClosed, style);
    game()->adoptDropNotif(style, this);
}

bool cGenericPopup::askUtopium(int price, Callback onYes, Callback onNo, const std::string& textKey)
{
    const bool asked = game()->dropUtopiumPrompt(price, std::move(onNo), std::move(onYes), textKey);
    // Adopted only if the prompt opened, since adoption goes by style and not by the particular
    // bar.
    if (asked)
        game()->adoptDropNotif(BarStyle::Red, this);
    return asked;
}

bool cGenericPopup::askChroma(int price, Callback onYes, Callback onNo, const std::string& textKey)
{
    const bool asked = game()->dropChromaPrompt(price, std::move(onNo), std::move(onYes), textKey);
    if (asked)
        game()->adoptDropNotif(BarStyle::Red, this);
    return asked;
}

void cGenericPopup::showIntro(const std::string& key, Callback onDone)
{
    game()->dropdownNotifSeq(key, 1, whileOpen(std::move(onDone)), this);
}

bool cGenericPopup::isAsking() const
{
    return game()->ownsDropNotif(this);
}

Callback cGenericPopup::whileOpen(Callback callback)
{
    // The weak pointer covers a popup already destroyed, `hasLeft` one that is off the screen but
    // still exists.
    return [self = Weak<cGenericPopup>(this), callback = std::move(callback)] {
        if (callback && self && !self->hasLeft())
            callback();
    };
}

void cGenericPopup::after(float seconds, Callback action)
{
    runAction(act::after(seconds, std::move(action)));
}

void cGenericPopup::pointHandAt(Part target, Vec2 spot, float delay)
{
    // The target may be gone when the delay ends, so it is held weakly. Its size is read only
    // then: a spot of {0.5, 0.5} on 200 by 80 is (100, 40).
    after(delay, [target = Weak<Node>(part(target)), spot] {
        if (Node* hand = game()->createTutorialHand(target))
            hand->setPosition({target->contentSize().width * spot.x, target->contentSize().height * spot.y});
    });
}

void cGenericPopup::shortenFrame(float spare, std::initializer_list<Part> shortened, std::initializer_list<Part> lifted)
{
    // Only the difference from the last call is applied: 40 and then 10 shortens by 40, then grows
    // back by 30.
    const float change = spare - std::exchange(mFrameSpare, spare);
    if (!layout() || change == 0)
        return;
    // Each keeps its top edge where it was.
    const auto shorten = [change](Node* node) {
        if (!node)
            return;
        node->setContentSize({node->contentSize().width, node->contentSize().height - change});
        // With the anchor at 0.5, y 100 and height 200, the top is at 200. A change of 40 gives
        // height 160 and y 120, so the top is still 200.
        node->setPositionY(node->position().y + change * (1 - node->anchor().y));
    };
    shorten(findPart("bgsprite"));
    shorten(findPart("paper"));
    for (const Part& node : shortened)
        shorten(part(node));
    for (const Part& node : lifted) {
        if (Node* found = part(node))
            found->setPositionY(found->position().y + change);
    }
    // The foot rose by `change` and the top stayed, so the middle is half of that too high.
    layout()->setPositionY(layout()->position().y - change / 2);
    if (game()->getCurrentPopup() == this)
        game()->placePopupLayer(false);
}

void cGenericPopup::standsBesideFrame(Part part)
{
    if (Node* node = this->part(part))
        mBesideFrame.emplace_back(node);
}

Rect cGenericPopup::footprint() const
{
    const Node* frame = findPart("bgsprite");
    if (!frame || !frame->isShown())
        return {};
    // As the layout stands once it has grown into place: some popups open with it scaled down.
    const Transform toRest = toWorld() * Transform{.tx = layout()->position().x, .ty = layout()->position().y};
    const auto boxOf = [&](const Node& part) {
        // The walk up the parents stops below the layout, leaving out its current scale; `toRest`
        // adds back its position alone.
        Transform toLayout;
        for (const Node* node = &part; node && node != layout(); node = node->parent())
            toLayout = node->toParent() * toLayout;
        return (toRest * toLayout).apply(Rect{{}, part.contentSize()});
    };
    Rect box = boxOf(*frame);
    for (const Node* beside : mBesideFrame) {
        if (!beside || !beside->isShown())
            continue;
        const Rect other = boxOf(*beside);
        const Vec2 low{std::min(box.left(), other.left()), std::min(box.bottom(), other.bottom())};
        const Vec2 high{std::max(box.right(), other.right()), std::max(box.top(), other.top())};
        box = {low, {high.x - low.x, high.y - low.y}};
    }
    return box;
}

void cGenericPopup::onEnter()
{
    // A popup that is put on the screen again can be closed, and its wrapped callbacks run, as
    // before.
    mLeft = false;
}

void cGenericPopup::onExit()
{
    // Read first, as the steps below may change which popup is current. `mLeft` is set before the
    // questions are withdrawn, so nothing wrapped by `whileOpen` can act during the exit.
    const bool wasCurrent = game()->getCurrentPopup() == this;
    mLeft = true;
    game()->withdrawDropNotifs(this);
    onLeave();
    // However it left, the layer and the HUD's foot are no longer placed for it.
    if (wasCurrent)
        game()->placePopupLayer(false);
}
