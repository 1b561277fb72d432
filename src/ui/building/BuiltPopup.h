// The page of a placed tile in which nobody lives or works: terrain, a path, decor, a tree or a part of a wonder.
#pragma once

#include "city/BuildType.h"
#include "city/EditMode.h"
#include "game/GenericPopup.h"

class cBuiltPopup : public cGenericPopup {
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

    void flip();
    /// Leaves for that edit mode, with the tile selected.
    void edit(EditMode mode);

    std::string mTileId;
    std::string mKind;
    BuildType mType = BuildType::Unknown;
};
