// The conversation with the support team, and the history file that shows it again before any reply has come.
#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "platform/support/BugReportNetworkHelper.h"

#include <set>
#include <utility>

namespace {

constexpr char kHistoryFile[] = "ClientFile";
constexpr std::string_view kHistoryHeading = "|History:\n";
constexpr std::string_view kReplyTail = "}}";
constexpr std::size_t kLongestCutReply = 4;

std::set<std::string> storedUnseenIds()
{
    const std::string stored = settings::kBugReportUnseenMessages.get();
    const std::vector<std::string> ids = stored.empty() ? std::vector<std::string>() : split(stored, ",");
    return {ids.begin(), ids.end()};
}

} // namespace

void cBugReportNetworkHelper::RequestQueryMessages()
{
    send(settings::kSupportApiUrl,
         "messages/query?sort_order=desc&distinct_id=" + queryValue(settings::kDistinctId.get()) +
             "&page_num=1&page_size=20",
         kMessagesTag);
}

// The request callback is left alone here: a ticket or a claim may be waiting for it.
void cBugReportNetworkHelper::onMessages(int status, const std::string& data)
{
    const bool answered = status == support_status::kOk;
    const bool rebuilt = ProcessQueryMessages(answered ? data : mHistory, false);
    if (const StatusCallback callback = mOnMessages; callback && answered && rebuilt)
        callback(status);
}

bool cBugReportNetworkHelper::ProcessQueryMessages(const std::string& text, bool retry)
{
    const std::string reply = CleanUpDetailString(support::withoutUuids(text), kReplyTail);
    if (reply.size() <= kLongestCutReply || !reply.ends_with(kReplyTail))
        return !retry && ProcessQueryMessages(mHistory, true);

    const bool changed = reply != mHistory;
    if (!std::exchange(mReprocess, false) && !changed)
        return false;
    auto messages = support::readMessages(reply);
    if (!messages)
        return false;

    std::set<std::string> unseen = storedUnseenIds();
    std::set<std::string> seen;
    for (const GiftItem& earlier : support::readMessages(mHistory).value_or(std::vector<GiftItem>()))
        if (!unseen.contains(earlier.id))
            seen.insert(earlier.id);

    for (GiftItem& message : *messages) {
        message.unseen = seen.erase(message.id) == 0;
        if (message.unseen)
            unseen.insert(message.id);
        if (message.collected || (!message.collected_at.empty() && !isClaimPending()))
            message.packets.clear();
    }
    mMessages = std::move(*messages);
    mHistory = reply;
    if (changed) {
        settings::kBugReportUnseenMessages.set(join(unseen, ","));
        settings::kBugReportNewNotif.set(true);
    }
    SaveToFile();
    return true;
}

void cBugReportNetworkHelper::SetMessagesToAlreadyRead()
{
    for (GiftItem& message : mMessages)
        message.unseen = false;
}

void cBugReportNetworkHelper::SaveToFile() const
{
    cTRVFileIO file;
    file.OpenFileOverwrite(cUtilities::GetWritablePath(kHistoryFile));
    file.WriteLine(mHistory.empty() ? "" : std::string(kHistoryHeading) + mHistory);
}

void cBugReportNetworkHelper::InitialLoad()
{
    const std::string text = cUtilities::ExtractFileData(kHistoryFile);
    if (const auto heading = text.find(kHistoryHeading); heading != std::string::npos)
        mHistory = text.substr(heading + kHistoryHeading.size());
}
