/*
 * Fills one shared layout with the page for the kind of guest given at creation, and sends the big
 * button to the matching claim. The two gifts have a single page each. For mini quests the list of
 * ids is taken once at opening, `navMiniQuestPage` moves an index through it, and the quest shown
 * is looked up by id whenever it is needed. A claim records what was taken before its reward is
 * queued.
 */
#include "ui/building/GuestPopup.h"

#include "core/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/PacketItem.h"
#include "town/MiniQuestSystem.h"
#include "town/TerrainNPC.h"
#include "ui/clones/CardPopup.h"

using namespace engine;

namespace {

/// Keeps the page buttons clear of the footer.
constexpr float kQuestPageLift = 20;
constexpr float kQuestArtScale = 0.8f;
constexpr std::uint8_t kOpaque = 255;
// 51 of 255 is one fifth, which dims the button without hiding it.
constexpr std::uint8_t kUnfulfilledOpacity = 51;

} // namespace

bool cGuestPopup::init(GuestKind kind, const std::string& walkerId)
{
    mKind = kind;
    mWalkerId = walkerId;
    if (!loadPopup("popups/_guest_popup.csb"))
        return false;
    onTap("exit_button/button", [this] { close(); });
    onTap("big_button", [this] { bigButtonPressed(); });
    backKeyPresses({"exit_button/button"});
    setText("big_button/text", "Guest_Collect");

    switch (kind) {
    case GuestKind::SpecialGene: showSpecialGene(); break;
    case GuestKind::Compensation: showCompensation(); break;
    case GuestKind::MiniQuest: initMiniQuestPage(); break;
    }
    return true;
}

void cGuestPopup::onLeave()
{
    game()->forceUIProc();
}

void cGuestPopup::togglePopupFocus(bool focused)
{
    game()->setCurrentPopup(focused ? this : nullptr);
    setVisible(focused);
}

// ---- Gifts ----

void cGuestPopup::showSpecialGene()
{
    setPicture("narrator", "popups/specialgenecharbox.png");
    setPicture("art", "popups/SpecialGeneCollectArt.png");
    setText("title_label", "Special_Event");
    setText("narrator_label", "Guest_Special_Desc");
    setText("bottom_label", "Guest_Special_Bottom");
}

void cGuestPopup::showCompensation()
{
    // Kept for the life of the popup, so that the amount shown is the amount claimed.
    mCompensationId = game()->firstFoundUnclaimedCompensation();
    showNarrator();
    setPicture("art", "popups/SpecialCompensationArt.png");
    setText("title_label", "Special_Event");
    setText("narrator_label", "Guest_Compensate_Desc");
    setText("bottom_label", "Guest_Compensate_Bottom", getCompensationAmount());
}

void cGuestPopup::showNarrator()
{
    // The narrator's picture lies in the tutorial's sheet, which has to be added before the
    // picture is asked for.
    SpriteFrameCache::instance().addSheet("tutorial/_tutorial_ss.plist");
    setPicture("narrator", "tutorial/sprites/narrator_box.png");
}

int cGuestPopup::getCompensationAmount() const
{
    return mCompensationId == kLastingCompensation ? kLastingCompensationUtopium : -1;
}

// ---- Mini quests ----

void cGuestPopup::initMiniQuestPage()
{
    cMiniQuestGuestNPC* guest = game()->getTerrainNPC()->getMiniQuestGuest();
    // The list then stays empty and the page at -1, so the big button finds no quest to collect.
    if (!guest)
        return;
    guest->updateNotifSpr();
    mQuests = game()->getMiniQuestSystem()->getAvailableList();

    onTap("left_button", [this] { navMiniQuestPage(false); });
    onTap("right_button", [this] { navMiniQuestPage(true); });
    showNarrator();
    if (Node* art = part("art"))
        art->setScale(kQuestArtScale);
    layout()->setPositionY(kQuestPageLift);
    // Steps from page -1 to 0, which shows the first quest.
    navMiniQuestPage(true);
}

