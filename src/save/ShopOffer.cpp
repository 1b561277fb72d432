/*
 * Builds one theme set and its rewards from text values, and keeps the rewards as plain pointers
 * in the order they were added. The offer does not own them, so each reward must outlive it.
 */
#include "save/ShopOffer.h"

#include "core/Parse.h"
#include "core/StringHelper.h"

#include <algorithm>

cShopOfferReward::cShopOfferReward(std::string rewardKey, Kind rewardKind, std::string tileKind)
    : kind(rewardKind), key(std::move(rewardKey)), tile(std::move(tileKind))
{}

cShopOffer::cShopOffer(std::string offerId, std::string textKey, const std::string& iconSuffix, Kind offerKind)
    : id(std::move(offerId)), text(std::move(textKey)), icon("buildmenu_ui/sprites/SetIcon_" + iconSuffix + ".png"),
      kind(offerKind)
{}

void cShopOffer::setColor(const std::string& rgb)
{
    const std::vector<std::string> channels = split(rgb, ",");
    // Indexes without a bounds check, so it may run only after the count of three is confirmed:
    // "255,128" gives two parts and leaves the colour unchanged.
    const auto channel = [&](std::size_t index) { return static_cast<std::uint8_t>(toInt(channels[index])); };
    if (channels.size() == 3)
        color = {channel(0), channel(1), channel(2)};
}

void cShopOffer::addReward(const cShopOfferReward* reward)
{
    if (reward)
        rewards.push_back(reward);
}

const cShopOfferReward* cShopOffer::getReward(const std::string& key) const
{
    const auto found = std::ranges::find(rewards, key, &cShopOfferReward::key);
    return found == rewards.end() ? nullptr : *found;
}
