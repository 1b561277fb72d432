/*
 * Shows the arrival center's slots and keeps them current through update, which redraws the slots,
 * then the text and the price of a rush, and last the tutorial's hands. The state of the slots
 * lives in the arrival center system and is looked up afresh by index; the popup itself holds
 * little more than flags for its hints and texts. Tapping a slot with a clone replaces this popup
 * by one that fits the clone, and the rush button asks for utopium before it ends the wait. init
 * has to add the special layer first, since the slot views are found inside it.
 */
#include "ui/building/ArrivalCenterPopup.h"

#include "city/BuildTerrain.h"
#include "city/TutorialSteps.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/TutorialManager.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/Countdown.h"
#include "ui/PressTints.h"
#include "ui/clones/CharacterPopup.h"
#include "ui/clones/MissionClonePopup.h"
#include "ui/clones/SplicerProgressPopup.h"

#include <algorithm>

using namespace engine;

namespace {

using Status = sArrivalCenterSlot::StatusEnum;
constexpr int kSlotCount = cArrivalCenterSystem::kSlotCount;
constexpr int kNoSlot = cArrivalCenterSystem::kNoSlot;

struct sStatusIcon {
    Status status;
    const char* name;
};
// Arrived and Spliced have no entry, because a figure stands in the slot then. For them
// updateCloneSlot hides all four icons.
constexpr sStatusIcon kStatusIcons[] = {
    {Status::Closed, "lock_icon"},
    {Status::Waiting, "unlocked_icon"},
    {Status::Arriving, "arriving_icon"},
    {Status::Splicing, "splicing_icon"},
};

constexpr Color kFlashBright{0, 255, 255};
constexpr Color kFlashDim{0, 155, 155};
constexpr Color kSplicedColor{100, 100, 100};
constexpr char kFlashTimer[] = "cloneSlotFlash";
// The time for one colour, so a full cycle of bright and dim takes two seconds.
constexpr float kFlashSeconds = 1;

constexpr int kFigureTag = 9876;
constexpr float kFigureDrop = 25;

constexpr char kMiddleButton[] = "page_buttons/m_btn";
/// The hands stand at this share of the height of what they point at.
constexpr float kHandHeight = 0.4f;

cGameManager& manager()
{
    return *cGameManager::getInstance();
}

sArrivalCenterSlot& slotAt(int index)
{
    return *manager().getArrivalCenter()->getCloneSlot(index);
}

/// Counts the running second too, so that it never reads 0 before the clone is there.
Seconds timeLeft(const sArrivalCenterSlot& slot)
{
    // With an end time of 100 this gives 61 at game time 40 and still 1 at game time 100.
    return slot.endTime + 1 - gameTime();
}

cMissionSaveData* findMissionOf(const cPeopleData& clone)
{
    // The residence id of crew holds the tile id of their mission, so a match marks the clone as
    // crew. Other clones give null.
    return manager().getMissionSystem()->findMissionWithTileID(clone.residenceId);
}

bool onlyMissionsBringNewJobs()
{
    if (manager().getMissionSystem()->getMissionsOfType(MissionType::Unique).empty() ||
        manager().getTerrainNPC()->getGuestNPCs().empty())
        return false;
    cSplicerSystem& splicer = *manager().getSplicer();
    splicer.clearPossibleComboCache();
    splicer.cacheJobsWithPossibleCombo();
    // This is also true when no group is unlocked at all.
    return std::ranges::none_of(splicer.getUnlockedGroups(),
                                [&](const std::string& group) { return splicer.jobGroupHasPossibleCombo(group); });
}

/// Deletes a crew clone that its mission has dropped or already taken on board.
void clearStrayCrew(const sArrivalCenterSlot& slot)
{
    const cMissionSaveData* mission = slot.clone ? findMissionOf(*slot.clone) : nullptr;
    if (!mission)
        return;
    const int place = mission->findReqIndexWithCloneID(slot.clone->id);
    if (place != cMissionSaveData::kNoSlot && !mission->isAcquired(place))
        return;
    manager().getCityLayoutSystem()->deletePeep(slot.clone);
    manager().getArrivalCenter()->deletePeep(slot.clone);
}

Node* makeFigure(const cPeopleData& clone)
{
    if (!findMissionOf(clone))
        return clone.getPersonNode();
    return cPeopleData::getPersonNode(manager().getSplicer()->getJobStaticDataByName("MissionClone"), nullptr, true, 1);
}

/// A clone that waits for a job makes its box flash.
void colorBox(Node& box, Status status, bool pressed)
{
    if (status != Status::Arrived) {
        box.unschedule(kFlashTimer);
        box.setColor(status == Status::Spliced ? kSplicedColor : kWhite);
    } else {
        // Refreshes come more often than the flash changes, so a box in its dim phase must be left
        // dim. Any other colour, such as the tint of a press that has ended, starts again at
        // bright.
        if (box.color() != kFlashDim)
            box.setColor(kFlashBright);
        if (!box.isScheduled(kFlashTimer)) {
            box.schedule(kFlashTimer, kFlashSeconds,
                         [&box](float) { box.setColor(box.color() == kFlashBright ? kFlashDim : kFlashBright); });
        }
    }
    // Comes last, so that it covers whichever colour the status has chosen.
    if (pressed)
        box.setColor(kPressedRoomTint);
}

} // namespace

