/*
 * Runs the popup of a placed building through its three pages and carries out its upgrade and
 * change of skin. init selects the building, loads the layout, binds the buttons, fills the staff
 * boxes and applies the skin, then lets updatePage show what belongs to the current page. Later
 * changes to the page, level or skin go through updatePage again, while update refreshes the shift
 * timer on its own. A special layer, once added, alters both the box arrangement and the first
 * page, so those two read mSpecialRoot.
 */
#include "ui/building/WorkplacePopup.h"

#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/GQTileNode.h"
#include "core/ShaderSprite.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/VacantSlotPopup.h"
#include "ui/clones/CharacterPopup.h"

#include <algorithm>

using namespace engine;

namespace {

struct sCategorySound {
    CategoryType category;
    std::string_view sound;
};
// A category without a row here opens in silence.
constexpr sCategorySound kCategorySounds[] = {
    {CategoryType::FoodAndBeverage, "recreation_03.mp3"},
    {CategoryType::Science, "research_01.mp3"},
    {CategoryType::Services, "services_01.mp3"},
    {CategoryType::Creative, "creative_02.mp3"},
    {CategoryType::Business, "business_02.mp3"},
    {CategoryType::Entertainment, "entertainment_01.mp3"},
    {CategoryType::Administration, "administration_05.mp3"},
};

constexpr int kTopLevel = 6;
constexpr int kUpgradePricePerLevel = 3;

constexpr int kBoxesInRow = 3;
constexpr Vec2 kBoxSpacing{87, 150};
constexpr float kSingleRowY = -109;

// The rate and the multiplier are written on paper, so a full workplace shows them in deep gold, not yellow, and one
// that the bank doubles in the kit's green for paper.
constexpr Color kFullColor{159, 95, 41};
constexpr Color kBankedColor{37, 128, 92};

CategoryType categoryOf(const cBuildingSaveData& building)
{
    return cGameManager::returnCategory(building.workplaceData->category);
}

void playCategorySound(CategoryType category)
{
    const auto* row = std::ranges::find(kCategorySounds, category, &sCategorySound::category);
    if (row != std::end(kCategorySounds))
        cUtilities::playSFX(row->sound);
}

void blinkRed(Node& node)
{
    constexpr float kTintSeconds = 0.5f;
    // Repeats until the node's actions are stopped; themeButtonHandler does that at the first tap.
    node.runAction(
        act::forever(act::sequence(act::tintTo(kTintSeconds, {255, 0, 0}), act::tintTo(kTintSeconds, kWhite))));
}

/// Puts `second` right behind `first`, with the two together in the middle.
void centerPair(Node* first, Node* second)
{
    constexpr float kGap = 5;
    if (!first || !second)
        return;
    // The sum fits a first node anchored at its middle and a second at its left edge. With widths
    // 100 and 40, the first goes to -22.5 and the second to 32.5, so the pair spans -72.5 to 72.5.
    first->setPositionX(-(second->boundingBox().size.width + kGap) / 2);
    second->setPositionX(first->position().x + first->boundingBox().size.width / 2 + kGap);
}

} // namespace

bool cWorkplacePopup::open(const std::string& tileId)
{
    const cBuildingSaveData* building = game()->getCityLayoutSystem()->getBuildingSaveDataByName(tileId);
    // Buildings of another kind, and ids without a building, are left to the game's special
    // popups, whose answer is returned.
    if (!building || building->getKindBuildType() != BuildType::Work)
        return game()->backToSpecialWorkPopup(tileId);
    cWorkplacePopup* popup = create(tileId);
    game()->addPopupToMainLayer(popup);
    return popup != nullptr;
}

bool cWorkplacePopup::init(const std::string& tileId)
{
    // The order counts: building() is read only after selectBuilding has succeeded, and the layout
    // is loaded only for a building with workplace data.
    if (!selectBuilding(tileId) || !building().workplaceData || !loadWorkplaceLayout())
        return false;
    playCategorySound(categoryOf(building()));

    setString("title_label", upperCasedForDisplay(building().workplaceData->getDisplayName()));
    setText("page_buttons/working_base/label", "Workplace_Working");
    setText("page_buttons/idle_label", "Workplace_Idle");
    bindButtons();
    fillBoxes();
    updateUIColor();
    updatePage();

    // Must follow updateUIColor, which decides whether the theme button is visible.
    if (Node* theme = part("theme_button"); theme && theme->isVisible() && !building().themeSeen)
        blinkRed(*theme);
    // Fills the timer before the first tick. The class name in the call keeps a subclass's
    // override from running here.
    cWorkplacePopup::update(0);
    scheduleUpdate();
    return true;
}

