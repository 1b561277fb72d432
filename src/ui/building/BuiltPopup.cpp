/*
 * Describes a tile that already stands in the town and offers to flip, move or delete it. `init`
 * selects the building and keeps its kind and type; the colours, the flip button and the text
 * follow from the type. `updatePage` picks the description for that type. For trees it runs again
 * on every update, because their note contains a countdown.
 */
#include "ui/building/BuiltPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Algorithms.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "ui/TileShowcase.h"
#include "ui/building/BuildFlow.h"

using namespace engine;
using namespace build_flow;

namespace {

constexpr char kMainText[] = "main_chunk";
constexpr Color kTreeNoteColor{255, 255, 0};

/// A word in a terrain tile's name, and the key of what such ground is called.
constexpr std::pair<std::string_view, std::string_view> kGrounds[] = {
    {"WATER", "Terrain_Water"}, {"SNOW", "Terrain_Snow"}, {"GRASS", "Terrain_Grass"}};

// Ties a path type to its name and to the member function that lists what is built of it, so
// `describePath` can count any sort with one call.
struct sPathSort {
    BuildType type;
    std::string_view nameKey;
    cCityLayoutData::Buildings (cCityLayoutData::*list)() const;
};
// Road and Dirtroad share a name and a list, so their page gives one count for both.
constexpr sPathSort kPathSorts[] = {
    {BuildType::Road, "Path_Roads", &cCityLayoutData::getListOfRoadwayBuilts},
    {BuildType::Dirtroad, "Path_Roads", &cCityLayoutData::getListOfRoadwayBuilts},
    {BuildType::Railroad, "Path_RailRoads", &cCityLayoutData::getListOfRailroadBuilts},
    {BuildType::Skyroad, "Path_SkyRoads", &cCityLayoutData::getListOfSkyroadBuilts},
    {BuildType::IceWall, "Path_Walls", &cCityLayoutData::getListOfWallBuilts},
    {BuildType::Waterways, "Path_Waterways", &cCityLayoutData::getListOfWaterwayBuilts},
};

std::string groundNameOf(const std::string& kind)
{
    // Tested before the general words, because these names may contain one: "waterwayConnector" in
    // capitals contains "WATER" and would otherwise be called plain water.
    if (contains(kind, "Shore") || contains(kind, "waterwayConnector"))
        return displayNameOf(kind);
    // The kind is compared in capitals and the first match wins. A kind with none of the words
    // gets an empty name.
    for (const auto& [word, key] : kGrounds) {
        if (contains(upperCased(kind), word))
            return localized(key);
    }
    return {};
}

// Adds just the quotation marks that are missing, so a text that brings its own is not quoted
// twice.
std::string inQuotes(const std::string& text)
{
    return (text.starts_with('"') ? "" : "\"") + text + (text.ends_with('"') ? "" : "\"");
}

} // namespace

bool cBuiltPopup::init(const std::string& tileId)
{
    // The kind and type are read from the selected building, so nothing can be filled in when the
    // selection fails.
    if (!selectBuilding(tileId))
        return false;
    mKind = kindName();
    mType = building().getKindBuildType();

    loadPopup("buildmenu_ui/built_ui.csb");
    setString("building_title", displayNameOf(mKind));
    showcaseTile(part("building_base"), mKind);

    onTap("exit_button/button", [this] { close(); });
    backKeyPresses({"exit_button/button"});
    onTap("flip_button/button", [this] { flip(); });
    // Paths cannot be flipped, and other tiles only once the feature is unlocked.
    show("flip_button", isUnlocked(Feature::SchoolOfMagic) && !isPathKind(mType));

    const cControls buttons = within("page_buttons");
    buttons.setText("l_btn/l_text", "Page_Delete");
    buttons.setText("r_btn/r_text", "Page_Move");
    buttons.onTap("l_btn", [this] { editOnTerrain(EditMode::Delete); });
    buttons.onTap("r_btn", [this] { editOnTerrain(EditMode::Move); });

    updateUIColor();
    updatePage();
    if (mType == BuildType::Tree)
        scheduleUpdate();
    return true;
}

void cBuiltPopup::update(float /*dt*/)
{
    updatePage();
}

