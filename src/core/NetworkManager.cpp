/*
 * Queues requests, sends them one by one and passes the replies to handlers. DispatchRequests()
 * gives the front request to the HTTP client, whose callback, OnHttpRequestCompleted(), turns the
 * response into a message; DispatchMessages() later offers it to the handlers. Until that callback
 * has run, mInFlight holds back the next request. Requests and messages each have their own lock.
 */
#include "core/NetworkManager.h"

#include "engine/net/HttpClient.h"

#include <fmt/core.h>

#include <utility>

using engine::HttpMethod;

namespace {

constexpr std::pair<std::string_view, HttpMethod> kMethods[] = {
    {"get", HttpMethod::Get}, {"post", HttpMethod::Post}, {"put", HttpMethod::Put}};

// The match is exact, so "GET" gives Unknown.
HttpMethod methodNamed(std::string_view wanted)
{
    for (const auto& [name, method] : kMethods) {
        if (name == wanted)
            return method;
    }
    return HttpMethod::Unknown;
}

engine::HttpRequest toHttp(const cNetworkRequest& request)
{
    engine::HttpRequest http{
        .method = methodNamed(request.method), .url = request.url, .certificateFile = request.certificatePath};
    if (request.largestReply)
        http.largestReply = *request.largestReply;
    if (http.method == HttpMethod::Post) {
        http.body = request.body;
        http.headers = {"Content-Type: application/json"};
    }
    return http;
}

} // namespace

void cNetworkMessage::Dispatch(const std::vector<cNetworkMessageHandler*>& handlers) const
{
    // By index, because a handler may register another.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        // Handlers are asked in the order of registration, and a message that none takes is
        // dropped. One registered during this loop is still asked about the same message if nobody
        // has taken it.
        if (handlers[i]->HandleNetworkCallback(tag, status, data))
            return;
    }
}

void cNetworkManager::SendPost(std::string url, std::string body, std::string tag, std::string certificatePath,
                               std::string method)
{
    Send({std::move(url), std::move(body), std::move(tag), std::move(certificatePath), std::move(method)});
}

void cNetworkManager::Send(cNetworkRequest request)
{
    const std::scoped_lock lock(mRequestLock);
    mRequests.push_back(std::move(request));
}

void cNetworkManager::GetRequest(std::string url, std::string tag)
{
    SendPost(std::move(url), {}, std::move(tag), {}, "get");
}

void cNetworkManager::RegisterMessageHandler(cNetworkMessageHandler* handler)
{
    mHandlers.push_back(handler);
}

void cNetworkManager::DispatchRequests(float dt)
{
    const std::scoped_lock lock(mRequestLock);
    if (mRequests.empty() || mInFlight)
        return;
    // Time counts only while a request waits and none is in flight, so even a request queued after
    // a long pause waits out the gap. With a dt of 0.2, a countdown of 0.5 goes to 0.3, 0.1 and
    // -0.1, and the third call sends.
    mSendCountdown -= dt;
    if (mSendCountdown > 0)
        return;

    mSendCountdown = kSendGap;
    // The flag and the tag are set before send(), so the callback finds them even if it runs
    // before send() returns. The request lock is still held then, so the callback must not take
    // it.
    mInFlight = true;
    mTagInFlight = mRequests.front().tag;
    engine::HttpRequest request = toHttp(mRequests.front());
    // Read at sending time, so a new timeout also applies to requests already queued.
    request.timeout = mTimeout;
    mRequests.pop_front();
    engine::HttpClient::instance().send(
        std::move(request), [this](const engine::HttpResponse& response) { OnHttpRequestCompleted(response); });
}

void cNetworkManager::OnHttpRequestCompleted(const engine::HttpResponse& response)
{
    // The tag is taken out before the flag is cleared, because the next request to be sent
    // overwrites it.
    std::string tag = std::exchange(mTagInFlight, {});
    mInFlight = false;
    if (response.succeeded)
        AddMessageToDispatch(std::move(tag), std::to_string(response.status), response.body);
    else
        AddMessageToDispatch(std::move(tag), std::string(kHttpFail),
                             fmt::format("Error code {} : {}", response.status, response.error));
}

void cNetworkManager::AddMessageToDispatch(std::string tag, std::string status, std::string data)
{
    const std::scoped_lock lock(mMessageLock);
    mMessages.push_back({std::move(tag), std::move(status), std::move(data)});
}

void cNetworkManager::DispatchMessages()
{
    // Handlers run outside the lock, so that none can deadlock by adding a message.
    std::vector<cNetworkMessage> arrived;
    {
        const std::scoped_lock lock(mMessageLock);
        // The swap leaves the shared list empty; a message added by a handler waits for the next
        // call.
        arrived.swap(mMessages);
    }
    for (const cNetworkMessage& message : arrived)
        message.Dispatch(mHandlers);
}