bool cWorkplacePopup::loadWorkplaceLayout()
{
    return loadPopup("workplace_ui/workplace_popup.csb");
}

void cWorkplacePopup::bindButtons()
{
    constexpr float kKoreanTextScale = 0.6f;

    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { turnPage(-1); });
    onTap("page_buttons/l_btn", [this] { turnPage(1); });
    // The right button moves the building from the staff page and deletes it from the other two,
    // as its label in updatePage says.
    onTap("page_buttons/r_btn", [this] { editOnTerrain(mPage == Page::Staff ? EditMode::Move : EditMode::Delete); });
    // Silent here because the handler makes the sound itself, and only when it goes ahead.
    onTap(
        "upgrade_button/button", [this] { upgradeButtonHandler(); }, TapSound::Silent);
    onTap(
        "theme_button", [this] { themeButtonHandler(); }, TapSound::Silent);
    bindFlipButton("flip_button/button");

    if (currentLanguage() != Language::Korean)
        return;
    for (const char* name : {"l_text", "m_text", "r_text"}) {
        if (Node* text = within("page_buttons").part(name))
            cUtilities::scaleLabelForLanguage(text, kKoreanTextScale);
    }
}

void cWorkplacePopup::hardwareBackBtnPressed()
{
    // On the later pages the back key turns back one page, and it closes the popup only from the
    // first. During the tutorial it does nothing.
    if (!game()->isTutorialRunning())
        press(mPage == Page::Staff ? "exit_button/button" : "back_button/button");
}

void cWorkplacePopup::update(float /*dt*/)
{
    const cControls buttons = within("page_buttons");
    // A building without a running cycle has kNoTime as its start, and then `left` below means
    // nothing and isn't shown.
    const bool working = building().coinCycleStart != kNoTime;
    buttons.show("working_base", working);
    buttons.show("idle_label", !working);
    // A clock set back takes the shift back with it at the next tick; until then the last tick is the time of day.
    const Seconds now = std::max(gameTime(), game()->getUserData()->lastTickTime);
    // A cycle begun at 1000 that lasts 600 has 400 seconds left at 1200.
    const Seconds left = building().coinCycleStart + building().getCurrentWorkingTime() - now;
    buttons.setString("m_text", working ? cUtilities::CreateTimeString(left, cUtilities::kAllTimeParts) : "");
}

// ---- The staff ----

cOccupantBox cWorkplacePopup::occupantBox(int index) const
{
    return cOccupantBox(part("boxes/box_" + std::to_string(index)));
}

void cWorkplacePopup::arrangeBoxes(int count) const
{
    // Five boxes without a special layer make rows of three and two; four make two rows of two.
    const bool twoRows = count > kBoxesInRow && !mSpecialRoot;
    const int inFirstRow = twoRows ? (count + 1) / 2 : count;
    // Up to three boxes in the first row keep full size. Six under a special layer share one row
    // at 3 / 6, half size.
    const float scale = float{kBoxesInRow} / static_cast<float>(std::max(kBoxesInRow, inFirstRow));
    // Goes through all the boxes of the layout, not just `count`, so that the surplus ones are
    // hidden.
    for (int i = 0; i < kBoxCount; ++i) {
        Node* box = show(occupantBox(i).layout(), i < count);
        if (!box)
            continue;
        const bool first = i < inFirstRow;
        const auto column = static_cast<float>(first ? i : i - inFirstRow);
        const auto columns = static_cast<float>(first ? inFirstRow : count - inFirstRow);
        const float rowY = first ? kBoxSpacing.y / 2 : -kBoxSpacing.y / 2;
        // Centres a row on zero: three full-size boxes stand at -87, 0 and 87, two at -43.5 and
        // 43.5. The six half-size ones run from -108.75 to 108.75.
        box->setPosition({(column - (columns - 1) / 2) * kBoxSpacing.x * scale, twoRows ? rowY : kSingleRowY});
        box->setScale(scale);
    }
}