bool cArrivalCenterPopup::init()
{
    if (!initLandmark(kArrivalCenterName, BuildType::ArrivalCenter, history::kArrivalCenter))
        return false;
    const cControls layer = addSpecialLayer("specialwork_ui/arrivalcenter.csb");
    if (!layer.layout())
        return false;
    if (const cBuildTerrain* terrain = game()->getTerrain())
        terrain->getScrollNode()->removeChildNamed(tutorial::kHandName);

    // The tap is silent here because acBtnHandler plays the sound itself, once it knows that the
    // slot holds a clone.
    for (int index = 0; index < kSlotCount; ++index)
        slotView(index).onTap(
            "button", [this, index] { acBtnHandler(index); }, TapSound::Silent);
    layer.onTap("rush_btn/button", [this] { askToRush(); });
    layer.setText("rush_btn/idle_label", "Splicer_RushBtn");
    // Here the middle button carries the rush, not the shift.
    for (const char* name : {"m_text", "working_base", "idle_label"})
        within("page_buttons").hide(name);

    if (auto* mechanic = occupantBox(0).part<Button>("button"))
        mechanic->setTouchEnabled(!game()->isTutorialRunning());
    if (game()->checkTutorial() == tutorial::kOpenArrivalCenter)
        game()->advanceTutorial();
    else if (game()->checkTutorial() == tutorial::kPickEngineer)
        pointAtFirstSlot();

    // Worked out once, since it rebuilds the splicer's cache, while describe reads the flag at
    // every refresh. It has to be set before updatePage, which already shows the text.
    mNeedsMissions = onlyMissionsBringNewJobs();
    updatePage();
    return true;
}

void cArrivalCenterPopup::updatePage()
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): this page replaces a special building's.
    cWorkplacePopup::updatePage();
    // Until init has added the special layer, there is nothing of this popup's own to fill.
    if (!specialLayer().layout())
        return;
    // The elapsed time is ignored, so 0 serves for a refresh at once.
    update(0);
    hide("upgrade_button");
    show(kMiddleButton, currentPage() == Page::Staff);
    if (game()->isTutorialRunning()) {
        for (const char* name : {"l_btn", "m_btn", "r_btn"}) {
            if (auto* button = within("page_buttons").part<Button>(name))
                button->setTouchEnabled(false);
        }
    }
    // Has to follow the base class's updatePage, whose stats page it replaces by the picture and a
    // line of text.
    if (currentPage() == Page::Stats) {
        hide("backing");
        showStats(false);
        show("picture");
        setText("tech_chunk", "SpacePort_NoStats");
    }
}

// ---- The refresh ----

int cArrivalCenterPopup::findArrivingSlot()
{
    // The lowest index wins. Callers have to expect kNoSlot when nothing is arriving.
    for (int index = 0; index < kSlotCount; ++index) {
        if (slotAt(index).status == Status::Arriving)
            return index;
    }
    return kNoSlot;
}

void cArrivalCenterPopup::update(float /*dt*/)
{
    // The slots go first, since drawing them can delete stray crew and so change what describe
    // finds below.
    for (int index = 0; index < kSlotCount; ++index)
        updateCloneSlot(index);

    // Without an arrival the index is kNoSlot, and getCloneSlot is relied on to give null for it.
    const sArrivalCenterSlot* arriving = game()->getArrivalCenter()->getCloneSlot(findArrivingSlot());
    // If the clone arrives while the price is still being asked, there is nothing left to rush and
    // the prompt is closed.
    if (arriving)
        updateArrival(*arriving);
    else if (game()->getDropNotif(BarStyle::Red))
        game()->closeUtopiumPrompt();

    const cControls layer = specialLayer();
    layer.setString("desc_label", describe(arriving));
    layer.show("discount_label", arriving != nullptr);
    for (const char* name : {"rush_btn/button", "rush_btn/text"})
        layer.show(name, game()->getArrivalCenter()->isAnyCloneArriving());
    updateTutorialHands();
}

