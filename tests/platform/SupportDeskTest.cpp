/*
 * Plays the support desk from the popup to a loopback server and back: registration, tickets, the
 * inbox, gifts and codes. The fixture's fields are the server's replies, so a test changes a
 * field, taps through the popup with a play script and then looks at the message box, the settings
 * or the queue of packets. Other tests skip the network and hand replies straight to the client.
 * Start the server and set the desk id before the town, as openDesk does; TearDown also fails a
 * test that left warnings in the log.
 */
#include "core/FileLogger.h"
#include "core/NetworkManager.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "engine/io/Encoding.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "platform/support/BugReportPopup.h"
#include "save/PacketItem.h"
#include "support/Allocations.h"
#include "support/LoopbackServer.h"
#include "support/TownFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <rapidjson/document.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <limits>
#include <thread>

using namespace testing;

namespace {

// 45 characters, long enough to be taken for a desk id, whereas a short one is refused.
const std::string kDeskId = "desk/" + std::string(40, 'x');

// `packets` goes in as raw JSON, so a test can put a malformed packet inside a well-formed gift.
// The doubled braces are fmt's way to write a single one.
std::string gift(const std::string& id, const std::string& packets, bool collected = false)
{
    return fmt::format(R"({{"gift_id":"{}","is_collected":{},"collected_at":{},"packets":[{}]}})", id, collected,
                       collected ? R"("2024-03-11T08:30:00.000Z")" : "null", packets);
}

// Once accepted, the packet shows up in `queued` as "4::" and the amount.
std::string coins(int amount)
{
    return fmt::format(R"({{"id":"","key":4,"amount":{}}})", amount);
}

std::string message(const std::string& id, const std::string& content, const std::string& fields = "null")
{
    return fmt::format(R"({{"id":"{}","author_field":"user_id","content":"{}","fields":{}}})", id, content, fields);
}

std::string conversation(const std::vector<std::string>& messages)
{
    return fmt::format(R"({{"data":[{}],"meta":{{}}}})", fmt::join(messages, ","));
}

/// Stands where a proxy would: counts who connects to it, and hangs up on them.
class ProxyListener {
public:
    // Port 0 lets the system choose a free port, and getsockname writes the choice back into
    // `address` for the url. The thread starts last, when the socket listens.
    ProxyListener()
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof(address);
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (bind(mSocket, any, length) != 0 || listen(mSocket, 4) != 0 || getsockname(mSocket, any, &length) != 0)
            ADD_FAILURE() << "no listener";
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        mThread = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                pollfd waiting{.fd = mSocket, .events = POLLIN};
                // Waits 20 ms at most, so that a request to stop is soon noticed. Calling accept
                // without a waiting client would block and the destructor's join with it.
                if (poll(&waiting, 1, 20) > 0) {
                    close(accept(mSocket, nullptr, nullptr));
                    ++connections;
                }
            }
        });
    }
    ~ProxyListener()
    {
        // The thread has to be gone before the socket is closed, as it polls that descriptor until
        // it stops.
        mThread.request_stop();
        mThread.join();
        close(mSocket);
    }

    std::string url;
    std::atomic<int> connections = 0;

private:
    int mSocket = socket(AF_INET, SOCK_STREAM, 0);
    std::jthread mThread;
};

/// Sets an environment variable, or clears it for an empty value, while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : mName(name)
    {
        // Copies the old value before the change, since setenv may invalidate what getenv
        // returned. No value means that the variable was unset, and the destructor unsets it
        // again.
        if (const char* old = std::getenv(name))
            mOld = old;
        value.empty() ? unsetenv(name) : setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { mOld ? setenv(mName, mOld->c_str(), 1) : unsetenv(mName); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* mName;
    std::optional<std::string> mOld;
};

class SupportDesk : public test::SessionTest {
protected:
    // What the server gives back for one request: tests assign a new one to change the next
    // answer.
    struct Reply {
        std::string body;
        int status = 200;
    };

    void startServer()
    {
        const auto answer = [](httplib::Response& response, const Reply& reply) {
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        };
        // The handlers copy the local `answer` but reach the fixture's fields through `this`, so
        // they send what a field holds when the request comes in, not what it held at the start.
        server.Get("/crm/register", [=, this](auto&, auto& response) { answer(response, registration); });
        server.Get("/messages/query", [=, this](auto& request, auto& response) {
            // A query that does not carry the registered id gets a 400, so a lost or garbled id
            // shows as a failed inbox.
            answer(response, request.get_param_value("distinct_id") == kDeskId ? Reply{messages, messagesStatus}
                                                                               : Reply{"", 400});
        });
        server.Post("/crm/tickets/create", [=, this](auto& request, auto& response) {
            ticket = request.body;
            answer(response, {"{}", ticketStatus});
        });
        server.Post("/gifts/claim", [=, this](auto& request, auto& response) {
            // The text is copied into a string at once, because the parsed document is a temporary
            // that dies at the end of the statement.
            const std::string id = rapidjson::Document().Parse(request.body.c_str())["gift_id"].GetString();
            claimed.push_back(id);
            // Claims are recorded in the order of arrival, refused ones too. An id without a
            // prepared reply is answered as an unknown gift.
            answer(response, claims.contains(id) ? claims[id] : Reply{R"({"ok":false})"});
        });
        // Holds the request until TearDown. A promise gives out its future once, so a test may let
        // only one request hang.
        server.Get("/hang/crm/register", [this](auto&, auto&) { released.get_future().wait(); });
        address = server.start();
        settings::kSupportApiUrl.set(address + "/");
    }

    void TearDown() override
    {
        // Releases a hanging handler before the server shuts down, which could otherwise wait for
        // it without end. One test has shut the server down already when it comes here.
        released.set_value();
        server.shutDown();
        EXPECT_THAT(test::warnings(), IsEmpty());
    }

    // The address and the id are set before the town starts and the popup opens. With an empty id
    // the popup begins with the profile form instead of the menu.
    void openDesk(bool registered = true)
    {
        startServer();
        settings::kDistinctId.set(registered ? kDeskId : "");
        startTown();
        reopen();
    }

    void reopen()
    {
        game().addPopupToMainLayer(cBugReportPopup::create());
        driver.wait(2);
    }

    AssertionResult says(std::string_view key) { return tells(localized(key)); }

    /// The message box says exactly that, and closes.
    AssertionResult tells(std::string text)
    {
        // A play script has one step a line, so a line break inside the text would cut the step in
        // two. It is written as a backslash and an n; the search goes on from there, as the
        // replacement holds no break itself.
        for (auto found = text.find('\n'); found != std::string::npos; found = text.find('\n', found))
            text.replace(found, 1, "\\n");
        return play("wait 3\nexpect text " + text + "\ntap button\nexpect !button_text");
    }

    /// Opens the inbox anew, once its reply has come.
    AssertionResult openInbox() { return play("tap ui_base/left_button\ntap compensation_btn\nwait 2"); }

    static std::string bubble() { return dynamic_cast<engine::Text&>(playtest::find("msg_scrollview/text")).string(); }
    /// Every bubble's text, from the top of the column down.
    static std::vector<std::string> bubbles()
    {
        std::vector<std::string> texts;
        for (engine::Node* text : playtest::findAll("msg_scrollview/text"))
            texts.push_back(playtest::textOf(*text));
        return texts;
    }

    // Gives a packet as type, key and amount: `coins(3)` becomes "4::3", with nothing in the
    // middle because its id is empty.
    static std::vector<std::string> queued()
    {
        std::vector<std::string> packets;
        for (const sPacketItem& packet : game().getPacketQueue())
            packets.push_back(fmt::format("{}:{}:{}", static_cast<int>(packet.type), packet.key, packet.amount));
        return packets;
    }

    static cBugReportNetworkHelper& client() { return *cBugReportNetworkHelper::getInstance(); }

    static constexpr auto kFillProfile =
        "tap name_field\ntype Ada\ntap email_field\ntype ada@example.com\ntap next_page_btn";
    // Ends with a line break, so that further steps can be appended directly. The quotes in the
    // topic check that the ticket is escaped.
    static constexpr auto kFillReport = "tap topic_field\ntype Stuck \"clone\"\ntap report_field\ntype Help!\n";

    Reply registration{R"({"distinct_id":")" + kDeskId + R"("})"};
    std::string messages = conversation({});
    int messagesStatus = 200;
    int ticketStatus = 200;
    std::map<std::string, Reply> claims;
    std::string ticket;
    std::vector<std::string> claimed;
    std::promise<void> released;
    std::string address;
    // Declared last, so it is destroyed first, before the fields that its handlers read.
    test::LoopbackServer server;
};

} // namespace

