// The demo's scenery in one run of the runner with its frame trace: the battle rooms have their
// bloom and fog and the boss room its roar's radial blur, each gone on leaving, and the trace's
// scenery says frame by frame what the "[scene]" lines say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

class DemoSceneRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new TestSupport::TempDir;
        auto run = RunnerProcess::RunRoadWithTrace(root_->path());
        status_ = run.status;
        log_ = std::move(run.log);
        for (auto& frame : run.frames) {
            const int n = frame["frame"].get<int>();
            frames_[n] = std::move(frame);
        }
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
        frames_.clear();
    }
    static std::vector<std::smatch> Matches(const std::string& pattern) { return RunnerProcess::Matches(log_, pattern); }
    // The trace's line of frame `n` (null when there is none).
    static const nlohmann::json& Frame(int n) {
        static const nlohmann::json none;
        const auto it = frames_.find(n);
        return it == frames_.end() ? none : it->second;
    }
    static TestSupport::TempDir* root_;
    static int status_;
    static std::vector<std::string> log_;
    static std::map<int, nlohmann::json> frames_;
};

TestSupport::TempDir* DemoSceneRunTest::root_ = nullptr;
int DemoSceneRunTest::status_ = -1;
std::vector<std::string> DemoSceneRunTest::log_;
std::map<int, nlohmann::json> DemoSceneRunTest::frames_;

// The frame of the first log line matching `pattern` (its first capture is the frame), or -1.
int FirstFrame(const std::vector<std::smatch>& matches) { return matches.empty() ? -1 : std::stoi(matches[0][1]); }

