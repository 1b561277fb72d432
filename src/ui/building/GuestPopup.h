// What a visiting guest has for the player: a special gene, a compensation, or the mini quests, one to a page.
#pragma once

#include "game/Compensation.h"
#include "game/GenericPopup.h"
#include "town/GuestNPC.h"
#include "town/MiniQuest.h"

class cGuestPopup : public cGenericPopup {
public:
    static cGuestPopup* create(GuestKind kind, const std::string& walkerId)
    {
        return createPopup<cGuestPopup>(kind, walkerId);
    }
    bool init(GuestKind kind, const std::string& walkerId);

    /// In Utopium; -1, which the player's balance refuses, for an unknown compensation.
    int getCompensationAmount() const;
    void hideBackBtn() { hide("back_button/button"); }
    /// Shows the popup and makes it the current one, or hides it and leaves none current.
    void togglePopupFocus(bool focused);

private:
    void onLeave() override;

    void showSpecialGene();
    void showCompensation();
    void showNarrator();

    void initMiniQuestPage();
    void navMiniQuestPage(bool forward);
    void makeMiniQuestPage(cMiniQuest& quest);
    void updateMiniQuestNavBtns();
    /// Null while there is no page.
    cMiniQuest* getShownQuest() const;

    // Each claim closes the popup before it queues the reward, which would otherwise be shown twice.
    void bigButtonPressed();
    void claimSpecialGene();
    void claimCompensation();
    void collectMiniQuest();

    GuestKind mKind = GuestKind::SpecialGene;
    std::string mWalkerId;
    int mCompensationId = kNoCompensation;
    std::vector<MiniQuestID> mQuests;
    int mPage = -1;
};
