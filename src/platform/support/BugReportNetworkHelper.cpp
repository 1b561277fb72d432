/*
 * Registers the player with the support desk, sends tickets and pings, and sorts the replies. A
 * request made here goes through send, which vets the address first, and its answer comes back to
 * HandleNetworkCallback, which picks a handler by tag. mPending names the request being waited
 * for. The registration and ticket handlers compare it before they run mOnRequestDone, so a late
 * reply does not reach a callback that was set for another request. That callback has to be in
 * place by the time the reply arrives.
 */
#include "platform/support/BugReportNetworkHelper.h"

#include "core/Crypto.h"
#include "core/FileLogger.h"
#include "core/LanguageFile.h"
#include "core/NetworkManager.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "platform/IOSWrapper.h"
#include "platform/support/BugReportPopup.h"
#include "save/SaveFiles.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <utility>

using namespace support_status;

namespace {

constexpr Seconds kTimeoutSeconds = 8;
// A registration reply must be longer than this to count as whole: 50 characters are refused, 51
// may pass.
constexpr std::size_t kLongestCutRegistration = 50;

// Text keys by status. A status that is not listed, such as 404, gives an empty key, and the popup
// then falls back on the server error's text.
constexpr std::pair<int, const char*> kStatusTexts[] = {
    {kUnreachable, "Error_ServiceUnavailable"},        {kOk, "bug_report_success"},
    {kBadRequest, "bug_report_bad_request"},           {kTimeout, "StartScreen_Error_Timeout"},
    {kTooManyRequests, "bug_report_too_many_request"}, {kServerError, "bug_report_server_error"},
    {kClaimedBefore, "bug_report_claim_already"},      {kNoSuchGift, "bug_report_claim_does_not_exist"},
};

std::string base64(std::string_view text)
{
    std::string encoded;
    cCrypto::Base64Encrypt(text, encoded);
    return encoded;
}

/// What follows `label` in the host's version text; empty without the label.
std::string versionAfter(std::string_view label)
{
    const std::string info = cIOSWrapper::getVersionInfo();
    const auto found = info.find(label);
    return found == std::string::npos ? "" : info.substr(found + label.size());
}

// Turns "platform: [ios] ..." into "ios". Without the label the rest is empty, and so is the
// result.
std::string platformName()
{
    const std::string rest = versionAfter("platform: [");
    return rest.substr(0, rest.find(']'));
}

/// "42, 2.1.3": the version's code and name.
std::string versionName()
{
    // "versionCode: [42] version: [2.1.3]" leaves "42] version: [2.1.3]" after the label. The
    // replacement makes that "42, 2.1.3]", and the trim takes off the last bracket.
    std::string version = StringHelper::ReplaceString(versionAfter("versionCode: ["), "] version: [", ", ");
    return StringHelper::rtrim(version, "]");
}

constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kPlainScheme = "http://";
constexpr std::string_view kLoopbackHosts[] = {"127.0.0.1", "localhost", "[::1]"};

// Only `text` is lowered, so `prefix` must be given in lower case. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

/// A ticket carries the player's name, e-mail, saves and log, so the desk is spoken to over TLS. Plain HTTP may only
/// reach this machine, as a server under test does.
bool isPrivateEnough(std::string_view address)
{
    if (startsWithNoCase(address, kSecureScheme))
        return true;
    if (!startsWithNoCase(address, kPlainScheme))
        return false;
    std::string_view authority = address.substr(kPlainScheme.size());
    // The authority ends at the first "/", "?" or "#", so a loopback name further along in the
    // path or query does not count.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // An IPv6 host keeps its brackets, as "[::1]" does in the list. If the "]" is missing, npos +
    // 1 wraps to 0: the host is empty, the port starts with "[", and the address is refused.
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    const std::string_view host = authority.substr(0, hostEnd);
    // Without a port hostEnd is npos, and substr throws when it starts past the end; std::min
    // makes the port empty instead.
    const std::string_view port = authority.substr(std::min(hostEnd, authority.size()));
    const auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
    // Either no port or ":" and digits. In "localhost:80@other" the host is really "other"; the
    // part after "localhost" is ":80@other", which fails the digit test.
    const bool portOnly =
        port.empty() || (port.size() > 1 && port[0] == ':' && std::ranges::all_of(port.substr(1), isDigit));
    // Equal sizes turn the prefix test into a whole match, so "localhost.example" is not taken for
    // "localhost".
    return portOnly && std::ranges::any_of(kLoopbackHosts, [host](std::string_view loopback) {
               return host.size() == loopback.size() && startsWithNoCase(host, loopback);
           });
}

} // namespace