int cWorkplacePopup::getStaffBoxCount() const
{
    // The smaller of the two lists sets the limit, so a box index is valid in both peepSlots and
    // jobs. kBoxCount then caps it at what the layout holds.
    const std::size_t places = std::min(building().peepSlots.size(), building().workplaceData->jobs.size());
    return std::min(kBoxCount, static_cast<int>(places));
}

void cWorkplacePopup::fillBoxes()
{
    const std::vector<std::string>& slots = building().peepSlots;
    const std::vector<std::string>& jobs = building().workplaceData->jobs;
    const int count = getStaffBoxCount();
    // Places the boxes before they are filled; addSpecialLayer arranges them again later without
    // refilling them.
    arrangeBoxes(count);

    for (int i = 0; i < count; ++i) {
        const cOccupantBox box = occupantBox(i);
        if (slots[i] == kEmptySlot) {
            box.showVacancy();
            // The job's name is copied into the callback, which therefore doesn't depend on the
            // list staying as it is.
            box.onTap("button", [this, job = jobs[i]] { openVacancy(job); });
            continue;
        }
        const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(slots[i]);
        box.showClone(clone);
        // A clone that isn't found, or one without job data, gets no tap and so opens no character
        // popup.
        if (clone && clone->jobData)
            box.onTap("button", [this, id = clone->id] { replaceWith(cCharacterPopup::create(id), mHistoryWord); });
    }
}

void cWorkplacePopup::openVacancy(const std::string& job)
{
    const std::vector<std::string>& jobs = building().workplaceData->jobs;
    const std::vector<bool>& flags = building().revealedJobs;
    // Index of the last place with this job: for A, B, A and the job A it is 3 - 0 - 1 = 2. A job
    // that isn't listed gives -1, which becomes a huge unsigned number and fails the range test
    // below.
    const auto last = static_cast<std::size_t>(jobs.rend() - std::find(jobs.rbegin(), jobs.rend(), job) - 1);
    // The flag of this building or an unlock in the splicer is enough. A flag list shorter than
    // the job list counts as not revealed.
    const bool revealed = (last < flags.size() && flags[last]) || game()->getSplicer()->isJobUnlocked(job);
    replaceWith(cVacantSlotPopup::create(job, buildingId(), revealed), mHistoryWord);
}

// ---- The pages ----

cControls cWorkplacePopup::addSpecialLayer(std::string_view file)
{
    mSpecialRoot = loadLayout(file);
    // Over everything else: binding buttons has numbered the layout's children from 0 up.
    layout()->addChild(mSpecialRoot, static_cast<int>(layout()->children().size()));
    // init arranged the boxes before there was a layer; with mSpecialRoot set, the same call now
    // puts them in a single row.
    arrangeBoxes(getStaffBoxCount());
    return specialLayer();
}

void cWorkplacePopup::turnPage(int pages)
{
    // The sum may step one past either end before the clamp pulls it back, so turning back from
    // the first page or on from the last changes nothing.
    mPage = std::clamp(static_cast<Page>(static_cast<int>(mPage) + pages), Page::Staff, Page::More);
    updatePage();
}

void cWorkplacePopup::updatePage()
{
    const bool staff = mPage == Page::Staff;
    const bool stats = mPage == Page::Stats;
    const bool more = mPage == Page::More;
    // The tall backing makes room for the story, or for the two rows of boxes that more than three
    // places need.
    const bool bigBacking = more || (staff && !mSpecialRoot && building().capacity > kBoxesInRow);

    show("back_button/button", !staff);
    show("flip_button/button", staff && offersFlip());
    show("backing", !bigBacking);
    show("big_backing", bigBacking);
    show("boxes", staff);
    show(mSpecialRoot, staff);
    show("picture", more || (staff && !bigBacking && !mSpecialRoot));
    show("moredesc_label", more);
    show("tech_chunk", stats);
    // Hidden on each pass; fillUpgrade, further down, brings it back when there is a level to buy.
    // The hiding has to come first.
    hide("upgrade_button");
    showStats(stats);

    const cControls buttons = within("page_buttons");
    // The left label names the page that a tap leads to, so the last page has none.
    buttons.setString("l_text", more ? "" : localized(staff ? "Page_Stats" : "Page_More"));
    buttons.setText("r_text", staff ? "Page_Move" : "Page_Delete");
    if (auto* next = buttons.part<Button>("l_btn")) {
        next->setTouchEnabled(!more);
        next->setBright(!more);
    }

    // fillProduction reuses this label on the figures page and moves it aside to make a pair with
    // the rate, hence the return to the middle.
    if (Node* subtitle = setString("subtitle_label", staff ? localized(getLookName() + "_Motto") : ""))
        subtitle->setPositionX(0);
    show("cps_text", stats);
    if (stats) {
        // Comes after the subtitle has been emptied above, since it writes its own heading there.
        fillProduction();
        fillUpgrade();
    }
}

