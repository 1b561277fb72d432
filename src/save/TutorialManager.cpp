/*
 * Increments the one counter in the user data before reporting, so the analytics gets the new
 * step, and saves nothing itself.
 */
#include "save/TutorialManager.h"

#include "core/Report.h"
#include "save/UserData.h"

std::unique_ptr<cTutorialManager> cTutorialManager::create()
{
    return std::make_unique<cTutorialManager>();
}

void cTutorialManager::advanceTutorial()
{
    const int step = ++cUserData::getInstance()->currentTutorial;
    trackViewItem("tutorial_advance", "tutorial_stage", std::to_string(step));
}
