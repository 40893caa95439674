/*
 * Drives logins of the network manager, most of them against a live development server, and checks
 * the result code, the state left behind and the frames the server saw. In the fixture tests
 * StartLogin asks for a login and posts the platform's account answer, then Step or StepUntil
 * advances frame time until the callback adds a code to codes_. Server misbehaviour is switched on
 * by a text command, which must come before the login step it affects. Two tests need no server
 * answer: one hands a login answer straight to a manager, the other swaps in a transport whose
 * connect stays pending.
 */
#include <cstdint>

#include <nlohmann/json.hpp>

#include "NetSessionFixture.h"
#include "network/transport/INetAdaptor.h"
#include "platform/EngineConsole.h"

namespace NetTests {
namespace {

using T = NetFSMStateType;

TEST_F(NetSessionTest, NewAccountLogsInCreatesItsRoleAndHeartbeats) {
    // Event numbers taken before an action are passed as the starting point of later waits, so a
    // frame from an earlier login cannot satisfy them.
    const size_t start = server_->EventCount();
    ASSERT_TRUE(LoginAs("a1", "tok-secret-1"));
    EXPECT_EQ(State(), T::Connected);
    EXPECT_TRUE(net_->IsConnected());

    auto http = server_->WaitFor("http", {}, std::chrono::seconds(20), start);
    ASSERT_TRUE(http);
    EXPECT_EQ((*http)["query"], (nlohmann::json{{"u", "a1"}, {"p", "p"}, {"s", "7"}, {"d", "dev-1"}}));
    auto key = ServerFrame(1000, start);
    ASSERT_TRUE(key);
    // The session key does not exist until this exchange is over, so 1000 travels under the
    // default codec and 1001 is the first one checked under the session codec.
    EXPECT_EQ((*key)["codec"], "default");
    auto login = ServerFrame(1001, start);
    ASSERT_TRUE(login);
    EXPECT_EQ((*login)["codec"], "session");
    EXPECT_EQ((*login)["message"]["pfkey"], "p");
    EXPECT_EQ((*login)["message"]["loginParams"]["account"], "a1");
    auto create = ServerFrame(1002, start);
    ASSERT_TRUE(create);
    EXPECT_EQ((*create)["message"]["nickName"], "trovi");
    auto enter = ServerFrame(1003, start);
    ASSERT_TRUE(enter);
    const int roleId = (*enter)["message"]["roleId"];
    EXPECT_NE(roleId, 0);
    EXPECT_EQ(net_->roleID(), roleId);
    EXPECT_EQ((*enter)["message"]["deviceId"], "dev-1");
    EXPECT_EQ((*enter)["message"]["version"], "9.8.7");

    // A heartbeat at once on entering, then one each 2 s of frame time.
    ASSERT_TRUE(ServerFrame(1004, start));
    // Counted only after the first heartbeat has been seen, or that one would be taken for the
    // second. The next 60 frames make 1 s, too early for another; 65 more bring the total to 125
    // frames, about 2.08 s, just past the 2 s interval.
    const size_t afterFirst = server_->EventCount();
    for (int i = 0; i < 60; ++i) Step();  // 1 s
    EXPECT_FALSE(ServerFrame(1004, afterFirst, std::chrono::milliseconds(100)));
    for (int i = 0; i < 65; ++i) Step();
    EXPECT_TRUE(ServerFrame(1004, afterFirst));

    EXPECT_TRUE(log().Contains("NetWork: login finish code:SUCCESS"));
    EXPECT_TRUE(log().Contains("Set Report Config userId : " + std::to_string(roleId) + " zoneId : 0 serverId : 7"));
    EXPECT_EQ(codes_, std::vector<int>{0});

    // The same account again: its role, no creation.
    net_->Logout();
    const size_t second = server_->EventCount();
    ASSERT_TRUE(LoginAs("a1", "tok-secret-1"));
    ASSERT_TRUE(ServerFrame(1003, second));
    // Entering needs a role, so once 1003 has arrived any creation would already have been sent. A
    // short wait is enough, and it is spent in full whenever the test passes.
    EXPECT_FALSE(ServerFrame(1002, second, std::chrono::milliseconds(50)));

    for (const auto& line : log().Messages()) {
        EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
        EXPECT_EQ(line.find(keys_.key), std::string::npos) << line;
    }
    for (const auto& line : server_->OutputLines()) EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
}

TEST_F(NetSessionTest, EveryFailedLoginEndsWithItsCode) {
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        int code;
        std::string url;  // empty: the server's login url
        // Zero means no particular step to wait for, which works because the fixture's manager has
        // already left state 0 by the end of SetUp.
        int waitIn = 0;    // the step whose answer is missing; its time-out runs on long frames
    };
    const std::string closed = "http://127.0.0.1:1/login?u={0}";
    // The code tells which step failed and sometimes how: a refused role creation gives 90, an
    // unanswered one 100. A missing handshake answer and an unusable key both give 60.
    const Case cases[] = {
        {"answer code 500", {"http code 500"}, 10, {}},
        {"empty server", {"http emptyserver"}, 10, {}},
        {"not JSON", {"http notjson"}, 10, {}},
        {"no login server listening", {}, 10, closed},
        {"game server refuses", {"refuse on"}, 30, {}},
        {"no handshake answer", {"hold 2000"}, 60, {}, T::HandShake},
        {"unusable session key", {"handshake emptykey"}, 60, {}, T::HandShake},
        {"no login answer", {"hold 2001"}, 80, {}, T::LoginGame},
        {"role creation refused", {"createrole 1"}, 90, {}},
        {"no role creation answer", {"hold 2002"}, 100, {}, T::CreateRole},
        {"no enter answer", {"hold 2005"}, 110, {}, T::EnterGame},
    };
    int n = 0;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets a new server process and manager, so a command such as "hold 2000" does
        // not leak into the next row. The framework's own SetUp and TearDown cover the start of
        // the first case and the end of the last.
        TearDown();
        SetUp();
        for (const auto& c : tc.commands) {
            auto ack = server_->Command(c);
            ASSERT_TRUE(ack && (*ack)["event"] == "ok") << c;
        }
        codes_.clear();
        StartLogin("fail" + std::to_string(n++), "t", tc.url);
        // The step is reached on normal 1/60 s frames, and only then do frames grow to 1 s; long
        // frames from the start could run out the time of an earlier step and give its code
        // instead.
        if (tc.waitIn != 0) {
            ASSERT_TRUE(StepUntil([&] { return State() == tc.waitIn; }));
            EXPECT_TRUE(StepUntil([&] { return !codes_.empty(); }, 20, 1.0f));
        }
        // Returns at once if the long frames already produced a code, since the predicate is
        // tested before any step. The other cases get up to 3000 frames, 50 s of frame time.
        EXPECT_TRUE(StepUntil([&] { return !codes_.empty(); }, 3000));
        // Comparing the whole vector also proves that the callback ran exactly once.
        EXPECT_EQ(codes_, std::vector<int>{tc.code});
        EXPECT_EQ(State(), T::ReadyConnect);
        EXPECT_TRUE(log().Contains("NetWork: login finish code:" + LoginResultName(tc.code)));
    }
}