TEST_F(SupportDesk, RegistersAndSendsATicketWithBothSavesAndTheLog)
{
    openDesk(false);
    ASSERT_TRUE(play("tap name_field\ntype Ada\ntap email_field\ntype ada@nowhere\ntap next_page_btn"));
    ASSERT_TRUE(says("bug_report_email_invalid"));
    ASSERT_TRUE(play("tap email_field\ntype .org\ntap next_page_btn"));
    ASSERT_TRUE(says("bug_report_crm_register_success"));

    cFileLogger::getInstance()->Log("a telling line");
    // The first attempt is turned away as one too many. The draft has to survive that and the
    // closing of the popup, and is sent unchanged after reopening.
    ticketStatus = 429;
    ASSERT_TRUE(
        play("tap make_report_btn\n" + std::string(kFillReport) + "expect count_lbl 5\ntap page_2/submit_button"));
    ASSERT_TRUE(says("bug_report_too_many_request"));
    ticketStatus = 200;
    ASSERT_TRUE(play("tap exit_button"));
    reopen(); // The draft is still there.
    ASSERT_TRUE(play("tap make_report_btn\ntap page_2/submit_button"));
    ASSERT_TRUE(says("bug_report_success"));

    rapidjson::Document body;
    const auto& sent = body.Parse(ticket.c_str())["ticket"];
    // Text that is not valid base64 decodes to "", which the checks below would not accept.
    const auto decoded = [&](const char* name) { return engine::base64Decode(sent[name].GetString()).value_or(""); };
    EXPECT_EQ(sent["distinct_id"].GetString(), kDeskId);
    EXPECT_STREQ(sent["title"].GetString(), "Stuck \"clone\"");
    EXPECT_STREQ(sent["email"].GetString(), "ada@nowhere.org");
    EXPECT_THAT(sent["version"].GetString(), MatchesRegex("[0-9]+, [0-9.]+"));
    EXPECT_TRUE(cUtilities::ValidateUserDataStr(decoded("user_data")));
    EXPECT_TRUE(cUtilities::ValidateCityDataStr(decoded("city_layout")));
    EXPECT_THAT(decoded("log_data"), HasSubstr("a telling line"));

    ASSERT_TRUE(play("tap exit_button"));
    // After a ticket has gone through, the draft is dropped.
    EXPECT_EQ(client().getSavedMessage(), "");
}

TEST_F(SupportDesk, EveryPageOpensItsFormAtTheTop)
{
    openDesk();
    ASSERT_TRUE(play("tap make_report_btn"));
    auto& form = dynamic_cast<engine::ScrollView&>(playtest::find("page_2/report_scrollview"));
    // Makes the content three times as high as the view, or there would be nothing to scroll and 0
    // percent would prove nothing.
    form.setInnerSize({form.contentSize().width, 3 * form.contentSize().height});
    form.jumpToBottom();
    ASSERT_TRUE(play("tap back_button\ntap make_report_btn"));
    EXPECT_EQ(form.scrolledPercent(), 0);
}

TEST_F(SupportDesk, EveryFailedRegistrationSaysSoAndLetsThePlayerGoOn)
{
    openDesk(false);
    ASSERT_TRUE(play(kFillProfile));
    // Shortens the wait for the request that the server leaves hanging, from here on for the whole
    // test.
    cNetworkManager::getInstance()->SetTimeout(std::chrono::milliseconds(300));
    // The order matters: the bad replies come first, while the address still leads to the server,
    // and the entries after them replace the address. The reply with a number for an id also
    // contains kDeskId, so its shortness cannot be the ground for refusing it.
    const std::pair<std::function<void()>, const char*> failures[] = {
        {[&] { registration = {R"({"distinct_id":"short"})"}; }, "bug_report_server_error"},
        {[&] { registration = {R"({"distinct_id":7,"pad":")" + kDeskId + R"("})"}; }, "bug_report_server_error"},
        {[&] {
             registration = {"", 404};
         },
         "bug_report_server_error"},
        {[&] {
             registration = {"", 400};
         },
         "bug_report_bad_request"},
        {[&] { settings::kSupportApiUrl.set(address + "/hang/"); }, "Error_ServiceUnavailable"},
        {[&] { settings::kSupportApiUrl.set("http://127.0.0.1:1/"); }, "Error_ServiceUnavailable"},
        {[&] { settings::kSupportApiUrl.set(""); }, "Error_ServiceUnavailable"},
    };
    ASSERT_TRUE(says("bug_report_crm_register_success"));
    settings::kDistinctId.set("");
    for (const auto& [spoil, text] : failures) {
        spoil();
        ASSERT_TRUE(play("tap edit_profile_btn\ntap next_page_btn"));
        ASSERT_TRUE(says(text));
        EXPECT_EQ(settings::kDistinctId.get(), "");
        // Without an id there is no report button to tap, yet the profile can be sent again, which
        // the next round does.
        EXPECT_FALSE(play("tap make_report_btn"));
    }
    ASSERT_TRUE(play("tap exit_button\nexpect !edit_profile_btn"));
}

