// What the support desk's server says, read into plain records. Nothing in a reply is trusted: a member that is
// missing or of another type leaves its field as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One packet of a gift.
struct CompensationItem {
    std::string id;
    int key = 0; ///< A PacketType.
    std::int64_t amount = 0;
};

/// One message of the conversation, which may carry a gift.
struct GiftItem {
    std::string author_field;
    std::string author_name;
    std::string id;
    std::string type;
    std::string title;
    std::string content;
    std::string created_at;
    std::string updated_at;
    std::string gift_id;
    std::string collected_at;
    bool collected = false;
    bool unseen = true;
    std::vector<CompensationItem> packets;

    bool isFromSupport() const { return author_field == "user_id"; }
    bool awaitsClaim() const { return !gift_id.empty() && !collected; }
};

namespace support {

struct ClaimReply {
    std::optional<GiftItem> granted; ///< Only its gift's fields are filled.
    bool claimedBefore = false;
};

/// The desk id of a registration reply, or an empty text.
std::string readDeskId(std::string_view json);
/// Null unless the reply is an object with "data". Gifts keep their packets, collected or not.
std::optional<std::vector<GiftItem>> readMessages(std::string_view json);
GiftItem readGift(std::string_view json);
ClaimReply readClaim(std::string_view json);

/// Empties every quoted UUID, so that the ids of users are not kept on disk.
std::string withoutUuids(std::string_view json);

} // namespace support
