// The cards that show a thing: land, animals, currencies, buildings, recipes and skins.
#include "ui/clones/CardPopup.h"

#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/BuildFlow.h"
#include "ui/clones/AnimalPicture.h"

#include <algorithm>

using namespace engine;
using namespace build_flow;

namespace {

// The building, shop preview and gacha cards all draw their tile into this node. The land card
// uses the holder inside its own base instead.
constexpr const char* kBuildingHolder = "stage/building_base";
constexpr Color kLandColor{98, 100, 183};
constexpr Color kNineAnimalsColor{165, 61, 61};
// The sheet's slots run from slot0 to slot8, and showNineAnimals brings the id list to exactly
// this length.
constexpr std::size_t kAnimalSlots = 9;
constexpr std::size_t kSeasons = 4;
/// From this land level on, an expansion brings 2 Utopium in place of 1.
constexpr int kRichLandLevel = 12;

/// Animals without parents of their own come from any two of their kind.
constexpr const char* kPlainCategories[] = {"Cat", "Dog"};

/// Where the animal comes from.
std::string seasonText(const cAnimalStaticData& animal)
{
    // An animal outside the random draw can only be spliced, so its season list is not read.
    if (!animal.randomDraw)
        return localized("Card_AnimalSplicedAtTheAltar");
    const std::vector<std::string> seasons = split(animal.seasons, ", ");
    if (seasons.size() == kSeasons)
        return localized("Card_AnimalAnySeason");
    // Lists of two or three seasons have no wording of their own and end up here, with the error
    // text on the card itself.
    if (seasons.size() != 1)
        return "Error:\nAnimal season's size not 1 or 4.";

    // The key needs a capital followed by small letters: "WINTER" becomes "Winter" and finds
    // "Season_Winter". The first letter is taken as it stands. The cast to unsigned char matters
    // because std::tolower is undefined for negative values.
    std::string name = seasons.front();
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return localized("Card_AnimalSeason", upperCased(localized("Season_" + name)));
}

// The tier is stored as text, hence the conversion. One lookup serves both the single card and the
// nine-animal sheet, so an animal has the same colour on each.
Color tierColor(const cAnimalStaticData& animal)
{
    return cGameManager::getAnimalTierColor(toInt(animal.tier));
}

} // namespace

// Common dressing for the currency, building and shop preview cards. It leaves title_label and
// name_label alone, which the callers fill in themselves.
void cCardPopup::showDeliveryFrame()
{
    hideAll({"main_label", "level_label", "bottom_label"});
    setText(show("bigtop_label"), "Card_SpecialDelivery");
    playClip("delivery");
}

void cCardPopup::showLandExpansion()
{
    hideAll({"main_label", "title_label", "name_label", "level_label"});
    setText(show("bigtop_label"), "Card_Expand_Title");
    setText("bottom_label", "Card_Expand_Quote");
    tint("bgsprite", kLandColor);

    const int level = game()->getUserData()->currentLevel;
    // Looks one level ahead, since the land is granted only when the card closes, in grantLand. At
    // level 4 this searches for a residence whose landLevel is 5; with no match, the plain layout
    // is shown.
    const auto unlock = std::ranges::find(kResidenceUnlocks, level + 1, &sResidenceUnlock::landLevel);
    const bool unlocksHome = unlock != std::end(kResidenceUnlocks);
    // Both layouts must hold the same utopium and land labels, because the lines below fill
    // whichever one was picked.
    const cControls gains(show(unlocksHome ? "expand_residence_base" : "expand_base"));
    if (unlocksHome) {
        const std::string kind = unlock->kind;
        gains.setString("residence_lbl_text",
                        localized(kind + "_DisplayName") + localized("CardPopup_expand_residence_unlocked"));
        game()->setupTileDisplay(gains.part("building_base"), kind);
    }
    // Level 11 still reads "+1" and level 12 is the first to read "+2". These are display texts
    // only; changing them does not change what expandLand gives.
    gains.setString("utopium_text", level < kRichLandLevel ? "+1" : "+2");
    gains.setString("land_text", "+10");
    gains.setText("utopium_lbl_text", "Card_Expand_Utopium");
    gains.setText("land_lbl_text", "Card_Expand_Land");
}

// Used by the card and by the grant in applyReward, so the number shown is the number added. An
// amount of 0 or below counts as 1, and 5000 counts as 999.
int cCardPopup::getAnimalsInPacket() const
{
    // Each one is logged as it is added, so a damaged amount could freeze the game for minutes.
    constexpr int kMostAnimals = 999;
    // The clamp runs on 64 bits before the cast, so a huge amount cannot wrap round to a wrong
    // int.
    return static_cast<int>(std::clamp<std::int64_t>(mAmount, 1, kMostAnimals));
}

