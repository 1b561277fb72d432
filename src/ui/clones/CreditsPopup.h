// The book of portrait cards of the people who founded the town.
#pragma once

#include "ui/clones/CollectionBookPopup.h"

class cCreditsPopup : public cCollectionBookPopup {
public:
    static cCreditsPopup* create() { return createPopup<cCreditsPopup>(); }
    bool init();

private:
    void fillSlot(const cControls& slot, const std::string& id) const override;
    bool hasRewardWaiting(const std::string& id) const override;
};
