// The conversation with the support team, and the history file that shows it again before any reply has come.
#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "save/SaveFiles.h"

#include <set>
#include <utility>

namespace {

constexpr char kHistoryFile[] = "ClientFile";
constexpr std::string_view kHistoryHeading = "|History:\n";
constexpr std::string_view kReplyTail = "}}";
constexpr std::size_t kLongestCutReply = 4;
/// The history file holds its heading, a reply and a line end.
constexpr std::size_t kLongestHistoryFile = kHistoryHeading.size() + support::limits::kLongestReply + 1;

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
    const Reading reading = status == support_status::kOk ? takeMessages(data) : Reading::Refused;
    const bool reached = reading == Reading::Rebuilt || reading == Reading::Unchanged;
    const bool rebuilt = reached ? reading == Reading::Rebuilt : ProcessQueryMessages(mHistory, false);
    const DeskState state = reached ? DeskState::Reached : DeskState::Unreachable;
    const bool stateChanged = std::exchange(mDeskState, state) != state;
    if (const StatusCallback callback = mOnMessages; callback && (rebuilt || stateChanged))
        callback(status);
}

bool cBugReportNetworkHelper::ProcessQueryMessages(const std::string& text, bool retry)
{
    switch (takeMessages(text)) {
    case Reading::Cut: return !retry && ProcessQueryMessages(mHistory, true);
    case Reading::Rebuilt: return true;
    default: return false;
    }
}

cBugReportNetworkHelper::Reading cBugReportNetworkHelper::takeMessages(const std::string& text)
{
    const std::string whole = support::withoutUuids(text);
    const std::string reply = CleanUpDetailString(whole, kReplyTail);
    if (reply.size() <= kLongestCutReply || !reply.ends_with(kReplyTail))
        return Reading::Cut;

    // The whole reply is read, so that nothing after its end can slip into the history.
    auto messages = support::readMessages(whole);
    const bool reprocess = std::exchange(mReprocess, false);
    if (!messages)
        return Reading::Refused;
    const bool changed = reply != mHistory;
    if (!reprocess && !changed)
        return Reading::Unchanged;

    const std::set<std::string> stored = storedUnseenIds();
    std::set<std::string> seen;
    for (const GiftItem& earlier : support::readMessages(mHistory).value_or(std::vector<GiftItem>()))
        if (!stored.contains(earlier.id))
            seen.insert(earlier.id);

    // Only the ids of this reply are kept: an earlier one would count only if it came back, and then it is in
    // the history, which tells whether it was seen. So the setting stays as small as the reply.
    std::set<std::string> unseen;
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
    return Reading::Rebuilt;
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
    // A larger one was kept by an earlier version, which took any size; it would only slow every start.
    namespace files = engine::files;
    if (files::inspect(cUtilities::GetWritablePath(kHistoryFile), kLongestHistoryFile) != files::FileState::Readable)
        return;
    // Read exactly as stored: `ExtractFileData` turns carriage returns into line ends, and a history that differs from
    // the reply by them would make the same reply new after every start.
    const std::string text = readSaveFile(kHistoryFile);
    if (const auto heading = text.find(kHistoryHeading); heading != std::string::npos)
        mHistory = text.substr(heading + kHistoryHeading.size());
    if (mHistory.ends_with('\n'))
        mHistory.pop_back();
    if (mHistory.size() > support::limits::kLongestReply)
        mHistory.clear();
}
