// HTTP and HTTPS transfers, made off the main thread and answered on it. Those to another host go through the proxy
// that the environment names, if any; those to this machine never do.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A request with an `Unknown` method fails without being sent.
enum class HttpMethod { Get, Post, Put, Unknown };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers; ///< Each as "Name: value".
    std::string body;
    std::string certificateFile; ///< The authorities to trust; empty for the system's. The peer is always verified.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    std::size_t largestReply = 32 << 20; ///< Bytes of the body; beyond them the transfer fails.
};

struct HttpResponse {
    bool succeeded = false; ///< A reply arrived, whatever its status.
    int status = 0;
    std::string body;
    std::string error; ///< Why no reply arrived.
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& instance();
    ~HttpClient();

    /// Returns at once; `callback` runs on the main thread in a later frame.
    void send(HttpRequest request, Callback callback);

    /// Blocks until every transfer has ended; their callbacks run in the next frame. For runs on a virtual clock.
    void waitUntilIdle();

private:
    HttpClient();

    struct State;
    std::unique_ptr<State> mState;
};

} // namespace engine
