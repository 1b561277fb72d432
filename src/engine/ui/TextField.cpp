/*
 * Keeps the typed text and shows it through a label that is no child, so draw places and visits it
 * by hand. The setters for text, placeholder, wrapping, colour and box all end in refresh, which
 * pushes the field's state into the label. Typing enters through insertText and deleteBackward,
 * which go through setString and then tell the handler. Who has the keyboard is recorded in the
 * Director's input alone; focusChanged only starts or stops the updates that blink the cursor.
 */
#include "engine/ui/TextField.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Picture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr float kCursorWidth = 1;
constexpr std::uint8_t kPlaceholderOpacity = 110;

// UTF-8 continuation bytes look like 10xxxxxx, so the mask leaves 0x80 for them alone. Of the two
// bytes of "é", C3 A9, only C3 counts.
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

/// Cuts UTF-8 text after that many characters.
void truncate(std::string& text, int characters)
{
    // The counter falls only at bytes that start a character. With 2 and "aéb" it passes "a" and
    // both bytes of "é", and stops at "b". A shorter text gives the end, so nothing is erased.
    const auto beyond =
        std::ranges::find_if(text, [&](char byte) { return startsCharacter(byte) && characters-- == 0; });
    text.erase(beyond, text.end());
}

} // namespace

TextField::TextField() : mLabel(make<Text>())
{
    setAnchor(kAnchorCenter);
    setTouchEnabled(true);
    mLabel->setAnchor({});
}

void TextField::setString(std::string text)
{
    mString = std::move(text);
    if (mMaxLength > 0)
        truncate(mString, mMaxLength);
    refresh();
}

void TextField::setPlaceholder(std::string text)
{
    mPlaceholder = std::move(text);
    refresh();
}

void TextField::setMultiline(bool multiline)
{
    mMultiline = multiline;
    refresh();
}

void TextField::setTextColor(Color color)
{
    mTextColor = color;
    refresh();
}

void TextField::setContentSize(Size size)
{
    Widget::setContentSize(size);
    refresh();
}

void TextField::refresh()
{
    mLabel->setTextArea({mMultiline ? contentSize().width : 0, 0});
    mLabel->setString(mString.empty() ? mPlaceholder : mString);
    mLabel->setColor(mTextColor);
    mLabel->setOpacity(mString.empty() ? kPlaceholderOpacity : 255);
    mCursorClock = 0;
}

void TextField::attachKeyboard()
{
    Director::instance().input().setFocus(this);
}

void TextField::detachKeyboard()
{
    if (hasKeyboard())
        Director::instance().input().setFocus(nullptr);
}

bool TextField::hasKeyboard() const
{
    return Director::instance().input().focus() == this;
}

void TextField::insertText(std::string_view utf8)
{
    // A single-line field takes what stands before the first break, then lets go of the keyboard:
    // "ab\ncd" adds "ab". Without a break the count is npos and substr takes everything.
    const auto lineBreak = mMultiline ? std::string_view::npos : utf8.find('\n');
    setString(mString + std::string(utf8.substr(0, lineBreak)));
    announce(Event::Inserted);
    if (lineBreak != std::string_view::npos)
        detachKeyboard();
}

void TextField::deleteBackward()
{
    // Going backwards, the first starting byte found opens the last character. base() lies one
    // past it, hence the minus 1. An empty string announces nothing.
    const auto last = std::find_if(mString.rbegin(), mString.rend(), startsCharacter);
    if (last == mString.rend())
        return;
    setString({mString.begin(), last.base() - 1});
    announce(Event::Deleted);
}

void TextField::focusChanged(bool focused)
{
    mCursorClock = 0;
    if (focused)
        scheduleUpdate();
    else
        unscheduleUpdate();
    announce(focused ? Event::Attached : Event::Detached);
}

void TextField::announce(Event event)
{
    if (const auto handler = mEventHandler)
        handler(event);
}

void TextField::releaseUpEvent()
{
    attachKeyboard();
    Widget::releaseUpEvent();
}

void TextField::update(float dt)
{
    mCursorClock = std::fmod(mCursorClock + dt, kBlinkSeconds);
}

void TextField::onExit()
{
    Widget::onExit();
    detachKeyboard();
}

void TextField::draw(DrawContext& context, const DrawState& state)
{
    // While typing, a text that has outgrown the box slides so that its end stays in view.
    const Size box = contentSize();
    const Size text = mLabel->contentSize();
    const bool typing = hasKeyboard();
    const bool followsEnd = typing && !mString.empty();
    // Negative when the text is taller than the box: 40 less 60 gives -20, which keeps the first
    // line in view. While typing, 0 is used instead, which shows the last line.
    const float top = box.height - text.height;
    if (mMultiline)
        mLabel->setPosition({0, followsEnd ? std::max(top, 0.0f) : top});
    else
        mLabel->setPosition({followsEnd ? std::min(0.0f, box.width - text.width - 2 * kCursorWidth) : 0, top / 2});

    const ScopedScissor scissor(context, state, box);
    mLabel->visit(context, state);
    if (typing && mCursorEnabled && mCursorClock < kBlinkSeconds / 2) {
        const float height = mLabel->pointSize() * 1.2f;
        const Vec2 start{0, mMultiline ? box.height - height / 2 : box.height / 2};
        // An empty field shows the placeholder, whose end is not where the next letter goes, so
        // the cursor then stands at the start.
        const Vec2 middle = mString.empty() ? start : mLabel->position() + mLabel->endOfText();
        drawColor(context, state, {{middle.x, middle.y - height / 2}, {kCursorWidth, height}}, withAlpha(mTextColor));
    }
}

} // namespace engine
