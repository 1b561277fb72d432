// The client of the support desk: registers the player, sends tickets, keeps the conversation and claims gifts.
// docs/support-api.md describes the server's side. Requests and replies go through cNetworkManager.
#pragma once

#include "core/NetworkMessageHandler.h"
#include "core/Singleton.h"
#include "core/Types.h"
#include "platform/support/SupportReplies.h"

#include <functional>

namespace settings {
struct Text;
}

/// An HTTP status, or one of the client's own.
namespace support_status {
inline constexpr int kUnreachable = 0;
inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kTimeout = 408;
inline constexpr int kTooManyRequests = 429;
inline constexpr int kServerError = 500;
inline constexpr int kClaimedBefore = 800;
inline constexpr int kNoSuchGift = 801;
} // namespace support_status

class cBugReportNetworkHelper : public cSingletonTemplate<cBugReportNetworkHelper>, public cNetworkMessageHandler {
public:
    enum class RequestKind { None = 0, ClaimOne = 1, ClaimAll = 2, Register = 4, Ticket = 5 };
    /// How the last messages query went, which is what an empty inbox tells.
    enum class DeskState { Unknown, Reached, Unreachable };
    using StatusCallback = std::function<void(int status)>;

    /// Reads the history file.
    void InitialLoad();
    /// Starts taking replies, and rebuilds the messages from the history.
    void Init();
    bool HandleNetworkCallback(const std::string& tag, const std::string& status, const std::string& data) override;

    /// The request whose reply the popup is waiting for.
    RequestKind getPendingKind() const { return mPending; }
    void setPendingKind(RequestKind kind) { mPending = kind; }
    bool isClaimPending() const { return mPending == RequestKind::ClaimOne || mPending == RequestKind::ClaimAll; }
    /// Hears the outcome of a registration, a ticket or a claim.
    void setRequestSuccessCB(StatusCallback callback) { mOnRequestDone = std::move(callback); }
    /// Hears that a reply has changed the messages, or the desk's state.
    void setQueryMessagesSuccessCB(StatusCallback callback) { mOnMessages = std::move(callback); }
    /// The key of the text that explains a status; empty for one that has none.
    static std::string getExceptionString(int status);

    void RequestDistinctID();
    void PingServer();

    // Tickets

    void SendReport(const std::string& name, const std::string& email, const std::string& message,
                    const std::string& topic);
    /// Keeps the message and the topic as drafts.
    void SaveContent(const std::string& name, const std::string& email, std::string message, std::string topic);
    const std::string& getSavedMessage() const { return mSavedMessage; }
    const std::string& getSavedTopic() const { return mSavedTopic; }

    // Messages (BugReportMessages.cpp)

    void RequestQueryMessages();
    /// True when the messages were rebuilt. A cut text is replaced by the history, unless this is that `retry`.
    bool ProcessQueryMessages(const std::string& text, bool retry);
    /// Newest first.
    const std::vector<GiftItem>& getMessages() const { return mMessages; }
    DeskState getDeskState() const { return mDeskState; }
    void SetMessagesToAlreadyRead();
    void SaveToFile() const;

    // Gifts (BugReportGifts.cpp)

    /// An empty id claims every gift that waits, each once; the outcome is reported once, after the last reply.
    void ClaimGift(const std::string& giftId);
    /// The status of each claim of the last reported round, in the order of their replies.
    const std::vector<int>& getClaimOutcomes() const { return mClaimOutcomes; }
    void CheckGiftWithCode(const std::string& code);
    void CheckGiftWithBugReportID();
    /// The packets of a gift object; none for a collected gift, unless a claim is pending.
    std::vector<CompensationItem> ExtractGiftJSON(std::string_view json, std::string& giftId, std::string& collectedAt,
                                                  bool& collected) const;

    // Giving a request up. Nothing arms this time-out, since the HTTP layer's own ends every request.

    void SetTimeoutTimeNow();
    void UpdateTimeoutTime(bool force);
    /// Forgets the pending request and, unless `silent`, has the open support popup say so.
    void ResetTimeoutTime(bool silent);

    /// `text` up to and including its last `tail`.
    static std::string CleanUpDetailString(std::string_view text, std::string_view tail);

private:
    static constexpr char kPingTag[] = "GET Ping";
    static constexpr char kRegisterTag[] = "GET DistinctID";
    static constexpr char kMessagesTag[] = "GET Messages";
    static constexpr char kTicketTag[] = "POST CreateTicket";
    static constexpr char kClaimTag[] = "POST ClaimGift";

    /// A post when there is a body, else a get. Without an address it fails at once, as an unreachable server does.
    static void send(const settings::Text& address, const std::string& path, const char* tag, std::string body = {});
    static std::string queryValue(std::string_view text);
    static std::string jsonText(std::string_view text);

    enum class Reading { Cut, Refused, Unchanged, Rebuilt };
    Reading takeMessages(const std::string& text);

    void onRegistered(int status, const std::string& data);
    void onTicketAnswered(int status);
    void onMessages(int status, const std::string& data);
    void onClaimAnswered(int status, const std::string& data);
    void postClaim(const std::string& giftId);
    /// False when a packet of it could not be paid.
    bool grant(const GiftItem& gift);
    void report(int status) const;

    RequestKind mPending = RequestKind::None;
    Seconds mTimeoutTime = kNoTime;
    StatusCallback mOnRequestDone;
    StatusCallback mOnMessages;
    std::string mSavedMessage;
    std::string mSavedTopic;

    std::vector<GiftItem> mMessages;
    std::string mHistory;
    bool mReprocess = true; ///< The history itself has not been made into messages yet.
    DeskState mDeskState = DeskState::Unknown;

    int mClaimsInFlight = 0;
    std::vector<int> mClaimsAnswered;
    std::vector<int> mClaimOutcomes;
    bool mHoldsRewards = false;
};
