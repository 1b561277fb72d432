/*
 * Shows one hint at a time and redraws the whole page from a single index. The arrow buttons go
 * through turnPage, which moves the index and calls updatePage; that derives the picture, the
 * texts and the visibility of the arrows from it. The frame's colour is set apart from this, so
 * turning a page leaves it alone.
 */
#include "ui/building/HintPopup.h"

#include "engine/render/SpriteFrame.h"
#include "game/GameManager.h"
#include "ui/building/TownHallPopup.h"

using namespace engine;

namespace {

constexpr int kHintCount = 10;
// The pictures of these hints have words in them, so each language has its own.
constexpr int kFirstLetteredHint = 3;
constexpr int kLastLetteredHint = 5;

} // namespace

bool cHintPopup::init()
{
    SpriteFrameCache::instance().addSheet("townhall_ui/cityhints_ss.plist");
    if (!loadPopup("townhall_ui/hints_ui.csb"))
        return false;
    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { returnToTownHall(); });
    onTap("left/button", [this] { turnPage(-1); });
    onTap("right/button", [this] { turnPage(1); });
    backKeyPresses({"back_button/button", "exit_button/button"});

    setText("footer_label", "Hint_Bottom");
    updateUIColor();
    updatePage();
    return true;
}

void cHintPopup::updateUIColor()
{
    tint("bgsprite", cGameManager::getRandomBuildTypeColor());
}

void cHintPopup::turnPage(int pages)
{
    // The index counts from 0 and the hints from 1. The clamp keeps it within 0 to 9, so a turn
    // past either end draws the same page again.
    mHintPage = std::clamp(mHintPage + pages, 0, kHintCount - 1);
    updatePage();
}

void cHintPopup::updatePage()
{
    const int hint = mHintPage + 1;
    const std::string number = std::to_string(hint);
    show("left/button", hint > 1);
    show("right/button", hint < kHintCount);

    // Hints 3 to 5 go by a localized image name such as "hint4"; the others name a file directly,
    // such as "Hint6.png".
    if (hint >= kFirstLetteredHint && hint <= kLastLetteredHint)
        localizeImage("hint_spr", "hint" + number);
    else
        setPicture("hint_spr", "townhall_ui/cityhints_spr/Hint" + number + ".png");
    setString("hint_no_label", localized("Hint_Title") + number);
    setText("topic_label", "CityHints_Topic" + number);
    setText("desc_label", "CityHints_Desc" + number);
}

void cHintPopup::returnToTownHall()
{
    replaceWith(cTownHallPopup::create());
    close(); // When there was no town hall to go back to.
}
