// Shows one kind of tile before it is built, and hands it to the terrain, where placing it spends the price. Opened
// from a deal it sells the kind on the spot instead, for Utopium or Chroma.
#pragma once

#include "city/BuildType.h"
#include "city/BuildingStaticData.h"
#include "game/GenericPopup.h"

class cTileStaticData;

class cBuildingPreviewPopup : public cGenericPopup {
public:
    /// `category` is the catalogue list that shows the kind; `type` decides how it is placed.
    static cBuildingPreviewPopup* create(const std::string& kind, const std::string& category, BuildType type)
    {
        return createPopup<cBuildingPreviewPopup>(kind, category, type);
    }
    bool init(const std::string& kind, const std::string& category, BuildType type);

    /// Where the catalogue is scrolled to on the way back.
    void setReturnScrollPercent(float percent) { mReturnScrollPercent = percent; }
    /// A history that ends in `build_flow::kDeal` turns the preview into its deal form.
    void pushBackHistory(const std::string& words) override;

protected:
    void onLeave() override;

private:
    const cTileStaticData* staticData() const;

    void showHeader();
    void showDescription();
    void showNumbers();
    void showFact(const std::string& name, std::string text);
    void showPrice(const sPrice& price);
    void showDealForm();
    /// Centres the shown children of a group side by side.
    void spreadOut(Part group, float pitch);

    void goBack();
    void buyDeal();
    void build();
    bool checkMeans();

    std::string mKind;
    std::string mCategory;
    BuildType mType = BuildType::Unknown;
    float mReturnScrollPercent = 0;
    bool mDealBought = false;
};