TEST_F(SupportDesk, WorksFromTheStartScreenWhichComesBackAfterwards)
{
    startServer();
    ASSERT_TRUE(play("wait 2\ntap bug_btn\n" + std::string(kFillProfile)));
    ASSERT_TRUE(says("bug_report_crm_register_success"));
    // On this way the report form follows the profile directly, without a tap on make_report_btn.
    ASSERT_TRUE(play(kFillReport + std::string("tap page_2/submit_button\nwait 3\nexpect !page_2\nkey back")));
    EXPECT_THAT(ticket, HasSubstr("Help!"));
    // The second opening goes straight to the report. One step back leads to the first page,
    // another closes the popup, and the last tap works only if the start screen is back.
    EXPECT_TRUE(
        play("expect !button_text\ntap bug_btn\nexpect page_2\nkey back\nkey back\nexpect !page_1\ntap bug_btn"));
}

TEST_F(SupportDesk, TheConversationSurvivesARestartAndKnowsWhatIsNew)
{
    // The bar also occurs in the marker before the stored history, so a text that contains one
    // shows whether the file is split in the right place.
    const std::string first = message("m1", "a|b");
    earlierSession([&] {
        startTown();
        client().ProcessQueryMessages(conversation({first}), false);
        // Marks the message as seen, which must hold after the restart: `unseen` is false below.
        settings::kBugReportUnseenMessages.set("");
        settings::flush();
    });
    ASSERT_TRUE(play("wait 1"));
    EXPECT_THAT(client().getMessages(),
                ElementsAre(AllOf(Field(&GiftItem::content, "a|b"), Field(&GiftItem::unseen, false))));

    const std::string reply = conversation({message("m2", "123e4567-e89b-12d3-a456-426614174000"), first});
    // A reply cut by one byte or followed by noise is refused, while trailing white space is
    // allowed. The result is true only when the reply brings something new, so the same
    // conversation gives false the second time.
    EXPECT_FALSE(client().ProcessQueryMessages(reply.substr(0, reply.size() - 1), false));
    EXPECT_FALSE(client().ProcessQueryMessages(reply + "trailing noise", false));
    EXPECT_TRUE(client().ProcessQueryMessages(reply + "\r\n", false));
    EXPECT_FALSE(client().ProcessQueryMessages(reply, false));
    // A content that is nothing but a UUID is not shown as text.
    EXPECT_EQ(client().getMessages().at(0).content, "");
    EXPECT_EQ(settings::kBugReportUnseenMessages.get(), "m2");
}

TEST_F(SupportDesk, AConversationSentWithCarriageReturnsIsNothingNewAfterARestart)
{
    // Carriage returns stand between the tokens, alone and with a line feed. Should the file
    // change them, the stored text would differ from the reply, and the comparison must not take
    // that for news.
    const std::string reply = "{\r\n\"data\":[" + message("m1", "hi") + "],\r\"meta\":{}}";
    earlierSession([&] {
        startTown();
        client().ProcessQueryMessages(reply, false);
        settings::kBugReportNewNotif.set(false);
        settings::flush();
    });
    ASSERT_TRUE(play("wait 1"));
    EXPECT_THAT(client().getMessages(), SizeIs(1));
    EXPECT_FALSE(client().ProcessQueryMessages(reply, false));
    EXPECT_FALSE(settings::kBugReportNewNotif.get());
}

TEST_F(SupportDesk, AGiftIsCollectedFromItsBubbleAndPaidInFull)
{
    // The second packet gives its key as the string "5", which is accepted like the number.
    const std::string packets = coins(500) + R"(,{"id":"","key":"5","amount":50})";
    messages =
        conversation({message("m2", "Sorry!", gift("g1", packets)), message("m1", "Old", gift("g0", packets, true))});
    claims["g1"] = {R"({"data":)" + gift("g1", packets, true) + R"(,"ok":true})"};
    openDesk();
    // One gift waits, so there is no button to collect all, and the collected one in the older
    // message has no button of its own.
    ASSERT_TRUE(play("expect alert_icon\ntap compensation_btn\nexpect !action_btn\nexpect !gift_btn@2"));

    // A changed conversation answers while the claim still waits in the queue.
    messages = conversation({message("m3", "More"), message("m2", "Sorry!", gift("g1", packets))});
    const auto coinsBefore = user().currentCoins;
    const auto utopiumBefore = user().currentUtopium;
    // The exit is tapped while the claim is still open: the inbox stays until the answer has come
    // and then closes.
    ASSERT_TRUE(play("tap gift_btn\ntap ui_base/exit_button\nexpect chat_scrollview\nwait 3\nexpect !chat_scrollview"));
    // One card for each packet. The balances are compared after both are opened, as opening a card
    // is what pays it.
    for (int card = 0; card < 2; ++card)
        ASSERT_TRUE(play("include steps/open_packet.play\nwait 1\ntap exit_button/button"));
    EXPECT_EQ(user().currentCoins - coinsBefore, 500);
    EXPECT_EQ(user().currentUtopium - utopiumBefore, 50);
}

TEST_F(SupportDesk, CollectingAllPostsOnlyWaitingGiftsAndTellsWhatWasPaidAndWhatNot)
{
    messages = conversation({message("m5", "", gift("refused", coins(1))), message("m4", "plain"),
                             message("m3", "", gift("old", coins(2), true)), message("m2", "", gift("good", coins(3))),
                             message("m1", "", gift("fine", coins(4)))});
    // The first claim fails on the server, and the two after it must still be posted.
    claims["refused"] = {"", 500};
    claims["good"] = {R"({"data":)" + gift("good", coins(3), true) + "}"};
    claims["fine"] = {R"({"data":)" + gift("fine", coins(4), true) + "}"};
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2\ntap action_btn"));
    // Three gifts were waiting: two are paid and one is reported with its reason. "old" counts in
    // neither number, since it was collected before.
    ASSERT_TRUE(tells(localized("bug_report_claim_partly", 2, 3) + "\n" +
                      localized("bug_report_claim_failed_some", 1, localized("bug_report_server_error"))));
    EXPECT_THAT(claimed, ElementsAre("refused", "good", "fine"));
    EXPECT_THAT(queued(), ElementsAre("4::3", "4::4"));
    // The refused gift keeps its button, so the player can try again.
    EXPECT_TRUE(play("expect gift_btn\ntap ui_base/exit_button\nwait 1\nexpect packet_display"));
}

