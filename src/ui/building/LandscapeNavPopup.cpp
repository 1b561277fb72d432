/*
 * Builds each list of the landscape catalogue from static tables of sections and folders and from
 * the game's data on trees, decor, paths and terrain. makeList chooses title, emblem and hint, and
 * makeRows gathers the tiles and then the folders below them. A folder row opens another list in
 * the same popup, while a tile row opens a preview. Both first push the present list onto the
 * history, which goBack later takes off again. Unlocked features decide which sections and gated
 * folders appear, so rows are worked out anew for each list.
 */
#include "ui/building/LandscapeNavPopup.h"

#include "city/BuildingDataSystem.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "game/GameManager.h"
#include "save/ShopOfferSystem.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildMenuPopup.h"

#include <algorithm>
#include <fmt/core.h>

using namespace engine;
using namespace build_flow;

namespace {

// Internal list names, compared with listName() and with the folders' parents. The text of a
// section's key has to match the name here, or its list would miss its rows; the title the player
// reads has a key of its own, ending in "_displayname".
constexpr std::string_view kTrees = "TREE";
constexpr std::string_view kDecor = "DECOR";
constexpr std::string_view kPaths = "PATH";
constexpr std::string_view kTerrain = "TERRAIN";
constexpr std::string_view kSpecialTerrain = "Special Terrain";
constexpr char kIceWall[] = "IceWallR";

using Gate = std::optional<Feature>;

/// A row of the top level. Any one of its features brings it.
struct sSection {
    std::string_view key; ///< Its text is the list's name.
    BuildType colorOf;
    std::string_view emblem;
    std::string_view hintKey;
    // Places left over stay empty, and isOpen skips them.
    std::array<Gate, 3> features;
};
constexpr sSection kSections[] = {
    {"Landscape_Category_0", BuildType::Tree, "tree", {}, {Feature::Nursery}},
    {"Landscape_Category_1", BuildType::Decor, "flower", {}, {Feature::Park, Feature::OilRig}},
    {"Landscape_Category_2",
     BuildType::Road,
     "road",
     "Landscape_Path_Hints",
     {Feature::ConstructionYard, Feature::Lake}},
    {"Landscape_Category_3",
     BuildType::Terrain,
     "land",
     "Landscape_Terrain_Hints",
     {Feature::Greenhouse, Feature::Docks, Feature::BeachHouse}},
};

constexpr Color kOrange{255, 145, 55};
constexpr Color kRed{255, 55, 55};
constexpr Color kMint{85, 245, 161};

// A folder appears as a row in the list called `parent` and opens the list called `name`. Since a
// name can be the parent of other folders, the flat table describes a tree.
struct sFolder {
    std::string_view parent;
    std::string_view name;
    std::string_view emblem;
    Color color;
    Gate needs = {};
    std::optional<Color> tileColor = {}; ///< Where its tiles differ from the folder.
};
// DECOR leads to "Regular", and that to "Basic", for example. The order here is the order of the
// rows. A gate is checked only for the folder's own row, so "Flat Edges" relies on the gate of
// "Shoreline" above it.
constexpr sFolder kFolders[] = {
    {kDecor, "Regular", "flower", kOrange, Feature::Park},
    {kDecor, "Offshore", "water", {85, 161, 245}, Feature::OilRig},
    {"Regular", "Basic", "flower", kOrange},
    {"Regular", "Inspiring", "spirit", {255, 115, 55}},
    {"Regular", "Spectacular", "star", {255, 85, 55}},
    {"Regular", "Magnificent", "trophy", kRed},
    {kTerrain, "Shoreline", "sun", kMint, Feature::BeachHouse},
    {kTerrain, "Snow Terrain", "snowflake", kMint, Feature::SkiLodge, kRed},
    {kTerrain, kSpecialTerrain, "sprout", kMint},
    {"Shoreline", "Flat Edges", "water", kMint},
    {"Shoreline", "Tapered", "water", kMint},
    {"Shoreline", "Connectors", "water", kMint},
    {"Shoreline", "Snow Flat Edges", "snowflake", kRed, Feature::Unobtainable},
    {"Shoreline", "Snow Tapered", "snowflake", kRed, Feature::Unobtainable},
};

/// The ice wall is not among them: it counts as special terrain.
constexpr std::pair<BuildType, Feature> kPathFeatures[] = {
    {BuildType::Road, Feature::ConstructionYard}, {BuildType::Dirtroad, Feature::ConstructionYard},
    {BuildType::Railroad, Feature::TrainStation}, {BuildType::Waterways, Feature::Lake},
    {BuildType::Skyroad, Feature::ParkEstate},
};
constexpr std::pair<std::string_view, Feature> kGroundFeatures[] = {{"GrassTerrain", Feature::Greenhouse},
                                                                    {"WaterTerrain", Feature::Docks}};

bool isOpen(const sSection& section)
{
    return std::ranges::any_of(section.features, [](Gate feature) { return feature && isUnlocked(*feature); });
}

const sSection* findSection(std::string_view list)
{
    // Sections go by their localized key, not the key itself, because that text is what rows and
    // history carry as the list's name.
    const auto found =
        std::ranges::find(kSections, list, [](const sSection& section) { return localized(section.key); });
    return found == std::end(kSections) ? nullptr : found;
}

const sFolder* findFolder(std::string_view list)
{
    const auto found = std::ranges::find(kFolders, list, &sFolder::name);
    return found == std::end(kFolders) ? nullptr : found;
}

// Tiles in "Snow Terrain" are red although the folder itself is mint; "Basic" has no colour for
// tiles and lends them its orange. A list that is no folder gives white.
Color tileColorIn(std::string_view list)
{
    const sFolder* folder = findFolder(list);
    return folder ? folder->tileColor.value_or(folder->color) : kWhite;
}

BuildType buildTypeOf(const std::string& kind)
{
    const cTileStaticData* data = cGameManager::getInstance()->getBuildManager()->getTileStaticData(kind);
    return data ? data->buildType : BuildType::Unknown;
}

} // namespace

