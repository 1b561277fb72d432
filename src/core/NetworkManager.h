// The HTTP queue: sends one request at a time and offers each reply, on the main thread, to the registered handlers.
// The running scene drives it: DispatchRequests(), then DispatchMessages(), every frame.
#pragma once

#include "core/NetworkMessageHandler.h"
#include "core/Singleton.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {
struct HttpResponse;
}

struct cNetworkRequest {
    std::string url;
    std::string body;
    std::string tag;
    std::string certificatePath;
    std::string method;
    std::optional<std::size_t> largestReply; ///< Bytes of body beyond which the reply fails; unset for the transport's.
};

struct cNetworkMessage {
    std::string tag;
    std::string status;
    std::string data;

    /// Offers the message to each handler until one takes it.
    void Dispatch(const std::vector<cNetworkMessageHandler*>& handlers) const;
};

class cNetworkManager : public cSingletonTemplate<cNetworkManager> {
public:
    /// `method` is "get", "post" or "put". Only "post" sends the body, as JSON. The reply comes back under `tag`.
    void SendPost(std::string url, std::string body, std::string tag, std::string certificatePath = {},
                  std::string method = "post");
    void GetRequest(std::string url, std::string tag);
    void Send(cNetworkRequest request);

    /// The handler must last for the rest of the run.
    void RegisterMessageHandler(cNetworkMessageHandler* handler);

    /// How long each later request may take before it fails.
    void SetTimeout(std::chrono::milliseconds timeout) { mTimeout = timeout; }

    void DispatchRequests(float dt);
    void DispatchMessages();

    void OnHttpRequestCompleted(const engine::HttpResponse& response);
    void AddMessageToDispatch(std::string tag, std::string status, std::string data);

private:
    static constexpr float kSendGap = 0.5f;

    std::mutex mRequestLock;
    std::deque<cNetworkRequest> mRequests;
    std::mutex mMessageLock;
    std::vector<cNetworkMessage> mMessages;

    std::vector<cNetworkMessageHandler*> mHandlers;
    std::chrono::milliseconds mTimeout = std::chrono::seconds(30);
    float mSendCountdown = kSendGap;
    bool mInFlight = false;
    std::string mTagInFlight;
};
