// The help-wanted card of an empty place at a workplace: it names the job, and sells the recipe for splicing it.
#pragma once

#include "game/GenericPopup.h"

class cJobStaticData;

class cVacantSlotPopup : public cGenericPopup {
public:
    /// Null for an unknown job.
    static cVacantSlotPopup* create(const std::string& jobName, const std::string& buildingId, bool revealed)
    {
        return createPopup<cVacantSlotPopup>(jobName, buildingId, revealed);
    }
    bool init(const std::string& jobName, const std::string& buildingId, bool revealed);

    /// The job's two parents, a line each.
    static std::string getJobCombinationStr(const cJobStaticData& job);

private:
    /// Shows `text` in place of the offer.
    void showFormula(const std::string& text);
    void reveal();
    void backButtonPressed();

    const cJobStaticData* mJob = nullptr;
    std::string mBuildingId;
};
