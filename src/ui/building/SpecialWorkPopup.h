// The popup of a special building: a workplace whose first page also says what the building does for the town, and
// holds the button that does it. Also the base of the town hall's and the arrival center's popups.
#pragma once

#include "city/BuildType.h"
#include "ui/building/WorkplacePopup.h"

class cSpecialWorkPopup : public cWorkplacePopup {
public:
    /// Null when the town has no such workplace.
    static cSpecialWorkPopup* create(const std::string& tileId) { return createPopup<cSpecialWorkPopup>(tileId); }
    bool init(const std::string& tileId);

    void update(float dt) override;

protected:
    /// The set-up of a subclass, short of its layer. False unless the town's first `kind` is of that type.
    bool initLandmark(const std::string& kind, BuildType type, const char* historyWord);
    void updatePage() override;
    /// Shows the building, in its skin, on the layer's "portrait".
    void updatePortrait() const;

private:
    using Step = void (cSpecialWorkPopup::*)();

    bool initWorkplace(const std::string& tileId, const char* historyWord);
    BuildType buildType() const;

    // What each kind shows (SpecialWorkPopup.cpp)

    void createBaseElements();
    void fillForKind();
    void fillPlain();
    void fillWithButton();
    void fillWithRedButton();
    void fillBusinessCenter();
    void fillPostOffice();
    void fillFortuneTeller();
    void fillLawFirm();
    void fillHotel();
    void fillEnterprise();
    void fillDoomsdayClock();
    void fillPortAuthority();
    void fillAltar();
    void fillPetStore();
    void fillArcade();
    void fillTVStation();

    void showButton(const std::string& label) const;
    void useRedButton() const;
    void showSecondButton(const std::string& label);
    engine::Node* showExtraLine(const std::string& text) const;
    void showDailyGift(bool available) const;
    void updateResearchLab() const;
    void updateEnterprise() const;
    /// Closes the gaps that hidden parts leave.
    void balanceLayer() const;

    // What each kind does (SpecialWorkPopupFunctions.cpp)

    static constexpr int kEnterprisePrice = 100;
    static constexpr int kNineAnimalsUtopium = 8;
    static constexpr int kNineAnimalsChroma = 40;
    static constexpr int kTopResearchLevel = 7;

    void specialFunctionBtnHandler();
    void alternateFunctionBtnHandler();
    void adoptDailyAnimal();
    void mineDailyUtopium();
    void restartWorkplaces();
    void buyHeart();
    void upgradeEnterprise();
    void buyNineAnimals();
    void expandLand();
    /// For the kinds whose button leads to another popup.
    void openDoor();
    void openWonderMission();
    /// After a purchase that changes both the player's data and the town.
    void saveAndRefresh();
};
