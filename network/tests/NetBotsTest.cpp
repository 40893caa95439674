#include <gtest/gtest.h>

#include "app/PlatformMessageHandler.h"
#include "engine/CoroutineManager.h"
#include "network/NetManager.h"
#include "network/bots/NetBots.h"
#include "network/codec/AesKeySettings.h"
#include "network/messages/PacketMapping.h"
#include "platform/HostBridge.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/EngineTest.h"

namespace NetTests {
namespace {

using namespace Client;

class NetBotsTest : public TestSupport::EngineTest {};

TEST_F(NetBotsTest, TwentyBotsForFiveSecondsAllLogInAndAskOnceASecond) {
    VantorEngine::CoroutineManager::ResetForTests();
    VantorEngine::Network::PacketMapping::ResetForTests();
    TestSupport::DevServerProcess::Options serverOptions;
    TestSupport::TempDir dir;
    serverOptions.workDir = dir.path();
    TestSupport::DevServerProcess server(serverOptions);
    ASSERT_TRUE(server.Start()) << server.Error();
    NetManager::SetDefaultKeys(VantorEngine::Network::AesKeySettings::Load(server.KeysFile()));

    BotOptions options;
    options.count = 20;
    options.seconds = 5;
    options.loginUrl = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
    options.serverCpuSeconds = [] { return 0.0; };
    BotSummary summary = RunBots(options);

    EXPECT_EQ(summary.logins, 20);
    EXPECT_EQ(summary.connects, 20);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(summary.reconnects, 0);
    // About four questions a bot once logged in; each answered and timed.
    EXPECT_GE(summary.roundTripsMs.size(), 20u * 3);
    EXPECT_LE(summary.roundTripsMs.size(), 20u * 5);
    EXPECT_TRUE(std::is_sorted(summary.roundTripsMs.begin(), summary.roundTripsMs.end()));
    EXPECT_GT(summary.Percentile(50), 0.0);
    EXPECT_LE(summary.Percentile(50), summary.Percentile(99));
    const std::string text = summary.ToText();
    EXPECT_NE(text.find("[bots] 20 bots for 5 s: connects 20, logins 20, reconnects 0, errors 0"), std::string::npos)
        << text;
    EXPECT_NE(text.find("cpu per connection: client"), std::string::npos) << text;

    // Every bot's account was registered once and logged out at the end.
    auto events = server.Events();
    int logins = 0;
    for (const auto& e : events) {
        if (e.value("event", "") == "frame" && e.value("id", 0) == 1001) ++logins;
    }
    EXPECT_EQ(logins, 20);
    EXPECT_TRUE(server.WaitEvent([](const nlohmann::json& e) {
        return e.value("event", "") == "frame" && e.value("id", 0) == 1006;
    }));
    // The bots put back the host they found.
    EXPECT_EQ(Platform::HostBridge::Activity(), nullptr);
}

TEST(NetBotsSummaryTest, PercentilesAreNearestRank) {
    BotSummary s;
    EXPECT_EQ(s.Percentile(50), 0.0);
    s.roundTripsMs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(s.Percentile(50), 5);
    EXPECT_EQ(s.Percentile(90), 9);
    EXPECT_EQ(s.Percentile(99), 10);
    EXPECT_EQ(s.Percentile(0), 1);
}

}  // namespace
}  // namespace NetTests
