/*
 * Fills a yes/no box and binds both answers to one handler, which asks for terrain touch back,
 * takes the box off its scene, runs the opener's callback if one is set and, on yes, ends the
 * director.
 */
#include "game/QuitPopup.h"

#include "engine/scene/Director.h"
#include "game/GameManager.h"

bool cQuitPopup::init()
{
    if (!loadPopup("popups/_quit_popup.csb", Backing::None))
        return true;
    playTapSound();
    setGlobalZ(kQuitPopupGlobalZ);
    layout()->setPosition(screenCenter());
    setText("processing_popup/text", "Quit_Text");
    onTap("processing_popup/yes", [this] { quitBtnHandler(true); });
    onTap("processing_popup/no", [this] { quitBtnHandler(false); });
    return true;
}

void cQuitPopup::quitBtnHandler(bool quit)
{
    game()->restoreTerrainTouchSoon();
    removeFromParent();
    if (const Callback& forget = getBackButtonCallback())
        forget();
    if (quit)
        engine::Director::instance().end();
}
