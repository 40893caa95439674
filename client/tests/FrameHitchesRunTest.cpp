// The whole road on the simulated clock with long frames at seeded places (--frame-hitches), as a
// stalled device plays it: every room gets hitches of 0.25 s and of the longest frame, and the
// road still ends with its settlements, without an error, and with the same log for the same seed.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "platform/Time.h"
#include "run/FrameHitches.h"
#include "testsupport/EngineTest.h"

namespace {

using Run::FrameHitches;
using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

// The frame number starts after the three characters "[f=", and std::stoi stops at the first
// character that is no digit, so "[f=120,..." gives 120. A line without a number there makes
// std::stoi throw, so callers pass only lines found by a text that the log writes behind the
// prefix.
int FrameOf(const std::string& line) { return std::stoi(line.substr(3)); }

// The frame of the first line holding `text`, or -1.
int FirstFrame(const std::vector<std::string>& log, const std::string& text) {
    for (const auto& l : log)
        if (l.find(text) != std::string::npos) return FrameOf(l);
    return -1;
}

// Walks 3000 frames, which is 50 blocks of 60, and checks the schedule against IsHitch frame by
// frame. The lengths are counted in a map keyed by the exact double, so two lengths that differ in
// the last bit would count as two.
TEST(FrameHitchesTest, EachBlockOfFramesHasOneHitchOfEitherLengthAtASeededPlace) {
    Platform::Time::ResetForTests();
    const auto schedule = FrameHitches::Schedule(3);
    std::map<double, int> lengths;
    std::vector<int> places;
    for (int frame = 1; frame <= 60 * 50; ++frame) {
        const double length = schedule(frame);
        ++lengths[length];
        EXPECT_EQ(FrameHitches::IsHitch(3, frame), length != FrameHitches::FrameSeconds) << frame;
        if (length != FrameHitches::FrameSeconds) places.push_back(frame);
    }
    ASSERT_EQ(places.size(), 50u);
    // Frames count from 1, so frame 60 still belongs to block 0 and frame 61 opens block 1. The
    // places are in rising order, so place i lying in block i proves one hitch in each block.
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ((places[i] - 1) / 60, static_cast<int>(i));
    // This has to come before the lookups below, because operator[] on the map adds a missing key
    // and would change the size.
    EXPECT_EQ(lengths.size(), 3u);
    EXPECT_GT(lengths[FrameHitches::HitchSeconds], 5);
    // The key is the float third widened to double. A plain 1.0 / 3.0 is a different double and
    // would find no entry.
    EXPECT_GT(lengths[static_cast<double>(1.0f / 3.0f)], 5);

    // The longest frame is the engine's maximum delta of the moment.
    Platform::Time::SetMaximumDeltaTime(0.5f);
    int longest = 0;
    // The schedule was made before the maximum changed, so a result of 0.5 shows that it reads the
    // maximum at the call. 0.5 is exact in float and double, which makes the == sound.
    for (int frame : places) longest += schedule(frame) == 0.5;
    EXPECT_EQ(longest, lengths[static_cast<double>(1.0f / 3.0f)]);
    // The maximum delta is shared by the whole process and would otherwise carry over into later
    // tests.
    Platform::Time::ResetForTests();

    // The same seed gives the same places; another seed others.
    std::vector<int> again, other;
    for (int frame = 1; frame <= 60 * 50; ++frame) {
        if (FrameHitches::IsHitch(3, frame)) again.push_back(frame);
        if (FrameHitches::IsHitch(4, frame)) other.push_back(frame);
    }
    EXPECT_EQ(again, places);
    EXPECT_NE(other, places);
    EXPECT_FALSE(FrameHitches::IsHitch(3, 0));
}

// Covers both spellings of the option, with a space and with "=". A refused command line ends with
// status 2 and has its reason as the first line of the error output.
TEST(FrameHitchesTest, TheOptionNeedsASeedAndTheSimulatedClock) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--frame-hitches", "x"}, "--frame-hitches needs a whole number from 0 to 2147483647, not 'x'"},
        {{"--frame-hitches=-1"}, "--frame-hitches needs a whole number from 0 to 2147483647, not '-1'"},
        {{"--wall-clock", "--frame-hitches", "1"}, "--frame-hitches needs the simulated clock, not --wall-clock"},
    };
    for (const auto& c : cases) {
        const auto r = RunClient(c.args);
        EXPECT_EQ(r.status, 2) << c.line;
        const auto err = Lines(r.err);
        ASSERT_FALSE(err.empty()) << c.line;
        EXPECT_EQ(err[0], "vantor_client_run: " + c.line);
    }
    const auto help = RunClient({"--help"});
    EXPECT_NE(help.out.find("\n  --frame-hitches SEED"), std::string::npos) << help.out;
}

