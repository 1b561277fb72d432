// One clone: who it is and what can be done with it. A blank clone can be spliced or sent to a rocket, one with a job
// picks its workplace, and the relocation view sends either away.
#pragma once

#include "game/GenericPopup.h"

class cBuildingSaveData;
class cBuildingStaticData;
class cPeopleData;

class cCharacterPopup : public cGenericPopup {
public:
    /// Null when the town has no such clone. The first word of the history says where "back" leads: one of
    /// ui/building/HistoryWords.h, or a residence's id.
    static cCharacterPopup* create(const std::string& cloneId) { return createPopup<cCharacterPopup>(cloneId); }
    bool init(const std::string& cloneId);

private:
    // The two views (CharacterPopup.cpp)
    void bindButtons();
    void showPortrait();
    void switchPopupState();
    void offerBlankOptions();
    void offerWorkplaces();
    void offerWorkplace(int index, const std::string& kind);
    void relocateButtonPressed();
    void offerRelocation();
    void backButtonPressed();
    bool openPreviousPopup();

    // The option rows
    cControls option(int index) const;
    /// Shows that many rows, greyed out and without an action.
    void resetOptions(int count);
    void nameOption(int index, const std::string& textKey);
    /// In the colour of the workplace's category, which may be null.
    void litJobBtn(int index, const cBuildingStaticData* workplace);
    void colorOption(int index, engine::Color color);
    void bindOption(int index, Callback action, TapSound sound = TapSound::Tap);
    void pointAtFirstOption(int tutorialStep);

    // What the options do (CharacterPopupActions.cpp)
    void spliceButtonPressed();
    void sendToMissionButtonPressed();
    void slotButtonPressed(const std::string& kind);
    void startFirstJob(cBuildingSaveData& workplace);
    void checkOutOfHotel(cBuildingSaveData& workplace);
    void changeWorkplace(cBuildingSaveData& workplace);
    void mothershipButtonPressed();
    void returnToMothership();
    void hotelButtonPressed();
    void checkIntoHotel();
    /// A guest's residence id without the room.
    std::string getHotelId() const;

    cPeopleData* mClone = nullptr; ///< The city keeps every clone's record for the whole run.
    bool mRelocating = false;
};
