/*
 * Adds the Utopium to the user data before the display is refreshed, so the count shown includes
 * it.
 */
#include "progress/CollectionReward.h"

#include "core/Utilities.h"
#include "game/GameManager.h"
#include "save/UserData.h"

void payCollectionReward(int utopium)
{
    cUtilities::playSFX("correct_03.mp3");
    cUserData::getInstance()->addUtopium(utopium);
    cGameManager::getInstance()->updateUtopiumDisplay();
}
