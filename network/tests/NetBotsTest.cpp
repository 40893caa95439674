#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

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
    options.seed = 77;
    BotSummary summary = RunBots(options);

    EXPECT_EQ(summary.logins, 20);
    EXPECT_EQ(summary.connects, 20);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(summary.reconnects, 0);
    // Each bot asks once per 60 frames logged in and every question is answered and timed;
    // how many frames the run holds is the machine's business.
    ASSERT_EQ(summary.perBot.size(), 20u);
    // Each asked first in the frame of its first second that the seed drew for it.
    const std::vector<int> firstQuestions = FirstQuestionFrames(20, 77);
    size_t questions = 0;
    for (size_t i = 0; i < summary.perBot.size(); ++i) {
        const BotRecord& bot = summary.perBot[i];
        SCOPED_TRACE("bot " + std::to_string(i + 1));
        EXPECT_EQ(bot.firstQuestion, firstQuestions[i]);
        EXPECT_GT(bot.askingFrames, 0);
        EXPECT_NEAR(bot.questions, bot.askingFrames / 60, 1);
        EXPECT_EQ(bot.answers, bot.questions);
        questions += static_cast<size_t>(bot.questions);
    }
    EXPECT_EQ(summary.roundTripsMs.size(), questions);
    ASSERT_FALSE(summary.roundTripsMs.empty());
    EXPECT_TRUE(std::is_sorted(summary.roundTripsMs.begin(), summary.roundTripsMs.end()));
    EXPECT_GT(summary.Percentile(50), 0.0);
    EXPECT_LE(summary.Percentile(50), summary.Percentile(99));
    const std::string text = summary.ToText();
    EXPECT_NE(text.find("[bots] 20 bots for 5 s: connects 20, logins 20, reconnects 0, errors 0"), std::string::npos)
        << text;
    EXPECT_NE(text.find("cpu per connection: client"), std::string::npos) << text;

    // Every bot's account was registered once and logged out at the end; the server's events
    // are read as they come, so wait for all the logouts (which follow the logins).
    auto count = [](const std::vector<nlohmann::json>& events, int id) {
        return std::count_if(events.begin(), events.end(), [id](const nlohmann::json& e) {
            return e.value("event", "") == "frame" && e.value("id", 0) == id;
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (count(server.Events(), 1006) < 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto events = server.Events();
    EXPECT_EQ(count(events, 1006), 20);
    EXPECT_EQ(count(events, 1001), 20);
    // The bots put back the host they found.
    EXPECT_EQ(Platform::HostBridge::Activity(), nullptr);
}

// The bots' first questions spread over their first second, as the seed has it: the same seed
// gives the same frames, another seed others.
TEST(NetBotsSummaryTest, FirstQuestionsSpreadOverTheFirstSecondBySeed) {
    for (const std::uint64_t seed : {1ULL, 2ULL, 2147483647ULL}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<int> frames = FirstQuestionFrames(200, seed);
        ASSERT_EQ(frames.size(), 200u);
        std::map<int, int> perFrame;
        for (int f : frames) {
            EXPECT_GE(f, 0);
            EXPECT_LT(f, 60);
            ++perFrame[f];
        }
        // 200 bots over 60 frames: most frames hold a few, none a crowd.
        EXPECT_GE(perFrame.size(), 45u);
        for (const auto& [frame, bots] : perFrame) EXPECT_LE(bots, 12) << "frame " << frame;
        EXPECT_EQ(FirstQuestionFrames(200, seed), frames);
        EXPECT_NE(FirstQuestionFrames(200, seed + 1), frames);
    }
    // A bot's frame does not depend on how many bots there are.
    const std::vector<int> all = FirstQuestionFrames(200, 1);
    EXPECT_EQ(FirstQuestionFrames(5, 1), std::vector<int>(all.begin(), all.begin() + 5));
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