TEST_F(SupportDesk, CollectingAllClaimsAGiftFoundInSeveralMessagesOnce)
{
    messages = conversation({message("m3", "", gift("g", coins(5))), message("m2", "Again", gift("g", coins(5))),
                             message("m1", "", gift("h", coins(6)))});
    claims["g"] = {R"({"data":)" + gift("g", coins(5), true) + "}"};
    claims["h"] = {R"({"data":)" + gift("h", coins(6), true) + "}"};
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2\ntap action_btn\nwait 3\nexpect !chat_scrollview"));
    // "g" hangs on two messages but is posted and paid once.
    EXPECT_THAT(claimed, ElementsAre("g", "h"));
    EXPECT_THAT(queued(), ElementsAre("4::5", "4::6"));
}

TEST_F(SupportDesk, ACodeGrantsOnlyWhatIsValid)
{
    openDesk();
    ASSERT_TRUE(play("tap enter_code_btn\ntap enter_code_page/submit_button"));
    ASSERT_TRUE(says("bug_report_code_missing"));
    ASSERT_TRUE(play("tap code_field\ntype CODE"));

    const std::string whole = R"({"data":)" + gift("CODE", coins(9)) + "}";
    // Without data, "ok": true means that the code was used before, and false or no "ok" that it
    // does not exist. A broken body is the server's fault. The million brackets would exhaust the
    // stack of a parser that calls itself for each level.
    const std::pair<std::string, const char*> refusals[] = {
        {R"({"ok":true})", "bug_report_claim_already"},
        {R"({"data":null,"ok":true})", "bug_report_claim_already"},
        {R"({"ok":false})", "bug_report_claim_does_not_exist"},
        {"{}", "bug_report_claim_does_not_exist"},
        {whole.substr(0, whole.size() - 3), "bug_report_server_error"},
        {R"({"data":[1,2]})", "bug_report_server_error"},
        {std::string(1'000'000, '['), "bug_report_server_error"},
    };
    for (const auto& [body, text] : refusals) {
        claims["CODE"] = {body};
        ASSERT_TRUE(play("tap enter_code_page/submit_button"));
        ASSERT_TRUE(says(text));
    }

    // Valid and invalid packets side by side. 65540 is 65536 + 4 and would pass for key 4 if cut
    // to 16 bits; 2147483648 is one more than key 15 may carry, 2147483647 just fits. Ids with
    // spaces, commas, bars or line breaks must not reach the queue, whose saved form uses such
    // characters. An amount of 2 for key 2 gives two entries, and "Explorer~x y" loses the part
    // behind the tilde.
    claims["CODE"] = {R"({"data":)" + gift("CODE", R"(
        {"id":"Dreamer~shop","key":1}, {"id":"Explorer~x y","key":1}, {"id":"Mayor","key":1},
        {"id":"Law Firm","key":6}, {"id":"Nowhere","key":6}, {"key":2,"amount":2}, {"key":2,"amount":1e30},
        {"id":"1","key":3,"amount":4}, {"id":"1+1+1","key":10}, {"key":65540,"amount":1}, {"key":7}, null,
        {"id":"x\nCURRENT_COINS 9","key":4}, {"id":"x,5,9|y","key":15}, {"key":4,"amount":-500},
        {"id":"1","key":3,"amount":-4}, {"id":"Law Firm","key":6,"amount":-2},
        {"key":15,"amount":99999999999999999999}, {"key":15,"amount":2147483648}, {"key":15,"amount":2147483647},
        {"key":4,"amount":9223372036854775808}, {"key":5,"amount":1e19}, {"id":"1","key":3,"amount":1e19})") +
                      "}"};
    // What is valid is paid, and the player learns that the rest is not.
    ASSERT_TRUE(play("tap enter_code_page/submit_button"));
    ASSERT_TRUE(says("bug_report_server_error"));
    EXPECT_THAT(queued(), ElementsAre("1:Dreamer~shop:0", "1:Explorer:0", "6:Law Firm:0", "2::0", "2::0", "3:1:4",
                                      "15::2147483647"));
}

