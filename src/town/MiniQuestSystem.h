// The quests that the mini-quest guest offers: their table, their progress and their saved text.
#pragma once

#include "town/MiniQuest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cMiniQuestSystem {
public:
    using BuildingRelatedEnum = MiniQuestID;

    static std::unique_ptr<cMiniQuestSystem> create();

    /// Loads "staticdata/miniquest.tsv".
    void init();
    /// Throws `std::runtime_error` when the table is missing.
    void loadStaticData(const std::string& path);

    /// Null when the table has no such quest.
    cMiniQuest* getQuest(MiniQuestID id);
    /// Counts one step of a quest that is ready, up to its target; saves and refreshes the guest's icon.
    void incrementQty(MiniQuestID id);
    /// The ready quests: fulfilled ones first, then weekly ones first, then by id.
    std::vector<MiniQuestID> getAvailableList();
    bool hasFulfillable();

    /// Asks the guest to beam up at the next tick. Ignored while it is absent, arriving or already leaving.
    void setToBeDismissed(bool dismiss);
    bool isToBeDismissed() const { return mToBeDismissed; }

    static MiniQuestID convertBuildingRelatedToID(const std::string& name);
    static std::string convertIDtoBuildingRelated(MiniQuestID id);

    /// To and from the user data's "MINIQUEST" text.
    void saveToFile() const;
    void loadFromFile();

private:
    bool mToBeDismissed = false;
    std::map<MiniQuestID, cMiniQuest> mQuests;
};
