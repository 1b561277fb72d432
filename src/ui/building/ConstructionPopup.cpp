/*
 * Shows the time left for one building site and shortens or ends it. The popup keeps just the
 * tile's name and looks the site up again each frame and before a rush, so a site that has
 * finished or gone closes the popup or stops the rush. Both the paid rush and the video lead to
 * `rush`: the first asks for Utopium and then calls `finishNow`, the second takes an hour off or
 * finishes a site with less than that left. Either way `setCountdown` writes the new end time, and
 * outside the tutorial `afterRushProc` follows up.
 */
#include "ui/building/ConstructionPopup.h"

#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/GQTileNode.h"
#include "city/TutorialSteps.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "platform/AdsSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "ui/Countdown.h"
#include "ui/TileShowcase.h"
#include "ui/building/BuildFlow.h"

using namespace engine;

namespace {

constexpr char kLayout[] = "buildmenu_ui/construction_popup.csb";
constexpr char kRushButton[] = "speedup_btn/button";
constexpr char kAdsItem[] = "construction_popup";

// Both the time a video takes off and the limit below which it finishes the building.
constexpr Seconds kVideoSaves = kHour;

} // namespace

bool cConstructionPopup::init(const std::string& tileId)
{
    mTileId = tileId;
    // Without a running countdown there is nothing to show, so creation fails before a layout is
    // loaded.
    if (!getSite())
        return false;
    const std::string kind(kindNameOf(tileId));

    loadPopup(kLayout);
    playTimeline(layout(), kLayout, "idle", Loop::Yes);
    cUtilities::playSFX("research_02.mp3");
    localizeImage("UtopiaCorp_7", "popup_title_utopiacorp");
    setString("building_title", build_flow::displayNameOf(kind));
    showcaseTile(part("building_base"), kind);
    setString("discount_text", localized("ConstructionPopup_discount") + " " + game()->getSpiritDiscountPercent());
    setText("speedup_btn/caption", "Splicer_RushBtn");
    setText("tutorial_note/tutorial_text", "Tutorial_UtopiumWillResetAfter");

    const bool tutorial = game()->isTutorialRunning();
    const auto leave = [this] {
        // While the ads system is busy the popup stays open and the tap makes no sound. That is
        // why the button is silent and the sound is played here.
        if (!game()->getAdsSystem()->isIdle())
            return;
        playTapSound();
        close();
    };
    show(onTap("exitBtn/button", leave, TapSound::Silent), !tutorial);
    backKeyPresses({"exitBtn/button"});
    onTap(kRushButton, [this] { rush(false); });
    show("tutorial_note", tutorial);
    standsBesideFrame("tutorial_note/backing");
    setUpAds();
    guideTutorial();

    scheduleUpdate();
    // Fills in the time, the price and the gauge at once instead of leaving them to the first
    // frame.
    update(0);
    return true;
}

cBuildingSaveData* cConstructionPopup::getSite() const
{
    cBuildingSaveData* site = game()->getCityLayoutSystem()->getBuildingSaveDataByName(mTileId);
    // A site whose end time is exactly now already counts as finished.
    return site && site->isUnderConstruction() && site->getEndTime() > gameTime() ? site : nullptr;
}

void cConstructionPopup::update(float /*dt*/)
{
    const cBuildingSaveData* site = getSite();
    if (!site)
        return close(); // A rush question goes with it.

    const Seconds left = site->getEndTime() - gameTime();
    setText("time_remaining", "SplicerPopup_TimeRemain",
            cUtilities::CreateTimeString(left, cUtilities::kShortTimeParts));
    setText("speedup_btn/text", "SpacePort_SpeedUpCost", game()->getConstructionRushCost(left));

    // A saved build time of 0 means none is recorded, and the usual time for the kind stands in as
    // the full gauge.
    const Seconds total =
        site->getBuildTime() != 0 ? site->getBuildTime() : game()->getBuildingTime(std::string(site->getKindName()));
    countdown::raiseWater(part("gauge/pinkwater"), left, total);
}

void cConstructionPopup::setUpAds()
{
    const cControls offer = within("ads_base");
    offer.setText("watch_ad/text", "Ads_WatchAd");
    offer.setText("ads_reduction", "Ads_ReductionBy_X",
                  cUtilities::CreateTimeString(kVideoSaves, cUtilities::kShortTimeParts));
    offer.onTap("watch_ad/button", [this] { watchVideo(); });
    registerWithAds();

    // This flips the offer's visibility, so it counts on the offer being shown at this point.
    if (!game()->isTutorialRunning() && !game()->getAdsSystem()->hasUnityAds())
        toggleAdsBase();
}