bool Holds(const nlohmann::json& list, const std::string& value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// The battle rooms have the scene's bloom and fog from their entry to their leaving, the other
// rooms neither, and only the battle room 101 grades its colours; the boss room's radial blur is on exactly while the roar's effect holds it, as
// its "[scene]" lines say; nothing stays on once a room is left.
TEST_F(DemoSceneRunTest, EachRoomsPostEffectsComeWithItAndGoWhenItIsLeft) {
    ASSERT_EQ(status_, 0);
    ASSERT_FALSE(frames_.empty());
    const std::map<int, std::string> looks = {{9901, "none"}, {103, "bloom, fog"}, {101, "bloom, fog, colour grading"}, {104, "none"}, {102, "none"}};
    for (const auto& [room, on] : looks) {
        const std::string r = std::to_string(room);
        const auto entered = Matches("^\\[f=(\\d+),.*\\[scene\\] room " + r + ": post effects (.*)$");
        const int left = FirstFrame(Matches("^\\[f=(\\d+),.*\\[scene\\] room " + r + ": light map released .*, post effects none$"));
        ASSERT_FALSE(entered.empty()) << room;
        EXPECT_EQ(entered[0][2], on) << room;
        ASSERT_GT(left, FirstFrame(entered)) << room;
        const bool battle = on != "none";
        const bool graded = room == 101;
        for (int n = FirstFrame(entered) + 1; n < left; ++n) {
            const auto& f = Frame(n);
            ASSERT_FALSE(f.is_null()) << n;
            const auto& post = f["scene"]["post"];
            EXPECT_EQ(Holds(f["blits"], "Vantor/Bloom"), battle) << room << " frame " << n;
            EXPECT_EQ(Holds(post, "bloom"), battle) << room << " frame " << n;
            EXPECT_EQ(Holds(post, "fog"), battle) << room << " frame " << n;
            EXPECT_EQ(Holds(post, "colorGrading"), graded) << room << " frame " << n;
            EXPECT_EQ(Holds(f["blits"], "Vantor/ColorGrading"), graded) << room << " frame " << n;
        }
        const auto& after = Frame(left + 1);
        EXPECT_EQ(after["scene"]["post"], nlohmann::json::array()) << "after leaving " << room;
        EXPECT_FALSE(Holds(after["blits"], "Vantor/Bloom")) << "after leaving " << room;
        EXPECT_FALSE(Holds(after["blits"], "Vantor/ColorGrading")) << "after leaving " << room;
    }
    // The roar's blur: each time it comes or goes in the trace (the roar's effect switches it after
    // the scripts' tick), a line says so in the next frame.
    const int boss = FirstFrame(Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: post effects none$"));
    const int bossLeft = FirstFrame(Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: light map released"));
    std::vector<int> changes;
    bool blurred = false;
    for (int n = boss; n < bossLeft; ++n) {
        const bool blur = Holds(Frame(n)["scene"]["post"], "radialBlur");
        if (blur != blurred) changes.push_back(n + 1);
        blurred = blur;
        EXPECT_EQ(Holds(Frame(n)["blits"], "Hidden/RadialBlur"), blur) << "rendered in frame " << n;
    }
    std::vector<int> lines;
    for (const auto& m : Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: post effects (radial blur|none)$"))
        if (std::stoi(m[1]) > boss) lines.push_back(std::stoi(m[1]));
    EXPECT_GE(changes.size(), 2u) << "the roar blurs the picture";
    EXPECT_EQ(changes, lines);
}

// What the trace's scenery holds frame by frame is what the "[scene]" lines tell: the light map
// from its loading to the room's leaving, the module's two static nodes batched, its three
// rhythm parts at the music's time, the beat indicator of the room's range with its pointer
// where the beat line saw it, and the banner waving and flapping; none of it once the room is gone.
TEST_F(DemoSceneRunTest, TheTracesSceneryIsWhatTheSceneLinesSay) {
    ASSERT_EQ(status_, 0);
    ASSERT_FALSE(frames_.empty());
    const std::map<int, float> ranges = {{9901, 2}, {103, 3}, {101, 3}, {104, 2}, {102, 4}};
    for (const auto& [room, range] : ranges) {
        const std::string r = "^\\[f=(\\d+),.*\\[scene\\] room " + std::to_string(room);
        const int loaded = FirstFrame(Matches(r + ": light map of scene 1 loaded$"));
        const int placed = FirstFrame(Matches(r + ": module demo_module placed"));
        const int left = FirstFrame(Matches(r + ": light map released"));
        ASSERT_GT(loaded, 0) << room;
        ASSERT_GE(placed, loaded) << room;
        ASSERT_GT(left, placed) << room;
        for (int n = loaded; n < left; ++n) EXPECT_TRUE(Frame(n)["scene"]["lightMap"].get<bool>()) << room << " frame " << n;
        for (int n = placed; n < left; ++n) {
            const auto& scene = Frame(n)["scene"];
            EXPECT_EQ(scene["batched"], 2) << room << " frame " << n;
            ASSERT_EQ(scene["rhythms"].size(), 1u) << room << " frame " << n;
            EXPECT_EQ(scene["rhythms"][0]["parts"], 3);
            ASSERT_EQ(scene["indicators"].size(), 1u) << room << " frame " << n;
            EXPECT_EQ(scene["indicators"][0]["range"].get<float>(), range);
            bool waving = false;
            for (const auto& a : scene["animations"]) waving = waving || (a["object"] == "banner" && a["clip"] == "wave");
            EXPECT_TRUE(waving) << room << " frame " << n;
        }
        // A beat line comes before the scenery's tick of its frame: the pointer is the frame
        // before's, the music one frame short of the trace's.
        const auto beats = Matches(r + " beat \\d+: music (\\S+) s, sparks \\S+ s, pointer at (\\S+), tinted \\w+, "
                                       "banner waves at (\\S+) s, flapped yes$");
        ASSERT_FALSE(beats.empty()) << room;
        for (const auto& b : beats) {
            const int n = std::stoi(b[1]);
            if (n <= placed) continue;
            const auto& scene = Frame(n)["scene"];
            const float music = std::stof(b[2]);
            EXPECT_NEAR(scene["rhythms"][0]["time"].get<float>(), music + 1 / 60.0f, 0.01f) << b[0];
            EXPECT_NEAR(Frame(n - 1)["scene"]["indicators"][0]["pointer"].get<float>(), std::stof(b[3]), 0.01f) << b[0];
            bool flapping = false;
            for (const auto& a : scene["animations"]) {
                flapping = flapping || a["clip"] == "flap";
                if (a["clip"] != "wave") continue;
                const float off = std::fabs(std::fmod(a["time"].get<float>(), 2.0f) - std::stof(b[4]));
                EXPECT_LT(std::min(off, 2.0f - off), 0.03f) << b[0];
            }
            EXPECT_TRUE(flapping) << b[0];
        }
        const auto& gone = Frame(left + 1)["scene"];
        EXPECT_FALSE(gone["lightMap"].get<bool>()) << room;
        EXPECT_EQ(gone["batched"], 0) << room;
        EXPECT_TRUE(gone["rhythms"].empty() && gone["indicators"].empty() && gone["animations"].empty()) << gone.dump();
    }
}

// The boss room's camera turns in place, closes in on the hero and glides back, each step a line
// the trace's rig state agrees with, and it stands where it stood before the face-off begins.
TEST_F(DemoSceneRunTest, TheBossRoomsCameraTurnsZoomsAndGlidesBackBeforeTheFight) {
    ASSERT_EQ(status_, 0);
    const std::string at = ", at \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\), turned ([-0-9.]+) degrees$";
    const std::vector<std::pair<std::string, int>> steps = {
        {"looks round the room", 4}, {"closes in on the hero", 5}, {"glides back", 3}, {"is back in its place", 1}};
    std::vector<int> frames;
    for (const auto& [what, state] : steps) {
        const auto m = Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: camera " + what + at);
        ASSERT_EQ(m.size(), 1u) << what;
        frames.push_back(std::stoi(m[0][1]));
        // The step ordered in a frame shows in the rig's state the frame after.
        EXPECT_EQ(Frame(frames.back() + 1)["rig"]["state"], state) << what;
    }
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    const auto first = Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: camera looks round the room" + at);
    const auto back = Matches("^\\[f=(\\d+),.*\\[scene\\] room 102: camera is back in its place" + at);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(first[0][i].str(), back[0][i].str()) << "coordinate " << i - 1;
    const int faceOff = FirstFrame(Matches("^\\[f=(\\d+),.*\\[demo\\] face-off shown"));
    EXPECT_LT(frames.back(), faceOff);
}

// The message box clicks once, as it comes up.
TEST_F(DemoSceneRunTest, TheMessageBoxClicksAsItComesUp) {
    ASSERT_EQ(status_, 0);
    const int in = FirstFrame(Matches("^\\[f=(\\d+),.*\\[ui\\] message box comes in"));
    ASSERT_GT(in, 0);
    std::vector<int> clicks;
    for (const auto& [n, f] : frames_)
        for (const auto& sound : f["sounds"])
            if (sound["event"] == "Play_UI_Click") clicks.push_back(n);
    EXPECT_EQ(clicks, std::vector<int>{in});
}

}  // namespace
