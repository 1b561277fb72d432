// What the first page of each special building shows.
#include "ui/building/SpecialWorkPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/BuildFlow.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr char kHeader[] = "building_motto";
constexpr char kDescription[] = "body/building_moredesc";
constexpr char kExtraLine[] = "current_production_text";
// Looked up from the popup itself, unlike the three paths above, which are looked up in the
// special layer.
constexpr char kChromaPanel[] = "page_buttons/chroma_base";

constexpr Color kSpentGiftColor{111, 111, 111};
constexpr Color kDisabledTextColor{166, 166, 166};
constexpr Color kTallyColor{255, 255, 0};

/// Two buttons stand this far to either side of the middle.
constexpr float kButtonPairX = 60;
constexpr int kHeartsToPrize = 10;

/// The jobs of a mission's crew that the player has yet to discover, in slot order.
cSplicerSystem::Jobs findLockedJobs(const cMissionStaticData& mission, const cSplicerSystem& splicer)
{
    cSplicerSystem::Jobs locked;
    for (const cMissionRequirement& requirement : mission.getRequirements()) {
        // Requirements that are no job are skipped, and so is a name whose lookup gives null. A
        // job required twice is listed twice.
        const cJobStaticData* job = requirement.isJob() ? splicer.getJobStaticDataByID(requirement.name) : nullptr;
        if (job && !splicer.isJobUnlocked(job->name))
            locked.push_back(job);
    }
    return locked;
}

} // namespace

bool cSpecialWorkPopup::init(const std::string& tileId)
{
    if (!initWorkplace(tileId, history::kSpecialWorkplace))
        return false;
    // Rests on the order of the BuildType values: a kind that sorts before AnimalShelter gets no
    // layer and stays an ordinary workplace popup. The kind's fixed parts go in first, because
    // updatePage overwrites some of their texts and then places things by what is visible.
    if (buildType() >= BuildType::AnimalShelter && addSpecialLayer("specialwork_ui/generic_work_ui.csb").layout()) {
        createBaseElements();
        fillForKind();
        updatePage();
    }
    // Called once by hand so that the gift countdown and the clock have their text from the start.
    update(0);
    return true;
}

bool cSpecialWorkPopup::initWorkplace(const std::string& tileId, const char* historyWord)
{
    setHistoryWord(historyWord);
    if (!cWorkplacePopup::init(tileId))
        return false;
    show("exit_button/button", !game()->isTutorialRunning());
    return true;
}

bool cSpecialWorkPopup::initLandmark(const std::string& kind, BuildType type, const char* historyWord)
{
    // Only the first building found is looked at; if it is of another type the answer is false,
    // and no popup is set up.
    const cBuildingSaveData* landmark = game()->getFirstFoundWorkplace(kind);
    return landmark && landmark->getKindBuildType() == type && initWorkplace(landmark->getID(), historyWord);
}

BuildType cSpecialWorkPopup::buildType() const
{
    return building().getKindBuildType();
}

// ---- The parts ----

void cSpecialWorkPopup::createBaseElements()
{
    specialLayer().onTap("special_button/button", [this] { specialFunctionBtnHandler(); });
    cGameManager::specialButtonSetter(specialLayer().part("special_button"));
}

void cSpecialWorkPopup::showButton(const std::string& label) const
{
    specialLayer().show("special_button");
    specialLayer().setString("special_button/text", label);
}

void cSpecialWorkPopup::useRedButton() const
{
    specialLayer().show("special_button/red_button");
    specialLayer().hide("special_button/orange_button");
}

void cSpecialWorkPopup::showSecondButton(const std::string& label)
{
    const cControls layer = specialLayer();
    // The first button moves to -60; the right one stays where the layout has it.
    if (Node* first = layer.part("special_button"))
        first->setPositionX(-kButtonPairX);
    cGameManager::specialButtonSetter(layer.show("right_button"));
    layer.setString("right_button/text", label);
    layer.onTap("right_button/button", [this] { alternateFunctionBtnHandler(); });
}

Node* cSpecialWorkPopup::showExtraLine(const std::string& text) const
{
    // Gives back the node so that callers can tint it; balanceLayer later asks whether it is
    // visible.
    return show(specialLayer().setString(kExtraLine, text));
}