bool cLandscapeNavPopup::init(const std::string& listName)
{
    setUpCatalogue("BuildUI_Landscape", listName);
    return true;
}

// Uses the same test as the top level's rows, so the two agree on whether there is anything to
// show.
bool cLandscapeNavPopup::hasAnythingToOffer()
{
    return std::ranges::any_of(kSections, isOpen);
}

std::vector<std::string> cLandscapeNavPopup::subCategoriesToCreate(const std::string& which)
{
    std::vector<std::string> lists;
    for (const sSection& section : kSections) {
        if (which == "Menu" && isOpen(section))
            lists.push_back(localized(section.key));
    }
    return lists;
}

std::string cLandscapeNavPopup::getListTitle(const std::string& listName)
{
    const sSection* section = findSection(listName);
    // "Basic", which is no section, looks up "Landscape_Category_Basic_displayname"; a section
    // puts the same ending on its own key.
    return localized((section ? std::string(section->key) : "Landscape_Category_" + listName) + "_displayname");
}

cCataloguePopup::sList cLandscapeNavPopup::makeList(const std::string& listName)
{
    if (listName == kTopLevel)
        return {localized("Landscape_PickCategory"), "kit/big_tree.png", localized("Landscape_Hints"), topRows()};

    const sSection* section = findSection(listName);
    const sFolder* folder = findFolder(listName);
    // A section's emblem comes before a folder's, and a name found in neither table falls back to
    // "land".
    const std::string_view emblem = section ? section->emblem : folder ? folder->emblem : "land";
    return {getListTitle(listName), fmt::format("kit/icon_{}.png", emblem),
            section && !section->hintKey.empty() ? localized(section->hintKey) : "", makeRows()};
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::makeRows()
{
    // The three fixed names are tried before the categories in the game's data. A list that
    // matches nothing starts out empty and may still get folders.
    Rows rows;
    if (listName() == kTrees)
        rows = treeRows();
    else if (listName() == kPaths)
        rows = pathRows();
    else if (listName() == kTerrain)
        rows = groundRows();
    else if (game()->getBuildManager()->hasDecorCategory(listName()))
        rows = decorCategoryRows();
    else if (game()->getBuildManager()->hasTerrainCategory(listName()))
        rows = terrainCategoryRows();
    addFolders(rows);
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::topRows()
{
    Rows rows;
    // findSection cannot return null here: each name is the text of a key in the very table it
    // searches.
    for (const std::string& list : subCategoriesToCreate("Menu"))
        rows.push_back(folderRow(list, cGameManager::getBuildTypeColor(findSection(list)->colorOf)));
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::pathRows()
{
    Rows rows;
    for (const auto& [kind, path] : game()->getBuildingData()->getPathStaticDataMap()) {
        // The type is looked up once per kind and kept for all the gates. A path whose type is not
        // in the table matches none of them and is left out.
        const auto unlocks = [type = buildTypeOf(kind)](const auto& gate) {
            return gate.first == type && isUnlocked(gate.second);
        };
        if (std::ranges::any_of(kPathFeatures, unlocks))
            addTile(rows, kind, cGameManager::getBuildTypeColor(BuildType::Path));
    }
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::treeRows()
{
    Rows rows;
    for (const auto& [kind, tree] : game()->getBuildingData()->getTreeStaticDataMap()) {
        // Trees that take up no land cells are not offered.
        if (tree->landCells != 0)
            addTile(rows, kind, cGameManager::getBuildTypeColor(BuildType::Tree));
    }
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::groundRows()
{
    Rows rows;
    for (const auto& [kind, feature] : kGroundFeatures) {
        // These rows skip addTile: the label comes from the ground's second label, no theme set is
        // attached and the shop offers are not asked.
        const cTerrainStaticData* ground = game()->getBuildingData()->getTerrainStaticDataByName(kind);
        if (ground && isUnlocked(feature)) {
            rows.push_back(tileRow(ground->name, localized("Terrain_" + ground->secondLabel),
                                   cGameManager::getBuildTypeColor(BuildType::Terrain)));
        }
    }
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::decorCategoryRows()
{
    Rows rows;
    for (const auto& [kind, decor] : game()->getBuildingData()->getDecorStaticDataMap()) {
        if (decor->category == listName())
            addTile(rows, kind, tileColorIn(listName()));
    }
    return rows;
}

cLandscapeNavPopup::Rows cLandscapeNavPopup::terrainCategoryRows()
{
    Rows rows;
    // The ice wall is put in by hand, ahead of the category's own tiles. Checking its type also
    // drops the row when the game has no data for the kind, as buildTypeOf then answers Unknown.
    if (listName() == kSpecialTerrain && isUnlocked(Feature::WinterFort) && buildTypeOf(kIceWall) == BuildType::IceWall)
        rows.push_back(tileRow(kIceWall, displayNameOf(kIceWall), cGameManager::getBuildTypeColor(BuildType::Terrain)));
    for (const auto& [kind, terrain] : game()->getBuildingData()->getTerrainStaticDataMap()) {
        if (terrain->category == listName())
            addTile(rows, kind, tileColorIn(listName()));
    }
    return rows;
}

void cLandscapeNavPopup::addFolders(Rows& rows)
{
    for (const sFolder& folder : kFolders) {
        // A folder without a gate shows whenever its parent is listed.
        if (folder.parent == listName() && (!folder.needs || isUnlocked(*folder.needs)))
            rows.push_back(folderRow(std::string(folder.name), folder.color));
    }
}

void cLandscapeNavPopup::addTile(Rows& rows, const std::string& kind, Color color)
{
    if (!game()->getShopOfferSystem()->isTileUnlockedFromOffer(kind))
        return;
    rows.push_back(tileRow(kind, displayNameOf(kind), color));
    // The theme set belongs to the row just added, so this has to follow the push.
    rows.back().themeSet = themeSetOf(kind);
}

cCataloguePopup::sRow cLandscapeNavPopup::folderRow(const std::string& list, Color color)
{
    const auto open = [this, list] {
        // Pushed while listName() still names the list being left; after createList it would be
        // the wrong one to come back to.
        pushBackHistory(listName());
        createList(list);
    };
    return {getListTitle(list), color, open};
}

cCataloguePopup::sRow cLandscapeNavPopup::tileRow(const std::string& kind, std::string label, Color color)
{
    const auto open = [this, kind] {
        pushBackHistory(listName());
        // Everything in the path list opens as Path, whatever its own type, such as Road or
        // Railroad. The history handed over already ends with this list, so the preview can lead
        // back to it.
        openPreview(kind, listName() == kPaths ? BuildType::Path : buildTypeOf(kind), getPopupHistory());
    };
    return {std::move(label), color, open};
}

void cLandscapeNavPopup::goBack()
{
    // Read before the pop removes it. From "Flat Edges" under "Shoreline", this is "Shoreline";
    // the pop leaves "TERRAIN" as the last word, ready for the next step up. createList pushes
    // nothing itself, so going back never lengthens the history.
    const std::string above = getLastPopupHistory();
    popBackHistory();
    if (above == kBuildMenu || above.empty())
        replaceWith(cBuildMenuPopup::create());
    else
        createList(above);
}
