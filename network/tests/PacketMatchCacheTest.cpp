/*
 * Checks the two ways requests are tracked: a match shows a waiting indicator until the answers
 * arrive or time runs out, and the packet cache keeps chosen requests until they are confirmed, so
 * that a reconnect can send them again. The session tests use the server's hold and release
 * commands to decide when answers arrive. The cache rules are also checked on a PacketCache alone,
 * without a connection.
 */
#include "NetSessionFixture.h"
#include "protocol/items.pb.h"
#include "protocol/stage.pb.h"

namespace NetTests {
namespace {

using T = NetFSMStateType;

TEST_F(NetSessionTest, AMatchShowsTheIndicatorOnceUntilItsAnswerOrTwentySeconds) {
    ASSERT_TRUE(LoginAs("match", "t"));
    // While held, the answer cannot end the match before the second request has gone out.
    ASSERT_TRUE(server_->Command("hold 20103"));
    const size_t from = server_->EventCount();
    C2SBuyNpcGoodsMsg buy;
    buy.set_goodsid("g");
    net_->SendProtoPacket(buy);
    net_->SendProtoPacket(buy);
    // The second send finds the match already running: the packet still goes out, but the
    // indicator is not started again.
    EXPECT_EQ(bridge_->starts, 1);
    EXPECT_EQ(net_->GetPacketMatchManager().TickingCount(), 1u);
    for (int i = 0; i < 5; ++i) Step();
    // Both requests are on the wire; the server holds both answers.
    int held = 0;
    // Each comparison adds 0 or 1, so held counts the answers the server is keeping back.
    for (const auto& e : SettledEvents()) held += e.value("event", "") == "held" && e.value("id", 0) == 20103;
    EXPECT_EQ(held, 2);
    auto first = ServerFrame(10102, from);
    ASSERT_TRUE(first);
    ASSERT_TRUE(server_->Command("release 20103"));
    ASSERT_TRUE(StepUntil([&] { return bridge_->ends == 1; }));
    // Time for the second released answer to arrive.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(bridge_->ends, 1) << "the second answer finds the match idle";
    EXPECT_EQ(bridge_->starts, 1);

    // No answer: the indicator goes on the first tick after 20 s.
    ASSERT_TRUE(server_->Command("hold 20103"));
    net_->SendProtoPacket(buy);
    EXPECT_EQ(bridge_->starts, 2);
    // 40 ticks of 0.5 s sum to exactly 20 s without rounding, and the indicator must still be up.
    // The 41st tick passes the limit and ends it.
    for (int i = 0; i < 40; ++i) net_->Tick(0.5f);
    EXPECT_EQ(bridge_->ends, 1);
    net_->Tick(0.5f);
    EXPECT_EQ(bridge_->ends, 2);
}

TEST_F(NetSessionTest, AScriptMatchWaitsForEveryAnswerAndUnmatchedAnswersChangeNothing) {
    ASSERT_TRUE(LoginAs("match2", "t"));
    // This match needs both answers: 20001 alone must leave it waiting, and 20003 does not belong
    // to it.
    net_->RegisterPacketMatch(20.0f, 10024, {20001, 20002});
    // The session already has a match for 10102, so this second registration is turned down with a
    // log line.
    net_->RegisterPacketMatch(20.0f, 10102, {20103});
    EXPECT_TRUE(log().Contains("[PacketMatchManager.AddPacketMatch] sendType = 10102 already exist."));
    C2SUseRoleGoodsMessage use;
    net_->SendProtoPacket(use);
    EXPECT_EQ(bridge_->starts, 1);
    ASSERT_TRUE(server_->Command("push last 20001 {}"));
    ASSERT_TRUE(server_->Command("push last 20003 {}"));
    ASSERT_TRUE(StepUntil([&] { return bridge_->ids.size() >= 2; }));
    EXPECT_EQ(bridge_->ends, 0);
    ASSERT_TRUE(server_->Command("push last 20002 {}"));
    ASSERT_TRUE(StepUntil([&] { return bridge_->ends == 1; }));
    // Back in its first state, the match is ready for the next send.
    EXPECT_EQ(net_->GetPacketMatchManager().GetPacketMatch(10024)->State(), PacketMatchState::WaitingStart);
}

TEST_F(NetSessionTest, WithoutTheWaitingHelperMatchingGoesOnAndSaysSo) {
    ASSERT_TRUE(LoginAs("match3", "t"));
    bridge_->hasWaitingHelper = false;
    log().Clear();
    C2SBuyNpcGoodsMsg buy;
    net_->SendProtoPacket(buy);
    // No indicator call can be counted without the helper, so the match's own state shows that the
    // answer came.
    ASSERT_TRUE(StepUntil([&] {
        return net_->GetPacketMatchManager().GetPacketMatch(10102)->State() == PacketMatchState::WaitingStart;
    }));
    size_t lines = 0;
    for (const auto& m : log().Messages(Platform::LogType::Error)) {
        lines += m.find("[PacketMatchWaiting._GetWaitingHelper]WaitingHelper can not be obtained.") != std::string::npos;
    }
    // One line for the attempt to show the indicator and one for the attempt to hide it.
    EXPECT_EQ(lines, 2u);
}

TEST(PacketCacheTest, EachConfirmationRemovesTheOldestItemOfItsId) {
    TestSupport::LogCapture log;
    PacketCache cache;
    // The battle result is registered with -1 as its answer id, so no ordinary answer id confirms
    // it.
    cache.RegisterCachePackets(10100, {-1});
    cache.RegisterCachePackets(10021, {20022});
    cache.RegisterCachePackets(10101, {20101});
    cache.RegisterCachePackets(10021, {20022});
    EXPECT_TRUE(log.Contains("Network:RegisterCachePackets packet already register,packetID = 10021"));
    // With an empty answer list the id does not count as cached, and a later TryCachePacket for it
    // stores nothing.
    cache.RegisterCachePackets(10102, {});
    EXPECT_FALSE(cache.IsCached(10102));

    auto a = std::make_shared<C2SPickupDropItemMessage>();
    a->set_id("a");
    auto b = std::make_shared<C2SPickupDropItemMessage>();
    b->set_id("b");
    cache.TryCachePacket(10021, a);
    cache.TryCachePacket(10021, b);
    cache.TryCachePacket(10102, std::make_shared<C2SBuyNpcGoodsMsg>());
    ASSERT_EQ(cache.GetCacheItems().size(), 2u);
    // Both items wait for 20022, and one confirmation takes just one of them: a goes and b stays.
    // Removing both would lose a request the server has not confirmed yet.
    cache.CheckHandlePacket(20022);
    ASSERT_EQ(cache.GetCacheItems().size(), 1u);
    EXPECT_EQ(cache.GetCacheItems()[0].packetObj, b);
    cache.CheckHandlePacket(20022);
    EXPECT_TRUE(cache.GetCacheItems().empty());

    // The battle result waits for its receipt; its answer and other receipts leave it.
    cache.TryCachePacket(10100, std::make_shared<C2SNoticeBattleResultMessage>());
    // Neither the answer 20114 nor a receipt for 10102 touches the item. The -1 below does remove
    // it, because that is the registered id.
    cache.CheckHandlePacket(20114);
    cache.ClearCacheByPacketID(10102);
    cache.CheckHandlePacket(-1);
    EXPECT_EQ(cache.GetCacheItems().size(), 0u) << "-1 is the battle result's answer id";
    cache.TryCachePacket(10100, std::make_shared<C2SNoticeBattleResultMessage>());
    cache.CheckHandlePacket(20114);
    cache.ClearCacheByPacketID(10102);
    EXPECT_EQ(cache.GetCacheItems().size(), 1u);
    // A receipt naming the packet's own id is what confirms it.
    cache.ClearCacheByPacketID(10100);
    EXPECT_TRUE(cache.GetCacheItems().empty());
}

TEST_F(NetSessionTest, KeptRequestsAreResentInOrderAfterTheReconnectAnswer) {
    ASSERT_TRUE(LoginAs("resend", "t"));
    // Holds back the three confirmations, so the requests stay in the cache until the link is
    // dropped.
    for (const char* id : {"hold 20022", "hold 20101", "hold 2007"}) ASSERT_TRUE(server_->Command(id));
    // Sent as a shared pointer: the cache keeps this same object, which is why the change made
    // after sending shows in the resent frame.
    auto pick = std::make_shared<C2SPickupDropItemMessage>();
    pick->set_id("d1");
    net_->SendProtoPacket(pick);
    pick->set_id("d1-changed");  // resent as it is at resend time
    C2SNoticeStartNextRoomMessage room;
    room.set_stageid(2);
    room.set_roomid(5);
    net_->SendProtoPacket(room);
    C2SNoticeBattleResultMessage result;
    result.set_stageid(2);
    result.set_roomid(5);
    std::string body = result.SerializeAsString();
    std::vector<uint8_t> bytes(body.begin(), body.end());
    // Measured before the stray byte is added. That byte is a field key without a value and would
    // break the body if it were sent or cached.
    const int32_t sent = static_cast<int32_t>(bytes.size());
    bytes.push_back(0x08);  // never sent: past the given length
    net_->SendProtoBytes(bytes, 10100, sent);
    for (int i = 0; i < 10; ++i) Step();
    auto firstResult = ServerFrame(10100);
    ASSERT_TRUE(firstResult);
    // The pickup, the room notice and the battle result.
    ASSERT_EQ(net_->GetPacketCache().GetCacheItems().size(), 3u);

    const size_t from = server_->EventCount();
    ASSERT_TRUE(server_->Command("drop last"));
    ASSERT_TRUE(StepUntil([&] { return State() == T::Reconnect; }));
    // Sent while the socket is closed: refused, kept, resent last.
    C2SPickupDropItemMessage late;
    late.set_id("d2");
    // A false result means not sent, yet the request is cached all the same and becomes the fourth
    // item.
    EXPECT_FALSE(net_->SendProtoPacket(late));
    ASSERT_TRUE(StepUntil([&] { return State() == T::Connected; }));
    for (int i = 0; i < 10; ++i) Step();

    std::vector<nlohmann::json> order;
    auto events = SettledEvents();
    // Starting at the index taken before the drop leaves just the traffic of the new link. Events
    // other than frames are skipped, so the positions in order are send positions.
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].value("event", "") == "frame") order.push_back(events[i]);
    }
    ASSERT_GE(order.size(), 6u);
    // The resume request must come first, then the kept requests in the order they were made, and
    // the heartbeat after them.
    EXPECT_EQ(order[0]["id"], 1005);
    EXPECT_EQ(order[1]["id"], 10021);
    EXPECT_EQ(order[1]["message"]["id"], "d1-changed");
    EXPECT_EQ(order[2]["id"], 10101);
    EXPECT_EQ(order[3]["id"], 10100);
    EXPECT_EQ(order[3]["message"], (*firstResult)["message"]);
    EXPECT_EQ(order[4]["id"], 10021);
    EXPECT_EQ(order[4]["message"]["id"], "d2");
    EXPECT_EQ(order[5]["id"], 1004);

    auto messages = log().Messages();
    // A resend writes its own line and then passes through the normal send, whose trace line must
    // follow directly.
    auto resend = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("===========>> ReSendPacket : 10021") != std::string::npos;
    });
    ASSERT_NE(resend, messages.end());
    EXPECT_NE((resend + 1)->find("===========>> SendProtoPacket : 10021"), std::string::npos);

    // Kept again until confirmed.
    EXPECT_EQ(net_->GetPacketCache().GetCacheItems().size(), 4u);
    // Resending neither removed nor doubled the four items; they leave the cache once these
    // confirmations come through.
    for (const char* id : {"release 20022", "release 20101", "release 2007"}) ASSERT_TRUE(server_->Command(id));
    ASSERT_TRUE(StepUntil([&] { return net_->GetPacketCache().GetCacheItems().empty(); }));
}

TEST_F(NetSessionTest, ALargeBacklogKeptWhileTheLinkIsDownIsResentAndConfirmedWhole) {
    ASSERT_TRUE(LoginAs("backlog", "t"));
    ASSERT_TRUE(server_->Command("drop last"));
    ASSERT_TRUE(StepUntil([&] { return State() == T::Reconnect; }));
    // 1500 is three times the 500 frames one receive step handles, so the confirmations need
    // several steps.
    for (int i = 0; i < 1500; ++i) {
        C2SPickupDropItemMessage pick;
        pick.set_id("p" + std::to_string(i));
        EXPECT_FALSE(net_->SendProtoPacket(pick));
    }
    EXPECT_EQ(net_->GetPacketCache().GetCacheItems().size(), 1500u);
    // Being connected is not enough: the wait ends when the cache is empty too, so one lost
    // confirmation fails the test.
    EXPECT_TRUE(StepUntil([&] { return State() == T::Connected && net_->GetPacketCache().GetCacheItems().empty(); }, 5000));
    // Sending the backlog must not bring the link down a second time.
    EXPECT_EQ(reconnects_, 1);
}

}  // namespace
}  // namespace NetTests