void cBuiltPopup::updateUIColor()
{
    for (const char* path : {"bgsprite", "backing", "page_buttons/l_btn", "page_buttons/r_btn"})
        tint(path, cGameManager::getBuildTypeColor(mType));
}

void cBuiltPopup::updatePage()
{
    // Types without a case of their own go to `describePath`, which leaves the text alone if the
    // type is not in `kPathSorts`.
    switch (mType) {
    case BuildType::Terrain: return describeTerrain();
    case BuildType::Decor: return describeDecor();
    case BuildType::Tree: return describeTree();
    case BuildType::Wonder: return describeWonderPart();
    default: return describePath();
    }
}

void cBuiltPopup::describeTerrain()
{
    setText(kMainText, "Terrain_Desc", groundNameOf(mKind));
}

void cBuiltPopup::describePath()
{
    const auto sort = std::ranges::find(kPathSorts, mType, &sPathSort::type);
    if (sort == std::end(kPathSorts))
        return;
    const std::string name = localized(sort->nameKey);
    // `->*` calls the list function stored for this sort. The name is passed twice because the
    // text has two places for it.
    setText(kMainText, "Path_Desc", name, name, (game()->getCityLayoutSystem()->*sort->list)().size());
}

void cBuiltPopup::describeDecor()
{
    const cUserData& user = *game()->getUserData();
    // The cast gives null for a record of another class, and the spirit is then shown as 0.
    const auto* kind = dynamic_cast<const cGQTileStaticData*>(building().getStaticData());
    const std::string discount = game()->getSpiritDiscountPercent();
    // The wonder bonus is added to the current spirit but not to the limit, so the first number
    // can exceed the second.
    setText(kMainText, "Decor_Desc", kind ? kind->getSpirit() : 0,
            user.currentSpiritCount + game()->getSpiritWonderBonus(), user.currentSpiritLimit, discount, discount);
    if (!isUnlocked(Feature::Park))
        showNote(localized("Decor_RequirePark"), kWhite);
}

void cBuiltPopup::describeTree()
{
    const int daily = game()->getTreeDailyUtopium();
    setText(kMainText, "Tree_Desc", daily);
    // The time left until the daily reset goes into this text, which is why `init` schedules
    // updates for trees.
    showNote(localized("Tree_BottomDesc", game()->getCityLayoutSystem()->getTreesCount(),
                       game()->getUserData()->currentUtopiumEarnedFromTrees, daily,
                       cUtilities::CreateTimeString(game()->getUserData()->timeUntilDailyReset(),
                                                    cUtilities::kShortTimeParts)),
             kTreeNoteColor);
}

void cBuiltPopup::showNote(std::string text, Color color)
{
    const cControls note(show("note"));
    note.setString("add_chunk", std::move(text));
    note.tint("add_chunk", color);
    // Moves the main text to a fixed spot, not by a distance, so the repeated calls for a tree do
    // not make it drift.
    if (Node* main = part(kMainText), *spot = part("above_note"); main && spot)
        main->setPosition(spot->position());
}

void cBuiltPopup::describeWonderPart()
{
    constexpr std::string_view kPartWord = "Part";

    // A wonder is for good.
    hide("page_buttons/l_btn");
    // With the delete button gone, the move button goes to x 0.
    if (Node* move = part("page_buttons/r_btn"))
        move->setPositionX(0);

    // A name without "Part" keeps the title that `init` gave it and gets no plaque.
    const std::size_t cut = mKind.find(kPartWord);
    if (cut == std::string::npos)
        return;
    // The name is split at the first "Part": "TowerPart3" is cut at 5, giving the title of "Tower"
    // and the number "3", which starts at 5 + 4. The motto and description use the full name, so
    // they differ from part to part.
    setString("building_title", upperCasedForDisplay(displayNameOf(mKind.substr(0, cut))));
    const cControls plaque(show("wonder_base"));
    plaque.setText("subtitle_label", "Wonder_Part_No", mKind.substr(cut + kPartWord.size()));
    plaque.setString("building_motto", upperCasedForDisplay(localized(mKind + "_Header")));
    plaque.setString("building_moredesc", inQuotes(localized(mKind + "_Desc")));
}
