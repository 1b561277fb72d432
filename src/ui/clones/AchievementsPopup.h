// The book of the town's achievements, locked until they are earned.
#pragma once

#include "ui/clones/CollectionBookPopup.h"

class cAchievementsPopup : public cCollectionBookPopup {
public:
    static cAchievementsPopup* create() { return createPopup<cAchievementsPopup>(); }
    bool init();

private:
    void fillSlot(const cControls& slot, const std::string& id) const override;
    bool hasRewardWaiting(const std::string& id) const override;
};