void cSpecialWorkPopup::updatePortrait() const
{
    constexpr Size kRoom{112, 98};
    Sprite* portrait = specialLayer().setPicture("body/portrait", getLookPicture());
    if (!portrait || !portrait->frame())
        return;
    // By what is drawn: the canvas of a large building is mostly empty.
    const SpriteFrame& frame = *portrait->frame();
    // The anchor becomes the middle of the drawn part. On a 200 by 200 canvas whose drawn part
    // spans 50 to 150 across and 0 to 80 up, that is 0.5 and 0.2. The scale then fits the drawn
    // part into the room and never enlarges it: one of 224 by 98 gets 0.5.
    portrait->setAnchor({frame.trimmed.center().x / frame.size.width, frame.trimmed.center().y / frame.size.height});
    portrait->setScale(
        std::min({1.0f, kRoom.width / frame.trimmed.size.width, kRoom.height / frame.trimmed.size.height}));
    showMovingParts(portrait);
}

void cSpecialWorkPopup::balanceLayer() const
{
    constexpr float kDropWithoutButton = 20;
    const cControls layer = specialLayer();
    const auto isVisible = [&](const char* path) {
        const Node* node = layer.part(path);
        return node && node->isVisible();
    };
    // Without a button or an extra line the body sits 20 lower. The height is set outright, so
    // repeated calls do not add up.
    if (Node* body = layer.part("body"))
        body->setPositionY(isVisible("special_button") || isVisible(kExtraLine) ? 0 : -kDropWithoutButton);
    // Neither kind fills in the description, so the portrait moves to the middle.
    const bool alone = buildType() == BuildType::Enterprise || buildType() == BuildType::PostOffice;
    if (Node* portrait = layer.part("body/portrait"); portrait && alone)
        portrait->setPositionX(0);
}

// ---- The kinds ----

void cSpecialWorkPopup::fillForKind()
{
    struct sKind {
        BuildType type;
        Step fill;
    };
    using Self = cSpecialWorkPopup;
    // The order of the rows does not matter, as the lookup goes by type. A kind that has a layer
    // but no row falls back to fillPlain, so a new one needs a row only if it shows more than a
    // header and a description.
    static constexpr sKind kKinds[] = {
        {BuildType::AnimalShelter, &Self::fillWithButton},
        {BuildType::BusinessCenter, &Self::fillBusinessCenter},
        {BuildType::UtopiumMine, &Self::fillWithRedButton},
        {BuildType::NewsAgency, &Self::fillWithButton},
        {BuildType::PostOffice, &Self::fillPostOffice},
        {BuildType::ResearchLab, &Self::fillWithRedButton},
        {BuildType::FortuneTeller, &Self::fillFortuneTeller},
        {BuildType::LawFirm, &Self::fillLawFirm},
        {BuildType::Observatory, &Self::fillWithButton},
        {BuildType::Hotel, &Self::fillHotel},
        {BuildType::PoliceStation, &Self::fillWithButton},
        {BuildType::SherrifOffice, &Self::fillWithButton},
        {BuildType::Enterprise, &Self::fillEnterprise},
        {BuildType::FuneralParlor, &Self::fillWithButton},
        {BuildType::Courthouse, &Self::fillWithButton},
        {BuildType::MissionControl, &Self::fillWithButton},
        {BuildType::DoomsdayClock, &Self::fillDoomsdayClock},
        {BuildType::PortAuthority, &Self::fillPortAuthority},
        {BuildType::Altar, &Self::fillAltar},
        {BuildType::PetStore, &Self::fillPetStore},
        {BuildType::Arcade, &Self::fillArcade},
        {BuildType::TVStation, &Self::fillTVStation},
    };
    const auto* kind = std::ranges::find(kKinds, buildType(), &sKind::type);
    (this->*(kind == std::end(kKinds) ? &Self::fillPlain : kind->fill))();
}

void cSpecialWorkPopup::fillPlain()
{
    specialLayer().setText(kHeader, kindName() + "_Header");
    specialLayer().setText(kDescription, kindName() + "_Special");
}

void cSpecialWorkPopup::fillWithButton()
{
    fillPlain();
    showButton(localized(kindName() + "_ButtonText"));
}

void cSpecialWorkPopup::fillWithRedButton()
{
    fillWithButton();
    useRedButton();
}

void cSpecialWorkPopup::fillBusinessCenter()
{
    // The header is left to updatePage, which reads its two figures from the town anew each time.
    specialLayer().setText(kDescription, kindName() + "_Special2");
    showButton(localized(kindName() + "_ButtonText"));
}

void cSpecialWorkPopup::fillPostOffice()
{
    specialLayer().setString("post_office_text", "Support Email:\n" + settings::kSupportEmail.get());
}

