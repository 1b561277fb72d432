// The catalogue of trees, decor, paths and terrain: a tree of lists, in which only what the town's buildings have
// unlocked appears. The history holds the lists above the present one.
#pragma once

#include "ui/building/CataloguePopup.h"

class cLandscapeNavPopup : public cCataloguePopup {
public:
    /// `listName` is `kTopLevel`, or the list that a preview was opened from.
    static cLandscapeNavPopup* create(const std::string& listName) { return createPopup<cLandscapeNavPopup>(listName); }
    bool init(const std::string& listName);

    /// Whether the top level has any row.
    static bool hasAnythingToOffer();
    /// For "Menu", the names of the top level's unlocked lists; otherwise nothing.
    static std::vector<std::string> subCategoriesToCreate(const std::string& which);
    /// The name that the player reads.
    static std::string getListTitle(const std::string& listName);

protected:
    sList makeList(const std::string& listName) override;
    void goBack() override;

private:
    using Rows = std::vector<sRow>;

    Rows makeRows();
    Rows topRows();
    Rows pathRows();
    Rows treeRows();
    Rows groundRows();
    Rows decorCategoryRows();
    Rows terrainCategoryRows();
    void addFolders(Rows& rows);
    /// Adds nothing while the kind waits for its theme set.
    void addTile(Rows& rows, const std::string& kind, engine::Color color);
    sRow folderRow(const std::string& list, engine::Color color);
    sRow tileRow(const std::string& kind, std::string label, engine::Color color);
};
