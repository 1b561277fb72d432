// The gene splicer narrowed to one crew place of a running mission: it only makes a known job that the place asks for.
#pragma once

#include "ui/clones/SplicerPopup.h"

class cMissionSaveData;

class cMissionSplicerPopup : public cSplicerPopup {
public:
    /// Null unless the slot is a job requirement that is still to be met.
    static cMissionSplicerPopup* create(const cMissionSaveData* mission, int slotIndex)
    {
        return createPopup<cMissionSplicerPopup>(mission, slotIndex);
    }
    bool init(const cMissionSaveData* mission, int slotIndex);

private:
    std::vector<std::string> getOfferedGroups(Side side) const override;
    bool guidesToNewJobs() const override { return false; }
    bool judge(const cJobStaticData* result) override;
    void spliceButtonPressed(const cJobStaticData& result) override;
    void backButtonPressed() override;
    void exitButtonPressed() override { close(); }

    std::string mPodTileId;
    const cJobStaticData* mTargetJob = nullptr; ///< null when any job will do
};
