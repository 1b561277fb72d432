// The tutorial's script, its pointing hand and its narrator.
#include "game/GameManager.h"

#include "save/TutorialManager.h"
#include "save/UserData.h"

struct cGameManager::Tutorial {
    bool handEnabled = true;
    std::string workplace;
};

int cGameManager::checkTutorial() const
{
    const int step = getUserData()->currentTutorial;
    return getTutorialManager() && step >= 0 && step < kTutorialSteps ? step : kTutorialOver;
}

void cGameManager::advanceTutorial()
{
    getTutorialManager()->advanceTutorial();
    startTutorial(checkTutorial());
}

void cGameManager::startTutorial(int /*step*/)
{
    // TODO(cTutorialScript): show the step.
}

engine::Node* cGameManager::createTutorialHand(engine::Node* /*parent*/)
{
    return nullptr; // TODO(cTutorialScript): load and animate the hand.
}

void cGameManager::removeTutorialHand()
{
    // TODO(cTutorialScript): remove the hand made last.
}

engine::Node* cGameManager::createNarrator()
{
    return nullptr; // TODO(cTutorialScript): load the narrator and make the mouth talk.
}

void cGameManager::setTutorialHandEnabled(bool enabled)
{
    mTutorial->handEnabled = enabled;
}

void cGameManager::setTutorialWorkplace(const std::string& kind)
{
    mTutorial->workplace = kind;
}

std::string cGameManager::getTutorialWorkplace() const
{
    return mTutorial->workplace;
}
