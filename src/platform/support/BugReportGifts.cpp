// Claiming gifts, and turning what the server grants into reward packets.
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <set>
#include <utility>

using namespace support_status;

namespace {

constexpr std::string_view kSources[] = {sPacketItem::kFromShop, sPacketItem::kFromArcade, sPacketItem::kFromMission};
constexpr std::size_t kAnimalsInACrate = 9;
/// Each copy is a card to tap through, so a larger count can only be a mistake of the server's.
constexpr std::int64_t kMostCopies = 100;

/// For these the amount counts packets; for the others it is what one packet holds.
bool comesInCopies(PacketType type)
{
    return type == PacketType::LandLevel || type == PacketType::Building || type == PacketType::Animals;
}

template <class Balance>
constexpr std::int64_t kLargest = std::numeric_limits<Balance>::max();

/// The most that one packet of a kind can pay: a currency what its balance holds. A larger sum would be refused when
/// the reward is taken, and the player would get nothing for the card.
constexpr std::pair<PacketType, std::int64_t> kLargestAmounts[] = {
    {PacketType::Coins, kLargest<decltype(sUserFields::currentCoins)>},
    {PacketType::Utopium, kLargest<decltype(sUserFields::currentUtopium)>},
    {PacketType::Chroma, kLargest<decltype(sUserFields::currentChroma)>},
    {PacketType::LandLevel, kMostCopies},
    {PacketType::Building, kMostCopies},
    {PacketType::Animals, kMostCopies},
};

/// What the coins and Utopium balances will hold once every card that waits, and each reward of the gift so far, is
/// paid. A card shows its amount before it is paid, so one that the sum would refuse must not be queued. Chroma fills
/// its purse instead.
class Purses {
public:
    explicit Purses(const std::vector<sPacketItem>& queue)
        : mCoins(cUserData::getInstance()->currentCoins), mUtopium(cUserData::getInstance()->currentUtopium)
    {
        for (const sPacketItem& queued : queue)
            add(queued.type, queued.amount);
    }

    bool hold(PacketType type, std::int64_t amount) const
    {
        const std::optional<std::int64_t>* total = totalOf(*this, type);
        return !total || (*total && cUtilities::longAddOverflow(**total, amount));
    }

    void add(PacketType type, std::int64_t amount)
    {
        std::optional<std::int64_t>* total = totalOf(*this, type);
        if (total && *total && amount > 0)
            *total = cUtilities::longAddOverflow(**total, amount) ? std::optional(**total + amount) : std::nullopt;
    }

private:
    /// Null for a kind that adds to neither.
    template <class Self>
    static auto totalOf(Self& self, PacketType type) -> decltype(&self.mCoins)
    {
        return type == PacketType::Coins ? &self.mCoins : type == PacketType::Utopium ? &self.mUtopium : nullptr;
    }

    // Each empty once the sum is beyond what its balance holds.
    std::optional<std::int64_t> mCoins;
    std::optional<std::int64_t> mUtopium;
};

/// A currency is paid by its amount alone, so a packet that leaves it out has nothing to pay. The others have a
/// count to fall back on.
bool needsAmount(PacketType type)
{
    return type == PacketType::Coins || type == PacketType::Utopium || type == PacketType::Chroma;
}

bool isPayable(PacketType type, const CompensationItem& item, const Purses& purses)
{
    const auto limit = std::ranges::find(kLargestAmounts, type, &std::pair<PacketType, std::int64_t>::first);
    const std::int64_t largest = limit == std::end(kLargestAmounts) ? kLargest<std::int64_t> : limit->second;
    return item.amountIsValid && (item.hasAmount || !needsAmount(type)) && item.amount >= 0 && item.amount <= largest &&
           purses.hold(type, item.amount);
}

/// The id ends up in the save text, where white space, "," and "|" would start new keys and packets.
bool isSafeToSave(std::string_view id)
{
    return std::ranges::none_of(id, [](unsigned char c) { return c <= ' ' || c == ',' || c == '|'; });
}

bool isValid(PacketType type, const std::string& name)
{
    const cGameManager& game = *cGameManager::getInstance();
    const auto isAnimal = [&](const std::string& id) { return game.getSplicer()->getAnimalStaticData(id) != nullptr; };
    switch (type) {
    case PacketType::SpecialJob: {
        const cJobStaticData* job = game.getSplicer()->getJobStaticDataByName(name);
        return job && job->group == kSpecialJob;
    }
    case PacketType::Animal: return isAnimal(name);
    case PacketType::Animals: {
        const std::vector<std::string> ids = split(name, "+");
        return name.empty() || (ids.size() == kAnimalsInACrate && std::ranges::all_of(ids, isAnimal));
    }
    case PacketType::Building: return game.getBuildManager()->getTileStaticData(name) != nullptr;
    case PacketType::LandLevel:
    case PacketType::Coins:
    case PacketType::Utopium:
    case PacketType::Chroma: return isSafeToSave(name);
    default: return false;
    }
}

/// Adds the packet's rewards to the gift's; false, with none added, for a packet that cannot be paid.
bool addRewards(const CompensationItem& item, Purses& purses, std::vector<sPacketItem>& rewards)
{
    const std::string name = item.id.substr(0, item.id.find('~'));
    const std::string id = contains(kSources, std::string_view(item.id).substr(name.size())) ? item.id : name;
    const auto type = static_cast<PacketType>(item.key);

    if (static_cast<int>(type) != item.key || !isValid(type, name) || !isPayable(type, item, purses)) {
        const bool counted = type == PacketType::Building || type == PacketType::Animals;
        cFileLogger::getInstance()->Log(
            fmt::format("Invalid Packet: key [{}] id [{}] amount:[{}]", item.key, id, counted ? 0 : item.amount));
        return false;
    }

    cGameManager& game = *cGameManager::getInstance();
    const bool drawAnimals = type == PacketType::Animals && name.empty();
    const std::int64_t copies = comesInCopies(type) ? std::max<std::int64_t>(item.amount, 1) : 1;
    for (std::int64_t i = 0; i < copies; ++i)
        rewards.emplace_back(drawAnimals ? game.getNineAnimalRewardStr() : id, type,
                             comesInCopies(type) ? 0 : item.amount);
    purses.add(type, item.amount);
    return true;
}

} // namespace