void cSpecialWorkPopup::fillFortuneTeller()
{
    const cControls tent(specialLayer().show("body/fortuneteller"));
    const cSplicerSystem& splicer = *game()->getSplicer();
    // Once all jobs are unlocked, the second text takes the place of the recipe and the daily line
    // is not set.
    if (splicer.getNoOfJobsUnlocked() >= splicer.getNoOfJobsTotal()) {
        tent.setText("divination", kindName() + "_Special2");
        return;
    }
    tent.setText("daily_text", kindName() + "_Special");
    // Written as a sum over five lines: one parent, a plus, the other parent, an equals sign, the
    // result. Without a job for the day the layout's own text stays.
    if (const cJobStaticData* job = splicer.getJobStaticDataByName(game()->getDivinationPeepID())) {
        tent.setString("divination", cJobStaticData::getDisplayName(job->firstParent) + "\n+\n" +
                                         cJobStaticData::getDisplayName(job->secondParent) + "\n=\n" +
                                         job->getDisplayName());
    }
}

void cSpecialWorkPopup::fillLawFirm()
{
    fillWithButton();
    // Replaces the text that fillWithButton put there with one that takes the price. The same
    // constant is charged on the tap, so text and price cannot drift apart.
    specialLayer().setText(kDescription, kindName() + "_Special", build_flow::kLoopholeUtopium);
    showExtraLine(localized(kindName() + "_Special2", build_flow::kLoopholeUtopium));
}

void cSpecialWorkPopup::fillHotel()
{
    fillWithButton();
    if (building().hotelGuestCount >= kHotelRooms)
        specialLayer().setText(kDescription, kindName() + "_Special2");
}

void cSpecialWorkPopup::fillEnterprise()
{
    // What a town without the upgrade sees; updateEnterprise changes it once the feature is
    // unlocked.
    specialLayer().setText(kHeader, kindName() + "_Special");
    showExtraLine(localized(kindName() + "_Special2", kEnterprisePrice));
    showButton(localized(kindName() + "_ButtonText"));
}

void cSpecialWorkPopup::fillDoomsdayClock()
{
    constexpr float kClockPoints = 20;
    if (auto* clock = specialLayer().part<Text>(kDescription))
        clock->setPointSize(kClockPoints);
}

void cSpecialWorkPopup::fillPortAuthority()
{
    fillWithButton();
    cMissionSystem& missions = *game()->getMissionSystem();
    // Asked before refreshWonderMission, which may change what is running; for the same reason the
    // list is fetched again after it.
    if (missions.getMissionSaveOfType(MissionType::Wonder).empty() && missions.lastWonderMissionDone().empty())
        showIntro("Port Authority_WonderIntro");
    missions.refreshWonderMission();

    const std::vector<cMissionSaveData*> running = missions.getMissionSaveOfType(MissionType::Wonder);
    // front() is only reached with a mission running; without one the list of locked jobs is empty
    // too.
    const cSplicerSystem::Jobs locked =
        running.empty() ? cSplicerSystem::Jobs() : findLockedJobs(running.front()->definition, *game()->getSplicer());
    // Takes back the button that fillWithButton showed, unless a mission runs and its whole crew
    // is discovered.
    specialLayer().show("special_button", !running.empty() && locked.empty());
    if (!locked.empty()) {
        // With three jobs locked the text gives the number 3 and names the first of them; with
        // just one, only the name appears.
        const std::string count = locked.size() > 1 ? localized(kindName() + "_JobsIncl", locked.size()) : "";
        const std::string job = upperCasedForDisplay(locked.front()->getDisplayName());
        specialLayer().setString(kDescription, count + localized(kindName() + "_JobReqToCont", job));
    }

    const std::size_t parts = missions.getMissionsOfType(MissionType::Wonder).size();
    tint(showExtraLine(localized(kindName() + "_Special2", missions.getWondersDoneCount(), parts)), kTallyColor);
}

void cSpecialWorkPopup::fillAltar()
{
    fillWithButton();
    if (game()->getUserData()->hasAltarIntrod)
        return;
    // The flag is set by the callback, not here, so the intro counts as seen only once showIntro
    // calls it. The callback captures nothing, so it does not depend on this popup.
    showIntro("Altar_Intro", [] {
        game()->getUserData()->hasAltarIntrod = true;
        game()->markUserDataDirty();
    });
}

void cSpecialWorkPopup::fillPetStore()
{
    fillPlain();
    // Both buttons sell the same nine animals, for 8 utopium or 40 chroma.
    showButton(utopiumText(kNineAnimalsUtopium));
    useRedButton();
    showSecondButton(chromaText(kNineAnimalsChroma));
    if (Node* panel = part(kChromaPanel)) {
        game()->createChromaPanel(panel);
        panel->setPositionX(kButtonPairX);
    }
}