void cConstructionPopup::toggleAdsBase()
{
    Node* offer = part("ads_base");
    Node* rushGroup = part("speedup_btn");
    const Node* besideOffer = part("ads_base/rush_base");
    if (!offer || !rushGroup || !besideOffer)
        return;
    offer->setVisible(!offer->isVisible());
    rushGroup->setPositionX(offer->isVisible() ? besideOffer->position().x : 0);
}

void cConstructionPopup::registerWithAds()
{
    cAdsSystem& ads = *game()->getAdsSystem();
    // A failed video rebuilds the popup, and a completed one goes on to the rush without payment.
    ads.setExceptionCallback(whileOpen([this] { replaceWith(create(mTileId)); }));
    ads.setAfterAdsCallback(whileOpen([this] { rush(true); }));
}

void cConstructionPopup::watchVideo()
{
    registerWithAds(); // Each video uses the registration up.
    game()->getAdsSystem()->showUnityAds(kAdsItem);
}

void cConstructionPopup::guideTutorial()
{
    // The step is read once, before it may advance, so the hand still appears for a player who has
    // just tapped the house site.
    const int step = game()->checkTutorial();
    if (step == tutorial::kTapHouseSite)
        game()->advanceTutorial();
    if (step == tutorial::kTapHouseSite || step == tutorial::kMineUnderConstruction)
        pointHandAt(kRushButton, {0.5f, -0.15f}, tutorial::kHandDelay);
}

void cConstructionPopup::rush(bool viaAd)
{
    stopAllActions(); // The hand that has yet to appear.
    if (Node* button = part(kRushButton))
        button->removeChildNamed(tutorial::kHandName);

    // A clock set back since the last frame is taken in first, so that the price is that of the time left.
    game()->followClockSetBack();
    cBuildingSaveData* site = getSite();
    if (!site)
        return;
    const Seconds left = site->getEndTime() - gameTime();
    // The price is settled now, but the building is finished only after the question is answered.
    // `finishNow` therefore looks the site up again.
    if (!viaAd)
        askUtopium(game()->getConstructionRushCost(left), [this] { finishNow(); });
    else if (left < kVideoSaves)
        finishNow();
    else
        takeHourOff(*site);
}

void cConstructionPopup::takeHourOff(cBuildingSaveData& site)
{
    countdown::playRushSound();
    game()->closeUtopiumPrompt(); // Its price is out of date.
    // With 90 minutes left, the site keeps 30. Outside the tutorial a fresh popup then takes over
    // and registers with the ads system anew; in the tutorial this one stays and its next frame
    // shows the new time.
    setCountdown(site, site.getEndTime() - kVideoSaves);
    if (!game()->isTutorialRunning()) {
        afterRushProc(site);
        replaceWith(create(mTileId));
    }
}

void cConstructionPopup::finishNow()
{
    // The countdown may have run out while the question was open, in which case nothing is left to
    // rush.
    cBuildingSaveData* site = getSite();
    if (!site)
        return close();

    // Done while the site still counts as under construction; the countdown is cleared only
    // afterwards.
    game()->settleCoins();
    countdown::playRushSound();
    setCountdown(*site, kNoTime);
    if (!game()->isTutorialRunning())
        afterRushProc(*site);
    // After the features, on which the look of the roads depends.
    cGQTileNode::refreshPlainPaths();
    // The sprites are redrawn last, when the tile no longer has a countdown.
    if (const cTileSaveData* tile = game()->getBuildManager()->getTileSaveData(site->getCoord())) {
        for (cTileNode* node : tile->nodes)
            node->updateSprite();
    }

    const int step = game()->checkTutorial();
    if (step == tutorial::kRushHouse || step == tutorial::kMineUnderConstruction)
        game()->advanceTutorial();
    close();
}

void cConstructionPopup::setCountdown(cBuildingSaveData& site, Seconds endTime)
{
    // The tile on the map and the saved building each hold a countdown, and both must agree. A
    // tile that is not on the map is skipped. The counter type follows from the end time, so the
    // two fields cannot drift apart.
    cTileSaveData* liveTile = game()->getBuildManager()->getTileSaveData(site.getCoord());
    for (cTileSaveData* state : {liveTile, static_cast<cTileSaveData*>(&site)}) {
        if (!state)
            continue;
        state->setEndTime(endTime);
        state->setTimeCounterType(endTime == kNoTime ? TimeCounterType::None : TimeCounterType::Construction);
    }
}

void cConstructionPopup::afterRushProc(const cBuildingSaveData& site)
{
    game()->processMiniQuestNPCDismiss(&site);
    // Noted before the check, so that the shop glows only if this building is what unlocked the
    // arcade, not at each later rush.
    const bool hadArcade = isUnlocked(Feature::Arcade);
    cFeatureBlocker::getInstance()->checkFeatureState();
    if (!hadArcade && isUnlocked(Feature::Arcade))
        game()->getUserData()->hasShopNewGlow = true;
    game()->markUserDataDirty();
    game()->markCityDirty();
}