// Read on a manager that never started, so no answer leads anywhere: what the record keeps.
TEST(LoginAnswerTest, APortOrServerIdPast32BitsReadsAsZeroNotTruncated) {
    struct Case {
        const char* server;
        int32_t port;
        int32_t serverId;
    };
    // Cut to 32 bits, 4294968296 would become port 1000 and -4294967295 port 1, both plausible but
    // wrong. INT32_MIN still fits and is kept, while 2147483648 is one past the largest value and
    // reads as 0.
    const Case cases[] = {
        {R"({"host":"h","port":7001,"serverId":7})", 7001, 7},
        {R"({"host":"h","port":4294968296,"serverId":-2147483648})", 0, INT32_MIN},
        {R"({"host":"h","port":18446744073709551615,"serverId":2147483648})", 0, 0},
        {R"({"host":"h","port":-4294967295,"serverId":9223372036854775807})", 0, 0},
    };
    Client::NetManager net;
    for (const Case& c : cases) {
        // The server field is itself a string holding JSON, so dump() escapes it and the manager
        // has to parse twice.
        net.OnLoginServerResult(true, nlohmann::json{{"code", 200}, {"server", c.server}}.dump());
        ASSERT_TRUE(net.curServerData) << c.server;
        EXPECT_EQ(net.curServerData->port, c.port) << c.server;
        EXPECT_EQ(net.curServerData->serverId, c.serverId) << c.server;
    }
}

TEST_F(NetSessionTest, HandshakeTimeOutFallsOnTheTickPastFiveSeconds) {
    ASSERT_TRUE(server_->Command("hold 2000"));
    codes_.clear();
    StartLogin("slow", "t");
    ASSERT_TRUE(StepUntil([&] { return State() == T::HandShake; }));
    // A single 6 s frame passes the limit but does not end the login; the code comes on the
    // following tick.
    Step(6.0f);
    EXPECT_TRUE(codes_.empty());
    Step(6.0f);
    EXPECT_EQ(codes_, std::vector<int>{60});
}

TEST_F(NetSessionTest, DisconnectDuringALoginStepEndsWith120) {
    ASSERT_TRUE(server_->Command("hold 2001"));
    StartLogin("mid", "t");
    ASSERT_TRUE(StepUntil([&] { return State() == T::LoginGame; }));
    net_->Disconnect(true);
    // No Step comes between, so Disconnect must report the code and change the state before it
    // returns.
    EXPECT_EQ(codes_, std::vector<int>{120});
    EXPECT_EQ(State(), T::ReadyConnect);
    EXPECT_EQ(disconnects_, std::vector<bool>{true});
}

