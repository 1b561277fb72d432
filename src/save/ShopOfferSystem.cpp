// The table of theme sets. The player's side of the skins is in TileSkins.cpp.
#include "save/ShopOfferSystem.h"

#include "core/Algorithms.h"
#include "core/Table.h"

namespace {

// A row with an id opens an offer; the rows without one below it are its rewards.
enum class OfferColumn { Id, Kind, Text, Color, Icon };
// Reward rows reuse the columns of an offer row under other meanings. Numbering starts at 1
// because column 0 is the id, which is empty here; the skinned tile therefore stands in column 3,
// where an offer has its colour.
enum class RewardColumn { Kind = 1, Key, SkinnedTile };

cShopOffer::Kind offerKindFromWord(std::string_view word)
{
    if (word == "C")
        return cShopOffer::Kind::C;
    return word == "NC" ? cShopOffer::Kind::NC : cShopOffer::Kind::Other;
}

} // namespace

std::unique_ptr<cShopOfferSystem> cShopOfferSystem::create()
{
    return std::make_unique<cShopOfferSystem>();
}

void cShopOfferSystem::init()
{
    loadStaticData("staticdata/shop_offers.tsv");
}

// Row order carries the grouping, since a reward goes to the offer opened last. Until the first
// offer opens, that pointer is null: such rewards are still registered, but no offer lists them.
void cShopOfferSystem::loadStaticData(const std::string& path)
{
    cShopOffer* current = nullptr;
    for (const TableRow& row : loadRecords(path, "cShopOfferSystem::loadStaticData")) {
        if (const std::string& id = row[OfferColumn::Id]; !id.empty()) {
            if (!mOfferById.contains(id))
                current = addOffer(row);
        } else if (row[RewardColumn::Kind] == "UnlockTile") {
            addTileUnlock(current, row[RewardColumn::Key]);
        } else if (row[RewardColumn::Kind] == "AltTile") {
            addSkin(current, row[RewardColumn::Key], row[RewardColumn::SkinnedTile]);
        }
    }
}

cShopOffer* cShopOfferSystem::addOffer(const TableRow& row)
{
    using enum OfferColumn;
    // Each offer has its own allocation, so the plain pointers held by the lookup maps and the
    // loader stay valid when the vector grows.
    mOffers.push_back(std::make_unique<cShopOffer>(row[Id], row[Text], row[Icon], offerKindFromWord(row[Kind])));
    cShopOffer* offer = mOffers.back().get();
    offer->setColor(row[Color]);
    mOfferById[offer->id] = offer;
    return offer;
}

void cShopOfferSystem::addTileUnlock(cShopOffer* offer, const std::string& tileKind)
{
    // The reward gets two keys: the system finds it by the bare tile kind, such as "Fountain",
    // while the offer's own search needs "UnlockTile-Fountain".
    addReward(offer, tileKind, {"UnlockTile-" + tileKind, cShopOfferReward::Kind::TileUnlock, tileKind});
    mOfferByNewTile[tileKind] = offer;
}

void cShopOfferSystem::addSkin(cShopOffer* offer, const std::string& skinId, const std::string& tileKind)
{
    // A skin listed under a second offer shares the existing reward object. The skin's entry in
    // the offer lookup is left alone, so it still names the offer recorded first.
    if (const cShopOfferReward* known = getReward(skinId); known && offer) {
        offer->addReward(known);
        return;
    }
    addReward(offer, skinId, {skinId, cShopOfferReward::Kind::AltSkin, tileKind});
    mOfferBySkin[skinId] = offer;
    mTileKindBySkin[skinId] = tileKind;
    if (std::vector<std::string>& skins = mSkinsByTileKind[tileKind]; !contains(skins, skinId))
        skins.push_back(skinId);
}

void cShopOfferSystem::addReward(cShopOffer* offer, const std::string& key, cShopOfferReward reward)
{
    mRewards.push_back(std::make_unique<cShopOfferReward>(std::move(reward)));
    mRewardByKey[key] = mRewards.back().get();
    if (offer)
        offer->addReward(mRewards.back().get());
}

const cShopOffer* cShopOfferSystem::getOffer(const std::string& id) const
{
    return valueOr(mOfferById, id);
}

const cShopOffer* cShopOfferSystem::getOffer(int index) const
{
    return index >= 0 && index < std::ssize(mOffers) ? mOffers[static_cast<std::size_t>(index)].get() : nullptr;
}

const cShopOffer* cShopOfferSystem::getOfferWithTileSkin(const std::string& skinId) const
{
    return valueOr(mOfferBySkin, skinId);
}

const cShopOffer* cShopOfferSystem::getOfferWithNewTileID(const std::string& tileKind) const
{
    return valueOr(mOfferByNewTile, tileKind);
}

const cShopOfferReward* cShopOfferSystem::getReward(const std::string& key) const
{
    return valueOr(mRewardByKey, key);
}

const std::vector<std::string>& cShopOfferSystem::getAltTileSkinsForTile(const std::string& tileKind) const
{
    // Static because the method returns a reference, which must outlive the call when the kind has
    // no skins.
    static const std::vector<std::string> kNoSkins;
    const std::vector<std::string>* skins = findValue(mSkinsByTileKind, tileKind);
    return skins ? *skins : kNoSkins;
}

sUnlockCount cShopOfferSystem::getOfferSkinUnlockAndTotal(const std::string& offerId)
{
    cShopOffer* offer = valueOr(mOfferById, offerId);
    if (!offer)
        return {};
    sUnlockCount skins;
    for (const cShopOfferReward* reward : offer->rewards) {
        if (reward->kind == cShopOfferReward::Kind::AltSkin) {
            ++skins.total;
            skins.unlocked += isTileSkinAvailable(reward->key);
        }
    }
    // An offer that only unlocks tiles has a total of 0 and is not marked here. With two of three
    // skins unlocked the result is 2 and 3 and the flag is untouched; the third skin sets it, and
    // nothing here clears it again.
    if (skins.total > 0 && skins.unlocked == skins.total)
        offer->complete = true;
    return skins;
}

// Reads the stored flags without recounting skins, so an offer counts as complete only after
// getOfferSkinUnlockAndTotal has run for it with all its skins unlocked.
sUnlockCount cShopOfferSystem::getThemeSetsUnlockAndTotal() const
{
    return {static_cast<int>(std::ranges::count(mOffers, true, &cShopOffer::complete)),
            static_cast<int>(mOffers.size())};
}
