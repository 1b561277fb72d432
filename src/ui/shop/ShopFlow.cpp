#include "ui/shop/ShopFlow.h"

#include "game/GameManager.h"
#include "save/UserData.h"
#include "ui/building/HistoryWords.h"
#include "ui/shop/ShopFrontPopup.h"

namespace shop_flow {

cShopOfferSystem& offers()
{
    return *cGameManager::getInstance()->getShopOfferSystem();
}

void returnToFront(cGenericPopup& popup)
{
    cGameManager& game = *cGameManager::getInstance();
    cShopFrontPopup* front = cShopFrontPopup::create();
    front->setBackBtnVisible(popup.getFirstPopupHistory() == history::kTownHall);
    front->pushBackHistory(popup.getPopupHistory());
    game.addPopupToMainLayer(front);
    popup.removeFromParent();
    // Leaving brings the footer back, and may have put a waiting reward in the front's place.
    game.toggleFooterDisplay(front->hasLeft());
}

void markNewsSeen()
{
    cGameManager& game = *cGameManager::getInstance();
    if (std::exchange(game.getUserData()->hasShopNewGlow, false))
        game.markUserDataDirty();
}

} // namespace shop_flow