// The rooms in the road's order, each from the line that tells its entry.
const std::vector<std::pair<std::string, std::string>> kRooms = {
    {"9901", "Lua: TeachDemo: entered the tutorial room 9901"},
    {"103", "Lua: [demo] entered room 103 "},
    {"101", "Lua: [demo] entered room 101 "},
    {"104", "Lua: [demo] entered room 104 "},
    {"102", "Lua: [demo] entered room 102 "},
};

TEST(FrameHitchesRunTest, TheWholeRoadCompletesUnderHitchesForSeedsOneToFive) {
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestSupport::TempDir root;
        const std::string s = std::to_string(seed);
        const auto r = RunClient({"--root", root.path(), "--quiet", "--seed", s, "--frame-hitches", s});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
        int settlements = 0;
        // Five rooms are entered but four settlement lines are expected, so the count doesn't
        // follow kRooms.
        for (const auto& line : log) {
            EXPECT_EQ(line.find("[[[ERROR]]]"), std::string::npos) << line;
            settlements += line.find("Lua: [demo] settlement room=") != std::string::npos;
        }
        EXPECT_EQ(settlements, 4);
        EXPECT_NE(FirstFrame(log, "Lua: NetDemo: logout"), -1);

        // Hitches of both lengths came in every room.
        const int end = FirstFrame(log, "Lua: [demo] settlement room=");
        ASSERT_GT(end, 0);
        int total = 0;
        for (size_t i = 0; i < kRooms.size(); ++i) {
            const int from = FirstFrame(log, kRooms[i].second);
            // A room's span runs from its entry up to, but not including, the next room's entry;
            // the last one ends at the first settlement line.
            const int to = i + 1 < kRooms.size() ? FirstFrame(log, kRooms[i + 1].second) : end;
            ASSERT_GT(from, 0) << kRooms[i].first;
            ASSERT_GT(to, from) << kRooms[i].first;
            int hitches = 0;
            // IsHitch depends on the seed and the frame number, so the test can work out here
            // which frames were long in the finished run.
            for (int f = from; f < to; ++f) hitches += FrameHitches::IsHitch(static_cast<uint32_t>(seed), f);
            EXPECT_GE(hitches, 1) << "room " << kRooms[i].first;
            total += hitches;
        }
        int longest = 0, quarter = 0;
        // The two lengths are told apart over all frames up to the first settlement, including
        // those before the first room.
        for (int f = 1; f <= end; ++f) {
            bool isLongest = false;
            if (FrameHitches::IsHitch(static_cast<uint32_t>(seed), f, &isLongest)) ++(isLongest ? longest : quarter);
        }
        EXPECT_GE(total, 40);
        EXPECT_GT(longest, 0);
        EXPECT_GT(quarter, 0);
    }
}

TEST(FrameHitchesRunTest, TheSameSeedGivesTheSameLog) {
    std::vector<std::string> logs;
    for (const char* name : {"a", "b"}) {
        TestSupport::TempDir root;
        const auto r = RunClient({"--root", root.path(), "--quiet", "--offline", "--seed", "2", "--frame-hitches", "4"});
        ASSERT_EQ(r.status, 0) << name << "\n" << r.err;
        // Each run has its own temporary root, so the log goes through Masked with that root
        // before the two are compared.
        logs.push_back(RunnerProcess::Masked(ReadFile(root.path() + "/persistent/log.txt"), root.path()));
    }
    // Without this check, two runs that both ignored the option would also have equal logs.
    EXPECT_NE(logs[0].find("--frame-hitches 4"), std::string::npos);
    EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
