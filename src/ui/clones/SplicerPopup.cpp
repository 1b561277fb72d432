/*
 * Lets the player pair two jobs and splice a waiting clone into the result. Each pick is stored in
 * its list, drawn as a parent and followed by refreshSpliceValidation, which has judge show the
 * verdict and sets the button to match. Pressing the button works out the result again, and
 * startSplicing then hands the clone over to the progress popup. Derived splicers change the
 * outcome by overriding judge and the button handlers.
 */
#include "ui/clones/SplicerPopup.h"

#include "city/BuildingDataSystem.h"
#include "city/TutorialSteps.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "ui/building/BuildFlow.h"
#include "ui/clones/CharacterPopup.h"
#include "ui/clones/SpliceVerdict.h"
#include "ui/clones/SplicerProgressPopup.h"

using namespace engine;

namespace {

constexpr char kLayout[] = "splicer_ui/splicer_popup.csb";
constexpr char kSpliceButton[] = "SpliceButton";
constexpr char kLandWarning[] = "spliceIndicator";
constexpr char kEvilGroup[] = "Evil";

} // namespace

bool cSplicerPopup::init(const std::string& cloneId)
{
    mCloneId = cloneId;
    // Cleared first, so that the possible combinations are worked out anew for this visit.
    game()->getSplicer()->clearPossibleComboCache();
    game()->getSplicer()->cacheJobsWithPossibleCombo();

    loadPopup(kLayout);
    playTimeline(layout(), kLayout, "idle", Loop::Yes);
    setText("title_label", "Splicer_Title");
    setText("select_text", "Splicer_SelectText");
    setText("tip_label_node/text", "Splicer_Tip");
    setText(kLandWarning, "Splicer_Indicator");
    setText("SpliceButton/caption", "Splicer_PickTwo");
    setUpLists();

    onTap(kSpliceButton, [this] {
        if (const cJobStaticData* result = getResult())
            spliceButtonPressed(*result);
    });
    refreshSpliceValidation();

    // The handlers play their own sounds, and a mission's splicer plays none.
    const bool mayLeave = !game()->isTutorialRunning();
    show(onTap(
             "back_button/button", [this] { backButtonPressed(); }, TapSound::Silent),
         mayLeave);
    show(onTap(
             "exit_button/button", [this] { exitButtonPressed(); }, TapSound::Silent),
         mayLeave);
    backKeyPresses({"back_button/button", "exit_button/button"});
    return true;
}

void cSplicerPopup::pickJob(sList& list, const cJobStaticData& job)
{
    playTapSound();
    // Keeps a pointer, not a copy, so the job must outlive the popup.
    list.job = &job;
    showParent(list);
    refreshSpliceValidation();
}

void cSplicerPopup::showParent(const sList& list)
{
    const bool left = list.side == Side::Left;
    setString(left ? "name_left" : "name_right", list.job->getDisplayName());
    Node* box = tint(left ? "meepbox_left" : "meepbox_right", cSplicerSystem::getJobGroupColor(list.job->group));
    if (!box)
        return;
    // The left parent is drawn as a man and the right one as a woman, both at level 1.
    Node* figure = cPeopleData::getPersonNode(list.job, nullptr, /*male=*/left, /*level=*/1);
    cPeopleData::positionInSlot(figure, box);
    // Takes out the figure of the previous pick, which would otherwise stand behind the new one.
    box->removeAllChildren();
    box->addChild(figure);
}

const cJobStaticData* cSplicerPopup::getResult() const
{
    const auto& [left, right] = mLists;
    return left.job && right.job ? game()->getSplicer()->validateSplicingCombination(left.job->name, right.job->name)
                                 : nullptr;
}

void cSplicerPopup::refreshSpliceValidation()
{
    // Hidden before judging, because judge may show it again for the new pair.
    hide(kLandWarning);
    // With one parent still missing, judge is not called: the button is disabled and the last
    // verdict stays as it was.
    const bool valid = mLists[0].job && mLists[1].job && judge(getResult());
    if (auto* button = part<Button>(kSpliceButton))
        button->setEnabled(valid);
}

bool cSplicerPopup::judge(const cJobStaticData* result)
{
    if (!result || game()->getSplicer()->isJobUnlocked(result->name)) {
        showSpliceVerdict(*this, result ? SpliceVerdict::Known : SpliceVerdict::None);
        // A job already unlocked may be made again, so it counts as valid; only a pair without a
        // result is turned down.
        return result != nullptr;
    }

    showSpliceVerdict(*this, result->group == kEvilGroup ? SpliceVerdict::Evil : SpliceVerdict::New);
    const cBuildingStaticData* workplace =
        game()->getBuildingData()->getWorkplaceBuildingStaticDataByName(result->workplace);
    // The warning is for a new job whose workplace has not been built, and tells how much land
    // that building takes.
    if (workplace && !game()->getCityLayoutSystem()->doesBuildingExist(result->workplace, true))
        show(setString(kLandWarning, localized("Splicer_LandRequired") + std::to_string(workplace->landCells)));
    return true;
}

// Returns true when the splice must not go ahead, after telling the player why. This is tested on
// the press and not in judge, so the button stays enabled and the reason can be shown.
bool cSplicerPopup::refuse(const cJobStaticData& job)
{
    if (game()->getSplicer()->alreadySplicingJob(&job)) {
        game()->dropNotice(localized("Splicer_StillSplicing"));
    } else if (game()->getArrivalCenter()->awaitingJobAssignment(&job)) {
        game()->dropNotice(localized("Splicer_StillAssigning"));
    } else if (game()->getArrivalCenter()->landLimitReached(&job)) {
        build_flow::offerMoreLand("Splicer_LandLimitReached");
    } else {
        return false;
    }
    return true;
}

void cSplicerPopup::spliceButtonPressed(const cJobStaticData& result)
{
    // The tutorial moves on only if the splice was not refused and has really begun.
    if (!refuse(result) && startSplicing(result, "Splicer") && game()->checkTutorial() == tutorial::kStartSplice)
        game()->advanceTutorial();
}

bool cSplicerPopup::startSplicing(const cJobStaticData& job, const std::string& ownWord)
{
    const int slot = game()->getArrivalCenter()->getCloneSlotIndex(mCloneId);
    // Fails if the clone no longer has a slot or the splicer declines; the progress popup then
    // does not open.
    if (slot == cArrivalCenterSystem::kNoSlot || !game()->getSplicer()->startSplicing(slot, &job))
        return false;
    openChild(cSplicerProgressPopup::create(mCloneId), ownWord);
    return true;
}

void cSplicerPopup::backButtonPressed()
{
    // A custom callback replaces the whole default, including its sound and the return to the
    // character popup.
    if (const Callback custom = getBackButtonCallback())
        return custom();
    playTapSound();
    returnTo(cCharacterPopup::create(mCloneId));
}

void cSplicerPopup::exitButtonPressed()
{
    playTapSound();
    game()->getSplicer()->clearPossibleComboCache();
    close();
}
