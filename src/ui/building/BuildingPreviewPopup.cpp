/*
 * Fills the page from the kind's static record, then hands the kind to the terrain or sells it as
 * a deal. `init` lays out the ordinary form; a later `pushBackHistory` with `kDeal` swaps the
 * build button and prices for the two deal buttons. `build` goes through `checkMeans` before it
 * touches the terrain, while `buyDeal` uses up the deal and queues the building as a packet. The
 * history also decides where `goBack` leads, and `onLeave` drops the picked deal unless it was
 * bought.
 */
#include "ui/building/BuildingPreviewPopup.h"

#include "city/BuildTerrain.h"
#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"
#include "ui/TileShowcase.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildingNavPopup.h"
#include "ui/building/HousesDecorPopup.h"
#include "ui/building/LandscapeNavPopup.h"

using namespace engine;
using namespace build_flow;

namespace {

constexpr float kFactPitch = 88;
constexpr float kPricePitch = 132;

// Ground is treated apart throughout: it shows no land cost, is not checked against the land
// limit, and is laid in multi-build mode.
bool isGround(BuildType type)
{
    return type == BuildType::Terrain || isPathKind(type);
}

int numberOf(const cTileStaticData& kind, const std::string& key)
{
    return toInt(valueOr(kind.getDataStrMap(), key));
}

/// The price in the kind's catalogue record.
sPrice listedPrice(const cTileStaticData& kind)
{
    // The order matters: a workplace has one flat price whatever its record says, and a tree
    // carries a price of its own. The rest go by their tile cost, and a kind without one gets the
    // default price.
    if (isWorkplace(kind.buildType))
        return {.utopium = kExtraWorkplaceUtopium};
    if (const cTreeStaticData* tree =
            cGameManager::getInstance()->getBuildingData()->getTreeStaticDataByName(kind.name))
        return {.utopium = tree->price.utopium, .chroma = tree->price.chroma};
    return findTileCost(kind).value_or(sTileCost{}).price;
}

} // namespace

bool cBuildingPreviewPopup::init(const std::string& kind, const std::string& category, BuildType type)
{
    // Stored before anything is shown, because `staticData` looks the record up by `mKind` and the
    // header needs `mCategory`.
    mKind = kind;
    mCategory = category;
    mType = type;

    loadPopup("buildmenu_ui/buildpreview_ui.csb");
    showHeader();
    showDescription();
    showNumbers();
    showcaseTile(part("building_base"), kind);

    const bool tutorial = game()->isTutorialRunning();
    show(onTap("exit_button/button", [this] { close(); }), !tutorial);
    show(onTap("back_button/button", [this] { goBack(); }), !tutorial);
    backKeyPresses({"back_button/button", "exit_button/button"});
    setText("build_button/text", "BuildUI_Build");
    Button* buildButton = onTap("build_button/button", [this] { build(); });
    if (tutorial)
        pointHandAt(buildButton, {0.5f, 0}, kHandDelay);
    return true;
}

const cTileStaticData* cBuildingPreviewPopup::staticData() const
{
    // Looked up afresh on each call. Callers treat the result as possibly null.
    return game()->getBuildManager()->getTileStaticData(mKind);
}

void cBuildingPreviewPopup::showHeader()
{
    const cTileStaticData* data = staticData();
    const CategoryType category = cGameManager::returnCategory(mCategory);
    const std::string ownKey = "BuildMenu_Category_" + mCategory + "_displayname";

    // Tried in order: a tree's fixed heading, the name of a known building category, a text under
    // the category's own key, and last the title of the landscape list.
    std::string header;
    if (data && data->buildType == BuildType::Tree) // A deal files its trees under decor.
        header = localized("Landscape_Category_0_displayname");
    else if (category != CategoryType::None)
        header = cBuildingNavPopup::getCategoryName(category);
    else
        header = hasText(ownKey) ? localized(ownKey) : cLandscapeNavPopup::getListTitle(mCategory);
    setString("category_label", upperCasedForDisplay(header));
    setString("building_title", upperCasedForDisplay(displayNameOf(mKind)));

    if (data) {
        tint("bgsprite", isWorkplace(data->buildType) ? cGameManager::getBuildMenuBtnColors(static_cast<int>(category))
                                                      : cGameManager::getBuildTypeColor(data->buildType));
    }
}