void cSpecialWorkPopup::fillArcade()
{
    fillPlain();
    showButton(localized("Gacha_ViewSets"));
    showSecondButton(localized("Gacha_PlayButton"));

    const sUnlockCount sets = game()->getShopOfferSystem()->getThemeSetsUnlockAndTotal();
    tint(showExtraLine(localized("Gacha_SetCompleted", sets.unlocked, sets.total)), kTallyColor);
    if (sets.unlocked < sets.total)
        return;
    // From here on the collection is complete: the play button is greyed and switched off, while
    // the one for viewing the sets keeps working.
    const cControls play = specialLayer().within("right_button");
    play.tint("text", kDisabledTextColor);
    if (auto* button = play.part<Button>("button"))
        button->setEnabled(false);
    if (auto* skin = play.part<Button>("orange_button")) {
        skin->setTouchEnabled(false);
        skin->setBright(false);
    }
}

void cSpecialWorkPopup::fillTVStation()
{
    fillWithButton();
    game()->createChromaPanel(part(kChromaPanel));
}

// ---- Keeping up to date ----

void cSpecialWorkPopup::update(float dt)
{
    cWorkplacePopup::update(dt);
    // The gifts are asked for on every frame, so a button returns by itself once the gift is
    // available again and goes after an adoption.
    switch (buildType()) {
    case BuildType::AnimalShelter: showDailyGift(game()->getCanGetAnimal()); break;
    case BuildType::UtopiumMine: showDailyGift(game()->getCanGetUtopium()); break;
    case BuildType::DoomsdayClock:
        specialLayer().setString(
            kDescription, cUtilities::CreateTimeString(game()->getUserData()->playTime, cUtilities::kAllTimeParts));
        break;
    default: break;
    }
}

void cSpecialWorkPopup::showDailyGift(bool available) const
{
    const cControls button = specialLayer().within("special_button");
    // Either the button or the tinted normalSprText shows, never both. The same label holds the
    // button's text or the time left until the reset.
    button.show("button", available);
    button.tint(button.show("normalSprText", !available), kSpentGiftColor);
    button.setString("text", available ? localized(kindName() + "_ButtonText")
                                       : cUtilities::CreateTimeString(game()->getUserData()->timeUntilDailyReset(),
                                                                      cUtilities::kShortTimeParts));
}

void cSpecialWorkPopup::updatePage()
{
    cWorkplacePopup::updatePage();
    // The base's part is done by now. A kind without a layer, or a subclass that has not added one
    // yet, has nothing more to update.
    if (!specialLayer().layout())
        return;
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    switch (buildType()) {
    case BuildType::BusinessCenter:
        specialLayer().setText(kHeader, "Financial Center_Special", city.getMaxCPS(), city.getCurrentCPS());
        break;
    case BuildType::ResearchLab: updateResearchLab(); break;
    case BuildType::Enterprise: updateEnterprise(); break;
    case BuildType::PetStore:
    case BuildType::TVStation: show(kChromaPanel, currentPage() == Page::Staff); break;
    default: break;
    }
    // These come last, because the cases above may hide the button and the extra line, and
    // balanceLayer goes by what is visible.
    updatePortrait();
    balanceLayer();
}

void cSpecialWorkPopup::updateResearchLab() const
{
    const int level = game()->getUserData()->researchLabLevel;
    if (level < kTopResearchLevel) {
        // The first number falls from 10 at level 0 to 4 at level 6; at the top level, 7, the
        // other text gets 3.
        specialLayer().setText(kDescription, kindName() + "_Special", kHeartsToPrize - level,
                               game()->getResearchLabCost());
        return;
    }
    specialLayer().setText(kDescription, kindName() + "_SpecialDone", kHeartsToPrize - level);
    const cControls button = specialLayer().within("special_button");
    // Only the button's faces go; the container stays, so its text can still be read.
    for (const char* name : {"button", "red_button", "orange_button"})
        button.hide(name);
    button.setText("text", "Research Facility_Special2");
}

void cSpecialWorkPopup::updateEnterprise() const
{
    // Before the upgrade the texts of fillEnterprise stand. After it the button and the extra line
    // go, and balanceLayer lowers the body.
    if (!isUnlocked(Feature::EnterpriseUpgrade))
        return;
    specialLayer().setText(kHeader, kindName() + "_Special3");
    specialLayer().hide(kExtraLine);
    specialLayer().hide("special_button");
}
