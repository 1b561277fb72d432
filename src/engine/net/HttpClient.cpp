#include "engine/net/HttpClient.h"

#include "engine/base/Worker.h"
#include "engine/io/Files.h"
#include "engine/scene/Scheduler.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

struct Reception {
    std::string& body;
    std::size_t largest;
    bool overflowed = false;
};

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* reception)
{
    auto& into = *static_cast<Reception*>(reception);
    if (into.body.size() + count > into.largest) {
        into.overflowed = true;
        return 0;
    }
    into.body.append(bytes, count);
    return count;
}

int abortWhenSet(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(flag)->load();
}

/// The host part of `url`, as the transfer will read it: "[::1]" for an IPv6 address. Empty when it has none.
std::string hostOf(const std::string& url)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string text = host;
    curl_free(host);
    return text;
}

/// Whether an address in brackets is ::1, or an IPv4 loopback address mapped into IPv6, in any spelling.
bool isLoopbackIpv6(const std::string& host)
{
    constexpr std::uint8_t kLoopbackNet = 127;
    in6_addr address{};
    if (host.size() < 2 || !host.starts_with('[') || !host.ends_with(']') ||
        inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&address) || (IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == kLoopbackNet);
}

/// A proxy cannot reach this machine for us, and would read whatever plain HTTP carries to it. The names are those
/// that the transfer itself takes for this machine: "localhost" and the names under it, and the loopback addresses.
/// A final dot only marks a name as complete, so "localhost." is this machine too.
bool isLoopback(const std::string& url)
{
    std::string host = hostOf(url);
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host.ends_with('.'))
        host.pop_back();
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host.ends_with(".localhost") || isLoopbackIpv6(host) ||
           (numeric && host.starts_with("127."));
}

void setContent(CURL* curl, const HttpRequest& request)
{
    if (request.method == HttpMethod::Get)
        return;
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    if (request.method == HttpMethod::Put)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
}

HttpResponse transfer(const HttpRequest& request, std::atomic<bool>& abort)
{
    if (request.method == HttpMethod::Unknown)
        return {.error = "unknown request method"};
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> session(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = session.get();

    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());

    HttpResponse response;
    Reception reception{response.body, request.largestReply};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenSet);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    if (isLoopback(request.url))
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // Else the environment's proxy serves every other host.
    if (!request.certificateFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.certificateFile.c_str());
    setContent(curl, request);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.succeeded = result == CURLE_OK;
    if (reception.overflowed)
        response.error = "the reply is longer than " + std::to_string(request.largestReply) + " bytes";
    else if (!response.succeeded)
        response.error = curl_easy_strerror(result);
    return response;
}

} // namespace

struct HttpClient::State {
    std::atomic<bool> quitting = false;
    Worker worker;
};

HttpClient& HttpClient::instance()
{
    // What the worker uses must be set up first, to be torn down after it.
    [[maybe_unused]] static const CURLcode sStarted = curl_global_init(CURL_GLOBAL_DEFAULT);
    Scheduler::instance();
    static HttpClient sClient;
    return sClient;
}

HttpClient::HttpClient() : mState(std::make_unique<State>()) {}

HttpClient::~HttpClient()
{
    mState->quitting = true;
}

void HttpClient::send(HttpRequest request, Callback callback)
{
    if (files::exists(request.certificateFile))
        request.certificateFile = files::fullPath(request.certificateFile);
    // The callback is only ever moved here, so that what it captured dies on the main thread.
    mState->worker.post(
        [&quitting = mState->quitting, request = std::move(request), callback = std::move(callback)]() mutable {
            runOnMainThread([callback = std::exchange(callback, nullptr), response = transfer(request, quitting)] {
                if (callback)
                    callback(response);
            });
        });
}

void HttpClient::waitUntilIdle()
{
    mState->worker.waitUntilIdle();
}

} // namespace engine