void cBugReportNetworkHelper::Init()
{
    cNetworkManager::getInstance()->RegisterMessageHandler(this);
    ProcessQueryMessages(mHistory, false);
}

// Returns true for the tags of this client and false for the rest. A ping's reply is claimed too,
// but nothing is done with it.
bool cBugReportNetworkHelper::HandleNetworkCallback(const std::string& tag, const std::string& status,
                                                    const std::string& data)
{
    if (tag == kRegisterTag)
        onRegistered(toInt(status), data);
    else if (tag == kTicketTag)
        onTicketAnswered(toInt(status));
    else if (tag == kMessagesTag)
        onMessages(toInt(status), data);
    else if (tag == kClaimTag)
        onClaimAnswered(toInt(status), data);
    else
        return tag == kPingTag;
    return true;
}

std::string cBugReportNetworkHelper::getExceptionString(int status)
{
    for (const auto& [code, key] : kStatusTexts)
        if (code == status)
            return key;
    return {};
}

void cBugReportNetworkHelper::report(int status) const
{
    // Runs a copy, because the callback may replace or clear mOnRequestDone, as the popup does
    // after a failed ticket, and a std::function must not be destroyed while it runs.
    if (const StatusCallback callback = mOnRequestDone)
        callback(status);
}

// A request that is refused here is answered with a failure message under its own tag, so the
// caller needs no second error path.
void cBugReportNetworkHelper::send(const settings::Text& address, const std::string& path, const char* tag,
                                   std::string body)
{
    cNetworkManager& network = *cNetworkManager::getInstance();
    const std::string base = address.get();
    if (base.empty())
        return network.AddMessageToDispatch(tag, std::string(kHttpFail), "No server is set.");
    // The whole address is checked: without a final "/", the path would run on into the host's name.
    std::string url = base + path;
    if (!isPrivateEnough(url)) {
        cFileLogger::getInstance()->Log(fmt::format("The help desk's address {} is refused: it must use https.", base));
        return network.AddMessageToDispatch(tag, std::string(kHttpFail), "The address must use https.");
    }
    // Has to be settled before the body is moved into the request below.
    const char* method = body.empty() ? "get" : "post";
    network.Send({.url = std::move(url),
                  .body = std::move(body),
                  .tag = tag,
                  .method = method,
                  .largestReply = support::limits::kLongestReply});
}

