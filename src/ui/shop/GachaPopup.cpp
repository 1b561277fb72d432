/*
 * Runs a machine that sells a random building skin for either of two currencies. A repeating
 * action on the layout previews skins drawn from the whole collection, while a purchase draws from
 * those not yet available to the player. The purchase is drawn before the price is asked, and the
 * confirmed payment queues that very skin as a packet. The previews leave temporary static data
 * behind, which is cleared at each tick and again on leaving.
 */
#include "ui/shop/GachaPopup.h"

#include "core/Random.h"
#include "engine/action/Actions.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/SaveFiles.h"
#include "save/ShopOfferSystem.h"
#include "ui/TileShowcase.h"
#include "ui/building/HistoryWords.h"
#include "ui/building/SpecialWorkPopup.h"
#include "ui/shop/ShopFlow.h"

using namespace engine;
using shop_flow::offers;

namespace {

constexpr int kUtopiumPrice = 50;
constexpr int kChromaPrice = 300;

constexpr float kTickSeconds = 0.25f;
constexpr int kDrawsPerTick = 10;

constexpr int kFrameColor = 9;
constexpr int kCabinetColor = 4;
/// The machine is taller than the stage that it replaces.
constexpr float kMachineDrop = 45;
constexpr float kChromaPanelX = 60;

// An empty map gives a pair of empty strings, so randomPick() always has something to choose from.
cGachaPopup::SkinPair drawFrom(const std::map<std::string, std::string>& skins)
{
    return skins.empty() ? cGachaPopup::SkinPair{} : cGachaPopup::SkinPair(randomPick(skins));
}

} // namespace

cGachaPopup::SkinPair cGachaPopup::getRandomSkinPair()
{
    return drawFrom(offers().getTileKindsBySkin());
}

cGachaPopup::SkinPair cGachaPopup::getLockedRandomSkinPair()
{
    std::map<std::string, std::string> locked = offers().getTileKindsBySkin();
    // Works on a local map, so the entries erased here are not missing from the previews.
    std::erase_if(locked, [](const auto& skin) { return offers().isTileSkinAvailable(skin.first); });
    return drawFrom(locked);
}

bool cGachaPopup::init()
{
    if (!loadPopup("buildmenu_ui/buildpreview_ui.csb"))
        return true;
    shop_flow::markNewsSeen();
    tint("bgsprite", cGameManager::getBuildMenuBtnColors(kFrameColor));
    setText("category_label", "Gacha_Title");
    setText("building_desc", "Gacha_Desc");
    showMachine();
    showPlayButtons();

    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { goBack(); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    // The call stands before the delay, so the first skin shows without a wait and the next
    // follows a quarter of a second later.
    layout()->runAction(act::forever(act::sequence(act::call([this] { previewTick(); }), act::delay(kTickSeconds))));
    return true;
}

void cGachaPopup::showMachine()
{
    for (const char* name : {"stage", "ribbon", "building_title", "build_button"})
        hide(name);
    for (const char* name : {"building_base", "building_desc"}) {
        if (Node* node = part(name))
            node->setPositionY(node->position().y - kMachineDrop);
    }

    Color cabinet = cGameManager::getPeepSlotColors(kCabinetColor);
    // Red and blue are lowered and green is kept, which shifts the tint towards green: 200, 200,
    // 200 becomes 140, 200, 100.
    cabinet.r = static_cast<std::uint8_t>(cabinet.r * 0.7);
    cabinet.b = static_cast<std::uint8_t>(cabinet.b * 0.5);
    cControls(show("machine")).tint("cabinet", cabinet);
}

void cGachaPopup::showPlayButtons()
{
    const cControls buttons(show("alternate_layout"));
    buttons.setText("caption", "HousesDecor_YourChroma");
    buttons.setString("l_button/text", utopiumText(kUtopiumPrice));
    buttons.setString("r_button/text", chromaText(kChromaPrice));
    buttons.onTap("l_button", [this] { play(Payment::Utopium); });
    buttons.onTap("r_button", [this] { play(Payment::Chroma); });

    if (Node* panel = part("chroma_base")) {
        game()->createChromaPanel(panel);
        panel->setPositionX(kChromaPanelX);
    }
}

void cGachaPopup::previewTick()
{
    Node* base = part("building_base");
    if (!base)
        return;
    base->removeAllChildren();
    game()->clearFakeStaticData();

    // Draws again while the skin repeats the last one. The limit ends the loop when there is just
    // one skin to draw. An empty draw equals the initial empty name, so it is not shown.
    for (int draw = 0; draw < kDrawsPerTick; ++draw) {
        if (const auto [skin, kind] = getRandomSkinPair(); skin != mLastShownSkin) {
            mLastShownSkin = skin;
            return showcaseTile(base, kind, skin);
        }
    }
}

void cGachaPopup::play(Payment payment)
{
    const auto [skin, kind] = getLockedRandomSkinPair();
    // An empty name means that no locked skin is left, so nothing is asked or charged.
    if (skin.empty()) {
        // Counting a set marks it complete.
        for (const auto& offer : offers().getOffers())
            offers().getOfferSkinUnlockAndTotal(offer->id);
        return close();
    }

    const std::string key = hideBlanks(skin + "~" + kind + sPacketItem::kFromArcade);
    // The key is copied into the callback because the player answers after this method has
    // returned.
    const auto win = [this, key] { closeAndQueue(sPacketItem(key, PacketType::GachaSkin)); };
    const auto cancel = [] { game()->removeDropNotif(BarStyle::Red); };
    if (payment == Payment::Chroma)
        askChroma(kChromaPrice, win, cancel);
    else
        askUtopium(kUtopiumPrice, win, cancel);
}

void cGachaPopup::goBack()
{
    const std::string last = getLastPopupHistory();
    // Goes back to the special work popup if the newest entry names a building and the visit did
    // not begin at the town hall.
    if (game()->getCityLayoutSystem()->getBuildingSaveDataByName(last) && getFirstPopupHistory() != history::kTownHall)
        replaceWith(cSpecialWorkPopup::create(last));
    else
        shop_flow::returnToFront(*this);
}

void cGachaPopup::onLeave()
{
    game()->clearFakeStaticData();
}