void cWorkplacePopup::showStats(bool shown) const
{
    for (const char* name : {"stats_rows", "stats_chunk", "stats_chunk_0", "multi_number", "stats_chunk_1"})
        show(name, shown);
}

Seconds cWorkplacePopup::getShiftLength(int level) const
{
    // Grows in step with the level: a base time of 300 seconds at level 2 gives 600, and 1200 once
    // enterprise upgrades are unlocked.
    return building().workplaceData->workingTime * (isUnlocked(Feature::EnterpriseUpgrade) ? 2 : 1) * level;
}

void cWorkplacePopup::fillProduction()
{
    const cBuildingSaveData& workplace = building();
    const std::string rate = std::to_string(workplace.getCurrentCPS()) + " " + localized("Working_CPS");
    centerPair(setText("subtitle_label", "Workplace_Production"), setString("cps_text", rate));

    // The signed size keeps the comparison with the int capacity free of conversion to unsigned.
    const bool full = std::ssize(workplace.occupiedJobs) >= workplace.capacity;
    // The bank counts only for a full workplace: a base of 4 then reads 8x, and 4x while a place
    // is free.
    const bool banked = full && isUnlocked(Feature::Bank);
    setText("stats_chunk_0", "Workplace_Stats_BuildingMult");
    setString("multi_number", std::to_string((banked ? 2 : 1) * workplace.workplaceData->baseCPS) + "x");
    // A workplace with free places keeps the colours that the layout gives these labels.
    if (full) {
        for (const char* name : {"multi_number", "cps_text"})
            tint(name, banked ? kBankedColor : kFullColor);
    }

    setText("stats_chunk_1", "Workplace_Stats_WorkTime",
            cUtilities::CreateTimeString(getShiftLength(workplace.upgradeLevel), 1));
    setText("stats_chunk", "Workplace_Stats_Occupation", workplace.occupants, workplace.capacity);
}

// ---- Upgrades ----

int cWorkplacePopup::getUpgradePrice() const
{
    // Depends on the level being left: 3 utopium from level 1 to 2, and 15 from level 5 to 6.
    return kUpgradePricePerLevel * building().upgradeLevel;
}

void cWorkplacePopup::fillUpgrade()
{
    // The upgrade button stays hidden in this case, as updatePage left it.
    if (!isUnlocked(Feature::ITServices)) {
        setText("tech_chunk", "Workplace_TechSupportRequired");
        return;
    }
    const int level = building().upgradeLevel;
    const bool upgradable = level < kTopLevel;
    // Worked out for the level after this one. At the top level the text isn't used, and the
    // outlook says that the building is fully upgraded.
    const std::string nextShift = cUtilities::createTimeString(getShiftLength(level + 1), cUtilities::kAllTimeParts);
    const std::string outlook =
        upgradable ? localized("Workplace_NextLevel_WorkTime", nextShift) : localized("Workplace_FullyUpgraded");
    setString("tech_chunk", localized("Workplace_CurrentLevel", level) + "\n\n" + outlook);
    setString("upgrade_button/text",
              localized("Workplace_Upgrade") + " " + build_flow::utopiumPriceText(getUpgradePrice()));
    show("upgrade_button", upgradable);
}