void cBuildingPreviewPopup::showDescription()
{
    // Ground, decor and trees share one text per sort. The rest, a kind without a record included,
    // have a text of their own: "Residence3" reads "Residence3_BuildPreview".
    const BuildType type = staticData() ? staticData()->buildType : BuildType::Unknown;
    if (isGround(type))
        setText("building_desc", "Astroglass_BuildPreview");
    else if (type == BuildType::Decor)
        setText("building_desc", "Decor_BuildPreview");
    else if (type == BuildType::Tree)
        setText("building_desc", "Tree_BuildPreview_Desc", game()->getTreeDailyUtopium());
    else
        setText("building_desc", mKind + "_BuildPreview");
}

void cBuildingPreviewPopup::showNumbers()
{
    const cTileStaticData* data = staticData();
    // Without a record or a cost, the facts, the prices and the ground tip are left untouched. A
    // cost implies a record, so `data` can be used below without another test.
    const std::optional<sTileCost> cost = data ? findTileCost(*data) : std::nullopt;
    if (!cost)
        return;

    const cResidentBuildingStaticData* residence =
        game()->getBuildingData()->getResidentBuildingStaticDataByName(mKind);
    if (residence || isWorkplace(data->buildType)) {
        showFact("build_time",
                 localized("BuildingPreview_build_time") +
                     cUtilities::createTimeString(game()->getBuildingTime(mKind), cUtilities::kAllTimeParts));
    }
    if (!isGround(data->buildType))
        showFact("land_cost", localized("BuildingPreview_land_cost") + std::to_string(cost->land));
    if (residence)
        showFact("capacity", localized("BuildingPreview_capacity") + std::to_string(residence->capacity));
    // Decor borrows the capacity slot for its spirit, so the icon has to change along with the
    // text.
    if (data->buildType == BuildType::Decor) {
        showFact("capacity", localized("Decor_GivesXSpirit", cost->spirit));
        setPicture("facts/capacity/icon", "kit/icon_spirit.png");
    }
    // Runs once the facts are settled, because hidden children get no place in the row.
    spreadOut("facts", kFactPitch);
    showPrice(listedPrice(*data));

    // Ground has no facts, which leaves room to say how it is laid.
    setText("ground_tip/text", "Astroglass_BuildTip");
    show("ground_tip", isGround(data->buildType));
}

void cBuildingPreviewPopup::showFact(const std::string& name, std::string text)
{
    // `show` hands back the part it reveals, so "text" is looked up inside that fact.
    cControls(show("facts/" + name)).setString("text", std::move(text));
}

void cBuildingPreviewPopup::showPrice(const sPrice& price)
{
    const cControls prices = within("prices");
    // Chroma takes over the coin slot, panel and icon included, so a price with both Chroma and
    // coins shows the Chroma alone. Amounts of zero are hidden before the row is spread out.
    if (price.chroma > 0) {
        game()->createChromaPanel(part("chroma_base"));
        prices.setText("coin_cost/text", "Card_ChromaEarned", price.chroma);
        prices.setPicture("coin_cost/icon", "kit/icon_chroma.png");
    } else {
        prices.setString("coin_cost/text",
                         cUtilities::simpleNumberCommaFormat(price.coins) + " " + localized("Generic_coins"));
    }
    prices.setString("utopium_cost/text", utopiumPriceText(price.utopium));
    prices.show("coin_cost", price.coins != 0 || price.chroma > 0);
    prices.show("utopium_cost", price.utopium != 0);
    spreadOut("prices", kPricePitch);
}

void cBuildingPreviewPopup::spreadOut(Part group, float pitch)
{
    const Node* holder = part(group);
    if (!holder)
        return;
    // A copy of the child list, so dropping the hidden ones leaves the holder's own children
    // alone.
    std::vector<Node*> shown = holder->children();
    std::erase_if(shown, [](const Node* child) { return !child->isVisible(); });
    // Half the total width to the left of the middle. Three children at a pitch of 88 land on -88,
    // 0 and 88, two on -44 and 44, and a single one on 0.
    float x = -pitch * static_cast<float>(std::ssize(shown) - 1) / 2;
    for (Node* child : shown)
        child->setPositionX(std::exchange(x, x + pitch));
}

void cBuildingPreviewPopup::pushBackHistory(const std::string& words)
{
    // The base goes first, so that the word just pushed is the one tested below. The deal form
    // hangs on this call, because the history is not known while `init` runs.
    cGenericPopup::pushBackHistory(words);
    if (getLastPopupHistory() == kDeal)
        showDealForm();
}