// Serves deliveries and the gallery alike. In the gallery the count is how many the city owns, and
// there is neither a delivery title nor a notice. An unknown id returns before any control is
// touched.
void cCardPopup::showAnimal()
{
    const cAnimalStaticData* animal = game()->getSplicer()->getAnimalStaticData(mId);
    if (!animal)
        return;
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    const bool inGallery = mType == PacketType::AnimalView;
    const int count = inGallery ? std::max(city.getAnimalCount(animal->name), 0) : getAnimalsInPacket();

    const cControls facts(show("animal_base"));
    facts.setString("season_label", seasonText(*animal));
    facts.setString("count_label", "x" + std::to_string(count));
    facts.setString("tier_label", localized("Card_Tier") + animal->tier);
    tint("bgsprite", tierColor(*animal));
    setString("title_label", animal->getDisplayName());
    setString("name_label", animal->label);
    setText("bottom_label", "Card_AnimalCategory", animal->getDisplayCategories());
    hideAll({"level_label", "main_label"});
    updateEarnedSprite(animal->id);

    if (!inGallery) {
        setText(show("bigtop_label"), "Card_SpecialDelivery");
        game()->dropNotice(localized("Card_AnimalFound_Notif"));
    }
    // A freshly spliced animal shows its recipe without asking whether it is unlocked, because
    // grantSplicedAnimal unlocks it only when the card closes.
    if (mType == PacketType::SplicedAnimal || (inGallery && city.isAnimalRecipeUnlocked(animal->getNumber())))
        showAnimalRecipe(*animal);
}

// Prefers two named parents. If either is not a known animal, it falls back to a plain category
// shown twice, as in cat plus cat, and if that fails too the card has no recipe.
void cCardPopup::showAnimalRecipe(const cAnimalStaticData& animal)
{
    const cAnimalStaticData* first = game()->getSplicer()->getAnimalStaticDataByName(animal.firstParent);
    const cAnimalStaticData* second = game()->getSplicer()->getAnimalStaticDataByName(animal.secondParent);
    if (first && second) {
        showRecipe("animal_base", first->getDisplayName(), second->getDisplayName());
        return;
    }
    for (const std::string category : kPlainCategories) {
        // With no first parent the animal's own categories decide; otherwise the parent field
        // itself may hold the category word, such as "Dog". The first match wins, so "Cat" goes
        // before "Dog".
        if (animal.firstParent.empty() ? animal.isInCategory(category) : animal.firstParent == category) {
            const std::string name = localized("Animal_Category " + category);
            showRecipe("animal_base", name, name);
            return;
        }
    }
}

// The packet type picks the sprite. The id matters only in the default case, which is why
// showCurrency can pass an empty one.
void cCardPopup::updateEarnedSprite(const std::string& animalId)
{
    const cControls earned = within("earned_base");
    switch (mType) {
    case PacketType::Coins: earned.show("coin_spr"); break;
    case PacketType::Utopium: earned.show("utopium_spr"); break;
    case PacketType::Chroma: earned.show("chroma_spr"); break;
    default: earned.setPicture(earned.show("animal_spr"), animalPicture(animalId)); break;
    }
}

void cCardPopup::showCurrency(const std::string& currency)
{
    updateEarnedSprite({});
    showDeliveryFrame();
    // The currency is a stem that gets an "s" here: "Coin" would give "Card_CoinsEarned_Notif".
    // The balance itself changes later, in grantCurrency.
    const std::string earned =
        localized("Card_" + currency + "sEarned_Notif", cUtilities::simpleNumberCommaFormat(mAmount));
    setString("title_label", earned);
    setText("name_label", "Card_Congrats");
    game()->dropNotice(earned);
}

// mId is the tile kind, used for both the name key and the model. Closing the card passes the same
// id to startPlacing.
void cCardPopup::showBuilding()
{
    showDeliveryFrame();
    setText("title_label", mId + "_DisplayName");
    setText("name_label", "Card_Congrats");
    game()->setupTileDisplay(part(kBuildingHolder), mId);
}

void cCardPopup::showMissionRecipes()
{
    const std::size_t count = game()->getSplicer()->getMissionReqRecipes(mId).size();
    setString(show("recipe_label"), upperCasedForDisplay(localized("Card_Mission_NewRecipes", count)));
    show("recipe_picture");
    hideAll({"main_label", "level_label", "title_label", "name_label", "bottom_label"});
}

