/*
 * Wraps a loaded button layout so that its colour, text and selection can be set without knowing
 * its parts. create runs init, which loads the layout the other methods look into. The button
 * listens for no touches itself; isTouched and runOnEndedCallback are there for its holder to
 * call.
 */
#include "ui/clones/JobButton.h"

#include "core/StringHelper.h"
#include "engine/layout/Layout.h"

using namespace engine;

namespace {

constexpr char kBar[] = "ButtonSprite";
constexpr char kLabel[] = "label";
constexpr char kCutMark[] = "..";

/// How many letters fit on the bar.
std::size_t letterLimit(Language language)
{
    switch (language) {
    case Language::English: return 10;
    case Language::Korean:
    case Language::Japanese: return 7;
    // No text reaches this limit, so other languages are shown uncut.
    default: return std::string::npos;
    }
}

bool startsLetter(char utf8Byte)
{
    // In UTF-8 the further bytes of a letter have the form 10xxxxxx. Of the two bytes C3 A9 only
    // the first counts, so a cut never splits a letter.
    return (utf8Byte & 0xC0) != 0x80;
}

std::string shortened(std::string text, std::size_t limit)
{
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With a limit of 10, "ENGINEERING" has one letter too many and becomes "ENGINEERIN..",
        // while a text of exactly 10 letters stays whole.
        if (startsLetter(text[i]) && ++letters > limit)
            return text.substr(0, i) + kCutMark;
    }
    return text;
}

} // namespace

cJobButton* cJobButton::create()
{
    auto* button = make<cJobButton>();
    button->init();
    return button;
}

void cJobButton::init()
{
    mParts = cControls(loadLayout("splicer_ui/job_button.csb"));
    addChild(mParts.layout());
    if (const Node* bar = mParts.part(kBar))
        setContentSize(bar->contentSize());
    setSelected(false);
}

void cJobButton::setColor(Color color)
{
    mParts.tint(kBar, color);
}

void cJobButton::setOpacity(std::uint8_t opacity)
{
    if (Node* bar = mParts.part(kBar))
        bar->setOpacity(opacity);
}

Color cJobButton::getColor() const
{
    const Node* bar = mParts.part(kBar);
    return bar ? bar->color() : kWhite;
}

void cJobButton::setText(std::string_view text)
{
    mParts.setString(kLabel, shortened(upperCasedForDisplay(text), letterLimit(currentLanguage())));
}

void cJobButton::setTextColor(Color color)
{
    mParts.tint(kLabel, color);
}

void cJobButton::setSelected(bool selected)
{
    mParts.show("SelectedSprite", selected);
}

bool cJobButton::isTouched(Vec2 worldPoint) const
{
    const Node* bar = mParts.part(kBar);
    return bar && bar->containsWorldPoint(worldPoint);
}

void cJobButton::runOnEndedCallback() const
{
    // Runs a copy, so the action may replace the callback or destroy the button while it is
    // running.
    if (const Callback action = onEndedCallback)
        action();
}
