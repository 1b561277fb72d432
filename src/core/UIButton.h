// The button that takes the place of a layout's button. Releasing one lets go of all the others, so that two fingers
// cannot set off two buttons at once.
#pragma once

#include "engine/ui/Button.h"

class cUIButton : public engine::Button {
public:
    /// Puts a custom button in the place of `button`, with its properties, handler and children, and returns it.
    /// One that is custom already comes back as it is; anything but a button with a parent gives null.
    static cUIButton* create(engine::Node* button);

    cUIButton();

    /// Acts as a completed tap.
    void releaseUpEvent() override;

    /// "/name" for the button and each of its ancestors, innermost first.
    std::string printPath() const;
    /// The paths of all live custom buttons, for debugging.
    static std::string printAllPaths(std::string_view prefix);

    /// The custom buttons that have not left the scene yet, oldest first.
    static const std::vector<cUIButton*>& liveButtons() { return sCustomBtnVec; }

protected:
    ~cUIButton() override;
    void onExit() override;

private:
    static std::vector<cUIButton*> sCustomBtnVec;
};
