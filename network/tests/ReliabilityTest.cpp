#include <map>
#include <random>
#include <set>

#include "NetSessionFixture.h"
#include "network/messages/MessageCodec.h"
#include "protocol/items.pb.h"
#include "protocol/stage.pb.h"

namespace NetTests {
namespace {

// The server drops the link at random points, also inside frames, a thousand times while the
// client sends kept requests at random ticks; in the end every request was applied once and
// confirmed once, and nothing is left kept.
TEST_F(NetSessionTest, KeptRequestsSurviveAThousandRandomDrops) {
    constexpr int kDrops = 1000;
    ASSERT_TRUE(LoginAs("chaos", "tok-chaos-77"));
    // A drop inside a frame can lose bytes the server wrote, which a settled frame would wait
    // for to its limit; this run needs no pacing.
    settle_ = false;
    ASSERT_TRUE(server_->Command("chaos 0.35"));
    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    int drops = 0, rooms = 0, results = 0;
    int frames = 0;
    while (reconnects_ < kDrops && frames < 400000) {
        // A bounded backlog: every resend is answered frame by frame, so a long backlog would
        // rarely come through a link that drops this often.
        if (net_->GetPacketCache().GetCacheItems().size() < 6 && chance(random) < 0.5) {
            switch (random() % 3) {
                case 0: {
                    C2SPickupDropItemMessage pick;
                    pick.set_id("d" + std::to_string(drops++));
                    net_->SendProtoPacket(pick);
                    break;
                }
                case 1: {
                    C2SNoticeStartNextRoomMessage room;
                    room.set_stageid(1);
                    room.set_roomid(rooms++);
                    net_->SendProtoPacket(room);
                    break;
                }
                default: {
                    C2SNoticeBattleResultMessage result;
                    result.set_stageid(2);
                    result.set_roomid(results++);
                    result.set_pass(true);
                    std::string body = result.SerializeAsString();
                    net_->SendProtoBytes(std::vector<uint8_t>(body.begin(), body.end()), 10100);
                    break;
                }
            }
        }
        Step();
        ++frames;
        ASSERT_NE(State(), NetFSMStateType::ReadyConnect) << "the session ended after " << reconnects_ << " drops";
    }
    ASSERT_GE(reconnects_, kDrops);
    ASSERT_TRUE(server_->Command("chaos 0"));
    const bool settled = StepUntil(
        [&] { return State() == NetFSMStateType::Connected && net_->GetPacketCache().GetCacheItems().empty(); }, 20000);
    if (!settled) {
        std::string kept;
        for (const auto& item : net_->GetPacketCache().GetCacheItems()) {
            kept += std::to_string(item.packetID) + " ";
            if (item.packetObj) kept += item.packetObj->ShortDebugString() + "; ";
        }
        auto messages = log().Messages();
        std::string tail;
        for (size_t i = messages.size() > 40 ? messages.size() - 40 : 0; i < messages.size(); ++i) tail += messages[i] + "\n";
        auto events = server_->Events();
        std::string serverTail;
        for (size_t i = events.size() > 30 ? events.size() - 30 : 0; i < events.size(); ++i) serverTail += events[i].dump() + "\n";
        FAIL() << "state " << State() << ", kept: " << kept << "\nlast lines:\n" << tail << "server:\n" << serverTail;
    }

    // What the client saw: one answer per drop id and room, one receipt per battle result.
    std::map<std::string, int> picked;
    std::map<int, int> entered;
    for (size_t i = 0; i < bridge_->ids.size(); ++i) {
        if (bridge_->ids[i] == 20022) {
            S2CPickupDropItemRespMessage m;
            VantorEngine::Network::ParseMessage(m, bridge_->bodies[i].data(), bridge_->bodies[i].size());
            ++picked[m.id()];
        } else if (bridge_->ids[i] == 20101) {
            S2CNoticeStartNextRoomRespMessage m;
            VantorEngine::Network::ParseMessage(m, bridge_->bodies[i].data(), bridge_->bodies[i].size());
            ++entered[m.roomid()];
        }
    }
    EXPECT_EQ(picked.size(), static_cast<size_t>(drops));
    for (const auto& [id, n] : picked) EXPECT_EQ(n, 1) << id;
    EXPECT_EQ(entered.size(), static_cast<size_t>(rooms));
    for (const auto& [id, n] : entered) EXPECT_EQ(n, 1) << id;
    int receipts = 0;
    for (const auto& line : log().Messages()) receipts += line.find("_HandlePacket : 2007") != std::string::npos;
    EXPECT_EQ(receipts, results);

    // What the server applied: each identity once.
    std::map<std::string, int> applied;
    int chaosDrops = 0;
    for (const auto& e : SettledEvents()) {
        if (e.value("event", "") == "drop" && e.value("reason", "") == "chaos") ++chaosDrops;
        if (e.value("event", "") != "frame" || !e.contains("applied") || !e["applied"].get<bool>()) continue;
        const auto& m = e["message"];
        const int id = e["id"];
        std::string key = std::to_string(id) + ":" +
                          (id == 10021 ? m.value("id", "") : std::to_string(m.value("roomId", 0)));
        ++applied[key];
    }
    EXPECT_GE(chaosDrops, kDrops);
    EXPECT_EQ(applied.size(), static_cast<size_t>(drops + rooms + results));
    for (const auto& [key, n] : applied) EXPECT_EQ(n, 1) << key;

    for (const auto& line : log().Messages()) {
        ASSERT_EQ(line.find("tok-chaos-77"), std::string::npos) << line;
        ASSERT_EQ(line.find(keys_.key), std::string::npos) << line;
    }
    for (const auto& line : server_->OutputLines()) ASSERT_EQ(line.find("tok-chaos-77"), std::string::npos) << line;
}

}  // namespace
}  // namespace NetTests
