#include "ui/shop/ShopSpecialOfferPopup.h"

#include "city/BuildingDataSystem.h"
#include "city/GQBuildManager.h"
#include "city/TileCost.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/ShopOfferSystem.h"
#include "ui/TileShowcase.h"
#include "ui/building/BuildFlow.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopFlow.h"

#include <algorithm>

using namespace engine;
using shop_flow::offers;

namespace {

constexpr char kCardLayout[] = "popups/_shop_specialoffer_card.csb";
constexpr char kFlipButton[] = "alternate_layout/l_button";
constexpr Vec2 kCardScale{0.6329113f, 0.4962779f};
/// Makes room for the picture of a skin's plain look.
constexpr float kTextBesideSkinX = 25;
constexpr Color kGrey{166, 166, 166};

/// The skins, then the tiles that the set unlocks.
std::vector<const cShopOfferReward*> itemsOf(const cShopOffer& offer)
{
    // A copy of the pointers, so that sorting leaves the offer's own order alone.
    std::vector<const cShopOfferReward*> items = offer.rewards;
    // Sorts by the order of the Kind values; being stable, it keeps rewards of one kind in the
    // order the offer lists them.
    std::ranges::stable_sort(items, {}, &cShopOfferReward::kind);
    return items;
}

/// Empty for the kinds that have no such text.
std::string describeNewTile(const std::string& name)
{
    const cGameManager& game = *cGameManager::getInstance();
    const cTileStaticData* kind = game.getBuildManager()->getTileStaticData(name);
    // Covers an unknown name as well as a tile without a cost. Past the check below, `kind` is
    // therefore never null.
    const std::optional<sTileCost> cost = kind ? findTileCost(*kind) : std::nullopt;
    if (!cost)
        return {};

    switch (kind->buildType) {
    case BuildType::Terrain: return localized("ThemeSet_NewTerrain", cost->price.coins);
    case BuildType::Path:
    case BuildType::Road:
    case BuildType::Dirtroad:
    case BuildType::Waterways: return localized("ThemeSet_NewPath", cost->price.coins);
    case BuildType::Decor: return localized("ThemeSet_NewDecor", cost->price.utopium, cost->spirit);
    case BuildType::Tree: return localized("ThemeSet_NewTree", cost->price.coins);
    case BuildType::Residence: {
        const cResidentBuildingStaticData& home = *game.getBuildingData()->getResidentBuildingStaticDataByName(name);
        return localized("ThemeSet_NewResidence", home.capacity, home.price.utopium,
                         cUtilities::convertMillionthNumber(home.price.coins),
                         cUtilities::CreateTimeString(home.buildTime, cUtilities::kAllTimeParts));
    }
    default: return {};
    }
}

} // namespace

bool cShopSpecialOfferPopup::init()
{
    if (!loadPopup("gallery_ui/gallery_ui_special_shop.csb"))
        return false;
    // Comes after the layout has loaded, so a popup that fails to open leaves the shop glowing.
    shop_flow::markNewsSeen();
    setText("title_label", "Gacha_Title");
    setText("subtitle_label", "ThemeSet");
    onTap("ui_base/exit_button", [this] { close(); });
    onTap("ui_base/animal_button", [this] { shop_flow::returnToFront(*this); });
    backKeyPresses({"ui_base/animal_button", "ui_base/exit_button"});

    setUpPager(kCardLayout);
    resetPageBase(static_cast<int>(offers().getOffers().size()));
    return true;
}

void cShopSpecialOfferPopup::makePage(Node* page, int index)
{
    page->setScale(kCardScale);
    const cControls card(page);
    fillFront(card.within("cutout_base/front"), *offers().getOffer(index));
    bindCardButtons(card);
    // infoPageSetup writes to the centre page and not to the page given here, so calling it for a
    // neighbour would only fill the centre again.
    if (page == getCenterPage())
        infoPageSetup();
}

void cShopSpecialOfferPopup::fillFront(const cControls& front, const cShopOffer& offer) const
{
    const std::string key = "ThemeSet_" + offer.id;
    const sUnlockCount skins = offers().getOfferSkinUnlockAndTotal(offer.id);
    front.tint("artFrame", offer.color);
    front.setPicture("artMask/artSpr", "popups/" + offer.text);
    front.setText("title", key);
    front.setText("desc", key + "_Desc");
    front.setText("btm_header", "Gacha_SkinsCollected", skins.unlocked, skins.total);
    front.setString("btm_desc", localized("Gacha_ThemeOfferHint") + localized(key + "_Info1"));
}