void cBugReportNetworkHelper::ClaimGift(const std::string& giftId)
{
    if (!giftId.empty())
        return postClaim(giftId);

    // A gift may be attached to several messages, and would be paid for each claim.
    std::set<std::string_view> posted;
    for (const GiftItem& message : mMessages)
        if (message.awaitsClaim() && posted.insert(message.gift_id).second)
            postClaim(message.gift_id);
    mPending = mClaimsInFlight > 0 ? RequestKind::ClaimAll : RequestKind::None;
}

void cBugReportNetworkHelper::postClaim(const std::string& giftId)
{
    ++mClaimsInFlight;
    send(settings::kSupportApiUrl, "gifts/claim", kClaimTag, R"({"gift_id":)" + jsonText(giftId) + "}");
}

void cBugReportNetworkHelper::onClaimAnswered(int status, const std::string& data)
{
    if (status == kOk) {
        const std::optional<support::ClaimReply> reply = support::readClaim(data);
        if (!reply)
            status = kServerError;
        else if (!reply->granted)
            status = reply->claimedBefore ? kClaimedBefore : kNoSuchGift;
        else if (!grant(*reply->granted))
            status = kServerError; // The desk counts the gift as collected: the player must hear what it lacked.
    }
    mClaimsAnswered.push_back(status);
    mClaimsInFlight = std::max(mClaimsInFlight - 1, 0);
    if (mClaimsInFlight > 0)
        return;

    cGameManager& game = *cGameManager::getInstance();
    if (std::exchange(mHoldsRewards, false))
        game.setPacketBusy(false);
    mClaimOutcomes = std::exchange(mClaimsAnswered, {});
    const auto failure = std::ranges::find_if(mClaimOutcomes, [](int answer) { return answer != kOk; });
    const int outcome = failure == mClaimOutcomes.end() ? kOk : *failure;
    if (mOnRequestDone && isClaimPending())
        report(outcome);
    else
        game.forceUIProc(); // The popup has gone, and cannot.
}

bool cBugReportNetworkHelper::grant(const GiftItem& gift)
{
    for (GiftItem& message : mMessages) {
        if (message.awaitsClaim() && message.gift_id == gift.gift_id) {
            message.collected = true;
            message.collected_at = gift.collected_at;
            message.packets.clear();
        }
    }

    // The first reward would close the popup, so they wait for the last reply. A hold of another's is not ours to end.
    cGameManager& game = *cGameManager::getInstance();
    if (!game.isPacketBusy()) {
        mHoldsRewards = true;
        game.setPacketBusy(true);
    }
    // Every packet is tried: one that cannot be paid does not cost the player the others. The gift is queued, and so
    // saved, whole.
    Purses purses(game.getPacketQueue());
    std::vector<sPacketItem> rewards;
    const auto paid = std::ranges::count_if(
        gift.packets, [&](const CompensationItem& packet) { return addRewards(packet, purses, rewards); });
    game.queuePackets(rewards);
    if (paid > 0)
        settings::kFromBugReportGift.set(true);
    return paid == std::ssize(gift.packets);
}

void cBugReportNetworkHelper::CheckGiftWithCode(const std::string& code)
{
    send(settings::kGiftCodeUrl, "?code=" + queryValue(code), "GETGiftCode");
}

void cBugReportNetworkHelper::CheckGiftWithBugReportID()
{
    if (const std::string& reportId = cUserData::getInstance()->reportUuid; reportId != "none")
        send(settings::kGiftLookupUrl, "?uuid=" + queryValue(reportId), "GETGift");
}

std::vector<CompensationItem> cBugReportNetworkHelper::ExtractGiftJSON(std::string_view json, std::string& giftId,
                                                                       std::string& collectedAt, bool& collected) const
{
    GiftItem gift = support::readGift(json);
    if (!gift.gift_id.empty())
        giftId = gift.gift_id;
    if (!gift.collected_at.empty())
        collectedAt = gift.collected_at;
    collected |= gift.collected;
    if (!isClaimPending() && (collected || !collectedAt.empty()))
        return {};
    return std::move(gift.packets);
}
