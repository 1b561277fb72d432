// What the support desk's server says, read into plain records. Nothing in a reply is trusted: a member that is
// missing or of another type leaves its field as it was.
#pragma once

#include <cstddef>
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
    bool amountIsValid = true; ///< False for an amount that is no number, or beyond 64 bits; `amount` is then 0.
    bool hasAmount = false;    ///< Whether the packet says how much at all.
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

/// The most that the game takes from the desk: a reply with more is refused whole, and nothing of it is kept, as is
/// one that is not a single JSON value or holds a NUL anywhere. Each is far beyond what a real conversation needs.
namespace limits {
inline constexpr std::size_t kLongestReply = 1 << 20; ///< Bytes of a body; the transfer fails beyond it.
inline constexpr std::size_t kLongestId = 128;        ///< Ids, kinds, times, and the ids of packets.
inline constexpr std::size_t kLongestName = 256;      ///< An author's name.
inline constexpr std::size_t kLongestText = 16 << 10; ///< A message's title or content.
inline constexpr std::size_t kMostMessages = 100;     ///< The desk is asked for 20 at a time.
inline constexpr std::size_t kMostPackets = 100;      ///< In one gift.
} // namespace limits

struct ClaimReply {
    std::optional<GiftItem> granted; ///< Only its gift's fields are filled.
    bool claimedBefore = false;
};

/// The desk id of a registration reply, or an empty text.
std::string readDeskId(std::string_view json);
/// Null unless the reply is an object with "data", within the limits. Gifts keep their packets, collected or not.
std::optional<std::vector<GiftItem>> readMessages(std::string_view json);
/// An empty gift for one beyond the limits.
GiftItem readGift(std::string_view json);
/// Null for a reply that is not an object, whose "data" is neither an object nor null, or whose gift is beyond the
/// limits. A null "data" counts as none.
std::optional<ClaimReply> readClaim(std::string_view json);

/// Empties every quoted UUID, so that the ids of users are not kept on disk.
std::string withoutUuids(std::string_view json);

} // namespace support
