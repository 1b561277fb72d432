// What the buttons of each special building do. A prompt takes its price itself, after the action.
#include "ui/building/SpecialWorkPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Random.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/HotelPopup.h"
#include "ui/building/HousesDecorPopup.h"
#include "ui/clones/AchievementsPopup.h"
#include "ui/clones/AnimalSplicingPopup.h"
#include "ui/clones/CreditsPopup.h"
#include "ui/clones/GalleryPopup.h"
#include "ui/clones/MissionListPopup.h"
#include "ui/clones/MissionPreviewPopup.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopSpecialOfferPopup.h"

namespace {

constexpr int kRestartPrice = 1;
constexpr int kLeastMined = 1;
constexpr int kMostMined = 2;
constexpr int kAnyTier = 0;

void complete(Achievement achievement)
{
    cGameManager::getInstance()->getAchievements()->completeAchievement(achievement);
}

} // namespace

void cSpecialWorkPopup::specialFunctionBtnHandler()
{
    switch (buildType()) {
    case BuildType::AnimalShelter: return adoptDailyAnimal();
    case BuildType::UtopiumMine: return mineDailyUtopium();

    // The prompts get callbacks that hold this popup, so it has to be alive when the player
    // agrees.
    case BuildType::BusinessCenter: askUtopium(kRestartPrice, [this] { restartWorkplaces(); }); return;
    case BuildType::Enterprise: askUtopium(kEnterprisePrice, [this] { upgradeEnterprise(); }); return;
    case BuildType::LawFirm: askUtopium(build_flow::kLoopholeUtopium, [this] { expandLand(); }); return;
    case BuildType::PetStore: askUtopium(kNineAnimalsUtopium, [this] { buyNineAnimals(); }); return;
    case BuildType::ResearchLab:
        // updateResearchLab hides the button's faces at the top level; the test here keeps a tap
        // from going past 7.
        if (game()->getUserData()->researchLabLevel < kTopResearchLevel)
            askUtopium(game()->getResearchLabCost(), [this] { buyHeart(); });
        return;

    case BuildType::FuneralParlor: return game()->toggleSpiritWatchDisplay();
    case BuildType::NewsAgency:
        game()->setNewsFeedDisabled(!game()->getNewsFeedDisabled());
        return complete(Achievement::ToggledNews);
    case BuildType::Observatory: game()->randomBGSprite(); return complete(Achievement::ChangedBackground);

    default: return openDoor();
    }
}

void cSpecialWorkPopup::openDoor()
{
    switch (buildType()) {
    case BuildType::Altar: return replaceWith(cAnimalSplicingPopup::create(), buildingId());
    case BuildType::Courthouse: return replaceWith(cGalleryPopup::create());
    case BuildType::Hotel: return replaceWith(cHotelPopup::create(buildingId()), buildingId());
    case BuildType::MissionControl: return replaceWith(cMissionListPopup::create(), buildingId());
    case BuildType::PortAuthority: return openWonderMission();
    case BuildType::TVStation: return replaceWith(cHousesDecorPopup::create(), buildingId());
    case BuildType::PoliceStation:
        complete(Achievement::OpenedAchievements);
        return replaceWith(cAchievementsPopup::create());
    case BuildType::SherrifOffice: complete(Achievement::OpenedCredits); return replaceWith(cCreditsPopup::create());
    case BuildType::Arcade:
        // Hands on the popup's existing history instead of this building's id.
        replaceWith(cShopSpecialOfferPopup::create(), getPopupHistory());
        return game()->toggleFooterDisplay(false);
    // Kinds without an action, such as PostOffice, end up here and do nothing.
    default: return;
    }
}

void cSpecialWorkPopup::alternateFunctionBtnHandler()
{
    // Just the two kinds that call showSecondButton; the chroma price buys the same as the utopium
    // one.
    if (buildType() == BuildType::PetStore)
        askChroma(kNineAnimalsChroma, [this] { buyNineAnimals(); });
    else if (buildType() == BuildType::Arcade)
        replaceWith(cGachaPopup::create(), buildingId());
}

