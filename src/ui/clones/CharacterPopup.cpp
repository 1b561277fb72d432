/*
 * Shows one clone with its portrait and up to three option rows, and lets the player assign,
 * splice, launch or relocate it. The rows are shared by two views, the main one and relocation,
 * and mRelocating tells which is on. Each view first calls resetOptions, which greys and disables
 * the rows, then names, colours and binds those it offers; colouring and binding are separate, so
 * a row can look lit without reacting. Tutorial steps restrict the buttons and place a pointing
 * hand. Going back reopens the popup recorded in the history.
 */
#include "ui/clones/CharacterPopup.h"

#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "city/TutorialSteps.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/JobStaticData.h"
#include "ui/building/HotelPopup.h"
#include "ui/building/ResidencePopup.h"

using namespace engine;

namespace {

// Must match the rows in the layout, job_0 to job_2. Further workplaces of a clone are not
// offered.
constexpr int kOptionCount = 3;
constexpr float kOptionsCenterY = -109;
constexpr float kOptionSpacing = 41;

constexpr Color kSpliceColor{0, 200, 255};
constexpr Color kRocketColor{165, 61, 61};
constexpr Color kNoRocketColor{166, 166, 166};

// Starting jobs have a marker in place of a parent, so they give an empty text.
std::string getParentsText(const cJobStaticData& job)
{
    if (job.firstParent == kStartingJobParent)
        return {};
    return cJobStaticData::getDisplayName(job.firstParent) + " + " + cJobStaticData::getDisplayName(job.secondParent);
}

} // namespace

// Fails for an unknown clone or a layout that does not load. The clone is looked up first because
// everything after it reads mClone.
bool cCharacterPopup::init(const std::string& cloneId)
{
    mClone = game()->getCityLayoutSystem()->getPeepData(cloneId);
    if (!mClone || !loadPopup("clone_ui/clone_ui.csb"))
        return false;

    bindButtons();
    showPortrait();
    // The tutorial advances before the rows are built, because pointAtFirstOption compares against
    // the step reached at that time.
    if (mClone->job == tutorial::kSplicedJob && game()->checkTutorial() == tutorial::kPickEngineer)
        game()->advanceTutorial();
    switchPopupState();
    return true;
}

void cCharacterPopup::bindButtons()
{
    // During the tutorial these controls are hidden and left unbound, and the back key is not
    // hooked up, so the player goes on through the option rows.
    if (game()->isTutorialRunning()) {
        for (const char* name : {"back_button", "exit_button", "relocate_button"})
            hide(name);
        return;
    }
    onTap("back_button/button", [this] { backButtonPressed(); });
    onTap("relocate_button", [this] { relocateButtonPressed(); });
    onTap("exit_button/button", [this] {
        game()->removeDropNotif(BarStyle::Blue);
        close();
    });
    backKeyPresses({"back_button/button", "exit_button/button"});
}

void cCharacterPopup::showPortrait()
{
    constexpr Vec2 kFeetOffset{0, -15};

    // Null for a blank clone. The parents and quote are then hidden and the blank hint takes their
    // place.
    const cJobStaticData* job = mClone->jobData;
    setString("name_label", getShownName(*mClone));
    setString("job_label", job ? mClone->getJobDisplay() : localized("Character_ForeverAClone"));
    show(setString("combo_label", job ? getParentsText(*job) : ""), job);
    setText("productivity_label", "Character_Productivity", mClone->level);
    show("quote_label", job);
    show(setText("blank_label", "Character_BlankHint"), !job);
    if (job)
        tint("bgsprite", getJobColor(*mClone));

    const Node* place = part("placeholder_box");
    // The figure is requested only if the placeholder exists. It takes over the placeholder's
    // place, scale and depth, so the layout decides where the clone stands.
    if (Node* figure = place ? mClone->getPersonNode() : nullptr) {
        figure->setPosition(place->position() + kFeetOffset);
        figure->setScale(place->scale());
        layout()->addChild(figure, place->localZ(), "figure");
    }
}

// ---- The main view ----

void cCharacterPopup::switchPopupState()
{
    // Also the way back from relocation, which replaced these two texts and the quote, so they are
    // set again here.
    setText("possibleworkplaces_label", "Character_PossibleWorkplaces");
    setText("relocate_button/text", "Character_Relocate");
    if (mClone->jobData) {
        setString("quote_label", mClone->jobData->getQuote());
        offerWorkplaces();
    } else {
        offerBlankOptions();
    }
}