void cWorkplacePopup::upgradeButtonHandler()
{
    // Repeats the conditions of the page, so that a call at another time neither makes a sound nor
    // asks for payment.
    if (mPage != Page::Stats || !isWorkplace(building().getKindBuildType()) || building().upgradeLevel >= kTopLevel)
        return;
    playTapSound();
    // The price is fixed at the present level; the callback raises the level afterwards.
    askUtopium(getUpgradePrice(), [this] { upgrade(); });
}

void cWorkplacePopup::upgrade()
{
    // A longer shift counts from here: one that ended while the game was away stays ended.
    game()->settleCoins();
    // The level and the counter go up before the achievements are checked, so that this upgrade
    // counts towards them.
    ++building().upgradeLevel;
    ++game()->getUserData()->numberOfUpgrades;
    game()->getAchievements()->checkConditions({Achievement::FirstUpgrade, Achievement::ManyUpgrades});
    // The counter belongs to the user's data and the level to the city, so both have to be marked.
    game()->markUserDataDirty();
    game()->markCityDirty();
    // Brings the shift, the next price and the button up to date; after the step to level 6 the
    // button is gone.
    updatePage();
}

// ---- Skins ----

std::string cWorkplacePopup::getLookName() const
{
    const std::string skin = game()->getShopOfferSystem()->getTileSkin(buildingId());
    // The result is the stem of the motto, story and picture names, so a new skin needs its own
    // entry for each of them.
    return skin.empty() ? kindName() : skin;
}

std::string cWorkplacePopup::getLookPicture() const
{
    return "buildings/workplace/" + getLookName() + ".png";
}

void cWorkplacePopup::showMovingParts(Sprite* picture) const
{
    constexpr char kMovingParts[] = "moving_parts";
    if (!picture)
        return;
    // The skin can change while the popup is open. Without this the old look's parts would stay
    // under the new ones, or remain on a look that has none.
    picture->removeChildNamed(kMovingParts);
    NormalSprite* parts =
        createTileAnimationSprite(*game()->getBuildManager(), getLookName() + ".png", [](const std::string& step) {
            return animationFrameName(step, "buildings/workplace/");
        });
    // A look without an animation ends here, with its still picture.
    if (!parts)
        return;
    parts->setName(kMovingParts);
    // The parts become the picture's child, so half its size puts them over its middle.
    parts->setPosition({picture->contentSize().width / 2, picture->contentSize().height / 2});
    picture->addChild(parts);
}

void cWorkplacePopup::updateUIColor()
{
    const cShopOfferSystem& offers = *game()->getShopOfferSystem();
    // Null when no offer goes with the current skin; the label then reads Classic and the colour
    // comes from the building's category.
    const cShopOffer* theme = offers.getOfferWithTileSkin(offers.getTileSkin(buildingId()));
    show("theme_button", offers.doesTileHaveAvailableSkin(buildingId()));
    setText("theme_button/theme_label", "ThemeSet_" + (theme ? theme->id : "Classic"));
    setText("moredesc_label", getLookName() + "_MoreDesc");
    showMovingParts(setPicture("picture", getLookPicture()));

    const Color color =
        theme ? theme->color : cGameManager::getBuildMenuBtnColors(static_cast<int>(categoryOf(building())));
    for (const char* name :
         {"bgsprite", "backing", "big_backing", "page_buttons/l_btn", "page_buttons/m_btn", "page_buttons/r_btn"})
        tint(name, color);
}

void cWorkplacePopup::themeButtonHandler()
{
    cShopOfferSystem& offers = *game()->getShopOfferSystem();
    // The skin changes first, because the sound, colours and texts below are chosen by the new
    // one.
    offers.cycleTileSkin(buildingId());
    // True only for the first tap on this building: it ends the blinking and is remembered with
    // the city. Later taps skip the block.
    if (!std::exchange(building().themeSeen, true)) {
        // Blinking can stop at some shade of red, so the button needs its white back.
        if (Node* button = tint("theme_button", kWhite))
            button->stopAllActions();
        game()->markCityDirty();
    }
    // No skin means the plain look is back, which gets the ordinary tap sound instead of the gong.
    cUtilities::playSFX(offers.getTileSkin(buildingId()).empty() ? kTapSound : "drum_gong.mp3");
    updateUIColor();
    // The motto under the title follows the look, and updateUIColor doesn't write it.
    updatePage();
}