void cBuildingPreviewPopup::showDealForm()
{
    hide("build_button");
    hide("prices");

    // Both buttons sell the same thing, one for the Utopium amount and one for the Chroma amount.
    // The price is copied into the callbacks, which run after this function has returned.
    const sPrice price = staticData() ? listedPrice(*staticData()) : sPrice{};
    const cControls deal(show("alternate_layout"));
    deal.setText("caption", "HousesDecor_YourChroma");
    deal.setString("l_button/text", utopiumText(price.utopium));
    deal.setString("r_button/text", chromaText(price.chroma));
    deal.onTap("l_button", [this, price] { askUtopium(price.utopium, [this] { buyDeal(); }); });
    deal.onTap("r_button", [this, price] { askChroma(price.chroma, [this] { buyDeal(); }); });
}

void cBuildingPreviewPopup::buyDeal()
{
    // The deal's id is read while the deal is still picked, and one unit of it is used up.
    game()->getCityLayoutSystem()->expendHousesDecorDeal(game()->getPickedHousesDecorDeal().buildingId, 1);
    game()->getMiniQuestSystem()->incrementQty(MiniQuestID::TVStation);
    // Set before the popup closes, so that `onLeave` finds it and keeps the pick.
    mDealBought = true;
    closeAndQueue(sPacketItem(mKind + sPacketItem::kFromShop, PacketType::Building));
}

// In the ordinary form `mDealBought` stays false, so leaving clears the pick there too.
void cBuildingPreviewPopup::onLeave()
{
    // A deal that was bought stays picked, so that the terrain returns to the deals once the building is placed.
    if (!mDealBought)
        game()->cacheHouseDecorPicked({}, {}, {});
}

void cBuildingPreviewPopup::goBack()
{
    if (getLastPopupHistory() == kDeal)
        return returnTo(cHousesDecorPopup::create());

    // For the building catalogue the whole history must equal `kBuildList`, not just its last
    // word; any other history leads to the landscape catalogue. `kCategories` is handed over so
    // that the reopened list can step back to the categories.
    cCataloguePopup* catalogue = nullptr;
    if (getPopupHistory() == kBuildList)
        replaceWith(catalogue = cBuildingNavPopup::create(mCategory), kCategories);
    else
        returnTo(catalogue = cLandscapeNavPopup::create(mCategory));
    catalogue->scrollToPercent(mReturnScrollPercent);
}

void cBuildingPreviewPopup::build()
{
    if (!checkMeans())
        return;

    cBuildTerrain& terrain = *game()->getTerrain();
    const int step = game()->checkTutorial();
    // Ground and trees are placed freely even during the tutorial. For other kinds the tutorial
    // must be over or at the step that places the house; at any other step the tap does nothing
    // and the popup stays open.
    if (isGround(mType) || mType == BuildType::Tree || step == kTutorialOver) {
        // The terrain is told the kind before it enters the mode that places it.
        terrain.setBuildSetFunc(mKind);
        terrain.enterModesFunc(isGround(mType) ? EditMode::MultiBuild : EditMode::SingleBuild);
        close();
    } else if (step == tutorial::kPlaceHouse) {
        // The tutorial's own house and cell are used here, whatever kind the preview shows.
        terrain.setBuildSetFunc(tutorial::kHouseKind);
        terrain.enterModesFunc(EditMode::SingleBuild);
        terrain.processSingleBuildMode(tutorial::kHouseCell);
        game()->setTutorialHandEnabled(true);
        close();
    }
}

// Reports the first shortage in the order Utopium, coins, land, so the player sees one prompt at a
// time. Nothing is spent here. A kind without a record passes.
bool cBuildingPreviewPopup::checkMeans()
{
    const cTileStaticData* data = staticData();
    if (!data)
        return true;

    const cUserData& user = *game()->getUserData();
    const int utopium = isWorkplace(data->buildType) ? kExtraWorkplaceUtopium : numberOf(*data, "utopiumcost");
    // A set takes one unit of land per part. With a limit of 50 and 47 in use, a set of four is
    // refused, since 3 is less than 4, while a set of three still fits.
    const int footprint = data->isSet() ? static_cast<int>(data->parts.size()) : 1;
    if (user.currentUtopium < utopium)
        game()->dropGetMorePrompt({}, localized("Insufficient_Utopium_Notif"));
    else if (user.currentCoins < numberOf(*data, "buildcost"))
        game()->dropGetMorePrompt({}, localized("Insufficient_Coin_Notif"));
    else if (!isGround(data->buildType) && user.currentLandLimit - user.currentLandCount < footprint)
        offerMoreLand("LandLimitReached_Notif");
    else
        return true;
    return false;
}
