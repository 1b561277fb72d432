// One entry of a splicer's list: a coloured bar with a short label, hanging below its position. It takes no touches
// itself; the list's owner hit-tests it and runs its action.
#pragma once

#include "game/Controls.h"

class cJobButton : public engine::Node {
public:
    static cJobButton* create();

    // These reach the bar alone, so the label keeps its own look.
    void setColor(engine::Color color) override;
    void setOpacity(std::uint8_t opacity) override;
    engine::Color getColor() const;

    /// In capitals and cut short, where the language calls for it.
    void setText(std::string_view text);
    void setTextColor(engine::Color color);
    void setSelected(bool selected);
    bool isTouched(engine::Vec2 worldPoint) const;
    void runOnEndedCallback() const;

    Callback onEndedCallback;

protected:
    void init();

private:
    cControls mParts;
};