void cSpecialWorkPopup::openWonderMission()
{
    const std::vector<cMissionSaveData*> running =
        game()->getMissionSystem()->getMissionSaveOfType(MissionType::Wonder);
    // A tap leads on only with exactly one wonder mission running; with none or several it does
    // nothing.
    if (running.size() != 1)
        return;
    replaceWith(cMissionPreviewPopup::create(running.front()->definition.id, true), buildingId());
}

// ---- Daily gifts ----

void cSpecialWorkPopup::adoptDailyAnimal()
{
    // The gift is checked again on the tap, since the button is only brought up to date once a
    // frame.
    if (!game()->getCanGetAnimal())
        return;
    game()->randomAddAnimal(kAnyTier);
    // Nothing is redrawn here: the next update sees the flag and swaps the button for the
    // countdown.
    game()->setCanGetAnimal(false);
    // Raised before the achievements are checked, so that a condition on the count includes this
    // adoption.
    ++game()->getUserData()->numberOfAnimalsAdopted;
    game()->getAchievements()->checkConditions({Achievement::FirstAdoption, Achievement::ManyAdoptions});
    game()->markUserDataDirty();
}

void cSpecialWorkPopup::mineDailyUtopium()
{
    if (!game()->getCanGetUtopium())
        return;
    // Spent before it is paid: the payment is saved at once, and must not be had again after a kill.
    game()->setCanGetUtopium(false);
    ++game()->getUserData()->numberOfMiningOperations;
    game()->markUserDataDirty();
    // Shows the countdown at once, without waiting for the next update.
    showDailyGift(false);

    const int amount = randomInt(kLeastMined, kMostMined);
    game()->addCurrency(GainKind::Utopium, amount);
    game()->updateUtopiumDisplay();
    game()->dropNotice(localized(building().workplaceData->name + "_DropText", amount));
    game()->getAchievements()->checkConditions({Achievement::FirstMining, Achievement::MuchMining});
}

// ---- Purchases ----

void cSpecialWorkPopup::saveAndRefresh()
{
    // Callers must have made their change before they come here, since updatePage reads the new
    // state to redraw the page.
    game()->markUserDataDirty();
    game()->markCityDirty();
    updatePage();
}

void cSpecialWorkPopup::restartWorkplaces()
{
    game()->getCityLayoutSystem()->ActivateBusinessCenterBoost();
    saveAndRefresh();
}

void cSpecialWorkPopup::upgradeEnterprise()
{
    // Has to come before the refresh, where updateEnterprise asks for this feature and hides the
    // button.
    cFeatureBlocker::getInstance()->unlockFeature(Feature::EnterpriseUpgrade);
    saveAndRefresh();
}

void cSpecialWorkPopup::buyHeart()
{
    game()->settleCoins(); // The lab's longer shift counts from here, as any upgrade's.
    // Two counters rise: the building's own level and the player's lab level. The page and the
    // top-level test go by the second.
    ++building().upgradeLevel;
    // Holds the level after the purchase: the first one gives 1 and the last allowed one, from 6,
    // gives 7.
    const int level = ++game()->getUserData()->researchLabLevel;
    game()->addHeart();
    // Shows the next step's text, or the finished one at level 7.
    saveAndRefresh();
    game()->updateHeartDisplay();
    if (level == 1)
        complete(Achievement::FirstResearch);
    else if (level == kTopResearchLevel)
        complete(Achievement::LastResearch);
}

void cSpecialWorkPopup::expandLand()
{
    game()->expandLandProcedure();
    // The popup closes, so no page has to be refreshed.
    close();
}

void cSpecialWorkPopup::buyNineAnimals()
{
    // Serves both prices. The animals are not added here but travel as a queued packet, with
    // kFromShop appended to the reward string.
    closeAndQueue({game()->getNineAnimalRewardStr() + sPacketItem::kFromShop, PacketType::Animals});
}
