/*
 * Drives the development game server inside the test process with a raw socket client, and checks
 * the login exchange, game answers, control commands, sync and injected faults. The fixture owns
 * the server, a Control that applies text commands to it and a log that receives its events. The
 * server has to be pumped to make progress, and most client waits do that through the pump passed
 * to them. A test therefore sends, waits for frames by id, and then compares what the client saw
 * with what the log recorded. Client and server must hold the same key at each step: the default
 * pair first, the session pair after the handshake.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "RawClient.h"
#include "devserver/Control.h"
#include "devserver/DevGameServer.h"
#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"
#include "protocol/items.pb.h"
#include "protocol/stage.pb.h"

namespace DevServerTests {
namespace {

// The fixture's clock returns this constant, so time fields in answers can be compared for
// equality.
constexpr int64_t kServerTime = 1700000000123;

std::string RandomText(size_t n) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string out;
    // The alphabet has 26 + 26 + 10 = 62 characters. Its array size is 63 with the closing zero,
    // which must not be drawn.
    for (size_t i = 0; i < n; ++i) out += alphabet[device() % 62];
    return out;
}

// What Login leaves for the test. The key pair is kept because a reconnect on a new socket reads
// its answer with it. A roleId of 0 means the exchange broke off, so tests assert that it is not
// 0.
struct Session {
    std::string key;
    std::string iv;
    int roleId = 0;
};

// The member order matters. Members are destroyed in reverse, so control_ goes before the server
// it was built on, and the server goes before the log it reports to.
class DevGameServerTest : public ::testing::Test {
public:
    // Also called by the knob test between its cases, so it has to reset everything itself: it
    // empties the log and puts a new key pair, server and control in place of the old ones.
    void SetUp() override {
        events_.Clear();
        keys_.key = RandomText(32);
        keys_.iv = RandomText(16);
        DevServer::GameServerOptions options;
        options.keys = keys_;
        options.seed = 7;
        options.clock = [] { return kServerTime; };
        // std::ref hands the server a reference to the log. A copy would collect the events where
        // no test could see them.
        server_ = std::make_unique<DevServer::DevGameServer>(options, std::ref(events_));
        server_->Start();
        // With no login server behind it, Control refuses the http commands; the table of refused
        // commands relies on this.
        control_ = std::make_unique<DevServer::Control>(*server_, nullptr);
        pump_ = [this] { server_->Pump(1); };
    }

    // The client starts under the default key pair and changes to a session with UseSession. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value, so a
    // failed connect still hands back a client.
    std::unique_ptr<RawClient> NewClient() {
        auto client = std::make_unique<RawClient>(keys_.key, keys_.iv);
        EXPECT_TRUE(client->Connect(server_->Port()));
        return client;
    }

    // For commands that are answered at once. A sync gives null until it settles, so tests pass it
    // to Apply directly. A failed ASSERT leaves just this helper, and the calling test goes on.
    void Command(const std::string& line) {
        auto result = control_->Apply(line);
        ASSERT_EQ(result.value("event", ""), "ok") << line << ": " << result.dump();
    }

    // Takes the next frame, whatever its id. A wrong id is reported but the frame is still
    // returned, so callers test just for a missing frame. With none in time the whole event log is
    // printed, since a drop reason there usually explains it.
    std::optional<Frame> Expect(RawClient& client, int id) {
        auto frame = client.Next(pump_);
        EXPECT_TRUE(frame.has_value()) << "no frame " << id << "\n" << events_.Dump();
        if (frame) {
            EXPECT_EQ(frame->id, id);
        }
        return frame;
    }

    // The login exchange up to the entered game; a new account gets the role "trovi".
    Session Login(RawClient& client, const std::string& account, const std::string& token) {
        Session s;
        client.Send(1000, C2SCodecKeyMessage());
        auto key = Expect(client, 2000);
        // Each missing answer ends the exchange early, with roleId still 0 if no role was named,
        // so the caller sees the failure in the returned session.
        if (!key) return s;
        auto codec = key->As<S2CCodecKeyMessage>();
        s.key = codec.key();
        s.iv = codec.iv();
        // The handshake answer was read under the default key; from here both directions use the
        // session key. Switching before the answer is decoded, or after the login is sent, would
        // break the exchange.
        client.UseSession(s.key, s.iv);
        C2SLoginGameMessage login;
        login.set_pfkey("dev");
        login.add_loginparams(account);
        login.add_loginparams(token);
        client.Send(1001, login);
        auto answer = Expect(client, 2001);
        if (!answer) return s;
        s.roleId = answer->As<S2CLoginGameRespMessage>().roleid();
        // Role 0 in the login answer means that the account has no role yet. A second login of the
        // same account skips this block, so no further 1002 is sent.
        if (s.roleId == 0) {
            C2SCreateRoleMessage create;
            create.set_nickname("trovi");
            client.Send(1002, create);
            auto created = Expect(client, 2002);
            if (!created) return s;
            s.roleId = created->As<S2CCreateRoleRespMessage>().roleid();
        }
        C2SEnterGameMessage enter;
        enter.set_roleid(s.roleId);
        client.Send(1003, enter);
        // Entering the game brings two frames in this order. Both are taken here, so the caller's
        // next Expect starts with the answer to its own request.
        Expect(client, 2005);
        Expect(client, 2004);
        return s;
    }

    AesKeySettings keys_;
    EventLog events_;
    std::unique_ptr<DevServer::DevGameServer> server_;
    std::unique_ptr<DevServer::Control> control_;
    Pump pump_;
};

TEST_F(DevGameServerTest, ScriptedClientWalksTheLoginExchangeAndReconnects) {
    auto client = NewClient();
    client->Send(1000, C2SCodecKeyMessage());
    auto key = Expect(*client, 2000);
    ASSERT_TRUE(key);
    auto codec = key->As<S2CCodecKeyMessage>();
    EXPECT_TRUE(codec.result());
    EXPECT_EQ(codec.key().size(), 32u);
    EXPECT_EQ(codec.iv().size(), 16u);
    // The session gets a key of its own; the default one serves to open the exchange.
    EXPECT_NE(codec.key(), keys_.key);
    EXPECT_EQ(codec.time(), kServerTime);
    client->UseSession(codec.key(), codec.iv());

    C2SLoginGameMessage login;
    login.add_loginparams("a1");
    login.add_loginparams("secret-token");
    client->Send(1001, login);
    auto loginAnswer = Expect(*client, 2001);
    ASSERT_TRUE(loginAnswer);
    // A new account is logged in without a role, and this 0 is what tells the client to create
    // one.
    EXPECT_EQ(loginAnswer->As<S2CLoginGameRespMessage>().roleid(), 0);

    C2SCreateRoleMessage create;
    create.set_nickname("trovi");
    client->Send(1002, create);
    auto created = Expect(*client, 2002);
    ASSERT_TRUE(created);
    auto role = created->As<S2CCreateRoleRespMessage>();
    EXPECT_EQ(role.state(), 0);
    ASSERT_NE(role.roleid(), 0);

    C2SEnterGameMessage enter;
    enter.set_roleid(role.roleid());
    client->Send(1003, enter);
    Expect(*client, 2005);
    auto info = Expect(*client, 2004);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->As<S2CRoleBaseInfoMessage>().roleid(), role.roleid());
    EXPECT_EQ(info->As<S2CRoleBaseInfoMessage>().name(), "trovi");

    client->Send(1004, C2SHeartBeatsMessage());
    auto beat = Expect(*client, 2003);
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->As<S2CHeartBeatsRespMessage>().time(), kServerTime);

    // A new socket resumes the role: the request under the default key, the answer under the
    // session key.
    auto again = NewClient();
    C2SReconnectMessage reconnect;
    reconnect.set_roleid(role.roleid());
    again->Send(1005, reconnect);
    again->UseSession(codec.key(), codec.iv());
    auto resumed = Expect(*again, 2006);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->As<S2CReconnectRespMessage>().roleid(), role.roleid());
    EXPECT_EQ(resumed->As<S2CReconnectRespMessage>().respcode(), 0);

    // The account's second login names its role.
    auto third = NewClient();
    Session second = Login(*third, "a1", "secret-token");
    EXPECT_EQ(second.roleId, role.roleid());
    // The second login found the existing role, so the log still holds the single creation request
    // from the first.
    EXPECT_EQ(events_.Frames(1002).size(), 1u);

    // What the events show of the exchange: the codec of each frame, the login without its token.
    auto handshakes = events_.Frames(1000);
    ASSERT_FALSE(handshakes.empty());
    EXPECT_EQ(handshakes[0]["codec"], "default");
    auto logins = events_.Frames(1001);
    // One login was written out above and one came from the Login helper.
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0]["codec"], "session");
    // "secret-token" has 12 characters. The event gives the length in place of the token.
    EXPECT_EQ(logins[0]["message"]["loginParams"]["tokenLength"], 12);
    EXPECT_EQ(logins[0]["message"]["loginParams"]["tokenMatched"], true);
    // The first login of an account registers it with the token it brings, so that token counts as
    // matched. The second login finds the account and reports registered as false.
    EXPECT_EQ(logins[0]["message"]["loginParams"]["registered"], true);
    EXPECT_EQ(logins[1]["message"]["loginParams"]["registered"], false);
    EXPECT_EQ(events_.Frames(1005).at(0)["codec"], "default");
    // Searches the whole log as text, so a secret in a field this test does not know of would be
    // found as well.
    const std::string dump = events_.Dump();
    for (const std::string& secret : std::vector<std::string>{"secret-token", keys_.key, keys_.iv, codec.key(), codec.iv()}) {
        EXPECT_EQ(dump.find(secret), std::string::npos) << "an event shows a secret";
    }
}

TEST_F(DevGameServerTest, FramesHaveTheClientsHeadAndPaddedBodies) {
    auto client = NewClient();
    Session s = Login(*client, "shape", "t");
    ASSERT_NE(s.roleId, 0);
    // The enter-game answer is a bare head.
    auto again = NewClient();
    client = std::move(again);
    // The exchange is written out by hand because Login reads the 2005 frame and throws it away,
    // and that frame is what this test measures. The account exists from the first login, so no
    // role has to be created.
    client->Send(1000, C2SCodecKeyMessage());
    auto key = Expect(*client, 2000);
    ASSERT_TRUE(key);
    client->UseSession(key->As<S2CCodecKeyMessage>().key(), key->As<S2CCodecKeyMessage>().iv());
    C2SLoginGameMessage login;
    login.add_loginparams("shape");
    login.add_loginparams("t");
    client->Send(1001, login);
    Expect(*client, 2001);
    C2SEnterGameMessage enter;
    enter.set_roleid(s.roleId);
    client->Send(1003, enter);
    auto entered = Expect(*client, 2005);
    ASSERT_TRUE(entered);
    // Two flag bytes, a four-byte length and a two-byte id, both with the high byte first. The
    // length is 8 because it counts the head itself, and 0x07D5 is 2005.
    const uint8_t expected[8] = {0x7D, 0xFA, 0x00, 0x00, 0x00, 0x08, 0x07, 0xD5};
    EXPECT_EQ(std::memcmp(entered->head, expected, 8), 0);
    EXPECT_EQ(entered->length, 8);
    Expect(*client, 2004);

    // The pickup answer for drop "abc" has a 7-byte body: one AES block after the head.
    C2SPickupDropItemMessage pick;
    pick.set_id("abc");
    client->Send(10021, pick);
    auto picked = Expect(*client, 20022);
    ASSERT_TRUE(picked);
    // The id field takes a tag, a length and three letters, and the true result takes a tag and a
    // value: 5 + 2 = 7 bytes. Padding fills them up to 16, and with the 8 bytes of head the frame
    // is 24 long. An empty body gets no padding block, as the bare head above shows.
    EXPECT_EQ(picked->body.size(), 7u);
    EXPECT_EQ(picked->length, 24);
}

TEST_F(DevGameServerTest, KeptRequestsAreAppliedOncePerIdentityAndAnsweredPerCopy) {
    auto client = NewClient();
    Session s = Login(*client, "keeper", "t");
    ASSERT_NE(s.roleId, 0);

    C2SPickupDropItemMessage pick;
    pick.set_id("drop-7");
    // The same request twice on one connection, as a client that repeats an unanswered request
    // would send it. Both copies must get an answer, but the log may show just the first as
    // applied.
    client->Send(10021, pick);
    client->Send(10021, pick);
    for (int i = 0; i < 2; ++i) {
        auto answer = Expect(*client, 20022);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->As<S2CPickupDropItemRespMessage>().id(), "drop-7");
        EXPECT_TRUE(answer->As<S2CPickupDropItemRespMessage>().result());
    }
    auto picks = events_.Frames(10021);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0]["applied"], true);
    EXPECT_EQ(picks[1]["applied"], false);

    C2SNoticeStartNextRoomMessage next;
    next.set_stageid(3);
    next.set_roomid(4);
    client->Send(10101, next);
    client->Send(10101, next);
    for (int i = 0; i < 2; ++i) {
        auto answer = Expect(*client, 20101);
        ASSERT_TRUE(answer);
        auto room = answer->As<S2CNoticeStartNextRoomRespMessage>();
        EXPECT_EQ(room.stageid(), 3);
        EXPECT_EQ(room.roomid(), 4);
        EXPECT_TRUE(room.canenter());
    }
    // The repeated room request behaves like the repeated pickup: answered again but not applied
    // again.
    EXPECT_EQ(events_.Frames(10101).at(1)["applied"], false);

    // The battle result is answered and receipted; a new game reports the room entered.
    C2SNoticeBattleResultMessage result;
    result.set_stageid(3);
    result.set_roomid(4);
    result.set_pass(true);
    // One request with two answers: the result itself, then a general receipt that names the
    // request's id, 10100, in its messageid.
    client->Send(10100, result);
    auto resultAnswer = Expect(*client, 20114);
    ASSERT_TRUE(resultAnswer);
    EXPECT_TRUE(resultAnswer->As<S2CNoticeBattleResultRespMessage>().pass());
    auto receipt = Expect(*client, 2007);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->As<S2CReceiveRespMessage>().messageid(), 10100);

    // This request is empty, so the stage 3 and room 4 in its answer come from what the server
    // remembers of the earlier requests.
    client->Send(10103, C2SNoticeNewGameMessage());
    auto stage = Expect(*client, 20100);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->As<S2CRoleStageInfoMessage>().stageid(), 3);
    EXPECT_EQ(stage->As<S2CRoleStageInfoMessage>().roomid(), 4);

    C2SBuyNpcGoodsMsg buy;
    buy.set_goodsid("g1");
    buy.set_buycount(2);
    client->Send(10102, buy);
    auto bought = Expect(*client, 20103);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->As<S2CBuyNpcGoodsRespMsg>().goodsid(), "g1");
    EXPECT_EQ(bought->As<S2CBuyNpcGoodsRespMsg>().buycount(), 2);

    // The role's battle save comes back as the server's copy, whole.
    C2SStageSaveRoleBattleDataMessage save;
    auto* buff = save.mutable_battledata()->add_buffdata();
    buff->set_buffid(2103);
    buff->set_bufftime(3);
    save.mutable_battledata()->mutable_attributedata()->set_hpcent(0.25f);
    save.mutable_battledata()->add_passiveskilldata()->set_skillid(3001);
    client->Send(10109, save);
    auto copy = Expect(*client, 20111);
    ASSERT_TRUE(copy);
    // Comparing the serialized bytes covers every nested field at once, so a part that the server
    // dropped or changed shows without a check for each field.
    EXPECT_EQ(copy->As<S2CStageUpdateRoleBattleDataMessage>().battledata().SerializeAsString(),
              save.battledata().SerializeAsString());

    // GM requests are recorded; "passstage" is also answered.
    C2SGMMessage gm;
    gm.set_gm("passstage");
    gm.add_params("1");
    client->Send(10000, gm);
    Expect(*client, 20105);
    auto gms = events_.Named("gm");
    ASSERT_EQ(gms.size(), 1u);
    EXPECT_EQ(gms[0]["gm"], "passstage");
    EXPECT_EQ(gms[0]["params"], nlohmann::json::array({"1"}));

    // A logout gets no answer frame. The sign that it was handled is the end of the stream.
    client->Send(1006, C2SLogoutGameMessage());
    EXPECT_TRUE(client->WaitEnd(pump_));
}

TEST_F(DevGameServerTest, WrongTokenAndOutOfOrderRequestsCloseOnlyThatConnection) {
    // Registers "a1" with the token "right", so the wrong-token case below meets an existing
    // account. The connection stays open throughout to show that the others' errors do not touch
    // it.
    auto owner = NewClient();
    ASSERT_NE(Login(*owner, "a1", "right").roleId, 0);

    // `act` sends the offending bytes on a fresh connection, and the server must then close it and
    // log a drop with `reason`. Cases that leave otherReason null accept one reason alone.
    struct Case {
        const char* name;
        std::function<void(RawClient&)> act;
        const char* reason;
        const char* otherReason = nullptr;  // an outcome that depends on the run's random keys
    };
    // The hand-built heads hold flag, length and id. A length of 0,0,0,3 is below the 8 bytes of
    // the head, and 0,0x10,0,0 is 1048576. All of them end in 0x03E8, the valid id 1000, so the id
    // is not what gets them refused.
    const Case cases[] = {
        {"wrong token",
         [&](RawClient& c) {
             c.Send(1000, C2SCodecKeyMessage());
             auto key = c.Next(pump_);
             // Inside a lambda a failed ASSERT returns from the lambda alone; the loop below then
             // still checks this case's outcome.
             ASSERT_TRUE(key);
             c.UseSession(key->As<S2CCodecKeyMessage>().key(), key->As<S2CCodecKeyMessage>().iv());
             C2SLoginGameMessage login;
             login.add_loginparams("a1");
             login.add_loginparams("wrong");
             c.Send(1001, login);
         },
         "token does not match the account"},
        {"login before the handshake",
         [&](RawClient& c) {
             C2SLoginGameMessage login;
             login.add_loginparams("a2");
             login.add_loginparams("t");
             c.Send(1001, login);
         },
         "login before it was allowed"},
        {"game request before login",
         [&](RawClient& c) {
             C2SPickupDropItemMessage pick;
             pick.set_id("x");
             c.Send(10021, pick);
         },
         "game request before entering the game"},
        {"reconnect of an unknown role",
         [&](RawClient& c) {
             C2SReconnectMessage reconnect;
             // No role with this number is created in the test, so the server has no session to
             // resume.
             reconnect.set_roleid(424242);
             c.Send(1005, reconnect);
         },
         "reconnect of an unknown role"},
        {"broken flag", [&](RawClient& c) { c.SendBytes({0x12, 0x34, 0, 0, 0, 8, 0x03, 0xE8}); }, "broken frame head"},
        {"length shorter than the head", [&](RawClient& c) { c.SendBytes({0x7D, 0xFA, 0, 0, 0, 3, 0x03, 0xE8}); },
         "broken frame head"},
        {"length past the largest frame", [&](RawClient& c) { c.SendBytes({0x7D, 0xFA, 0, 0x10, 0, 0, 0x03, 0xE8}); },
         "broken frame head"},
        {"body under another key",
         [&](RawClient& c) {
             // The client encrypts with a pair the server has never seen, while the server still
             // reads this new connection with the default pair.
             c.UseSession(RandomText(32), RandomText(16));
             C2SReconnectMessage reconnect;
             reconnect.set_roleid(1);
             c.Send(1005, reconnect);
         },
         // About one wrong key in 256 leaves valid padding, and then the body fails to parse instead.
         "body does not decrypt", "body does not decode"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto client = NewClient();
        tc.act(*client);
        // Waiting for the end pumps the server until it has closed the connection, and the log is
        // searched after that.
        EXPECT_TRUE(client->WaitEnd(pump_));
        bool recorded = false;
        for (const auto& e : events_.Named("drop")) {
            const std::string reason = e.value("reason", "");
            recorded |= reason == tc.reason || (tc.otherReason != nullptr && reason == tc.otherReason);
        }
        EXPECT_TRUE(recorded) << events_.Dump();
    }
    // The first client is still served.
    owner->Send(1004, C2SHeartBeatsMessage());
    Expect(*owner, 2003);
}

TEST_F(DevGameServerTest, KnobsChangeWhatTheClientSees) {
    // Commands in `before` take effect ahead of the login, for knobs that must already be set
    // during the exchange. `check` gets the fixture as a parameter along with the client and its
    // session; without the login step that session is empty.
    struct Case {
        const char* name;
        std::vector<std::string> before;  // commands before the login
        bool login;                       // run the login exchange first
        std::function<void(DevGameServerTest&, RawClient&, const Session&)> check;
    };
    auto heartbeat = [](RawClient& c) { c.Send(1004, C2SHeartBeatsMessage()); };
    const Case cases[] = {
        {"hold and release", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             // The hold is set after the login. The "held" event proves that the server has taken
             // the heartbeat and made its answer, so the silence that follows is the hold at work
             // and not a request still on its way.
             t.Command("hold 2003");
             heartbeat(c);
             ASSERT_TRUE(c.PumpUntil(t.pump_, [&] { return !t.events_.Named("held").empty(); }));
             EXPECT_TRUE(c.QuietFor(t.pump_, std::chrono::milliseconds(150)));
             EXPECT_EQ(t.events_.Named("held").size(), 1u);
             // The release must deliver the very answer that was held, since no second heartbeat
             // is sent.
             t.Command("release 2003");
             t.Expect(c, 2003);
         }},
        {"delay", {"delay 2003 200"}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             // Taken before the request is sent, so the measured time covers the whole delay.
             // There is no upper bound, which would depend on how busy the machine is.
             auto start = std::chrono::steady_clock::now();
             heartbeat(c);
             t.Expect(c, 2003);
             EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
         }},
        {"silent heartbeat", {"heartbeat silent"}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             heartbeat(c);
             // Nothing in the log is awaited here, so the check is that no byte arrives within 150
             // ms of pumping.
             EXPECT_TRUE(c.QuietFor(t.pump_, std::chrono::milliseconds(150)));
         }},
        {"empty handshake key", {"handshake emptykey"}, false,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             c.Send(1000, C2SCodecKeyMessage());
             auto key = t.Expect(c, 2000);
             ASSERT_TRUE(key);
             EXPECT_EQ(key->As<S2CCodecKeyMessage>().key(), "");
             EXPECT_EQ(key->As<S2CCodecKeyMessage>().iv(), "");
         }},
        {"create role state", {"createrole 5"}, false,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             // The exchange is done by hand because Login sends its own creation request and would
             // go on to enter the game with the role it got.
             c.Send(1000, C2SCodecKeyMessage());
             auto key = t.Expect(c, 2000);
             ASSERT_TRUE(key);
             c.UseSession(key->As<S2CCodecKeyMessage>().key(), key->As<S2CCodecKeyMessage>().iv());
             C2SLoginGameMessage login;
             login.add_loginparams("state5");
             login.add_loginparams("t");
             c.Send(1001, login);
             t.Expect(c, 2001);
             c.Send(1002, C2SCreateRoleMessage());
             auto created = t.Expect(c, 2002);
             ASSERT_TRUE(created);
             EXPECT_EQ(created->As<S2CCreateRoleRespMessage>().state(), 5);
             // A state other than 0 is a refusal, so no role id comes with it.
             EXPECT_EQ(created->As<S2CCreateRoleRespMessage>().roleid(), 0);
         }},
        {"reconnect respCode", {"reconnect 3"}, true,
         [&](DevGameServerTest& t, RawClient&, const Session& s) {
             auto again = t.NewClient();
             C2SReconnectMessage reconnect;
             reconnect.set_roleid(s.roleId);
             again->Send(1005, reconnect);
             // The new socket reuses the session pair from the login, since the answer comes under
             // the session key even when it carries a refusal code.
             again->UseSession(s.key, s.iv);
             auto answer = t.Expect(*again, 2006);
             ASSERT_TRUE(answer);
             EXPECT_EQ(answer->As<S2CReconnectRespMessage>().respcode(), 3);
         }},
        {"push", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             // The server sends this frame with no request from the client. The case has one
             // connection, so "last" can mean no other.
             t.Command(R"(push last 2008 {"type": 4})");
             auto pushed = t.Expect(c, 2008);
             ASSERT_TRUE(pushed);
             EXPECT_EQ(pushed->As<S2CLogoutGameRespMessage>().type(), 4);
         }},
        {"raw bytes", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             t.Command("raw last 7dfa00");
             // Three bytes are less than the 8-byte head, so the client cannot make a frame of
             // them and they stay in its queue to be compared.
             EXPECT_TRUE(c.PumpUntil(t.pump_, [&] { return c.Queued() >= 3; }));
             // Nothing more follows the raw bytes.
             c.QuietFor(t.pump_, std::chrono::milliseconds(50));
             // The length is given because the last byte is zero; built from the literal alone,
             // the string would end after two bytes.
             EXPECT_EQ(c.QueuedBytes(), std::string("\x7d\xfa\x00", 3));
         }},
        {"burst", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             t.Command(R"(burst last 600 2 {"id": 9})");
             // All 600 frames must come out whole and in step. A frame cut at the wrong place
             // would make the following ids wrong.
             for (int i = 0; i < 600; ++i) {
                 auto frame = c.Next(t.pump_);
                 ASSERT_TRUE(frame) << i;
                 EXPECT_EQ(frame->id, 2);
             }
         }},
        {"split", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             t.Command("split last");
             // Counted after the split command and before the heartbeat, so reads from the login
             // do not enter the difference.
             const int readsBefore = c.Reads();
             heartbeat(c);
             auto beat = t.Expect(c, 2003);
             ASSERT_TRUE(beat);
             // Each byte of the 24-byte frame came in a read of its own.
             EXPECT_EQ(c.Reads() - readsBefore, beat->length);
         }},
        {"drop now after a burst", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             t.Command("burst last 300 2 {}");
             t.Command("drop last");
             int frames = 0;
             while (auto frame = c.Next(t.pump_)) ++frames;
             // A clean drop: every byte sent before the end arrives.
             EXPECT_EQ(frames, 300);
             // The loop above stops on any empty result, a time-out included. This check tells the
             // two apart, and the empty queue after it shows that no part of a frame was left
             // over.
             EXPECT_TRUE(c.Ended());
             EXPECT_EQ(c.Queued(), 0);
         }},
        {"drop after frames", {}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session&) {
             // Lets two more frames through and then closes. Three heartbeats are sent, so the
             // third finds the connection gone.
             t.Command("drop last 2");
             heartbeat(c);
             heartbeat(c);
             heartbeat(c);
             EXPECT_TRUE(t.Expect(c, 2003));
             EXPECT_TRUE(t.Expect(c, 2003));
             EXPECT_FALSE(c.Next(t.pump_));
             EXPECT_TRUE(c.Ended());
         }},
        {"chaos spares the login and cuts the game", {"chaos 1"}, true,
         [&](DevGameServerTest& t, RawClient& c, const Session& s) {
             // The knob was set to certainty before the login, so a valid role already shows that
             // the login answers were spared.
             EXPECT_NE(s.roleId, 0);
             heartbeat(c);
             EXPECT_FALSE(c.Next(t.pump_));
             EXPECT_TRUE(c.Ended());
             auto drops = t.events_.Named("drop");
             ASSERT_FALSE(drops.empty());
             EXPECT_EQ(drops.back()["reason"], "chaos");
             // The cut falls inside the frame: fewer bytes were sent than the frame has. The
             // client must hold exactly that many, which is too little for Next to return a frame.
             EXPECT_LT(drops.back()["sentBytes"].get<int>(), drops.back()["frameBytes"].get<int>());
             EXPECT_EQ(c.Queued(), drops.back()["sentBytes"].get<int>());
             // The reconnect exchange is spared as well.
             auto again = t.NewClient();
             C2SReconnectMessage reconnect;
             reconnect.set_roleid(s.roleId);
             again->Send(1005, reconnect);
             again->UseSession(s.key, s.iv);
             EXPECT_TRUE(t.Expect(*again, 2006));
         }},
        {"refuse", {}, false,
         [&](DevGameServerTest& t, RawClient&, const Session&) {
             t.Command("refuse on");
             // Built directly because NewClient treats a failed connect as a test failure, and
             // here the failure is what is wanted.
             RawClient refused(t.keys_.key, t.keys_.iv);
             EXPECT_FALSE(refused.Connect(t.server_->Port()));
             t.Command("refuse off");
             RawClient accepted(t.keys_.key, t.keys_.iv);
             EXPECT_TRUE(accepted.Connect(t.server_->Port()));
         }},
    };
    int n = 0;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case on a server of its own, so no knob leaks into the next.
        TearDown();
        SetUp();
        // The order counts: the knobs are set first, then the client connects and, if the case
        // asks for it, logs in.
        for (const auto& line : tc.before) Command(line);
        auto client = NewClient();
        Session s;
        if (tc.login) {
            s = Login(*client, "knob" + std::to_string(n++), "t");
            ASSERT_NE(s.roleId, 0);
        }
        tc.check(*this, *client, s);
    }
}

TEST_F(DevGameServerTest, CommandsThatCannotApplySayWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // No client is connected while this table runs. The reasons for "raw last 7", "push last 999
    // {}" and "drop last 0" therefore show that arguments are checked before the connection is
    // looked up; "push 99 2008 {}" has valid arguments and fails on the connection.
    const Case cases[] = {
        {"", "empty command"},
        {"launch", "unknown command"},
        {"hold", "missing id"},
        {"hold x", "id is not a number"},
        {"delay 2003 -1", "milliseconds is out of range"},
        {"push 99 2008 {}", "no such live connection"},
        {"push last 999 {}", "the message table has no id 999"},
        {"raw last 7", "hex bytes must come in pairs"},
        {"chaos 2", "probability must lie between 0 and 1"},
        {"heartbeat loud", "expected silent or answer"},
        {"http code 500", "no login server"},
        {"drop last 0", "frame count must be a positive number"},
        {"sync 0 10", "client port is out of range"},
        {"sync 4000 -1", "byte count is out of range"},
        {"sync 4000", "missing byte count"},
        {"fault 10101 0 drop", "request count is out of range"},
        {"fault 10101 1 burn", "expected drop, lose or logout"},
        // The answer knobs name answers; a request's id is refused with its answers.
        {"hold 10101", "hold takes the id of an answer, and 10101 is a request, answered by 20101"},
        {"delay 1003 3000", "delay takes the id of an answer, and 1003 is a request, answered by 2005 and 2004"},
        {"release 10100", "release takes the id of an answer, and 10100 is a request, answered by 20114 and 2007"},
        {"hold 1006", "hold takes the id of an answer, and 1006 is a request this server does not answer"},
        {"fault 10101 1", "missing fault"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.line);
        auto result = control_->Apply(tc.line);
        // A refused command comes back as an error event with its reason and does not throw, so
        // one bad line cannot end the server's command loop.
        EXPECT_EQ(result.value("event", ""), "error");
        EXPECT_EQ(result.value("reason", ""), tc.reason);
    }
    // The field names are checked with a live connection, so that the missing connection cannot be
    // the reason for the refusal.
    auto client = NewClient();
    ASSERT_NE(Login(*client, "cmd", "t").roleId, 0);
    auto bad = control_->Apply(R"(push last 2008 {"nosuchfield": 1})");
    EXPECT_EQ(bad.value("event", ""), "error");
    // Just a part of the reason is compared, because the rest is the protobuf parser's own
    // wording.
    EXPECT_NE(bad.value("reason", "").find("message JSON"), std::string::npos);
}

TEST_F(DevGameServerTest, SyncAnswersOnceTheClientsBytesAreReadAndItsAnswersWritten) {
    auto client = NewClient();
    // A sync names a connection by the client's local port, the one thing both ends of the socket
    // know it by.
    const int port = client->LocalPort();
    ASSERT_GT(port, 0);
    client->Send(1000, C2SCodecKeyMessage());
    const uint64_t sent = client->SentBytes();
    // Pumps for up to `rounds` rounds and stops at the first that yields an event. It returns all
    // events of that round, so the size checks below would notice a second one.
    auto due = [this](int rounds) {
        std::vector<nlohmann::json> all;
        for (int i = 0; i < rounds && all.empty(); ++i) {
            server_->Pump(5);
            for (auto& e : control_->DueEvents()) all.push_back(e);
        }
        return all;
    };
    // One byte more than the client sent, and a port nobody uses: neither settles.
    EXPECT_TRUE(control_->Apply("sync " + std::to_string(port) + " " + std::to_string(sent + 1)).is_null());
    // Null means that the command was accepted and is waiting; the event comes through DueEvents.
    EXPECT_TRUE(control_->Apply("sync 1 5").is_null());
    EXPECT_TRUE(due(20).empty());
    EXPECT_TRUE(control_->HasPending());

    // The exact count settles while the earlier sync, one byte higher, keeps waiting. That is why
    // a single event is expected here.
    EXPECT_TRUE(control_->Apply("sync " + std::to_string(port) + " " + std::to_string(sent)).is_null());
    auto settled = due(200);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].value("event", ""), "ok");
    EXPECT_EQ(settled[0].value("port", 0), port);
    // What the server reports written is exactly the handshake answer the client then reads.
    auto key = Expect(*client, 2000);
    ASSERT_TRUE(key);
    // The client has sent one request, so the written total is the length of one answer frame,
    // head included.
    EXPECT_EQ(settled[0].value("sent", uint64_t{0}), static_cast<uint64_t>(key->length));

    // Once the connection has closed, the waiting sync of that port settles with its total.
    client->Close();
    // Two syncs were still waiting: the one asking for a byte that never came, and the one for
    // port 1. Closing this connection settles the first alone, hence one event.
    auto closed = due(400);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].value("port", 0), port);
    EXPECT_EQ(closed[0].value("sent", uint64_t{0}), static_cast<uint64_t>(key->length));
}

TEST_F(DevGameServerTest, FaultsLoseAnAnswerOrDropTheConnectionAtTheNamedRequest) {
    auto client = NewClient();
    ASSERT_NE(Login(*client, "faulty", "t").roleId, 0);
    // Counted from the command on: the second stage question loses its answer, the second room
    // request drops the connection before it is taken.
    Command("fault 10103 2 lose");
    Command("fault 10101 2 drop");
    // The first question is answered, the second loses its answer and the third is answered again,
    // so a fault strikes once and does not stay in force.
    client->Send(10103, C2SNoticeNewGameMessage());
    Expect(*client, 20100);
    client->Send(10103, C2SNoticeNewGameMessage());
    EXPECT_TRUE(client->QuietFor(pump_, std::chrono::milliseconds(150)));
    ASSERT_EQ(events_.Named("lost").size(), 1u);
    // The "lost" event names the answer that was withheld, 20100, while the "fault" events checked
    // below name the request.
    EXPECT_EQ(events_.Named("lost")[0]["id"], 20100);
    client->Send(10103, C2SNoticeNewGameMessage());
    Expect(*client, 20100);

    C2SNoticeStartNextRoomMessage next;
    next.set_stageid(1);
    next.set_roomid(101);
    client->Send(10101, next);
    Expect(*client, 20101);
    // A different room than in the first request, so the log can show which of the two was taken.
    next.set_roomid(102);
    client->Send(10101, next);
    EXPECT_TRUE(client->WaitEnd(pump_));
    auto faults = events_.Named("fault");
    // One event for each command, in the order in which they struck: the lost answer first, then
    // the drop.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0]["fault"], "lose");
    EXPECT_EQ(faults[1]["id"], 10101);
    EXPECT_EQ(faults[1]["fault"], "drop");
    // The dropped request was not taken: the one room request on record is the first.
    ASSERT_EQ(events_.Frames(10101).size(), 1u);
    EXPECT_EQ(events_.Frames(10101)[0]["message"]["roomId"], 101);
}

TEST_F(DevGameServerTest, ALogoutFaultEndsTheSessionWithTheServersLogoutInsteadOfTakingTheRequest) {
    auto client = NewClient();
    ASSERT_NE(Login(*client, "leaving", "t").roleId, 0);
    // A count of 1 means the next request with this id. The login is complete by then, so the
    // fault meets a player who is in the game.
    Command("fault 10101 1 logout");
    C2SNoticeStartNextRoomMessage next;
    next.set_stageid(1);
    next.set_roomid(101);
    client->Send(10101, next);
    // Frame 2008 comes in place of the room answer 20101, and the stream ends after it. A "drop"
    // fault ends the connection without such a notice.
    Expect(*client, 2008);
    EXPECT_TRUE(client->WaitEnd(pump_));
    ASSERT_EQ(events_.Named("fault").size(), 1u);
    EXPECT_EQ(events_.Named("fault")[0]["fault"], "logout");
    EXPECT_TRUE(events_.Frames(10101).empty()) << "the request was not taken";
}

// Works without the fixture because the delay is an option given when the server is built, and the
// fixture builds its server without one.
TEST(DevGameServerDelayTest, TheAnswerDelayHoldsEveryAnswerAndSyncWaitsForIt) {
    // Declared before the server that reports to it, so it is destroyed after the server.
    EventLog events;
    DevServer::GameServerOptions options;
    options.keys.key = RandomText(32);
    options.keys.iv = RandomText(16);
    options.answerDelayMs = 120;
    DevServer::DevGameServer server(options, std::ref(events));
    server.Start();
    DevServer::Control control(server, nullptr);
    RawClient client(options.keys.key, options.keys.iv);
    ASSERT_TRUE(client.Connect(server.Port()));
    Pump pump = [&] { server.Pump(1); };
    const auto start = std::chrono::steady_clock::now();
    client.Send(1000, C2SCodecKeyMessage());
    // The request is read at once, but the sync settles only once the answer is written.
    EXPECT_TRUE(control.Apply("sync " + std::to_string(client.LocalPort()) + " " + std::to_string(client.SentBytes()))
                    .is_null());
    std::vector<nlohmann::json> due;
    // The limit of five seconds turns a sync that never settles into a failed check instead of a
    // test that hangs.
    while (due.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        server.Pump(2);
        due = control.DueEvents();
    }
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].value("event", ""), "ok");
    // A sync that counted just the bytes read would settle well before 120 ms. Passing this bound
    // shows that it waited for the delayed answer too.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
    auto key = client.Next(pump);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->id, 2000);
    // The written total equals the frame the client receives, so the sync settled after the whole
    // answer was out and not part-way through it.
    EXPECT_EQ(due[0].value("sent", uint64_t{0}), static_cast<uint64_t>(key->length));
}

TEST_F(DevGameServerTest, TwoHundredClientsAtOnceAllLogIn) {
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<RawClient>> clients;
    // Nothing pumps the server during these connects, so the system has to hold all 200 in the
    // listening socket's queue until the first Pump below.
    for (int i = 0; i < kClients; ++i) clients.push_back(NewClient());
    for (auto& c : clients) c->Send(1000, C2SCodecKeyMessage());
    // Step every client through the exchange together, pumping the server between looks.
    enum Step { Key, Login, Enter, Info, Done };
    std::vector<Step> steps(kClients, Key);
    std::vector<int> roles(kClients, 0);
    int done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const Pump none = [] {};
    while (done < kClients && std::chrono::steady_clock::now() < deadline) {
        server_->Pump(1);
        for (int i = 0; i < kClients; ++i) {
            RawClient& c = *clients[static_cast<size_t>(i)];
            if (steps[i] == Done) continue;
            // A zero time-out and an empty pump make this a mere look. A client whose answer is
            // not there yet costs no waiting, and the server is pumped once a round for all of
            // them.
            auto frame = c.Next(none, std::chrono::milliseconds(0));
            if (!frame) continue;
            switch (steps[i]) {
                case Key: {
                    ASSERT_EQ(frame->id, 2000);
                    auto codec = frame->As<S2CCodecKeyMessage>();
                    c.UseSession(codec.key(), codec.iv());
                    C2SLoginGameMessage login;
                    login.add_loginparams("load" + std::to_string(i));
                    login.add_loginparams("t");
                    c.Send(1001, login);
                    steps[i] = Login;
                    break;
                }
                case Login: {
                    ASSERT_EQ(frame->id, 2001);
                    // Every account name is new, so the role is created without looking at the
                    // login answer.
                    C2SCreateRoleMessage create;
                    create.set_nickname("trovi");
                    c.Send(1002, create);
                    steps[i] = Enter;
                    break;
                }
                case Enter: {
                    ASSERT_EQ(frame->id, 2002);
                    roles[i] = frame->As<S2CCreateRoleRespMessage>().roleid();
                    C2SEnterGameMessage enter;
                    enter.set_roleid(roles[i]);
                    c.Send(1003, enter);
                    steps[i] = Info;
                    break;
                }
                case Info:
                    ASSERT_EQ(frame->id, 2005);
                    // The client counts as done at 2005. The 2004 frame that follows is left
                    // unread, as this test has no use for it.
                    steps[i] = Done;
                    ++done;
                    break;
                case Done: break;
            }
        }
    }
    EXPECT_EQ(done, kClients);
    // A set drops duplicates, so its size equals the client count just when no two clients were
    // given the same role. Clients that stopped early would share the value 0 and show up here
    // too.
    EXPECT_EQ(std::set<int>(roles.begin(), roles.end()).size(), static_cast<size_t>(kClients));
    EXPECT_EQ(server_->Connections().size(), static_cast<size_t>(kClients));

    // Read before the stop, so that the late client tries the very port the others used.
    const int port = server_->Port();
    server_->Stop();
    // The last check passes the empty pump to WaitEnd because the server has been stopped: the end
    // of the stream must already be on its way without further pumping.
    RawClient late(keys_.key, keys_.iv);
    EXPECT_FALSE(late.Connect(port)) << "something still listens after Stop";
    EXPECT_TRUE(server_->Connections().empty());
    // The clients see their streams end.
    EXPECT_TRUE(clients[0]->WaitEnd(none, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace DevServerTests