void cCardPopup::showNineAnimals()
{
    hideAll({"main_label", "level_label", "title_label", "name_label", "bottom_label"});
    const cControls sheet(show("nine_animals_base"));
    sheet.localizeImage("utopiacorp_label", "popup_title_utopiacorp");
    sheet.tint("bgsprite", kNineAnimalsColor);

    // The ids are joined by "+", the format grantAnimals also splits. Resizing pads a short list
    // with empty ids and drops those past the ninth, so slot8 is the highest slot addressed.
    std::vector<std::string> ids = split(mId, "+");
    ids.resize(kAnimalSlots);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const cAnimalStaticData* animal = game()->getSplicer()->getAnimalStaticDataByID(ids[i]);
        // The slot is hidden when its id is unknown, so a sheet of three animals shows no empty
        // frames.
        const cControls slot(sheet.show("slots_base/slot" + std::to_string(i), animal != nullptr));
        if (!animal)
            continue;
        addAnimalPicture(slot.layout(), animal->id);
        slot.setString("label", animal->getDisplayName());
        slot.tint("meepbox", tierColor(*animal));
    }
}

void cCardPopup::showShopPreview()
{
    // The id is either a bare skin or "skin:set". Any other number of fields makes the whole id
    // count as the skin, and the name line falls back to the congratulation.
    const std::vector<std::string> fields = split(mId, ":");
    const bool namesSet = fields.size() == 2;
    const std::string skin = namesSet ? fields[0] : mId;
    showDeliveryFrame();
    setText("name_label", namesSet ? "ThemeSet_" + fields[1] : "Card_Congrats");
    // The reward tells which tile the skin belongs to. Without one, the card keeps its frame but
    // gets neither title nor building.
    if (const cShopOfferReward* reward = game()->getShopOfferSystem()->getReward(skin)) {
        setText("title_label", reward->tile + "_DisplayName");
        game()->setupSkinnedTileDisplay(part(kBuildingHolder), reward->tile, skin);
    }
}

void cCardPopup::showThemeSet()
{
    hideAll({"main_label", "level_label", "title_label", "name_label", "bottom_label"});
    const cShopOffer* offer = game()->getShopOfferSystem()->getOffer(mId);
    if (!offer)
        return;
    const cControls set(show("theme_unlocked_base"));
    set.setText("top_label", "Card_ThemeUnlock_Unlocked", localized("ThemeSet_" + mId));
    set.setPicture("icon", offer->icon);
    set.setText("btm_label", "ThemeSet_" + offer->id + "_reward");
}

// Cuts the id at the first "~". Without one, find returns npos and substr yields the whole id.
// applyReward unlocks by this same result.
std::string cCardPopup::getGachaSkin() const
{
    return mId.substr(0, mId.find('~'));
}

void cCardPopup::showGachaSkin()
{
    constexpr float kBuildingScale = 0.7f;
    constexpr Vec2 kBuildingLift{0, 3};

    // This changes the member, not a copy, so the later unlockSkin call also gets the name with
    // spaces. "Red^Roof~Cabin" becomes "Red Roof~Cabin", giving skin "Red Roof" and kind "Cabin".
    cUtilities::replaceAll(mId, "^", " ");
    const std::string skin = getGachaSkin();
    const std::string kind = skin == mId ? mId : mId.substr(skin.size() + 1);
    hideAll({"main_label", "level_label", "title_label", "name_label"});
    setText(show("bigtop_label"), "Card_Gacha_Title");
    setText("bottom_label", "Card_Gacha_Desc");
    playClip("skin");

    cShopOfferSystem& offers = *game()->getShopOfferSystem();
    const cShopOffer* offer = offers.getOfferWithTileSkin(skin);
    if (!offer)
        return;
    const sUnlockCount before = offers.getOfferSkinUnlockAndTotal(offer->id);
    // The skin is unlocked only on closing, so a new one must be added to the count by hand. With
    // 3 of 8 unlocked, a new skin shows 4 and a duplicate stays at 3.
    const int collected = before.unlocked + (offers.isTileSkinAvailable(skin) ? 0 : 1);
    std::string progress = localized("Gacha_SkinsCollected", collected, before.total);
    // A duplicate from a finished set passes this test too and announces the complete set again.
    if (collected >= before.total) {
        const std::string complete = localized("Card_GachaSetComplete");
        progress += "\n\n" + complete;
        game()->dropNotif(complete, {}, {}, kNoticeSeconds, BarStyle::Orange, false, true);
    }

    const cControls labels(show("tileskin_base"));
    labels.setString("name_label", localized(kind + "_DisplayName") + "\n" + localized("ThemeSet_" + offer->id));
    labels.setString("info_label", progress);
    if (Node* holder = part(kBuildingHolder)) {
        holder->setScale(kBuildingScale);
        // The lift is added to the node's current position, while the scale is set outright.
        holder->setPosition(holder->position() + kBuildingLift);
        game()->setupSkinnedTileDisplay(holder, kind, skin);
    }
}
