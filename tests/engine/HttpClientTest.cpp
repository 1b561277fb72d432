/*
 * Runs the HTTP client against small servers inside the test process and checks what counts as a
 * reply, which certificates it accepts and when it bypasses a proxy. A request is carried out in
 * the background, and its callback runs in a later scheduler tick. The proxy settings are
 * environment variables shared by the whole process, so their order relative to the server setup
 * matters.
 */
#include "engine/net/HttpClient.h"
#include "engine/scene/Scheduler.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// Runs a server on the loopback interface while it lives.
class Serving {
public:
    // The members are initialised in declaration order, so the port is bound while building the
    // url, before the thread starts to listen. On destruction stop ends the listening, and the
    // jthread then joins. The server has to outlive this object.
    Serving(httplib::Server& server, const std::string& scheme)
        : url(scheme + "://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"))), mServer(server),
          mThread([&server] { server.listen_after_bind(); })
    {
        setenv("no_proxy", "*", 1);
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~Serving() { mServer.stop(); }

    const std::string url;

private:
    httplib::Server& mServer;
    std::jthread mThread;
};

// Turns the callback into a return value. The answer must still be absent once the client is idle,
// because it may only arrive in the tick. If none comes, value() throws.
HttpResponse fetch(HttpRequest request)
{
    std::optional<HttpResponse> answer;
    HttpClient::instance().send(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
    HttpClient::instance().waitUntilIdle();
    EXPECT_FALSE(answer) << "answered outside a frame";
    Scheduler::instance().tick(0);
    return answer.value();
}

} // namespace

TEST(HttpClientTest, AnyStatusIsAReplyAndSilenceIsAFailure)
{
    httplib::Server server;
    std::promise<void> timedOut;
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Content-Type") + ' ' + request.body, "text/plain");
    });
    // The handler blocks until the promise is set at the end of the test. Without that, stopping
    // the server would wait for it forever. get_future may be called once per promise, so this
    // path can serve a single request.
    server.Get("/slow", [&](const httplib::Request&, httplib::Response&) { timedOut.get_future().wait(); });
    const Serving serving(server, "http");

    const HttpResponse echo =
        fetch({HttpMethod::Post, serving.url + "/echo", {"Content-Type: application/json"}, "{}"});
    EXPECT_EQ(echo.body, "application/json {}");
    const HttpResponse missing = fetch({.url = serving.url + "/missing"});
    // A 404 is still an answer from the server, so the request itself succeeded.
    EXPECT_TRUE(missing.succeeded);
    EXPECT_EQ(missing.status, 404);

    for (const HttpRequest& request : {HttpRequest{.url = serving.url + "/slow", .timeout = 100ms},
                                       HttpRequest{HttpMethod::Unknown, serving.url + "/echo"},
                                       HttpRequest{.url = "file://" + test::putResource("secret", "x")}}) {
        const HttpResponse response = fetch(request);
        EXPECT_FALSE(response.succeeded) << request.url;
        EXPECT_NE(response.error, "");
    }
    timedOut.set_value();
}

TEST(HttpClientTest, AServerIsTrustedOnlyThroughItsCertificate)
{
    const std::string certificate = test::home() + "certificate.pem";
    const std::string key = test::home() + "key.pem";
    // The url names the server by its IP address, so the certificate must list that address as an
    // alternative name. It is signed by itself and therefore unknown to the system's own store.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                                "-addext subjectAltName=IP:127.0.0.1 2>/dev/null -out '" +
                                certificate + "' -keyout '" + key + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    const Serving serving(server, "https");

    EXPECT_FALSE(fetch({.url = serving.url}).succeeded);
    EXPECT_TRUE(fetch({.url = serving.url, .certificateFile = certificate}).succeeded);
}

TEST(HttpClientTest, ThisMachineIsReachedWithoutTheProxyInEverySpellingOfItsName)
{
    httplib::Server server;
    server.Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("here", "text/plain"); });
    const Serving serving(server, "http");
    const std::string port = serving.url.substr(serving.url.rfind(':'));
    // A proxy that nobody answers at: whatever goes through it fails.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    // Creating the server set this variable to a star, which turns proxies off for every host. It
    // has to go afterwards, or the test would prove nothing.
    unsetenv("no_proxy");

    // These are short, mixed-case and IPv6-mapped forms of the loopback host; 7f00:1 is the same
    // address in hexadecimal.
    for (const char* host :
         {"127.0.0.1", "127.1", "LocalHost", "desk.localhost", "[::ffff:127.0.0.1]", "[0:0:0:0:0:ffff:7f00:1]"}) {
        const HttpResponse response = fetch({.url = "http://" + std::string(host) + port + "/"});
        EXPECT_EQ(response.body, "here") << host << ": " << response.error;
    }
    // The counter-check: a host that is not this machine must go through the dead proxy and fail.
    EXPECT_FALSE(fetch({.url = "http://192.0.2.7" + port + "/", .timeout = 2s}).succeeded);
    unsetenv("http_proxy");
}
