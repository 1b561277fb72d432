// A clone that has boarded a mission's pod: the job that it must learn, and the way to the splicer that teaches it.
#pragma once

#include "game/GenericPopup.h"

class cMissionSaveData;

class cMissionClonePopup : public cGenericPopup {
public:
    /// Null unless the clone holds a crew place of the mission.
    static cMissionClonePopup* create(const std::string& cloneId, const cMissionSaveData* mission)
    {
        return createPopup<cMissionClonePopup>(cloneId, mission);
    }
    bool init(const std::string& cloneId, const cMissionSaveData* mission);

private:
    void setUpSpliceButton(bool alreadySpliced);
    void showFigure(const cMissionSaveData& mission);

    void spliceButtonPressed();
    void goBack();

    std::string mMissionId;
    std::string mCloneId;
    int mSlotIndex = -1;
};