void cCharacterPopup::offerBlankOptions()
{
    resetOptions(2);
    nameOption(0, "Character_SpliceMe");
    colorOption(0, kSpliceColor);
    bindOption(0, [this] { spliceButtonPressed(); });
    pointAtFirstOption(tutorial::kOpenSplicer);

    nameOption(1, "Card_Mission_SendToRocket");
    // In the tutorial the rocket row keeps its name but stays grey and disabled, leaving splicing
    // as the one choice.
    if (game()->isTutorialRunning())
        return;
    // A lack of free pods changes only the colour. The row is bound either way, and its handler
    // takes the tap.
    colorOption(1, game()->getCityLayoutSystem()->getMissionPodsVacancies(true) != 0 ? kRocketColor : kNoRocketColor);
    bindOption(
        1, [this] { sendToMissionButtonPressed(); }, TapSound::Silent);
}

void cCharacterPopup::offerWorkplaces()
{
    std::vector<std::string> kinds;
    for (const std::string& name : mClone->availableWorkplaces) {
        // Names without building data are skipped and use up no row, so a later valid workplace
        // can still fill the third.
        if (std::ssize(kinds) < kOptionCount && game()->getBuildingData()->getWorkplaceBuildingStaticDataByName(name))
            kinds.push_back(game()->getBuildManager()->getTileStaticDataDisplayName(name));
    }
    resetOptions(static_cast<int>(kinds.size()));
    for (int i = 0; i < std::ssize(kinds); ++i)
        offerWorkplace(i, kinds[i]);
    pointAtFirstOption(tutorial::kAssignEngineer);
}

void cCharacterPopup::offerWorkplace(int index, const std::string& kind)
{
    const cControls row = option(index);
    nameOption(index, kind + "_DisplayName");
    // The present workplace is marked and lit before vacancies are checked, so it stands out even
    // when it has no free place and cannot be tapped.
    if (kindNameOf(mClone->workplaceId) == kind) {
        row.show(row.setPicture("status", "popups/CurrentlyEmployed.png"));
        litJobBtn(index, game()->getBuildingData()->getWorkplaceBuildingStaticDataByName(kind));
    }

    const cBuildingSaveData* vacant = game()->getCityLayoutSystem()->isWorkplaceVacant(kind, mClone->job);
    if (!vacant)
        return;
    const bool tutorial = game()->isTutorialRunning();
    const cTileSaveData* tile = game()->getBuildManager()->getTileSaveData(vacant->getID());
    // A vacant building without tile data is treated like one still being built. The tutorial
    // skips this test.
    if (!tutorial && (!tile || tile->isUnderConstruction())) {
        row.show(row.setPicture("status", "popups/UnderConstruction.png"));
        return;
    }
    // The kind is captured by value because the caller's list is gone by the time of the tap.
    bindOption(index, [this, kind] { slotButtonPressed(kind); });
    // In the tutorial the row lights up only while the clone has no workplace, though it is bound
    // in either case.
    if (!tutorial || mClone->workplaceId == kNullId)
        litJobBtn(index, vacant->workplaceData);
}

// ---- The relocation view ----

void cCharacterPopup::relocateButtonPressed()
{
    // The same button enters relocation and leaves it again; its text switches between the two
    // views.
    mRelocating = !mRelocating;
    if (mRelocating)
        offerRelocation();
    else
        switchPopupState();
}

void cCharacterPopup::offerRelocation()
{
    cCityLayoutData& city = *game()->getCityLayoutSystem();
    const bool hotelStands = city.getFirstFoundWorkplace(kHotelName, true) != nullptr;
    setText("possibleworkplaces_label", "Character_RelocateTo");
    setText("relocate_button/text", "Character_Stay");
    setText("quote_label", "Character_RelocateBottom",
            localized(hotelStands ? "Character_RelocateHotel" : "Character_RelocateToBeDiscovered"));

    // A clone without a job gets only the mothership. Row 1 is still filled in below but stays
    // hidden.
    resetOptions(mClone->jobData ? 2 : 1);
    nameOption(0, "Character_RelocateMothership");
    litJobBtn(0, nullptr);
    bindOption(0, [this] { mothershipButtonPressed(); });

    nameOption(1, "CharacterPopup_Hotel");
    // Coming from the hotel, or without one standing, the row stays grey and disabled.
    if (hotelStands && getPopupHistory() != history::kHotel) {
        litJobBtn(1, nullptr);
        bindOption(1, [this] { hotelButtonPressed(); });
    }
}

