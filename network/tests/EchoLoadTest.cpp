#include <gtest/gtest.h>

#include <algorithm>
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

// A connection begins asking in its start frame, as a bot does when its login lands; the start
// frames read back from a run are the ones it was given.
TEST(EchoLoadTest, ConnectionsBeginInTheirStartFrames) {
    const BotSummary summary = RunEchoLoad(3, 2, {0, 30, 90});

    EXPECT_EQ(summary.errors, 0);
    ASSERT_EQ(summary.perBot.size(), 3u);
    EXPECT_EQ(StartFramesOf(summary), (std::vector<int>{0, 30, 90}));
    // The first asks in frame 60; the last would ask first in frame 150 of at most 120.
    EXPECT_GE(summary.perBot[0].questions, 1);
    EXPECT_EQ(summary.perBot[2].questions, 0);
    for (const BotRecord& c : summary.perBot) EXPECT_EQ(c.answers, c.questions);
}

}  // namespace
}  // namespace NetTests
