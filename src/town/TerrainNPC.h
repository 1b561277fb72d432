// Directs the town's walkers: clones beside their workplaces, animals on the green and guests by the roads.
// Walkers belong to the tile node they stand on; they enter these registries when made and leave with the scene.
#pragma once

#include "city/TileCell.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cCompensationGuestNPC;
class cGuestNPC;
class cMiniQuestGuestNPC;
class cNPC;

class cTerrainNPC {
public:
    static std::unique_ptr<cTerrainNPC> create();
    ~cTerrainNPC();

    /// Gives each workplace its walker and starts the one-second timer. Call once the terrain shows the town.
    void init();
    /// The one-second step: brings and dismisses guests and adds at most one animal. Idle in an edit mode.
    void update(float elapsed);
    /// Gives a walker to every workplace that has none. Call when an edit is kept.
    void editExitHandler();
    bool isTileAvailableForAnimal(TileCell cell) const;

    // Guests

    /// Null when no guest of that id is in town.
    cGuestNPC* getGuestNPC(const std::string& id) const;
    std::map<std::string, cGuestNPC*> getGuestNPCs() const { return mGuests; }
    /// In order of arrival.
    const std::vector<std::string>& getSpecialGeneGuestIDs() const { return mSpecialGeneGuestIds; }
    cCompensationGuestNPC* getCompensationGuest() const { return mCompensationGuest; }
    cMiniQuestGuestNPC* getMiniQuestGuest() const { return mMiniQuestGuest; }
    /// Refreshes the icon over the mini-quest guest, if one is in town.
    void updateMiniQuestNPCNotifSpr();
    /// True from the mini-quest guest's beam-up until it is gone.
    bool isDismissingMiniQuestGuest() const;

    // The registries, kept by the walkers. A `set` leaves an existing entry alone; a `remove` also takes the walker
    // off the scene unless `keep` is set.

    bool isPeepActive(const std::string& id) const { return mActivePeeps.contains(id); }
    void setPeepTileCell(const std::string& id, TileCell cell) { mActivePeeps.emplace(id, cell); }
    /// (0, 0) for a clone that is not out walking.
    TileCell getPeepTileCell(const std::string& id) const;
    void removePeepTileCell(const std::string& id) { mActivePeeps.erase(id); }

    cNPC* getRoadNPC(const std::string& roadId) const;
    void setRoadNPC(const std::string& roadId, cNPC* walker) { mRoadWalkers.emplace(roadId, walker); }
    void removeRoadNPC(const std::string& roadId, bool keep);

    void setGuestNPC(const std::string& id, cGuestNPC* guest) { mGuests.emplace(id, guest); }
    void removeGuestNPC(const std::string& id, bool keep);
    void addSpecialGeneGuestID(const std::string& id) { mSpecialGeneGuestIds.push_back(id); }
    void removeSpecialGeneGuestID(const std::string& id) { std::erase(mSpecialGeneGuestIds, id); }
    void setCompensationGuest(cCompensationGuestNPC* guest) { mCompensationGuest = guest; }
    void setMiniQuestGuest(cMiniQuestGuestNPC* guest) { mMiniQuestGuest = guest; }

    void addAnimalNPC(int animal, cNPC* walker) { mAnimalWalkers[animal].push_back(walker); }
    std::vector<cNPC*> getAnimalNPCs(int animal) const;
    void removeAnimalNPC(int animal, int index);

private:
    void updateGuests();
    void dismissMiniQuestGuest();
    void updateAnimals();

    std::map<std::string, TileCell> mActivePeeps;
    std::map<std::string, cNPC*> mRoadWalkers; ///< by the road's tile id
    std::map<int, std::vector<cNPC*>> mAnimalWalkers;
    std::map<std::string, cGuestNPC*> mGuests;
    std::vector<std::string> mSpecialGeneGuestIds;
    cCompensationGuestNPC* mCompensationGuest = nullptr;
    cMiniQuestGuestNPC* mMiniQuestGuest = nullptr;
};