// ---- The option rows ----

cControls cCharacterPopup::option(int index) const
{
    return within("job_" + std::to_string(index));
}

// Puts every row into its dead state, so whatever a view does not colour and bind afterwards
// cannot be used. With a count of 0, all rows vanish and the "no workplaces" label appears.
void cCharacterPopup::resetOptions(int count)
{
    show(setText("nonewjobs_label", "Character_NoWorkplaces"), count == 0);
    for (int i = 0; i < kOptionCount; ++i) {
        const cControls row = option(i);
        // Centres the visible rows on kOptionsCenterY. Three rows land at -68, -109 and -150, two
        // at -88.5 and -129.5, and a single one at -109.
        if (Node* node = show(row.layout(), i < count))
            node->setPositionY(kOptionsCenterY + kOptionSpacing * static_cast<float>(count - 1 - 2 * i) / 2);
        row.hide("status");
        row.hide("text");
        row.show("greyed_text");
        if (auto* button = row.part<Button>("button")) {
            button->setColor(kWhite);
            // Handlers from the previous view are not removed here; switching touch off keeps them
            // from firing.
            button->setTouchEnabled(false);
        }
    }
}

void cCharacterPopup::nameOption(int index, const std::string& textKey)
{
    // Both labels get the text, since colorOption later swaps which of them is visible.
    for (const char* label : {"text", "greyed_text"})
        option(index).setText(label, textKey);
}

// Colours the row as the build menu colours the workplace's category. Null, used for the
// mothership and the hotel, counts as Administration.
void cCharacterPopup::litJobBtn(int index, const cBuildingStaticData* workplace)
{
    const CategoryType category =
        workplace ? cGameManager::returnCategory(workplace->category) : CategoryType::Administration;
    colorOption(index, cGameManager::getBuildMenuBtnColors(static_cast<int>(category)));
}

void cCharacterPopup::colorOption(int index, Color color)
{
    option(index).tint("button", color);
    option(index).show("text");
    option(index).hide("greyed_text");
}

void cCharacterPopup::bindOption(int index, Callback action, TapSound sound)
{
    // Undoes the touch lock set by resetOptions; without this the handler would be attached but
    // unreachable.
    if (Button* button = option(index).onTap("button", std::move(action), sound))
        button->setTouchEnabled(true);
}

void cCharacterPopup::pointAtFirstOption(int tutorialStep)
{
    static constexpr Vec2 kHandOffset{70, -24};

    if (game()->checkTutorial() != tutorialStep)
        return;
    after(tutorial::kHandDelay, [this, tutorialStep] {
        const Node* row = option(0).layout();
        // The step is checked again after the delay, as the player may have moved on meanwhile and
        // the hand would point at a finished step.
        if (Node* hand = row && game()->checkTutorial() == tutorialStep ? game()->createTutorialHand(this) : nullptr)
            hand->setPosition(row->position() + kHandOffset);
    });
}

// ---- The way back ----

void cCharacterPopup::backButtonPressed()
{
    game()->removeDropNotif(BarStyle::Blue);
    // A custom callback takes precedence over the history. Otherwise this popup removes itself
    // only once the previous one has opened, and simply closes if that fails.
    if (const Callback custom = getBackButtonCallback())
        custom();
    else if (openPreviousPopup())
        removeFromParent();
    else
        close();
}

// The history word is either a known name or, when none matches, the id of a residence, as the
// last branch assumes. False makes the caller close the popup.
bool cCharacterPopup::openPreviousPopup()
{
    const std::string word = getFirstPopupHistory();
    if (word == history::kArrivalCenter) {
        const cBuildingSaveData* center = game()->getFirstFoundWorkplace(kArrivalCenterName);
        return center && cWorkplacePopup::open(center->getID());
    }
    // The clone may have moved to another sort of workplace since.
    if (word == history::kWorkplace || word == history::kSpecialWorkplace || word == history::kTownHall)
        return cWorkplacePopup::open(mClone->workplaceId);

    cGenericPopup* previous = nullptr;
    if (word == history::kHotel)
        previous = cHotelPopup::create(getHotelId());
    else
        previous = cResidencePopup::create(word);
    game()->addPopupToMainLayer(previous);
    return previous != nullptr;
}
