// A placed workplace in three pages: its staff, its figures with the upgrade, and its story. Also the base of the
// hotel's guest list and of the special buildings' popups, which lay a layer of their own over the first page.
#pragma once

#include "core/Types.h"
#include "ui/building/HistoryWords.h"
#include "ui/building/OccupantBox.h"
#include "ui/building/PlacedTilePopup.h"

namespace engine {
class Sprite;
}

class cWorkplacePopup : public cPlacedTilePopup {
public:
    /// Null when the town has no such workplace.
    static cWorkplacePopup* create(const std::string& tileId) { return createPopup<cWorkplacePopup>(tileId); }
    /// Shows the popup that suits the workplace, plain or special. False when there is none.
    static bool open(const std::string& tileId);

    /// Already runs `updatePage`, before a subclass has made its own parts.
    bool init(const std::string& tileId);

    void update(float dt) override;
    void hardwareBackBtnPressed() override;

protected:
    enum class Page { Staff, Stats, More };
    static constexpr int kBoxCount = 6;

    Page currentPage() const { return mPage; }
    virtual void updatePage();
    /// Applies the skin, its name and the colours.
    void updateUIColor();
    void upgradeButtonHandler();
    void themeButtonHandler();

    /// Loads a layout that takes the place of the building's picture and shows on the first page only.
    /// Follow it with `updatePage`.
    cControls addSpecialLayer(std::string_view file);
    /// Without a layer its `layout()` is null.
    cControls specialLayer() const { return cControls(mSpecialRoot); }
    /// The figures of the second page, without their backing.
    void showStats(bool shown) const;
    /// The building in its skin.
    std::string getLookPicture() const;
    /// Puts the look's moving parts, such as a windmill's sails, over its picture.
    void showMovingParts(engine::Sprite* picture) const;

    cOccupantBox occupantBox(int index) const;
    /// Shows the first `count` boxes, centred in one or two rows. Under a special layer they squeeze into one.
    void arrangeBoxes(int count) const;
    /// What the popups opened from the boxes find in their history.
    void setHistoryWord(std::string word) { mHistoryWord = std::move(word); }

    /// The layout and nothing in it.
    bool loadWorkplaceLayout();

private:
    void bindButtons();
    int getStaffBoxCount() const;
    void fillBoxes();
    void openVacancy(const std::string& job);
    void turnPage(int pages);
    void upgrade();
    int getUpgradePrice() const;

    /// What the building's texts and picture are named after: its skin, or else its kind.
    std::string getLookName() const;
    /// One work cycle at that level.
    Seconds getShiftLength(int level) const;
    void fillProduction();
    void fillUpgrade();

    Page mPage = Page::Staff;
    std::string mHistoryWord = history::kWorkplace;
    engine::Node* mSpecialRoot = nullptr;
};
