// A box to type into. A tap on it takes the keyboard, and a tap anywhere else gives it up.
#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget {
public:
    enum class Event { Attached, Detached, Inserted, Deleted };

    TextField();

    const std::string& string() const { return mString; }
    void setString(std::string text);
    void setPlaceholder(std::string text);
    const std::string& placeholder() const { return mPlaceholder; }
    /// In characters; 0 is no limit.
    void setMaxLength(int length) { mMaxLength = length; }
    /// Wraps at the field's width and takes line breaks. Otherwise a line break ends the typing.
    void setMultiline(bool multiline);
    void setCursorEnabled(bool enabled) { mCursorEnabled = enabled; }
    void setTextColor(Color color);
    void setEventHandler(std::function<void(Event)> handler) { mEventHandler = std::move(handler); }

    /// What draws the letters: set the font and size there. It is not a child.
    Text& label() const { return *mLabel; }

    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;

    // From the input dispatcher.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void focusChanged(bool focused);

    void setContentSize(Size size) override;
    void releaseUpEvent() override;
    void update(float dt) override;

protected:
    void draw(DrawContext& context, const DrawState& state) override;
    void onExit() override;

private:
    void refresh();
    void announce(Event event);

    Ref<Text> mLabel;
    std::string mString;
    std::string mPlaceholder;
    std::function<void(Event)> mEventHandler;
    Color mTextColor = kBlack;
    int mMaxLength = 0;
    float mCursorClock = 0;
    bool mMultiline = false;
    bool mCursorEnabled = true;
};

} // namespace engine