void cArrivalCenterPopup::updateArrival(const sArrivalCenterSlot& slot) const
{
    // The strict comparison agrees with timeLeft. For an end time of 100 the step waits at 100,
    // when 1 second is still shown, and advances at 101, when timeLeft reaches 0.
    if (game()->checkTutorial() == tutorial::kCloneArrives && slot.endTime < gameTime())
        game()->advanceTutorial();
    const cControls layer = specialLayer();
    // askToRush works out its price from the same timeLeft, so the label and the prompt follow one
    // rule.
    layer.setText("rush_btn/text", "SpacePort_SpeedUpCost", game()->getTimeRushCost(timeLeft(slot)));
    layer.setString("discount_label", localized("SpacePort_Discount") + " " + game()->getSpiritDiscountPercent());
}

std::string cArrivalCenterPopup::describe(const sArrivalCenterSlot* arriving) const
{
    const cArrivalCenterSystem& center = *game()->getArrivalCenter();
    // The first message that applies wins, so the order of these checks is their priority: a
    // special guest hides the hint about missions, and full slots hide the countdown.
    if (!game()->getTerrainNPC()->getSpecialGeneGuestIDs().empty())
        return localized("Special_FindVisitor");
    if (mNeedsMissions)
        return localized("MissionControl_CompleteMissions");
    if (center.cloneSlotsFull())
        return localized("SpacePort_Full");
    if (arriving)
        return localized("SpacePort_ArrivingDesc",
                         cUtilities::CreateTimeString(timeLeft(*arriving), cUtilities::kAllTimeParts));
    // The tutorial holds arrivals back, and that is no lack of beds.
    if (game()->isTutorialRunning())
        return localized("SpacePort_BuildPreview");
    // A free slot with nobody on the way means that beds are wanting. Without a free slot there is
    // nothing to advise.
    return center.getFirstEmptyCloneSlot() == kNoSlot ? "" : localized("SpacePort_BuildMore");
}

// ---- The slots ----

cControls cArrivalCenterPopup::slotView(int index) const
{
    return specialLayer().within("slot" + std::to_string(index));
}

void cArrivalCenterPopup::updateCloneSlot(int index) const
{
    const cControls view = slotView(index);
    const auto* button = view.part<Button>("button");
    Node* box = view.part("meepbox");
    if (!button || !box)
        return;

    // Has to run before the status is read, because it can delete a stray crew clone and so change
    // the slot.
    showFigure(index);
    const Status status = slotAt(index).status;
    for (const sStatusIcon& icon : kStatusIcons)
        view.show(icon.name, icon.status == status);

    const bool pressed = status != Status::Closed && button->isHighlighted();
    colorBox(*box, status, pressed);
    // During splicing the icon stands in for the figure and takes the tint of the press.
    Node* figure = status == Status::Splicing ? view.part("splicing_icon") : view.layout()->childByTag(kFigureTag);
    tint(figure, pressed ? kPressedTint : kWhite);
}

void cArrivalCenterPopup::showFigure(int index) const
{
    const sArrivalCenterSlot& slot = slotAt(index);
    Node& holder = *slotView(index).layout();
    const bool waits = slot.status == Status::Arrived || slot.status == Status::Spliced;
    const char* name = slot.status == Status::Arrived ? "unemployed" : "hired";
    // The figure's name records the status it was built for. A matching one is kept, while one
    // built for Arrived is replaced once the clone is Spliced. Returning here also means that
    // clearStrayCrew runs just when a figure is about to be built.
    if (waits && holder.child(name))
        return;

    holder.removeChild(holder.childByTag(kFigureTag));
    if (!waits)
        return;
    clearStrayCrew(slot);
    // The clone is looked at only now, since clearStrayCrew may have taken it out of the slot.
    Node* figure = slot.clone ? makeFigure(*slot.clone) : nullptr;
    if (!figure)
        return;
    figure->setTag(kFigureTag);
    holder.addChild(figure, static_cast<int>(holder.children().size()), name);
    cPeopleData::positionInSlot(figure, &holder);
    // Corrects the place that positionInSlot has just given the figure, so it must come after that
    // call.
    figure->setPositionY(figure->position().y - kFigureDrop);
    // A new figure means that the wait is over, so a hand at the rush button has nothing left to
    // point at.
    removeRushHand();
}