cMiniQuest* cGuestPopup::getShownQuest() const
{
    return mPage < 0 ? nullptr : game()->getMiniQuestSystem()->getQuest(mQuests[static_cast<std::size_t>(mPage)]);
}

void cGuestPopup::navMiniQuestPage(bool forward)
{
    // With an empty list the upper bound below would be -1, under the lower bound of 0, which
    // `std::clamp` does not allow.
    if (mQuests.empty())
        return;
    // With three quests the pages are 0 to 2, and a step forward from 2 stays at 2.
    mPage = std::clamp(mPage + (forward ? 1 : -1), 0, static_cast<int>(mQuests.size()) - 1);
    updateMiniQuestNavBtns();
    if (cMiniQuest* quest = getShownQuest())
        makeMiniQuestPage(*quest);
}

void cGuestPopup::updateMiniQuestNavBtns()
{
    show("left_button", mPage > 0);
    // With three quests the right arrow shows on pages 0 and 1 and goes on page 2, where 3 < 3
    // fails.
    show("right_button", mPage + 1 < std::ssize(mQuests));
}

void cGuestPopup::makeMiniQuestPage(cMiniQuest& quest)
{
    // Asked first, because it brings the count up to date.
    const bool fulfilled = quest.isFulfilled();
    // The texts are found by building and stage: for a building "X" at stage 1 the keys are
    // "MiniQuest_X_Title", "MiniQuest_X_Desc1" and "MiniQuest_X_Bottom1".
    const std::string stem = "MiniQuest_" + quest.relatedBuilding;
    const std::string stage = std::to_string(quest.stageIndex);
    const std::string progress = localized(stem + "_Bottom" + stage);

    setPicture("art", "popups/" + quest.imageName);
    setText("title_label", stem + "_Title");
    setText("narrator_label", stem + "_Desc" + stage);
    setString("bottom_label",
              progress.find("%i") == std::string::npos ? progress : formatText(progress, quest.stageCount));
    if (auto* collect = part<Button>("big_button")) {
        collect->setEnabled(fulfilled);
        collect->setOpacity(fulfilled ? kOpaque : kUnfulfilledOpacity);
    }
}

// ---- Claims ----

void cGuestPopup::bigButtonPressed()
{
    switch (mKind) {
    case GuestKind::SpecialGene: return claimSpecialGene();
    case GuestKind::Compensation: return claimCompensation();
    case GuestKind::MiniQuest: return collectMiniQuest();
    }
}

void cGuestPopup::claimSpecialGene()
{
    cGuestNPC* guest = game()->getTerrainNPC()->getGuestNPC(mWalkerId);
    const std::string job = game()->getSpecialJobsToClaim();
    // With no job to claim, the guest is sent off and the popup closes without a reward.
    if (job.empty()) {
        if (guest)
            guest->beamUp();
        return close();
    }

    cCardPopup::unlockSpecialJob(job);
    // The guest is not sent off here; its id is stored with the game instead. The job is granted
    // even if the guest can no longer be found.
    if (guest)
        game()->setSpecialGeneGuestId(guest->getGuestID());
    closeAndQueue({job, PacketType::SpecialJob});
}

void cGuestPopup::claimCompensation()
{
    // Marked and saved before the reward is queued, so that the same compensation is not found
    // unclaimed again.
    game()->setCompensation(mCompensationId, true);
    game()->saveCompensations();
    // Lets the balance take more than a gift's usual limit.
    settings::kFromShop.set(true);
    cGuestNPC* guest = game()->getTerrainNPC()->getCompensationGuest();
    // The search runs after the claim is marked, so it finds only what is still waiting. The guest
    // leaves once that is nothing.
    if (guest && game()->firstFoundUnclaimedCompensation() == kNoCompensation)
        guest->beamUp();
    closeAndQueue({"compensate", PacketType::Utopium, getCompensationAmount()});
}

void cGuestPopup::collectMiniQuest()
{
    cMiniQuest* quest = getShownQuest();
    // Asked again at the tap, since the count may have changed after the page was made.
    if (!quest || !quest->isFulfilled())
        return;
    close();
    quest->collect();
}
