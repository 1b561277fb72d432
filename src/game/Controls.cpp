/*
 * Carries out the everyday calls on a layout's parts. Each looks its part up, does nothing if
 * there is none, and mostly returns what it found so that the caller can go on with it. Taps are
 * built on onTouch, which swaps in the custom button, and texts pass through the text database for
 * their style before they are set. The free functions at the end serve popups and screens without
 * needing a layout.
 */
#include "game/Controls.h"

#include "core/TextDatabase.h"
#include "core/UIButton.h"
#include "core/Utilities.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

Button* cControls::onTap(Part button, Callback action, TapSound sound) const
{
    // The handler owns the action, so the caller's copy may go. Began, Moved and Cancelled pass
    // without effect, and the sound comes before the action.
    return onTouch(button, [action = std::move(action), sound](TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        if (sound == TapSound::Tap)
            playTapSound();
        action();
    });
}

Button* cControls::onTouch(Part button, std::function<void(TouchPhase)> handler) const
{
    Button* custom = cUIButton::create(part<Button>(button));
    if (custom)
        custom->setTouchHandler(std::move(handler));
    return custom;
}

bool cControls::press(Part button) const
{
    // A path is looked up with findPart, as a missing button is an ordinary answer here and not
    // one to report.
    auto* widget = button.path.empty() ? part<Widget>(button) : findPart<Widget>(button.path);
    if (!widget || !widget->isShown() || !widget->isEnabled() || !widget->isTouchEnabled())
        return false;
    // Sends Ended without a Began before it, which is all that a handler bound by onTap waits for.
    widget->releaseUpEvent();
    return true;
}

Text* cControls::setString(Part label, std::string text) const
{
    auto* found = part<Text>(label);
    if (found) {
        cTextDatabase::getInstance()->ApplyStyle(found);
        found->setString(std::move(text));
    }
    return found;
}

Text* cControls::wrap(Part label) const
{
    auto* found = part<Text>(label);
    // A width other than 0 means that the label wraps already, and it is left as it is.
    if (found && found->textArea().width == 0)
        cUtilities::wrapTextByMaxLength(found);
    return found;
}

Node* cControls::show(Part node, bool visible) const
{
    Node* found = part(node);
    if (found)
        found->setVisible(visible);
    return found;
}

Node* cControls::tint(Part node, Color color) const
{
    Node* found = part(node);
    if (found)
        found->setColor(color);
    return found;
}

Sprite* cControls::setPicture(Part sprite, std::string_view picture) const
{
    auto* found = part<Sprite>(sprite);
    if (found)
        found->setPicture(picture);
    return found;
}

void cControls::localizeImage(Part sprite, std::string_view key) const
{
    if (auto* found = part<Sprite>(sprite))
        cTextDatabase::getInstance()->ApplyImage(found, key);
}

void cControls::localizeButton(Part button, std::string_view key) const
{
    if (auto* found = part<Button>(button))
        cTextDatabase::getInstance()->ApplyButtonImage(found, key, std::string(key) + "_pressed");
}

void playTapSound()
{
    cUtilities::playSFX(kTapSound);
}

Button* makeScreenBlocker(std::uint8_t opacity, Color color)
{
    constexpr const char* kDot = "sprites/spr_white_dot.png";
    constexpr float kCoverScale = 9999;

    // The same picture when pressed, so that touching it changes nothing on screen.
    auto* blocker = make<Button>();
    blocker->setPictures(kDot, kDot);
    // One unit a side, scaled by 9999, makes a cover 9999 units wide and high.
    blocker->setFixedSize({1, 1});
    blocker->setScale(kCoverScale);
    blocker->setColor(color);
    blocker->setOpacity(opacity);
    return blocker;
}

Vec2 screenCenter()
{
    return Director::instance().visibleRect().center();
}
