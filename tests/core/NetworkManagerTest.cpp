/*
 * Runs the network manager against a real HTTP server on the local machine and records what its
 * message handlers receive. A request waits in a queue until DispatchRequests sends it, the HTTP
 * client carries out the transfer, a director tick follows its end, and DispatchMessages hands the
 * outcome to the handlers. The fixture's frame method performs these steps in that order, so tests
 * control time through its argument instead of sleeping.
 */
#include "core/NetworkManager.h"

#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>

#include <future>

using namespace testing;

namespace {

struct Inbox : cNetworkMessageHandler {
    bool HandleNetworkCallback(const std::string& tag, const std::string& status, const std::string& data) override
    {
        // Every message is recorded, even one that is then passed on. While wanted is empty, no
        // message with a tag is taken.
        received.push_back(tag + '|' + status + '|' + data);
        return tag == wanted;
    }

    std::string wanted;
    std::vector<std::string> received;
};

class NetworkManager : public Test {
protected:
    NetworkManager()
    {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            const bool isJson = request.get_header_value("Content-Type") == "application/json";
            response.set_content(request.method + (isJson ? " json " : " ") + request.body, "text/plain");
        };
        server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
        // The handler blocks until the fixture is torn down. A promise hands out its future only
        // once, so a test may request this address a single time.
        server.Get("/hang", [this](const auto&, auto&) { released.get_future().wait(); });
        base = server.start();
        network.RegisterMessageHandler(&inbox);
    }

    ~NetworkManager() override
    {
        // The blocked handler has to be released first, since shutting down the server could
        // otherwise wait for it forever.
        released.set_value();
        server.shutDown();
    }

    /// A frame during which any transfer ends.
    void frame(float dt)
    {
        // Waiting for the client before the tick guarantees that a transfer started in this frame
        // is finished when its result is passed on.
        network.DispatchRequests(dt);
        engine::HttpClient::instance().waitUntilIdle();
        engine::Director::instance().tick(dt);
        network.DispatchMessages();
    }

    test::LoopbackServer server;
    std::promise<void> released;
    std::string base;
    Inbox inbox;
    // Declared last and so destroyed first, while the inbox it refers to still exists.
    cNetworkManager network;
};

} // namespace

TEST_F(NetworkManager, OnlyAPostCarriesItsBody)
{
    for (const char* method : {"post", "put", "get"})
        network.SendPost(base + "/echo", "{}", method, "", method);
    network.GetRequest(base + "/nowhere", "lost");
    // Four frames of half a second each are needed, as only one of the four requests leaves per
    // frame.
    for (int i = 0; i < 4; ++i)
        frame(0.5f);
    EXPECT_THAT(inbox.received, ElementsAre("post|200|POST json {}", "put|200|PUT ", "get|200|GET ", "lost|404|"));
}

TEST_F(NetworkManager, SendsOneAtATimeHalfASecondApart)
{
    // Time that passes with an empty queue must not count towards the delay, or the first request
    // would leave at once.
    frame(10);
    network.GetRequest(base + "/echo", "first");
    network.GetRequest(base + "/echo", "second");
    frame(0.25f);
    EXPECT_THAT(inbox.received, IsEmpty());

    // This completes the half second and sends the first request without waiting for it. The ten
    // seconds of the next frame pass while it is under way and do not count for the second, which
    // goes out only after two further quarters.
    network.DispatchRequests(0.25f);
    frame(10);
    frame(0.25f);
    EXPECT_THAT(inbox.received, ElementsAre(StartsWith("first|")));
    frame(0.25f);
    EXPECT_THAT(inbox.received, ElementsAre(_, StartsWith("second|")));
}

TEST_F(NetworkManager, ATimeOutOrARefusalFailsAndFreesTheQueue)
{
    // The short limit ends the hanging request within its frame, so the refused one can follow in
    // the next.
    network.SetTimeout(std::chrono::milliseconds(100));
    network.GetRequest(base + "/hang", "slow");
    network.GetRequest("http://127.0.0.1:1/", "refused");
    frame(0.5f);
    frame(0.5f);
    EXPECT_THAT(inbox.received,
                ElementsAre(StartsWith("slow|HTTPFAIL|Error code "), StartsWith("refused|HTTPFAIL|Error code ")));
}

TEST_F(NetworkManager, AMessageStopsAtTheHandlerThatTakesIt)
{
    Inbox second;
    network.RegisterMessageHandler(&second);
    inbox.wanted = "mine";
    // The fixture's inbox was registered first and sees both messages. It takes "mine", so the
    // second handler gets only the other one. Frames of zero length suffice, because messages do
    // not wait for the request delay.
    network.AddMessageToDispatch("mine", "200", "");
    network.AddMessageToDispatch("nobody's", "200", "");
    frame(0);
    frame(0);
    EXPECT_THAT(inbox.received, SizeIs(2));
    EXPECT_THAT(second.received, ElementsAre("nobody's|200|"));
}
