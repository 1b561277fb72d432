// The arrival center: its three clone slots, the countdown of the clone on its way, and the button that rushes it.
#pragma once

#include "town/ArrivalCenterSystem.h"
#include "ui/building/SpecialWorkPopup.h"

class cArrivalCenterPopup : public cSpecialWorkPopup {
public:
    /// Null when the town has no arrival center.
    static cArrivalCenterPopup* create() { return createPopup<cArrivalCenterPopup>(); }
    bool init();

    void update(float dt) override;

private:
    void updatePage() override;

    /// The first slot whose clone is on its way, or `kNoSlot`.
    static int findArrivingSlot();
    cControls slotView(int index) const;
    void updateCloneSlot(int index) const;
    void showFigure(int index) const;
    void updateArrival(const sArrivalCenterSlot& slot) const;
    std::string describe(const sArrivalCenterSlot* arriving) const;

    void askToRush();
    void rush();
    void acBtnHandler(int index);

    void updateTutorialHands();
    void pointAtFirstSlot();
    void removeRushHand() const;

    /// Only a mission can bring a new job: no splice is left to find.
    bool mNeedsMissions = false;
    bool mRushHintWanted = true;
    /// The tutorial step whose hand has been ordered.
    int mHintedStep = kTutorialOver;
};
