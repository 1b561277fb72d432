/*
 * Turns the support desk's JSON replies into GiftItem and ClaimReply records, and blanks quoted
 * UUIDs in raw text. The four read functions each parse the text into a WholeJson, copy members
 * out through stringMember and member, and test the finished record against the limits. Messages,
 * gifts and claims share withGift for the gift part, and withGift builds its packets with packetOf
 * and withAmount. The WholeJson travels along with the values because an amount is read from the
 * reply's own digits. Size limits are mostly tested after the copying, in fits, so a new reader
 * must call it before handing a record out.
 */
#include "platform/support/SupportReplies.h"

#include "core/Json.h"
#include "core/Parse.h"

#include <algorithm>
#include <cctype>

namespace support {
namespace {

using rapidjson::Value;

/// A missing member reads as null.
const Value& member(const Value& object, const char* name)
{
    // Static, because the function returns a reference: a local null would be gone by the time the
    // caller reads it.
    static const Value kMissing;
    const Value* found = findMember(object, name);
    return found ? *found : kMissing;
}

/// A number is an amount truncated toward zero, read from its digits: through a double, 9007199254740993 would pay
/// ...992. A packet without one holds 0.
CompensationItem withAmount(CompensationItem packet, const WholeJson& reply, const Value* amount)
{
    if (!amount)
        return packet;
    const std::optional<std::int64_t> whole = reply.truncated(*amount);
    // Set even when the number cannot be read, so "no amount" and "a bad amount" stay apart: the
    // first leaves hasAmount false, the second has hasAmount true and amountIsValid false.
    packet.hasAmount = true;
    packet.amountIsValid = whole.has_value();
    packet.amount = whole.value_or(0);
    return packet;
}

CompensationItem packetOf(const WholeJson& reply, const Value& packet)
{
    // The key may come as a number or as text: 3 and "3" both give 3.
    const Value& key = member(packet, "key");
    return withAmount({stringMember(packet, "id"), key.IsInt() ? key.GetInt() : toInt(stringMember(packet, "key"))},
                      reply, findMember(packet, "amount"));
}

// Fills only the gift's fields and keeps the rest of the item. The value may be something other
// than an object: messageOf passes null when "fields" is missing, and readClaim calls this before
// it tests the type.
GiftItem withGift(GiftItem item, const WholeJson& reply, const Value& gift)
{
    item.gift_id = stringMember(gift, "gift_id");
    item.collected_at = stringMember(gift, "collected_at");
    // Only a literal true counts; 1 or "true" leaves the gift uncollected.
    item.collected = member(gift, "is_collected").IsTrue();
    // One more than the most that fit is enough to refuse the gift.
    if (const Value& packets = member(gift, "packets"); packets.IsArray())
        std::transform(packets.Begin(),
                       packets.Begin() + std::min<std::size_t>(packets.Size(), limits::kMostPackets + 1),
                       std::back_inserter(item.packets), [&](const Value& packet) { return packetOf(reply, packet); });
    return item;
}

bool isWithin(std::string_view text, std::size_t longest)
{
    // Counts bytes, not characters, and the limit itself still passes: an id of 128 bytes fits,
    // one of 129 does not.
    return text.size() <= longest;
}

bool fits(const GiftItem& item)
{
    using namespace limits;
    // The pairs refer to the item's strings without copying them. A text field added to GiftItem
    // needs a row here, or its length goes unchecked.
    const std::pair<const std::string&, std::size_t> texts[] = {
        {item.author_field, kLongestId}, {item.author_name, kLongestName}, {item.id, kLongestId},
        {item.type, kLongestId},         {item.title, kLongestText},       {item.content, kLongestText},
        {item.created_at, kLongestId},   {item.updated_at, kLongestId},    {item.gift_id, kLongestId},
        {item.collected_at, kLongestId},
    };
    return std::ranges::all_of(texts, [](const auto& text) { return isWithin(text.first, text.second); }) &&
           item.packets.size() <= kMostPackets && std::ranges::all_of(item.packets, [](const CompensationItem& packet) {
               return isWithin(packet.id, kLongestId);
           });
}

GiftItem messageOf(const WholeJson& reply, const Value& message)
{
    GiftItem item{
        .author_field = stringMember(message, "author_field"),
        .author_name = stringMember(message, "author_name"),
        .id = stringMember(message, "id"),
        .type = stringMember(message, "type"),
        .content = stringMember(message, "content"),
        .created_at = stringMember(message, "created_at"),
        .updated_at = stringMember(message, "updated_at"),
    };
    // Other types keep an empty title, even if the reply has one.
    if (item.type == "ticket")
        item.title = stringMember(message, "title");
    // Gift fields are read only from messages for which isFromSupport holds. On the others gift_id
    // stays empty, so awaitsClaim is false for them.
    return item.isFromSupport() ? withGift(std::move(item), reply, member(message, "fields")) : item;
}

} // namespace

std::string readDeskId(std::string_view json)
{
    std::string id = stringMember(WholeJson(json).root(), "distinct_id");
    return isWithin(id, limits::kLongestId) ? id : "";
}

std::optional<std::vector<GiftItem>> readMessages(std::string_view json)
{
    const WholeJson reply(json);
    const Value& data = member(reply.root(), "data");
    // The count is tested before any message is converted. An empty array passes and gives an
    // empty list, which differs from null.
    if (!data.IsArray() || data.Size() > limits::kMostMessages)
        return std::nullopt;
    std::vector<GiftItem> messages;
    std::transform(data.Begin(), data.End(), std::back_inserter(messages),
                   [&](const Value& message) { return messageOf(reply, message); });
    // One message over a limit refuses the whole list, not just that message.
    if (!std::ranges::all_of(messages, fits))
        return std::nullopt;
    return messages;
}

GiftItem readGift(std::string_view json)
{
    const WholeJson reply(json);
    // Here the gift's members sit at the root of the reply, not under "data" or "fields".
    GiftItem gift = withGift({}, reply, reply.root());
    return fits(gift) ? gift : GiftItem();
}

std::optional<ClaimReply> readClaim(std::string_view json)
{
    const WholeJson reply(json);
    if (!reply.root().IsObject())
        return std::nullopt;
    // A "data" that is present and not null decides the result alone; "ok" is looked at only
    // without it.
    if (const Value* data = findMember(reply.root(), "data"); data && !data->IsNull()) {
        GiftItem gift = withGift({}, reply, *data);
        if (!data->IsObject() || !fits(gift))
            return std::nullopt;
        return ClaimReply{std::move(gift)};
    }
    // No gift came: "ok" being true means it was claimed before, and anything else leaves both
    // members of the reply unset.
    return ClaimReply{std::nullopt, member(reply.root(), "ok").IsTrue()};
}

std::string withoutUuids(std::string_view json)
{
    // The quotes are part of the shape, so a UUID inside a longer string is left alone.
    constexpr std::string_view kShape = R"("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")";
    // Takes unsigned char because std::isxdigit is undefined for negative values, which bytes
    // above 127 can be as plain char.
    const auto fits = [](unsigned char c, unsigned char wanted) {
        return wanted == 'x' ? std::isxdigit(c) != 0 : c == wanted;
    };

    std::string result;
    while (const auto found = std::ranges::search(json, kShape, fits)) {
        // Copies the text before the match and puts an empty string in its place, so the JSON
        // stays well formed: {"a":"<uuid>"} becomes {"a":""}. The search then goes on behind the
        // match.
        result.append(json.begin(), found.begin()).append(R"("")");
        json = {found.end(), json.end()};
    }
    return result.append(json);
}

} // namespace support