void cShopSpecialOfferPopup::bindCardButtons(const cControls& card)
{
    card.onTap("cutout_base/back/left_button", [this] { cycleInfo(-1); });
    card.onTap("cutout_base/back/right_button", [this] { cycleInfo(1); });
    cControls(card.onTap(kFlipButton, [this] { flip(); })).setText("text", "Page_MoreInfo");

    Button* play = card.onTap("alternate_layout/r_button", [this] { openChild(cGachaPopup::create()); });
    cControls(play).setText("text", "Gacha_PlayButton");
    // With every theme set unlocked there is nothing left to win, so the play button is disabled
    // and greyed. The comparison also holds when there are no sets at all.
    if (const sUnlockCount sets = offers().getThemeSetsUnlockAndTotal(); play && sets.unlocked >= sets.total) {
        play->setEnabled(false);
        play->setBright(false);
        cControls(play).tint("text", kGrey);
    }
}

void cShopSpecialOfferPopup::infoPageSetup()
{
    const cShopOffer* offer = offers().getOffer(getCurrentPage());
    if (!offer || offer->rewards.empty())
        return;
    const std::vector<const cShopOfferReward*> items = itemsOf(*offer);
    const int count = static_cast<int>(items.size());
    // Wraps round at both ends. With 3 items, stepping back from 0 gives -1 and so 2, and stepping
    // on from 2 gives 3 and so 0. An index left over from a longer set also falls back to 0.
    mInfoIndex = mInfoIndex < 0 ? count - 1 : mInfoIndex < count ? mInfoIndex : 0;

    const cShopOfferReward& item = *items[mInfoIndex];
    const bool isSkin = item.kind == cShopOfferReward::Kind::AltSkin;
    const cControls back = cControls(getCenterPage()).within("cutout_base/back");
    back.show("skin_base", isSkin);
    back.setString("text_base/header", build_flow::displayNameOf(item.tile));
    // The same back serves skins and tiles in turn, so the position is set in both cases;
    // otherwise the text would stay shifted after a skin.
    if (Node* texts = back.part("text_base"))
        texts->setPositionX(isSkin ? kTextBesideSkinX : 0);
    if (isSkin)
        showSkin(back, item);
    else
        showNewTile(back, *offer, item.tile);
}

void cShopSpecialOfferPopup::showSkin(const cControls& back, const cShopOfferReward& skin) const
{
    back.setText("new_label", "ThemeSet_NewLooks");
    back.setText("text_base/desc", skin.key + "_BuildPreview");
    // A skin has its own lock, so one can be open while the rest of the set is not. A new tile
    // stays locked until the whole offer is complete.
    back.show("lock_base", !offers().isTileSkinAvailable(skin.key));
    showcaseTile(back.part("skin_base/bldg"), skin.tile);
    // Draws the tile a second time, now wearing the skin, beside the plain look above.
    showcaseTile(back.part("bldg_base"), skin.tile, skin.key);
}

void cShopSpecialOfferPopup::showNewTile(const cControls& back, const cShopOffer& offer, const std::string& kind) const
{
    back.setText("new_label", "ThemeSet_NewItems");
    back.setString("text_base/desc", describeNewTile(kind));
    back.show("lock_base", !offer.complete);
    showcaseTile(back.part("bldg_base"), kind);
}

void cShopSpecialOfferPopup::cycleInfo(int step)
{
    // May leave the index one step out of range; infoPageSetup brings it back before it is used.
    mInfoIndex += step;
    infoPageSetup();
}

void cShopSpecialOfferPopup::flip()
{
    const cControls card(getCenterPage());
    // Held weakly because the last-frame callback may run after the card and its button are gone.
    const Weak<Button> button = card.part<Button>(kFlipButton);
    const Node* front = card.part("cutout_base/front");
    if (!button || !front)
        return;
    // The side now showing decides the direction, so no separate flag has to be kept in step with
    // the card.
    if (Timeline* turn =
            playTimeline(card.layout(), kCardLayout, front->isVisible() ? "toBack" : "toFront", Loop::No)) {
        // Keeps a second tap from starting another turn midway. It is done only once a timeline
        // has started, since nothing else would enable the button again.
        button->setEnabled(false);
        turn->setLastFrameCallback([button, turn] {
            if (button)
                button->setEnabled(true);
            turn->stop();
        });
    }
}

void cShopSpecialOfferPopup::onLeave()
{
    // Not sooner: a neighbouring card may still show a skin.
    game()->clearFakeStaticData();
    game()->toggleFooterDisplay(true);
    game()->forceUIProc();
}
