/*
 * Drives the login server over real HTTP on the loopback address and checks three things: the JSON
 * it answers, the events it records, and how it behaves when requests are held or it is stopped.
 * The fixture starts a new server for each test and hands it an event log, which the tests read
 * back to see what arrived. Settings are changed either through text commands given to a Control
 * or directly on the server. Held requests run on a second thread, so the test can release or stop
 * the server meanwhile.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

#include "RawClient.h"
#include "devserver/Control.h"
#include "devserver/DevGameServer.h"
#include "devserver/DevLoginServer.h"

namespace DevServerTests {
namespace {

class DevLoginServerTest : public ::testing::Test {
public:
    void SetUp() override {
        DevServer::LoginServerOptions options;
        options.serverVersion = "2.3.4";
        options.gamePort = [] { return 4321; };
        // The log is passed by reference, so the events land in the fixture's own object, where
        // the tests look for them.
        server_ = std::make_unique<DevServer::DevLoginServer>(options, std::ref(events_));
        server_->Start();
        // The options set no HTTP port, so the tests ask the server for the one it got. A fatal
        // failure here skips the test body.
        ASSERT_GT(server_->Port(), 0);
    }

    httplib::Result Get(const std::string& path, int timeoutSeconds = 5) {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(timeoutSeconds, 0);
        client.set_connection_timeout(timeoutSeconds, 0);
        return client.Get(path.c_str());
    }

    // Declared before the server so that it is destroyed after it; the server holds a reference to
    // this log.
    EventLog events_;
    std::unique_ptr<DevServer::DevLoginServer> server_;
};

TEST_F(DevLoginServerTest, AnswersAnyGetWithTheGameServerAndRecordsTheQuery) {
    auto res = Get("/login?u=a1&p=p&s=7&d=d");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body,
              R"({"code":200,"server":"{\"host\":\"127.0.0.1\",\"port\":4321,\"serverId\":7,\"version\":\"2.3.4\"}"})");
    auto http = events_.Named("http");
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http[0]["path"], "/login");
    EXPECT_EQ(http[0]["method"], "GET");
    EXPECT_EQ(http[0]["query"], (nlohmann::json{{"u", "a1"}, {"p", "p"}, {"s", "7"}, {"d", "d"}}));

    auto other = Get("/any/other/path");
    ASSERT_TRUE(other);
    EXPECT_EQ(nlohmann::json::parse(other->body)["code"], 200);
}

TEST_F(DevLoginServerTest, KnobsShapeTheAnswer) {
    DevServer::GameServerOptions gameOptions;
    gameOptions.keys.key = std::string(32, 'k');
    gameOptions.keys.iv = std::string(16, 'v');
    DevServer::DevGameServer game(gameOptions, nullptr);
    DevServer::Control control(game, server_.get());
    struct Case {
        const char* command;
        std::string body;
    };
    // The "server" value is itself JSON packed into a string, hence the escaped quotes.
    const std::string record = R"("{\"host\":\"127.0.0.1\",\"port\":4321,\"serverId\":7,\"version\":\"2.3.4\"}")";
    // The cases share one server and run in order, so "http normal" must undo both failures before
    // it: code 500 and the empty record.
    const Case cases[] = {
        {"http code 500", R"({"code":500,"server":)" + record + "}"},
        {"http emptyserver", R"({"code":500,"server":""})"},
        {"http normal", R"({"code":200,"server":)" + record + "}"},
        {"http notjson", "login server is not answering in JSON"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.command);
        ASSERT_EQ(control.Apply(tc.command).value("event", ""), "ok");
        auto res = Get("/login");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, tc.body);
    }
    ASSERT_EQ(control.Apply("http normal").value("event", ""), "ok");

    // A held request gets no answer until it is released.
    ASSERT_EQ(control.Apply("http hold").value("event", ""), "ok");
    auto pending = std::async(std::launch::async, [this] { return Get("/login?u=held"); });
    // 300 ms is well below the client's 5 second read timeout, so a timeout here means the request
    // is still held, not that the client gave up.
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    ASSERT_EQ(control.Apply("http release").value("event", ""), "ok");
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    auto res = pending.get();
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 200);
}

TEST_F(DevLoginServerTest, StopEndsHeldRequestsAndFreesThePort) {
    server_->SetHold(true);
    auto pending = std::async(std::launch::async, [this] { return Get("/login"); });
    // The request is in the server before it stops.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Stopping before the request arrived would test nothing, so this polls for its event, and the
    // deadline keeps a lost request from hanging the test.
    while (events_.Named("http").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(events_.Named("http").empty());
    const int port = server_->Port();
    server_->Stop();
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    auto held = pending.get();
    // Either outcome is accepted, a dropped connection or an error status, but not a normal login
    // answer.
    EXPECT_TRUE(!held || held->status != 200);
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1, 0);
    EXPECT_FALSE(client.Get("/login"));
}

}  // namespace
}  // namespace DevServerTests