TEST_F(NetSessionTest, AccountServiceAnswersDecideSdkAndBindCodes) {
    net_->Login(LoginUrl(), 1, "", "p", 7, {}, [this](int code) { codes_.push_back(code); });
    // An answer that says True but carries an empty account and token still fails the login, with
    // 130.
    VantorEngine::PlatformMessageHandler::Instance().HandlePlatformMessage("1:True,,");
    EXPECT_EQ(codes_, std::vector<int>{130});
    EXPECT_EQ(State(), T::ReadyConnect);

    std::vector<int> binds;
    // Old values are set first so that the final check shows the successful bind replaced them.
    net_->loginParams = {"old", "params"};
    net_->SDK_Bind(0, [&](int code) { binds.push_back(code); });
    VantorEngine::PlatformMessageHandler::Instance().HandlePlatformMessage("4:True,,");
    net_->SDK_Bind(0, [&](int code) { binds.push_back(code); });
    VantorEngine::PlatformMessageHandler::Instance().HandlePlatformMessage("4:True,b1,bt");
    EXPECT_EQ(binds, (std::vector<int>{141, 140}));
    EXPECT_EQ(net_->loginParams, (std::vector<std::string>{"b1", "bt"}));
}

TEST_F(NetSessionTest, LoginOutsideReadyConnectIsIgnoredAndKeepsTheSession) {
    ASSERT_TRUE(LoginAs("busy", "t"));
    net_->Login(LoginUrl(), 1, "", "q", 7, {}, [this](int code) { codes_.push_back(code); });
    EXPECT_TRUE(log().Contains("NetWork: login ignored in state 8"));
    // The ignored call passed "q", so a platform still equal to "p" shows that its arguments were
    // not stored.
    EXPECT_EQ(net_->platform, "p");
    // Still under the session codec: the server answers a heartbeat.
    const size_t from = server_->EventCount();
    // 130 frames are about 2.17 s, enough for one 2 s heartbeat wherever in the interval the loop
    // starts.
    for (int i = 0; i < 130; ++i) Step();
    auto beat = ServerFrame(1004, from);
    ASSERT_TRUE(beat);
    EXPECT_EQ((*beat)["codec"], "session");
    EXPECT_EQ(State(), T::Connected);
}

}  // namespace
}  // namespace NetTests

namespace NetTests {
namespace {

// A transport whose connect never completes: a refusal the server cannot be made to show.
class HangingAdaptor : public VantorEngine::Network::INetAdaptor {
public:
    struct Pending : VantorEngine::Network::IAsyncResult {
        bool IsCompleted() override { return false; }
    };
    void Init(std::shared_ptr<VantorEngine::Network::INetBuffer>, std::shared_ptr<VantorEngine::Network::INetBuffer>) override {}
    void Release() override {}
    void Close() override { ++closes; }
    void Connect(const std::string&, int) override {}
    std::shared_ptr<VantorEngine::Network::IAsyncResult> BeginConnect(const std::string&, int,
                                                                       VantorEngine::Network::AsyncCallback) override {
        // The callback is dropped and the result never completes, so only the manager's own
        // time-out can end the attempt.
        return std::make_shared<Pending>();
    }
    void EndConnect(const std::shared_ptr<VantorEngine::Network::IAsyncResult>&) override {}
    bool Send(std::span<const uint8_t>, int) override { return false; }
    int Recv() override { return 0; }
    int Flush() override { return 0; }
    VantorEngine::Network::INetBuffer* GetReceiveBuff() override { return nullptr; }
    bool IsConnected() const override { return false; }
    int GetSocket() const override { return -1; }
    int closes = 0;
};

TEST_F(NetSessionTest, AConnectStillPendingAfterFiveSecondsEndsWith40) {
    auto adaptor = std::make_shared<HangingAdaptor>();
    // Must be in place before the login starts, because the login itself begins the connect.
    net_->SetAdaptorForTests(adaptor);
    StartLogin("hang", "t");
    ASSERT_TRUE(StepUntil([&] { return State() == NetFSMStateType::ConnectGameServer; }));
    // Taken once the connect is pending, so closes made on the way there do not count as
    // abandoning it.
    const int closesBefore = adaptor->closes;
    float elapsed = 0;
    // The 10 s bound keeps a missing time-out from looping forever. Steps of 0.5 add up exactly in
    // floating point, so elapsed carries no rounding error.
    while (codes_.empty() && elapsed < 10) {
        Step(0.5f);
        elapsed += 0.5f;
    }
    EXPECT_EQ(codes_, std::vector<int>{40});
    EXPECT_FLOAT_EQ(elapsed, 5.5f);  // ten ticks count 5 s, the eleventh ends it
    EXPECT_GT(adaptor->closes, closesBefore);  // the attempt was abandoned
}

}  // namespace
}  // namespace NetTests
