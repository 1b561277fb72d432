// The page of a placed tile in which nobody lives or works: terrain, a path, decor, a tree or a part of a wonder.
#pragma once

#include "city/BuildType.h"
#include "ui/building/PlacedTilePopup.h"

class cBuiltPopup : public cPlacedTilePopup {
public:
    /// Null when no such tile stands in town.
    static cBuiltPopup* create(const std::string& tileId) { return createPopup<cBuiltPopup>(tileId); }
    bool init(const std::string& tileId);

    void update(float dt) override;
    void updatePage();
    void updateUIColor();

private:
    void describeTerrain();
    void describePath();
    void describeDecor();
    void describeTree();
    void describeWonderPart();
    void showNote(std::string text, engine::Color color);

    std::string mKind;
    BuildType mType = BuildType::Unknown;
};
