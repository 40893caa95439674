// The runner's presentation trace over the demo: the hero's timeline, the judged beats' effects,
// the free-standing burst, the camera shake and the demo's sounds, one JSON line per frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

using nlohmann::json;
using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

// The runs here end before the demo does: the runner's status for a demo cut short.
constexpr int kCutShort = 7;

TEST(PresentationTraceRunTest, TheDemoShowsItsEffectsShakeAndSoundsFrameByFrame) {
    TestSupport::TempDir root;
    const std::string trace = root.path() + "/trace.jsonl";
    auto r = RunClient({"--frames", "160", "--root", root.path(), "--quiet", "--presentation-trace", trace});
    ASSERT_EQ(r.status, kCutShort) << r.err;
    auto lines = Lines(ReadFile(trace));
    // The run's line first: its seed and start, the same start as the log's start line.
    ASSERT_EQ(lines.size(), 161u);
    const json run = json::parse(lines[0]);
    EXPECT_EQ(run["run"]["seed"], 1);
    EXPECT_NE(ReadFile(root.path() + "/persistent/log.txt").find("] [run] start " + run["run"]["start"].get<std::string>() + ", build "),
              std::string::npos);
    lines.erase(lines.begin());
    int judged = 0, burst = 0, shaking = 0, timeline = 0;
    std::vector<std::string> sounds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const json frame = json::parse(lines[i]);
        EXPECT_EQ(frame["frame"], static_cast<int>(i) + 1);
        for (const auto& fx : frame["freeStanding"]) {
            if (fx["path"] != "prefab/fx/spark.ab" || fx["position"].is_null()) continue;
            const float y = fx["position"][1];
            if (y == 1.0f) ++judged;
            if (y == 2.0f) ++burst;
        }
        if (!frame["rig"].is_null() && frame["rig"]["shake"] == true) ++shaking;
        for (const auto& t : frame["timelines"]) timeline += t["template"] == 100 ? 1 : 0;
        for (const auto& s : frame["sounds"]) sounds.push_back(s["event"]);
    }
    EXPECT_GT(judged, 0) << "the judged beats' effects";
    EXPECT_GT(burst, 0) << "the free-standing burst";
    EXPECT_GT(shaking, 0) << "the camera shake";
    EXPECT_GT(timeline, 0) << "the hero's idle timeline";
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Play_BGM_Demo"), sounds.end());

    // Another run from a fresh root with the same seed gives the same trace.
    TestSupport::TempDir other;
    const std::string again = other.path() + "/again.jsonl";
    ASSERT_EQ(RunClient({"--frames", "160", "--root", other.path(), "--quiet", "--presentation-trace", again}).status,
              kCutShort);
    auto frames = Lines(ReadFile(again));
    ASSERT_FALSE(frames.empty());
    frames.erase(frames.begin());
    EXPECT_EQ(frames, lines);

    // A second run into the same file appends after a line of its own.
    ASSERT_EQ(RunClient({"--frames", "20", "--root", other.path(), "--quiet", "--presentation-trace", again}).status,
              kCutShort);
    const auto both = Lines(ReadFile(again));
    ASSERT_EQ(both.size(), 161u + 21u);
    EXPECT_TRUE(json::parse(both[161]).contains("run")) << both[161];
    EXPECT_EQ(json::parse(both[162])["frame"], 1);
}

TEST(PresentationTraceRunTest, AnUnwritableTraceIsReportedOnceAndTheRunGoesOn) {
    TestSupport::TempDir root;
    auto r = RunClient({"--frames", "90", "--root", root.path(), "--quiet", "--presentation-trace", root.path() + "/no/such/dir/t.jsonl"});
    EXPECT_EQ(r.status, kCutShort);
    int reported = 0;
    for (const auto& line : Lines(ReadFile(root.path() + "/persistent/log.txt")))
        reported += line.find("presentation trace: cannot open") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1);
}

}  // namespace
