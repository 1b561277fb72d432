// Mission Control's three lists of two missions each, with the day's refreshes. It never changes in place: whatever
// alters the lists puts a fresh popup in its stead.
#pragma once

#include "game/GenericPopup.h"
#include "progress/MissionTypes.h"

class cMissionListPopup : public cGenericPopup {
public:
    static cMissionListPopup* create() { return createPopup<cMissionListPopup>(); }
    bool init();

    /// Gives way to a fresh list with the same history.
    void rebuild() { replaceWith(create(), getPopupHistory()); }

private:
    void update(float dt) override;
    void fillRow(int row);

    void backBtnHandler();
    void slotBtnHandler(int row);
    void openPreview(const std::string& missionId);
    void askToDraw(MissionType type);
    void drawBought(MissionType type);
};
