#include "platform/support/SupportReplies.h"

#include "core/Json.h"
#include "core/Parse.h"

#include <algorithm>
#include <cctype>

namespace support {
namespace {

using rapidjson::Value;

/// A null value unless the text begins with JSON. Iterative, so that deep nesting cannot exhaust the stack.
rapidjson::Document parse(std::string_view json)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(std::string(json).c_str());
    return document;
}

/// A missing member reads as null.
const Value& member(const Value& object, const char* name)
{
    static const Value kMissing;
    const Value* found = findMember(object, name);
    return found ? *found : kMissing;
}

CompensationItem packetOf(const Value& packet)
{
    constexpr double kLargestAmount = 9e18;
    const Value& key = member(packet, "key");
    const Value& amount = member(packet, "amount");
    return {stringMember(packet, "id"), key.IsInt() ? key.GetInt() : toInt(stringMember(packet, "key")),
            amount.IsNumber()
                ? static_cast<std::int64_t>(std::clamp(amount.GetDouble(), -kLargestAmount, kLargestAmount))
                : 0};
}

GiftItem withGift(GiftItem item, const Value& gift)
{
    item.gift_id = stringMember(gift, "gift_id");
    item.collected_at = stringMember(gift, "collected_at");
    item.collected = member(gift, "is_collected").IsTrue();
    if (const Value& packets = member(gift, "packets"); packets.IsArray())
        std::transform(packets.Begin(), packets.End(), std::back_inserter(item.packets), packetOf);
    return item;
}

GiftItem messageOf(const Value& message)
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
    if (item.type == "ticket")
        item.title = stringMember(message, "title");
    return item.isFromSupport() ? withGift(std::move(item), member(message, "fields")) : item;
}

} // namespace

std::string readDeskId(std::string_view json)
{
    return stringMember(parse(json), "distinct_id");
}

std::optional<std::vector<GiftItem>> readMessages(std::string_view json)
{
    const rapidjson::Document reply = parse(json);
    const Value& data = member(reply, "data");
    if (!data.IsArray())
        return std::nullopt;
    std::vector<GiftItem> messages;
    std::transform(data.Begin(), data.End(), std::back_inserter(messages), messageOf);
    return messages;
}

GiftItem readGift(std::string_view json)
{
    return withGift({}, parse(json));
}

ClaimReply readClaim(std::string_view json)
{
    const rapidjson::Document reply = parse(json);
    if (const Value& data = member(reply, "data"); data.IsObject())
        return {withGift({}, data)};
    return {std::nullopt, member(reply, "ok").IsTrue()};
}

std::string withoutUuids(std::string_view json)
{
    constexpr std::string_view kShape = R"("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")";
    const auto fits = [](unsigned char c, unsigned char wanted) {
        return wanted == 'x' ? std::isxdigit(c) != 0 : c == wanted;
    };

    std::string result;
    while (const auto found = std::ranges::search(json, kShape, fits)) {
        result.append(json.begin(), found.begin()).append(R"("")");
        json = {found.end(), json.end()};
    }
    return result.append(json);
}

} // namespace support
