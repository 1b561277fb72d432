// A real HTTP server on a free port of this machine. Add its routes, then start it.
#pragma once

#include <httplib.h>

#include <thread>

namespace test {

class LoopbackServer : public httplib::Server {
public:
    ~LoopbackServer() override { shutDown(); }

    /// Returns its address, without a final slash.
    std::string start()
    {
        const int port = bind_to_any_port("127.0.0.1");
        mListener = std::thread([this] { listen_after_bind(); });
        while (!is_running())
            std::this_thread::yield();
        return "http://127.0.0.1:" + std::to_string(port);
    }

    /// From now on connections are refused.
    void shutDown()
    {
        stop();
        if (mListener.joinable())
            mListener.join();
    }

private:
    std::thread mListener;
};

} // namespace test
