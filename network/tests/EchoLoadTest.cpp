#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "network/bots/EchoLoad.h"

namespace NetTests {
namespace {

using namespace Client;

// The baseline's own server process answers every question through the codec, and the load
// keeps the bots' pacing: a question a second of frames, each one answered and timed.
TEST(EchoLoadTest, TwentyConnectionsForThreeSecondsAreEachAnsweredOnceASecond) {
    const BotSummary summary = RunEchoLoad(20, 3);

    EXPECT_EQ(summary.bots, 20);
    EXPECT_EQ(summary.connects, 20);
    EXPECT_EQ(summary.errors, 0);
    ASSERT_EQ(summary.perBot.size(), 20u);
    size_t questions = 0;
    for (size_t i = 0; i < summary.perBot.size(); ++i) {
        const BotRecord& c = summary.perBot[i];
        SCOPED_TRACE("connection " + std::to_string(i + 1));
        EXPECT_GT(c.askingFrames, 0);
        EXPECT_NEAR(c.questions, c.askingFrames / 60, 1);
        EXPECT_GE(c.questions, 1);
        EXPECT_EQ(c.answers, c.questions);
        questions += static_cast<size_t>(c.questions);
    }
    EXPECT_EQ(summary.roundTripsMs.size(), questions);
    EXPECT_TRUE(std::is_sorted(summary.roundTripsMs.begin(), summary.roundTripsMs.end()));
    EXPECT_GT(summary.Percentile(50), 0.0);
    // The server ran as a process of its own and was reaped.
    EXPECT_GE(summary.serverCpuSeconds, 0.0);
}

// A connection begins asking in its start frame, as a bot does when its login lands, and asks
// first in the frame of its asking its bot did; the starts read back from a run are the ones it
// was given, and one that never asks stays silent.
TEST(EchoLoadTest, ConnectionsBeginInTheirStartFramesAndAskFirstInTheirBotsFrame) {
    const std::vector<BotStart> starts{{0, 0}, {30, 10}, {20, -1}, {90, 45}};
    const BotSummary summary = RunEchoLoad(4, 2, starts);

    EXPECT_EQ(summary.errors, 0);
    ASSERT_EQ(summary.perBot.size(), 4u);
    // The first asks in frames 0 and 60, the second first in frame 40; the last would ask first
    // in frame 135 of about 120.
    EXPECT_EQ(summary.perBot[0].firstQuestion, 0);
    EXPECT_GE(summary.perBot[0].questions, 2);
    EXPECT_EQ(summary.perBot[1].firstQuestion, 10);
    EXPECT_GE(summary.perBot[1].questions, 1);
    EXPECT_EQ(summary.perBot[2].questions, 0);
    EXPECT_EQ(summary.perBot[3].questions, 0);
    const std::vector<BotStart> read = StartsOf(summary);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].frame, 0);
    EXPECT_EQ(read[1].frame, 30);
    EXPECT_EQ(read[2].frame, 20);
    EXPECT_EQ(read[3].frame, 90);
    EXPECT_EQ(read[1].firstQuestion, 10);
    EXPECT_EQ(read[2].firstQuestion, -1);
    for (const BotRecord& c : summary.perBot) EXPECT_EQ(c.answers, c.questions);
    EXPECT_EQ(summary.roundTripsMs.size(), static_cast<size_t>(summary.perBot[0].questions + summary.perBot[1].questions));
}

// The echo's figures and the bots' beside them, as --bots and the benchmark print them.
TEST(EchoLoadTest, TextSetsTheBotsRoundTripsBesideTheEchos) {
    BotSummary bots, echo;
    bots.roundTripsMs = {1.0, 2.0, 4.0};
    echo.bots = echo.connects = 3;
    echo.seconds = 1;
    echo.roundTripsMs = {0.5, 1.0, 2.0};
    const std::string text = EchoText(echo, bots);
    EXPECT_NE(text.find("[bots] equal-work echo (3 connections of 3, "), std::string::npos) << text;
    EXPECT_NE(text.find("): 3, p50 1.000 ms, p90 2.000 ms, p99 2.000 ms; errors 0; "), std::string::npos) << text;
    EXPECT_NE(text.find("\n[bots] round trips beside the echo's: p50 2.000 ms against 1.000 ms (2.00x), "
                        "p99 4.000 ms against 2.000 ms (2.00x)\n"),
              std::string::npos)
        << text;
    // An echo that timed nothing gives no ratio.
    EXPECT_NE(EchoText(BotSummary{}, bots).find("p50 2.000 ms against 0.000 ms, p99 4.000 ms against 0.000 ms\n"),
              std::string::npos);
}

}  // namespace
}  // namespace NetTests
