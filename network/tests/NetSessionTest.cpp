/*
 * Runs a client session against a scripted test server and checks how it survives or ends when the
 * link drops, attempts are refused, the server goes quiet or broken frames arrive. A test logs in,
 * orders the server's behaviour with Command, advances the client with Step or StepUntil, then
 * compares the state, the recorded callbacks, the log and the frames the server saw. Time moves by
 * the step size handed in, so the number of steps decides which timeouts are reached.
 */
#include "NetSessionFixture.h"
#include "protocol/connection.pb.h"

namespace NetTests {
namespace {

using T = NetFSMStateType;

// High digit first and no separator, so 0x7D 0xFA becomes "7dfa", the form the server's raw
// command is given.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A frame head for raw bytes: flag, whole length, id.
std::vector<uint8_t> Head(int32_t length, int16_t id) {
    // The unsigned copies keep the shifts well defined for negative input: a length of -5 goes out
    // as ff ff ff fb.
    auto l = static_cast<uint32_t>(length);
    auto i = static_cast<uint16_t>(id);
    return {0x7D, 0xFA, uint8_t(l >> 24), uint8_t(l >> 16), uint8_t(l >> 8), uint8_t(l), uint8_t(i >> 8), uint8_t(i)};
}

TEST_F(NetSessionTest, ADroppedLinkReconnectsUnderTheDefaultCodecAndResumes) {
    ASSERT_TRUE(LoginAs("re1", "t"));
    // Taken before the drop, so the later ServerFrame calls cannot be satisfied by frames of the
    // first login.
    const size_t from = server_->EventCount();
    ASSERT_TRUE(server_->Command("drop last"));
    // Both states are accepted because one step may already carry the session from the first to
    // the second.
    ASSERT_TRUE(StepUntil([&] { return State() == T::Reconnect || State() == T::ReConnecting; }));
    EXPECT_EQ(reconnects_, 1);
    ASSERT_TRUE(StepUntil([&] { return State() == T::Connected; }));
    auto resume = ServerFrame(1005, from);
    ASSERT_TRUE(resume);
    // The resume request must be under the default codec and the heartbeat after it under the
    // session codec, so the switch has to fall between these two sends.
    EXPECT_EQ((*resume)["codec"], "default");
    EXPECT_EQ((*resume)["message"]["roleId"], net_->roleID());
    EXPECT_EQ(reconnectFinishes_, std::vector<int>{0});
    EXPECT_EQ(codes_, std::vector<int>{0});  // no second login callback
    // The heartbeat goes out at once, under the session codec.
    auto beat = ServerFrame(1004, from);
    ASSERT_TRUE(beat);
    EXPECT_EQ((*beat)["codec"], "session");
    EXPECT_TRUE(log().Contains("code = SUCCESS"));
}

TEST_F(NetSessionTest, TenRefusedAttemptsGiveUp) {
    ASSERT_TRUE(LoginAs("re2", "t"));
    ASSERT_TRUE(server_->Command("refuse on"));
    ASSERT_TRUE(server_->Command("drop last"));
    ASSERT_TRUE(StepUntil([&] { return State() == T::Reconnect; }));
    float elapsed = 0;
    const float dt = 0.05f;
    // The cap of 60 summed seconds, about 1200 steps, ends the loop when the session never gives
    // up.
    while (State() != T::ReadyConnect && elapsed < 60) {
        Step(dt);
        elapsed += dt;
    }
    EXPECT_EQ(State(), T::ReadyConnect);
    // Counting starts once Reconnect is seen, so the ten refused attempts with their waits must
    // add up to between 26 and 28 s.
    EXPECT_NEAR(elapsed, 27.0f, 1.0f);
    EXPECT_TRUE(log().Contains("try reconnect(10)"));
    EXPECT_FALSE(log().Contains("try reconnect(11)"));
    EXPECT_TRUE(log().Contains("NetWork: reconnect finish, NetManager:OnReconnectFinish() called, code = EXCEED_MAX_TRY_TIMES"));
    // Giving up is reported through one disconnect with false; the reconnect callback stays silent
    // although the log line speaks of a finish.
    EXPECT_EQ(disconnects_, std::vector<bool>{false});
    EXPECT_TRUE(reconnectFinishes_.empty());
}

TEST_F(NetSessionTest, SilentServerForTenSecondsStartsAReconnect) {
    ASSERT_TRUE(LoginAs("re3", "t"));
    ASSERT_TRUE(server_->Command("heartbeat silent"));
    // 19 steps of 0.5 s make 9.5 s, still inside the limit. The two steps after the loop bring
    // 10.5 s, so the check does not hang on how exactly 10 s is compared.
    for (int i = 0; i < 19 && State() == T::Connected; ++i) Step(0.5f);
    EXPECT_EQ(State(), T::Connected);
    Step(0.5f);
    Step(0.5f);
    EXPECT_NE(State(), T::Connected);
    EXPECT_EQ(reconnects_, 1);
}

TEST_F(NetSessionTest, ServerLogoutEndsTheSessionWithoutReconnect) {
    ASSERT_TRUE(LoginAs("out1", "t"));
    ASSERT_TRUE(server_->Command("push last 2008 {}"));
    ASSERT_TRUE(StepUntil([&] { return State() == T::ReadyConnect; }));
    EXPECT_EQ(disconnects_, std::vector<bool>{false});
    // 15 s pass here, more than the ten seconds of silence that start a reconnect, so a late
    // attempt would show up.
    for (int i = 0; i < 30; ++i) Step(0.5f);
    EXPECT_EQ(State(), T::ReadyConnect);
    EXPECT_EQ(reconnects_, 0);
}

TEST_F(NetSessionTest, LogoutPutsItsMessageOnTheWireBeforeTheSocketCloses) {
    ASSERT_TRUE(LoginAs("out2", "t"));
    const size_t from = server_->EventCount();
    net_->Logout();
    // No step runs between Logout and these checks: the send, the callback, the close and the
    // state change must be complete when the call returns. The flag is true here, and false when
    // the server ends the session or the attempts run out.
    EXPECT_EQ(disconnects_, std::vector<bool>{true});
    EXPECT_FALSE(net_->Adaptor()->IsConnected());
    EXPECT_EQ(State(), T::ReadyConnect);
    // The logout went out before the close.
    EXPECT_TRUE(ServerFrame(1006, from));
    EXPECT_TRUE(net_->platform.empty());
}

TEST_F(NetSessionTest, OneReceiveStepHandlesAtMostFiveHundredFrames) {
    // No heartbeat answer may take a place in the batch.
    ASSERT_TRUE(server_->Command("heartbeat silent"));
    ASSERT_TRUE(LoginAs("burst", "t"));
    // Lets frames that trail the login arrive before ids is cleared; otherwise they would be
    // counted with the burst.
    for (int i = 0; i < 10; ++i) Step();
    bridge_->ids.clear();
    ASSERT_TRUE(server_->Command("burst last 600 2 {}"));
    // The whole burst has to be waiting on the client before the first TickRecv. TickRecv is then
    // called directly, so one call is one receive pass: 500 frames, then the remaining 100.
    ASSERT_TRUE(SettleAll());
    net_->TickRecv(kDt);
    EXPECT_EQ(bridge_->ids.size(), 500u);
    net_->TickRecv(kDt);
    EXPECT_EQ(bridge_->ids.size(), 600u);
}

TEST_F(NetSessionTest, FramesReachTheirSideByTheTable) {
    ASSERT_TRUE(LoginAs("sides", "t"));
    bridge_->ids.clear();
    // 2004 goes to the scripts only; an id the table lacks to the scripts, then the error.
    ASSERT_TRUE(server_->Command("push last 2004 {\"roleId\": 3}"));
    // A length of 8 is the head alone, so this is a well-formed frame with an empty body.
    ASSERT_TRUE(server_->Command("raw last " + Hex(Head(8, 999))));
    ASSERT_TRUE(StepUntil([&] { return bridge_->ids.size() >= 2; }));
    EXPECT_EQ(bridge_->ids, (std::vector<int>{2004, 999}));
    EXPECT_TRUE(log().Contains("NetWork: unregistered packet, packetID:999"));

    // Without the scripts' module: the line, and the frame still counts as received.
    net_->SetScriptBridge(nullptr);
    ASSERT_TRUE(server_->Command("push last 2004 {}"));
    ASSERT_TRUE(StepUntil([&] { return log().Contains("NetWork: Lua main handler not found"); }));

    // The server clock: the heartbeat answer sets it, frame time adds whole milliseconds.
    ASSERT_TRUE(server_->Command("heartbeat silent"));
    ASSERT_TRUE(server_->Command("push last 2003 {\"time\": 5000}"));
    // The clock runs on with frame time after the answer sets it, so the check takes a range above
    // 5000 instead of the exact value.
    ASSERT_TRUE(StepUntil([&] { return net_->ServerTimeStamp() >= 5000 && net_->ServerTimeStamp() < 6000; }));
    const double base = net_->ServerTimeStamp();
    net_->Tick(kDt);
    EXPECT_EQ(net_->ServerTimeStamp(), base + 16);
    // Heartbeats must leave no trace line in the log, neither for the answer nor for the request.
    for (const auto& line : log().Messages()) {
        EXPECT_EQ(line.find("_HandlePacket : 2003"), std::string::npos) << line;
        EXPECT_EQ(line.find("SendProtoPacket : 1004"), std::string::npos) << line;
    }
}

TEST_F(NetSessionTest, SendingChecksTheTableAndTheManager) {
    // The table has no send id for this class, so the trace line shows -1 and the error must be
    // the very next line.
    EXPECT_FALSE(net_->SendProtoPacket(Person()));
    auto messages = log().Messages();
    auto at = std::find_if(messages.begin(), messages.end(),
                           [](const std::string& m) { return m.find("===========>> SendProtoPacket : -1") != std::string::npos; });
    ASSERT_NE(at, messages.end());
    ASSERT_NE(at + 1, messages.end());
    EXPECT_NE((at + 1)->find("NetWork: can not send unregistered packet"), std::string::npos);

    log().Clear();
    // This manager has not been through the fixture's setup; it must refuse the send without
    // writing even the trace line.
    NetManager fresh;
    EXPECT_FALSE(fresh.SendProtoPacket(C2SCodecKeyMessage()));
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(NetSessionTest, HostileFramesCloseTheLinkOrAreDroppedWithoutACrash) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool linkKept;
        const char* line;
    };
    std::vector<uint8_t> tooBig = Head(102400, 2004);
    // The fill brings the buffer to exactly the length its head declares, so the frame arrives
    // whole and can be skipped without losing the start of the next one.
    tooBig.resize(102400, 0x41);
    const Case cases[] = {
        {"length below the head", Head(3, 2004), false, "NetWork: broken frame head, packetID:2004, length:3"},
        {"negative length", Head(-5, 2004), false, "NetWork: broken frame head, packetID:2004, length:-5"},
        {"length the ring can never hold", Head(262144, 2004), false,
         "NetWork: broken frame head, packetID:2004, length:262144"},
        {"frame of 102400 bytes", tooBig, true, "NetWork: Deserialize(), packet is to big, packetID:2004, length:102400"},
    };
    int n = 0;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Restarting the fixture by hand gives each case its own session, log and counters. The
        // framework's own SetUp before the first case and TearDown after the last keep the calls
        // paired.
        TearDown();
        SetUp();
        ASSERT_TRUE(LoginAs("hostile" + std::to_string(n++), "t"));
        // The largest case becomes a command of more than 204800 characters, hence the longer time
        // allowed.
        ASSERT_TRUE(server_->Command("raw last " + Hex(tc.bytes), std::chrono::seconds(10)));
        EXPECT_TRUE(StepUntil([&] { return log().Contains(tc.line); }, 3000));
        // Gives a second error line or an unwanted reconnect time to appear before the counts are
        // checked.
        for (int i = 0; i < 30; ++i) Step();
        if (tc.linkKept) {
            EXPECT_EQ(State(), T::Connected);
            EXPECT_EQ(reconnects_, 0);
        } else {
            EXPECT_GE(reconnects_, 1);
            EXPECT_EQ(log().Count(Platform::LogType::Error), 1u) << "one fault line";
        }
    }
}

}  // namespace
}  // namespace NetTests