TEST_F(SupportDesk, AGiftCostsInProportionToItsSizeNotToTheQueueThatItJoins)
{
    startTown();
    // Keeps the queue from being shown and emptied, so that it only grows.
    game().setPacketBusy(true);
    // An amount of n for a building becomes n entries: with 100 packets of 10 the first claim adds
    // 1,000 and the second, of 40, adds 4,000. The reply has the same number of packets both
    // times.
    const auto bytesToClaim = [&](int buildingsEach) {
        const std::vector packets(support::limits::kMostPackets,
                                  fmt::format(R"({{"id":"Law Firm","key":6,"amount":{}}})", buildingsEach));
        const std::string reply = R"({"data":)" + gift("g", fmt::format("{}", fmt::join(packets, ","))) + "}";
        // Counting starts after the reply is built, so its text is not charged to the claim.
        const test::AllocatedBytes allocated;
        client().HandleNetworkCallback("POST ClaimGift", "200", reply);
        return allocated.count();
    };
    // Were the queue saved again for each packet, the second would cost some twenty times the first.
    const std::size_t small = bytesToClaim(10);
    const std::size_t large = bytesToClaim(40);
    EXPECT_THAT(queued(), SizeIs(5'000));
    // Four times the entries should cost about four times the bytes; the factor of 10 leaves room
    // for containers that grow in steps.
    EXPECT_LT(large, 10 * small) << small << " bytes for 1,000 packets, " << large << " for 4,000 more";
}

TEST_F(SupportDesk, AClaimAnsweredAfterThePopupHasGoneIsStillShown)
{
    claims["late"] = {R"({"data":)" + gift("late", coins(7), true) + "}"};
    openDesk();
    ASSERT_TRUE(play("tap enter_code_btn\ntap code_field\ntype late\ntap enter_code_page/submit_button"));
    // The popup goes while the request is on its way. The client does not belong to it, so the
    // answer must still queue the packet and show it.
    game().exitPopup(game().getCurrentPopup());
    client().ResetTimeoutTime(true);
    EXPECT_TRUE(play("wait 3\nexpect packet_display"));
    EXPECT_THAT(queued(), ElementsAre("4::7"));
}

TEST_F(SupportDesk, GarbledRepliesNeverCorruptTheRewardQueue)
{
    startTown();
    game().setPacketBusy(true);
    const std::string packets = coins(5) + R"(,{"id":"Law Firm~shop","key":6,"amount":1},{"id":"a","key":"15"})";
    const std::pair<const char*, std::string> samples[] = {
        {"GET DistinctID", registration.body},
        {"GET Messages", conversation({message("m1", "text", gift("g", packets)), message("m0", "")})},
        {"POST ClaimGift", R"({"data":)" + gift("g", packets) + "}"},
    };
    // Mostly characters with a meaning in JSON or in the saved queue, and \xff, which is not valid
    // UTF-8.
    constexpr std::string_view kNoise = "{}[]\",:|~ \\0123456789-etn\xff";
    for (int round = 0; round < 200; ++round) {
        // Takes the reply by value, so each round garbles a fresh copy and errors do not pile up.
        for (auto [tag, reply] : samples) {
            // One to three edits. Each cuts out a few characters or none and puts in a few copies
            // of one noise character or none, so it may delete, insert or overwrite.
            for (int edits = randomInt(1, 3); edits > 0; --edits)
                reply.replace(randomIndex(reply.size()), randomIndex(3), randomIndex(3), randomPick(kNoise));
            ASSERT_TRUE(client().HandleNetworkCallback(tag, "200", reply));
        }
    }
    const std::string saved = game().getPacketQueueSaveData();
    // Enough packets have to survive the noise for the checks below to mean something.
    ASSERT_THAT(queued(), SizeIs(Gt(20u)));
    EXPECT_EQ(saved.find_first_of(" \t\n"), std::string::npos);
    // A saved packet has three parts and so two commas, and bars stand between packets: three
    // packets give 6 commas and 2 bars. A stray separator or white space inside a key would upset
    // one of these checks.
    EXPECT_EQ(std::ranges::count(saved, ','), 2 * std::ssize(queued()));
    EXPECT_EQ(std::ranges::count(saved, '|'), std::ssize(queued()) - 1);
}

TEST_F(SupportDesk, ALateReplyToARepeatedRequestIsNotTakenForAClaims)
{
    startTown();
    std::vector<int> reported;
    // Poses as a client that waits for a claim. Good answers to other requests must leave the
    // claim's callback alone, so only the 429 is reported.
    client().setPendingKind(cBugReportNetworkHelper::RequestKind::ClaimOne);
    client().setRequestSuccessCB([&](int status) { reported.push_back(status); });
    client().HandleNetworkCallback("POST CreateTicket", "200", "{}");
    client().HandleNetworkCallback("GET DistinctID", "200", registration.body);
    client().HandleNetworkCallback("POST ClaimGift", "429", "");
    EXPECT_THAT(reported, ElementsAre(429));
}

TEST_F(SupportDesk, ACompensationTextKeepsItsLineEnds)
{
    // In the raw string \r\n is a JSON escape and becomes a real line end, while \\n becomes a
    // backslash and an n, which the page turns into a break. The carriage return is kept.
    messages = conversation({message("m1", R"(Dear mayor,\r\nyour coins\\nare back.)")});
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2"));
    auto& popup = dynamic_cast<cBugReportPopup&>(*game().getCurrentPopup());
    // Adds a label under the name that the page fills, so that the text can be read back.
    popup.findPart("compensation_page")
        ->addChild(engine::make<engine::Text>("", "fonts/Sins.ttf", 12), 0, "record_label");
    popup.UpdateCompensationPage();
    EXPECT_EQ(dynamic_cast<engine::Text&>(playtest::find("record_label")).string(),
              "Dear mayor,\r\nyour coins\nare back.");
}

TEST_F(SupportDesk, AnInboxThatCannotBeFetchedSaysTheDeskCannotBeReached)
{
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2"));
    EXPECT_EQ(bubble(), localized("bug_report_no_convo"));
    // Each entry builds on the ones before: the second restores the status so that its body is
    // what fails, and the shutdown comes last because no reply follows it.
    const std::function<void()> failures[] = {
        [&] { messagesStatus = 500; },
        [&] {
            messagesStatus = 200;
            messages = "<html>Bad gateway</html>";
        },
        [&] { messages = R"({"meta":{}})"; },
        [&] { server.shutDown(); },
    };
    for (const auto& spoil : failures) {
        spoil();
        ASSERT_TRUE(openInbox());
        EXPECT_EQ(bubble(), localized("Error_ServiceUnavailable"));
    }
    settings::kSupportApiUrl.set("");
    ASSERT_TRUE(openInbox());
    EXPECT_EQ(bubble(), localized("Error_ServiceUnavailable"));
}

TEST_F(SupportDesk, AnInboxThatCannotBeRefreshedSaysSoBelowWhatItStillShows)
{
    messages = conversation({message("m2", "Your coins are back."), message("m1", "Thanks!")});
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2"));
    // The reply lists the newest message first, while the column shows the oldest at the top.
    EXPECT_THAT(bubbles(), ElementsAre("Thanks!", "Your coins are back."));
    messagesStatus = 500;
    ASSERT_TRUE(openInbox());
    // The failed refresh keeps the messages and puts the notice below them. The next good answer
    // takes it away again.
    EXPECT_THAT(bubbles(), ElementsAre("Thanks!", "Your coins are back.", localized("Error_ServiceUnavailable")));
    messagesStatus = 200;
    ASSERT_TRUE(openInbox());
    EXPECT_THAT(bubbles(), ElementsAre("Thanks!", "Your coins are back."));
}

TEST_F(SupportDesk, AnEmptyInboxSaysSoOnlyOnceTheDeskHasAnswered)
{
    messagesStatus = 500;
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2"));
    // Nothing is known yet about the conversation, so the popup must not claim that there is none.
    EXPECT_EQ(bubble(), localized("Error_ServiceUnavailable"));
    messagesStatus = 200;
    ASSERT_TRUE(openInbox());
    EXPECT_EQ(bubble(), localized("bug_report_no_convo"));
}

TEST_F(SupportDesk, AHistoryFileBeyondTheBoundsIsNotRead)
{
    earlierSession([] {
        const std::string history = "|History:\n" + conversation({message("m1", "hi")});
        // The spaces alone reach the limit and a valid history follows them. If the file were
        // read, "hi" would appear, so an empty list shows that the size stopped it.
        cUtilities::WriteToFile("ClientFile", std::string(support::limits::kLongestReply, ' ') + history);
    });
    ASSERT_TRUE(play("wait 1"));
    EXPECT_THAT(client().getMessages(), IsEmpty());
}

TEST_F(SupportDesk, AConversationBeyondTheBoundsOrHoldingANulIsRefusedAndNotKept)
{
    using namespace support::limits;
    const std::string longId(kLongestId + 1, 'i');
    const std::string manyMessages = [] {
        std::vector<std::string> all;
        // Runs up to and including kMostMessages and so makes one message too many, as
        // `kMostPackets + 1` does for packets below.
        for (std::size_t i = 0; i <= kMostMessages; ++i)
            all.push_back(message("m" + std::to_string(i), "hi"));
        return conversation(all);
    }();
    const std::string manyPackets = [] {
        std::vector<std::string> all(kMostPackets + 1, coins(1));
        return conversation({message("m1", "", gift("g", fmt::format("{}", fmt::join(all, ","))))});
    }();
    // Each reply breaks one rule: a size or count just over its limit, a NUL, or something other
    // than white space around the root. The NUL counts even in a field or a name that the client
    // has no use for, and the raw one is followed by text that a reader of C strings would not
    // see.
    const std::string oversized[] = {
        conversation({message("m1", std::string(20 << 20, 'x'))}),
        conversation({message("m1", std::string(kLongestText + 1, 'x'))}),
        conversation({message(longId, "hi")}),
        conversation({message("m1", "", gift(longId, coins(1)))}),
        conversation({message("m1", "", gift("g", fmt::format(R"({{"id":"{}","key":4,"amount":1}})", longId)))}),
        manyMessages,
        manyPackets,
        conversation({message("m1", R"(before\u0000after)")}),
        conversation({message("m1", "", gift(R"(g\u0000evil)", coins(1)))}),
        conversation({R"({"id":"m1","content":"hi","extra":"\u0000"})"}),
        conversation({R"({"id":"m1","content":"hi","\u0000":1})"}),
        conversation({message("m1", "", gift("g", R"("\u0000")"))}),
        conversation({message("m1", "hi")}) + std::string(1, '\0') + "}}",
        conversation({message("m1", "hi")}) + "x}}",
        conversation({message("m1", "hi")}) + conversation({message("m2", "hi")}),
        "\xBB\xBF" + conversation({message("m1", "hi")}),
    };
    openDesk();
    ASSERT_TRUE(play("tap compensation_btn\nwait 2"));
    // The file as an empty conversation leaves it. A refused reply must not change it, or it would
    // come back after a restart.
    const std::string emptyHistory = cUtilities::ExtractFileData("ClientFile");
    for (const std::string& reply : oversized) {
        messages = reply;
        ASSERT_TRUE(openInbox());
        EXPECT_EQ(bubble(), localized("Error_ServiceUnavailable"));
        EXPECT_THAT(client().getMessages(), IsEmpty());
        EXPECT_EQ(cUtilities::ExtractFileData("ClientFile"), emptyHistory);
    }

    // Exactly kLongestText characters are accepted: the limit itself is still allowed.
    messages = conversation({message("m1", std::string(kLongestText, 'x'))});
    ASSERT_TRUE(openInbox());
    EXPECT_THAT(client().getMessages(), SizeIs(1));
}

TEST_F(SupportDesk, ADeskIdOrAGiftBeyondTheBoundsOrHoldingANulIsRefusedAndNotKept)
{
    using namespace support::limits;
    openDesk(false);
    ASSERT_TRUE(play(kFillProfile));
    ASSERT_TRUE(says("bug_report_crm_register_success"));
    const auto withId = [](const std::string& id) { return R"({"distinct_id":")" + id + R"("})"; };
    // A body of 5 MiB is given up during the transfer and counts as an unreachable desk. The
    // others arrive whole and are refused for their contents, which is the server's error.
    const std::pair<std::string, const char*> registrations[] = {
        {withId(std::string(5 << 20, 'd')), "Error_ServiceUnavailable"},
        {withId(std::string(kLongestId + 1, 'd')), "bug_report_server_error"},
        {withId(kDeskId + R"(\u0000x)"), "bug_report_server_error"},
        {R"({"n\u0000":1,"distinct_id":")" + kDeskId + R"("})", "bug_report_server_error"},
        {R"({"x":"\u0000","distinct_id":")" + kDeskId + R"("})", "bug_report_server_error"},
        {withId(kDeskId) + std::string(1, '\0') + R"("})", "bug_report_server_error"},
        {withId(kDeskId) + R"(x"})", "bug_report_server_error"},
        {withId(kDeskId) + "junk", "bug_report_server_error"},
        {"\xEF\xBB\xBF" + withId(kDeskId), "bug_report_server_error"},
    };
    for (const auto& [body, text] : registrations) {
        // Cleared before each attempt, so that an id left from an earlier one cannot be mistaken
        // for the result.
        settings::kDistinctId.set("");
        registration = {body};
        ASSERT_TRUE(play("tap edit_profile_btn\ntap next_page_btn"));
        ASSERT_TRUE(says(text));
        EXPECT_EQ(settings::kDistinctId.get(), "");
    }

    // The refused registrations left no id. It is put back and the popup opened anew, because
    // codes can only be entered with one.
    settings::kDistinctId.set(kDeskId);
    ASSERT_TRUE(play("tap exit_button"));
    reopen();
    ASSERT_TRUE(play("tap enter_code_btn\ntap code_field\ntype CODE"));
    // The three ids go into a single packet: one bursts the transfer, one is a character too long
    // and one holds a NUL. None may leave anything in the queue.
    const std::pair<std::string, const char*> claimReplies[] = {
        {std::string(5 << 20, 'p'), "Error_ServiceUnavailable"},
        {std::string(kLongestId + 1, 'p'), "bug_report_server_error"},
        {R"(p\u0000q)", "bug_report_server_error"},
    };
    for (const auto& [id, text] : claimReplies) {
        claims["CODE"] = {R"({"data":)" + gift("CODE", fmt::format(R"({{"id":"{}","key":4,"amount":1}})", id)) + "}"};
        ASSERT_TRUE(play("tap enter_code_page/submit_button"));
        ASSERT_TRUE(says(text));
        EXPECT_THAT(queued(), IsEmpty());
    }
}