std::string cBugReportNetworkHelper::queryValue(std::string_view text)
{
    std::string encoded;
    for (const unsigned char c : text) {
        // Bytes from 0x80 up are always escaped, whatever the locale counts as a letter: "a b"
        // becomes "a%20b", and a UTF-8 "é" becomes "%C3%A9".
        const bool plain = c < 0x80 && (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~');
        encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

// The result includes its quotes, and the writer escapes what JSON requires, so callers can join
// the pieces as they are.
std::string cBugReportNetworkHelper::jsonText(std::string_view text)
{
    rapidjson::StringBuffer quoted;
    rapidjson::Writer<rapidjson::StringBuffer>(quoted).String(std::string(text).c_str());
    return quoted.GetString();
}

void cBugReportNetworkHelper::PingServer()
{
    send(settings::kSupportApiUrl, "ping", kPingTag);
}

void cBugReportNetworkHelper::RequestDistinctID()
{
    mPending = RequestKind::Register;
    send(settings::kSupportApiUrl, "crm/register", kRegisterTag);
}

void cBugReportNetworkHelper::onRegistered(int status, const std::string& data)
{
    if (status == kOk) {
        constexpr std::string_view kTail = "\"}";
        // Drops what follows the last closing quote and brace. A reply without them comes back
        // unchanged and then fails the ends_with test.
        const std::string reply = CleanUpDetailString(data, kTail);
        const bool whole = reply.size() > kLongestCutRegistration && reply.ends_with(kTail);
        // The whole reply is read: what follows its end makes it no registration.
        const std::string id = whole ? support::readDeskId(data) : "";
        // A 200 without a readable id is reported as a server error, and the stored id stays as it
        // was.
        if (id.empty())
            status = kServerError;
        else
            settings::kDistinctId.set(id);
    }
    if (mPending != RequestKind::Register) // A repeated request's late reply: the callback is another's by now.
        return;
    // Emptied before the call, so the callback runs once and may itself set the next one.
    if (const StatusCallback callback = std::exchange(mOnRequestDone, nullptr))
        callback(status);
}

void cBugReportNetworkHelper::SendReport(const std::string& name, const std::string& email, const std::string& message,
                                         const std::string& topic)
{
    const cGameManager& game = *cGameManager::getInstance();
    const std::pair<const char*, std::string> members[] = {
        {"distinct_id", settings::kDistinctId.get()},
        {"title", topic},
        {"content", message},
        {"username", name},
        {"email", email},
        {"user_data", base64(game.getLocalData(kUserSaveFile))},
        {"city_layout", base64(game.getLocalData(kCitySaveFile))},
        {"log_data", base64(cFileLogger::getInstance()->getFullLogContent())},
        {"platform", platformName()},
        {"version", versionName()},
        {"language", cLanguageFile::GetCurrLanguage()},
    };
    std::string ticket;
    // The comma goes before each member but the first, giving "a":"1","b":"2". Keys and values are
    // all written as JSON strings.
    for (const auto& [key, value] : members)
        ticket += (ticket.empty() ? "" : ",") + jsonText(key) + ':' + jsonText(value);

    mPending = RequestKind::Ticket;
    send(settings::kSupportApiUrl, "crm/tickets/create", kTicketTag, R"({"ticket":{)" + ticket + "}}");
}

void cBugReportNetworkHelper::onTicketAnswered(int status)
{
    if (status == kOk) {
        // The drafts go before report runs, because the popup's callback refills its form from
        // them. This happens even if another request is pending by now, since the desk has the
        // ticket.
        mSavedMessage.clear();
        mSavedTopic.clear();
        RequestQueryMessages();
    }
    if (mPending == RequestKind::Ticket) // After a second submit, a claim may be waiting instead.
        report(status);
}

// Only the message and the topic are kept; the popup stores name and email in the settings.
void cBugReportNetworkHelper::SaveContent(const std::string& /*name*/, const std::string& /*email*/,
                                          std::string message, std::string topic)
{
    mSavedMessage = std::move(message);
    mSavedTopic = std::move(topic);
}

void cBugReportNetworkHelper::SetTimeoutTimeNow()
{
    // Called at a game time of 100, this sets the deadline to 108.
    mTimeoutTime = gameTime() + kTimeoutSeconds;
}

// With `force` the request is given up at once; otherwise only when a deadline is set and has been
// reached.
void cBugReportNetworkHelper::UpdateTimeoutTime(bool force)
{
    if (force || (mTimeoutTime != kNoTime && gameTime() >= mTimeoutTime))
        ResetTimeoutTime(false);
}

void cBugReportNetworkHelper::ResetTimeoutTime(bool silent)
{
    // Null when no popup or one of another kind is open; the request is then dropped without a
    // message.
    auto* popup = dynamic_cast<cBugReportPopup*>(cGameManager::getInstance()->getCurrentPopup());
    // The message must come before mPending is cleared, as showOutcome picks its title by the
    // pending kind.
    if (!silent && popup && mPending != RequestKind::None)
        popup->showOutcome(kTimeout);
    mTimeoutTime = kNoTime;
    mPending = RequestKind::None;
}

std::string cBugReportNetworkHelper::CleanUpDetailString(std::string_view text, std::string_view tail)
{
    // Searches from the end, so an earlier `tail` inside the text does not cut it short: "a;b;c"
    // with ";" gives "a;b;". Without a `tail` the whole text is returned.
    const auto found = text.rfind(tail);
    return std::string(found == std::string_view::npos ? text : text.substr(0, found + tail.size()));
}
