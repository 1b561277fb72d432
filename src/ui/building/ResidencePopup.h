// A placed residence: who sleeps in its beds, the ways to move, delete, paint and flip it, and the heart game when
// the town's heart waits here.
#pragma once

#include "ui/building/PlacedTilePopup.h"

#include <optional>

class cPeopleData;

class cResidencePopup : public cPlacedTilePopup {
public:
    /// Null when the town has no such residence.
    static cResidencePopup* create(const std::string& residenceId) { return createPopup<cResidencePopup>(residenceId); }
    bool init(const std::string& residenceId);

    void update(float dt) override;

private:
    struct sBed {
        cPeopleData* clone = nullptr; ///< The other members are set only with a clone.
        engine::Node* room = nullptr;
        engine::Node* figure = nullptr;
        engine::Button* button = nullptr;
        engine::Color color;
    };

    void bindButtons();
    void deleteBtnHandler();
    void slotBtnHandler(const std::string& cloneId);

    cControls bedBox(int bed) const;
    void arrangeBeds();
    sBed fillBed(int index, cPeopleData* clone);

    /// Finds or draws the two clones who share the heart, and gives the first one's bed.
    std::optional<int> checkIfSlotCanSpawnHeart();
    void offerHeart();

    std::vector<sBed> mBeds;
};