TEST_F(SupportDesk, PlainHttpIsRefusedExceptToThisMachine)
{
    startTown();
    const std::pair<const char*, bool> addresses[] = {
        {"http://192.0.2.7/api/v1/", false},
        {"HTTP://desk.example/api/v1/", false},
        {"http://127.0.0.1@desk.example/api/v1/", false},
        {"http://127.0.0.1.desk.example/api/v1/", false},
        {"http://localhost.desk.example:80/", false},
        {"http://[::1]@desk.example/", false},
        {"http://localhost:1@desk.example/", false},
        {"http://localhost", false}, // The path makes its host "localhostcrm".
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1/api/v1/", false},
        {"http://127.0.0.1:1/api/v1/", true},
        {"http://localhost:1/", true},
        {"http://[::1]:1/", true},
        {"https://127.0.0.1:1/api/v1/", true},
    };
    for (const auto& [address, sent] : addresses) {
        settings::kSupportApiUrl.set(address);
        std::vector<int> reported;
        client().setRequestSuccessCB([&](int status) { reported.push_back(status); });
        client().RequestDistinctID();
        cNetworkManager::getInstance()->DispatchMessages(); // A refused request fails at once, without a transfer.
        // A request that was let through has reported nothing so soon after its start, so an empty
        // list stands for "sent".
        EXPECT_EQ(reported, sent ? std::vector<int>() : std::vector{support_status::kUnreachable}) << address;
    }
}