void cArrivalCenterPopup::acBtnHandler(int index)
{
    const sArrivalCenterSlot& slot = slotAt(index);
    if (!slot.isOccupied() || !slot.clone)
        return;
    playTapSound();

    const std::string cloneId = slot.clone->id;
    if (slot.status == Status::Splicing)
        return replaceWith(cSplicerProgressPopup::create(cloneId), history::kArrivalCenter);
    if (cMissionSaveData* mission = findMissionOf(*slot.clone)) {
        // Crew never reach the character popup below. If the mission no longer lists the clone,
        // the tap leads nowhere.
        if (mission->findReqIndexWithCloneID(cloneId) != cMissionSaveData::kNoSlot)
            replaceWith(cMissionClonePopup::create(cloneId, mission), history::kArrivalCenter);
        return;
    }
    if (slot.status == Status::Arrived && game()->checkTutorial() == tutorial::kPickClone)
        game()->advanceTutorial();
    replaceWith(cCharacterPopup::create(cloneId), history::kArrivalCenter);
}

// ---- The rush ----

void cArrivalCenterPopup::askToRush()
{
    const int index = findArrivingSlot();
    // While the tutorial runs, a rush is possible just in the step that waits for the clone.
    if (game()->isTutorialRunning() && game()->checkTutorial() != tutorial::kCloneArrives)
        return;
    // The player has found the button, so a hand that is still waiting for its delay must not
    // appear any more.
    mRushHintWanted = false;
    removeRushHand();
    game()->followClockSetBack(); // The price is that of the time left, in the clock as it reads now.
    if (index != kNoSlot && !isAsking())
        askUtopium(game()->getTimeRushCost(timeLeft(slotAt(index))), [this] { rush(); });
}

void cArrivalCenterPopup::rush()
{
    countdown::playRushSound();
    // Remembered up front, because advancing the tutorial changes the step that checkTutorial
    // reports.
    const bool taught = game()->checkTutorial() == tutorial::kCloneArrives;
    if (taught)
        game()->getTutorialManager()->advanceTutorial();
    // Looked up again, since the clone may have arrived by itself while the prompt was open.
    if (const int index = findArrivingSlot(); index != kNoSlot)
        game()->getArrivalCenter()->rushCloneArrived(index);
    // The new step starts after the clone has been brought in, so that it finds the clone in its
    // slot.
    if (taught)
        game()->startTutorial(game()->checkTutorial());
    update(0);
}

// ---- The tutorial's hands ----

void cArrivalCenterPopup::updateTutorialHands()
{
    const int step = game()->checkTutorial();
    // Stores the new step and compares the old one in a single move. Without this check every
    // refresh would schedule another hand.
    if (std::exchange(mHintedStep, step) == step)
        return;
    if (step == tutorial::kPickClone) {
        mRushHintWanted = false;
        pointAtFirstSlot();
    } else if (step == tutorial::kCloneArrives) {
        after(tutorial::kHandDelay, [this] {
            // The flag is read when the delay ends and not when it starts, so a tap on the rush
            // button in the meantime still calls the hand off.
            Node* button = mRushHintWanted ? part(kMiddleButton) : nullptr;
            // Relies on createTutorialHand giving null for a null button, as the button is used as
            // soon as there is a hand.
            if (Node* hand = game()->createTutorialHand(button)) {
                // On a button of 100 by 50 the hand stands at (50, 20).
                hand->setPosition({button->contentSize().width / 2, button->contentSize().height * kHandHeight});
                hand->setGlobalZ(button->globalZ() + 1);
            }
        });
    }
}

void cArrivalCenterPopup::pointAtFirstSlot()
{
    after(tutorial::kHandDelay, [slot = slotView(0)] {
        const Node* box = slot.part("meepbox");
        // The hand hangs on the slot and takes just its height from the box: with a box 200 high
        // it stands 80 below the slot's origin.
        if (Node* hand = box ? game()->createTutorialHand(slot.layout()) : nullptr)
            hand->setPosition({0, -kHandHeight * box->contentSize().height});
    });
}

void cArrivalCenterPopup::removeRushHand() const
{
    if (Node* button = part(kMiddleButton))
        button->removeChildNamed(tutorial::kHandName);
}
