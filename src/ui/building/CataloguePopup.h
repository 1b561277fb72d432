// What the building and the landscape catalogue share: one scrolling list of rows that is refilled in place, and the
// way from a row to the preview of a kind of tile.
#pragma once

#include "city/BuildType.h"
#include "game/GenericPopup.h"

#include <optional>

namespace engine {
class ScrollView;
}
class cShopOffer;

class cCataloguePopup : public cGenericPopup {
public:
    /// The name of the list that a catalogue starts with.
    static constexpr char kTopLevel[] = "MENU";

    /// Replaces the rows by those of the named list, shown from its top.
    void createList(std::string listName);
    void scrollToPercent(float percent);

protected:
    struct sRow {
        std::string label;
        engine::Color color;
        Callback open;
        const cShopOffer* themeSet = nullptr; ///< Its icon marks the row.
        std::optional<int> number = {};       ///< Names the row, where its place in the list does not.
    };
    struct sList {
        std::string heading;
        std::string emblem; ///< The picture beside the heading.
        std::string hint;
        std::vector<sRow> rows;
    };

    void setUpCatalogue(std::string_view titleKey, const std::string& firstList);
    virtual sList makeList(const std::string& listName) = 0;
    virtual void onListShown() {}
    virtual void goBack() = 0;

    const std::string& listName() const { return mListName; }
    /// Null when the list is empty.
    engine::Node* firstRow() const;
    /// Replaces this popup by the preview of a kind in the present list.
    void openPreview(const std::string& kind, BuildType type, const std::string& history);
    /// The theme set whose completion unlocks the kind, if any.
    static const cShopOffer* themeSetOf(const std::string& kind);

private:
    void watchForDrags();
    /// A short list gets a short popup.
    void fitToRows(int count);
    void showBanner(const sList& list);
    void addRow(const sRow& row, int place);

    engine::ScrollView* mScrollView = nullptr;
    engine::Node* mRows = nullptr;
    float mFirstRowY = 0;
    float mTallestList = 0; ///< The scroll view's height in the layout.
    std::string mListName;
    bool mDragged = false;
};