TEST_F(SupportDesk, ThisMachineIsReachedWithoutTheProxyThatOtherHostsAreReachedThrough)
{
    const ProxyListener proxy;
    // The empty values unset the exceptions, which could otherwise keep the proxy out of it and
    // hide a mistake. The old values return when the test ends, before the listener goes.
    const ScopedVariable variables[] = {
        {"http_proxy", proxy.url}, {"https_proxy", proxy.url}, {"no_proxy", ""}, {"NO_PROXY", ""}};
    openDesk(false);
    ASSERT_TRUE(play(kFillProfile));
    ASSERT_TRUE(says("bug_report_crm_register_success"));
    EXPECT_EQ(proxy.connections, 0);

    // A final dot names the same host. The server speaks plain HTTP, so each of these fails all the same.
    const std::string port = address.substr(address.rfind(':'));
    const std::pair<std::string, bool> addresses[] = {
        {"https://localhost." + port + "/", false},     {"https://LOCALHOST." + port + "/", false},
        {"https://foo.localhost." + port + "/", false}, {"https://127.0.0.1." + port + "/", false},
        {"https://desk.example/api/v1/", true},         {"https://desk.example./api/v1/", true},
        {"https://localhost.desk.example./", true},     {"https://localhostx./", true},
    };
    for (const auto& [url, proxied] : addresses) {
        settings::kDistinctId.set("");
        settings::kSupportApiUrl.set(url);
        // The listener counts over the whole test, so only the rise during one request tells
        // whether that request went through the proxy.
        const int before = proxy.connections;
        ASSERT_TRUE(play("tap edit_profile_btn\ntap next_page_btn"));
        ASSERT_TRUE(says("Error_ServiceUnavailable")) << url;
        EXPECT_EQ(proxy.connections > before, proxied) << url;
    }
}

TEST_F(SupportDesk, AClaimReplyIsReadStrictlyAndItsAmountsTruncatedTowardZero)
{
    startTown();
    game().setPacketBusy(true);
    using namespace support_status;
    // What becomes of a reply. RefusedWhole queues nothing; PacketInvalid leaves out the bad
    // packet and pays the others. Both report a server error, and only Paid reports success.
    enum class Handling { RefusedWhole, PacketInvalid, Paid };
    const auto claim = [](const std::string& giftObject) { return R"({"data":)" + giftObject + "}"; };
    // Puts three coins behind the packet under test. "4::3" in the queue therefore shows that the
    // rest of the gift was paid.
    const auto withCoins = [&](const std::string& packet) { return claim(gift("g", packet + "," + coins(3))); };
    const auto amount = [&](const std::string& text) {
        return withCoins(fmt::format(R"({{"id":"","key":4,"amount":{}}})", text));
    };
    // Uses key 3 for amounts near the 64-bit limit, since coins are also held to what the balance
    // has room for.
    const auto animals = [&](const std::string& text) {
        return withCoins(fmt::format(R"({{"id":"1","key":3,"amount":{}}})", text));
    };
    // A good reply that pays 2 and then 3 coins, the base for the variants with something before
    // or after the root.
    const std::string whole = withCoins(coins(2));
    // Each row gives the reply, how it is handled and what it adds to the queue. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so it only comes out right if the digits are read
    // directly. In the same way 90071992547409939e-1 has to lose its last digit and not be rounded
    // up.
    const std::tuple<std::string, Handling, std::vector<std::string>> replies[] = {
        // A NUL anywhere, escaped or raw, or anything but white space after the root, refuses the whole reply.
        {withCoins(R"({"id":"","key":"4\u0000","amount":7})"), Handling::RefusedWhole, {}},
        {withCoins(R"({"id":"","key":4,"amount":"5\u0000"})"), Handling::RefusedWhole, {}},
        {withCoins(R"({"id":"","key":4,"amount":1,"note":"\u0000"})"), Handling::RefusedWhole, {}},
        {withCoins(R"({"id":"","key":4,"amount":1,"n\u0000":1})"), Handling::RefusedWhole, {}},
        {withCoins(R"({"id":"","id":"\u0000","key":4,"amount":1})"), Handling::RefusedWhole, {}},
        {withCoins(R"("\u0000")"), Handling::RefusedWhole, {}},
        {claim(R"({"gift_id":"g","gift_id":"\u0000","packets":[{"key":4,"amount":1}]})"), Handling::RefusedWhole, {}},
        {R"({"data":{"gift_id":"g","packets":[{"key":4,"amount":1}]},"x":"\u0000"})", Handling::RefusedWhole, {}},
        {R"({"ok":"\u0000"})", Handling::RefusedWhole, {}},
        {whole + std::string(1, '\0'), Handling::RefusedWhole, {}},
        {whole + std::string(1, '\0') + "}", Handling::RefusedWhole, {}},
        {whole + "x", Handling::RefusedWhole, {}},
        {whole + whole, Handling::RefusedWhole, {}},
        // Nor may anything but white space stand before it: a byte order mark, or a piece of one, is no JSON.
        {"\xEF\xBB\xBF" + whole, Handling::RefusedWhole, {}},
        {"\xBB\xBF" + whole, Handling::RefusedWhole, {}},
        {"\xBF" + whole, Handling::RefusedWhole, {}},
        // A reply that is not JSON, or not a claim's form, is a fault of the server.
        {"<html>Bad gateway</html>", Handling::RefusedWhole, {}},
        {whole.substr(0, whole.size() - 3), Handling::RefusedWhole, {}},
        {amount("01e309"), Handling::RefusedWhole, {}},
        {amount("1e309."), Handling::RefusedWhole, {}},
        {"[1]", Handling::RefusedWhole, {}},
        {R"({"data":[1,2]})", Handling::RefusedWhole, {}},
        // An amount is a number, paid truncated toward zero and read from its digits, never rounded on the way.
        {amount("2.9"), Handling::Paid, {"4::2", "4::3"}},
        {amount("1.5"), Handling::Paid, {"4::1", "4::3"}},
        {amount("1e3"), Handling::Paid, {"4::1000", "4::3"}},
        {amount("5E+2"), Handling::Paid, {"4::500", "4::3"}},
        {amount("-0.5"), Handling::Paid, {"4::0", "4::3"}},
        {amount("1e-3"), Handling::Paid, {"4::0", "4::3"}},
        {amount("0.0"), Handling::Paid, {"4::0", "4::3"}},
        {amount("2.99999999999999999999"), Handling::Paid, {"4::2", "4::3"}},
        {amount("9007199254740993.0"), Handling::Paid, {"4::9007199254740993", "4::3"}},
        {amount("90071992547409939e-1"), Handling::Paid, {"4::9007199254740993", "4::3"}},
        {amount("0.00000000000000000000000000000012e40"), Handling::Paid, {"4::1200000000", "4::3"}},
        {animals("9223372036854775807.9"), Handling::Paid, {"3:1:9223372036854775807", "4::3"}},
        {withCoins(R"({"key":2,"amount":2.0})"), Handling::Paid, {"2::0", "2::0", "4::3"}},
        // However far past a double, or below it: 0e999999 is 0, as is 1e-400.
        {withCoins(R"({"id":"","key":4,"amount":5,"note":"\"1e309\\"})"), Handling::Paid, {"4::5", "4::3"}},
        {amount("0e999999"), Handling::Paid, {"4::0", "4::3"}},
        {amount("-0e999999"), Handling::Paid, {"4::0", "4::3"}},
        {amount("1e-400"), Handling::Paid, {"4::0", "4::3"}},
        {amount("0." + std::string(330, '0') + "1e320"), Handling::Paid, {"4::0", "4::3"}},
        {amount("2" + std::string(330, '0') + "e-330"), Handling::Paid, {"4::2", "4::3"}},
        // Anything else, a number beyond 64 bits, or one below zero, leaves the packet unpaid; the rest of the gift is
        // paid.
        {animals("9223372036854775808.0"), Handling::PacketInvalid, {"4::3"}},
        {animals("0.9223372036854775808e19"), Handling::PacketInvalid, {"4::3"}},
        {animals("1e19"), Handling::PacketInvalid, {"4::3"}},
        {animals("9223372036854775808"), Handling::PacketInvalid, {"4::3"}},
        {animals("99999999999999999999"), Handling::PacketInvalid, {"4::3"}},
        {animals("2e308"), Handling::PacketInvalid, {"4::3"}},
        {animals("10e308"), Handling::PacketInvalid, {"4::3"}},
        {animals("1e309"), Handling::PacketInvalid, {"4::3"}},
        {animals("1.0e309"), Handling::PacketInvalid, {"4::3"}},
        {animals("1E+999999999999999999999"), Handling::PacketInvalid, {"4::3"}},
        {animals("-1e309"), Handling::PacketInvalid, {"4::3"}},
        {animals("1" + std::string(400, '0')), Handling::PacketInvalid, {"4::3"}},
        {animals("1" + std::string(400, '0') + ".5"), Handling::PacketInvalid, {"4::3"}},
        {claim(gift("g", coins(3) + R"(,{"id":"","key":4,"amount":1e309},)" + coins(4))),
         Handling::PacketInvalid,
         {"4::3", "4::4"}},
        {amount(R"("500")"), Handling::PacketInvalid, {"4::3"}},
        {amount("true"), Handling::PacketInvalid, {"4::3"}},
        {amount("null"), Handling::PacketInvalid, {"4::3"}},
        {amount("[5]"), Handling::PacketInvalid, {"4::3"}},
        {amount("-1"), Handling::PacketInvalid, {"4::3"}},
        {amount("-1.5"), Handling::PacketInvalid, {"4::3"}},
        // A currency says how much, or there is nothing to pay.
        {withCoins(R"({"id":"","key":4})"), Handling::PacketInvalid, {"4::3"}},
        {withCoins(R"({"id":"","key":5})"), Handling::PacketInvalid, {"4::3"}},
        {withCoins(R"({"id":"","key":15})"), Handling::PacketInvalid, {"4::3"}},
        {amount("-0"), Handling::Paid, {"4::0", "4::3"}},
        {whole + " \n\t", Handling::Paid, {"4::2", "4::3"}},
        {" \r\n\t" + whole + "\r\n", Handling::Paid, {"4::2", "4::3"}},
        {amount("9007199254740993"), Handling::Paid, {"4::9007199254740993", "4::3"}},
        {withCoins(R"({"key":2})"), Handling::Paid, {"2::0", "4::3"}},
    };
    for (const auto& [reply, handling, paid] : replies) {
        // The queue is not emptied between rows, so only the entries behind this position belong
        // to the current reply.
        const std::size_t before = queued().size();
        std::vector<int> reported;
        client().setPendingKind(cBugReportNetworkHelper::RequestKind::ClaimOne);
        client().setRequestSuccessCB([&](int status) { reported.push_back(status); });
        client().HandleNetworkCallback("POST ClaimGift", "200", reply);
        EXPECT_THAT(reported, ElementsAre(handling == Handling::Paid ? kOk : kServerError)) << reply;
        const std::vector<std::string> all = queued();
        EXPECT_THAT(std::vector(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), ElementsAreArray(paid))
            << reply;
    }
}

