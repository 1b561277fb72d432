// The catalogue of residences and workplaces: first the categories, then what may be built of one of them.
#pragma once

#include "ui/building/CataloguePopup.h"

class cBuildingStaticData;

class cBuildingNavPopup : public cCataloguePopup {
public:
    /// `category` is `kTopLevel` or a category word such as "RESIDENTIAL".
    static cBuildingNavPopup* create(const std::string& category) { return createPopup<cBuildingNavPopup>(category); }
    bool init(const std::string& category);

    /// Whether the workplace is listed under the category: only further copies of what the town has are for sale.
    static bool containCategory(const std::string& category, const cBuildingStaticData* workplace);
    /// The name that the player reads.
    static std::string getCategoryName(CategoryType category);

protected:
    sList makeList(const std::string& listName) override;
    void onListShown() override;
    void goBack() override;

private:
    std::vector<sRow> categoryRows();
    std::vector<sRow> residenceRows();
    std::vector<sRow> workplaceRows();
    sRow buildingRow(const std::string& kind, BuildType type, const cShopOffer* themeSet);
};