TEST_F(SupportDesk, ARawNulAfterTheRootOfAClaimReplyRefusesItOnTheWayFromTheServer)
{
    openDesk();
    ASSERT_TRUE(play("tap enter_code_btn\ntap code_field\ntype CODE"));
    // Up to the NUL the reply is a complete, valid gift. Code that took the body for a C string
    // would stop there and pay it, so the length has to survive the whole way from the transfer to
    // the parser.
    claims["CODE"] = {R"({"data":)" + gift("CODE", coins(7)) + "}" + std::string(1, '\0') + "junk"};
    ASSERT_TRUE(play("tap enter_code_page/submit_button"));
    ASSERT_TRUE(says("bug_report_server_error"));
    EXPECT_THAT(queued(), IsEmpty());
}

TEST_F(SupportDesk, AGiftTheBalanceCannotHoldIsNotPaidAndThePlayerIsTold)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const auto packet = [](int key, std::int64_t amount) {
        return fmt::format(R"({{"id":"","key":{},"amount":{}}})", key, amount);
    };
    openDesk();
    const std::int64_t coinsBefore = user().currentCoins;
    const std::int64_t utopiumBefore = user().currentUtopium;
    // What the purse can still take: this amount fits exactly, and one coin more would not.
    const std::int64_t room = kLargest - coinsBefore;
    // What is queued counts against the room: the second packet of coins would no longer fit.
    claims["CODE"] = {
        R"({"data":)" +
        gift("CODE", fmt::format("{},{},{},{}", packet(4, room), packet(4, 1), packet(5, kLargest), packet(5, 1))) +
        "}"};
    ASSERT_TRUE(play("tap enter_code_btn\ntap code_field\ntype CODE\ntap enter_code_page/submit_button"));
    ASSERT_TRUE(says("bug_report_server_error"));
    // Two of the four packets are queued. The largest amount does not fit on top of the utopium
    // already there, but it takes up no room either, so the single one after it is accepted.
    EXPECT_THAT(queued(), ElementsAre(fmt::format("4::{}", room), "5::1"));

    // Every card that shows is paid: one that an income in the meantime leaves too large fills the purse.
    user().currentCoins += 5;
    ASSERT_TRUE(play("tap exit_button"));
    for (int card = 0; card < 2; ++card)
        ASSERT_TRUE(play("wait 1\ninclude steps/open_packet.play\nwait 1\ntap exit_button/button"));
    EXPECT_THAT(queued(), IsEmpty());
    // The card is worth `room`, but five coins came in since: the sum would pass the limit by 5
    // and is held at the limit instead of overflowing.
    EXPECT_EQ(user().currentCoins, kLargest);
    EXPECT_EQ(user().currentUtopium, utopiumBefore + 1);
}
