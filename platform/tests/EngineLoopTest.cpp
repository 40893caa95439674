/*
 * Drives the engine loop frame by frame and checks what behaviours see: callback order, GUI
 * clicks, fixed steps, a quit request and scheduled frame lengths. The behaviours write what they
 * observe through raw pointers into containers owned by the test, which then compares them with
 * literal values. Time and application state are static, so the fixture resets both before and
 * after each test. GUI state is static too, but the one test that injects clicks resets it itself.
 */
#include "platform/EngineLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/GUI.h"

namespace {

struct Recorder : Platform::Behaviour {
    // Borrowed from the fixture. OnDestroy writes to it as well, so the vector has to outlive the
    // object.
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>* c) : calls(c) {}
    void Awake() override { calls->push_back("awake"); }
    void Start() override { calls->push_back("start"); }
    void FixedUpdate() override { calls->push_back("fixed"); }
    // Recording the frame number also pins the count: the first frame's Update must already read
    // 1, not 0.
    void Update() override { calls->push_back("update f" + std::to_string(Platform::Time::frameCount())); }
    void LateUpdate() override { calls->push_back("late"); }
    void OnGUI() override { calls->push_back("gui"); }
    void OnApplicationFocus(bool f) override { calls->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls->push_back("quit"); }
    void OnDestroy() override { calls->push_back("destroy"); }
};

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::ResetForTests();
        Platform::Application::ResetForTests();
    }
    void TearDown() override {
        Platform::Time::ResetForTests();
        Platform::Application::ResetForTests();
    }
    std::vector<std::string> calls;
};

TEST_F(EngineLoopTest, CallsBehavioursInEngineOrder) {
    Platform::EngineLoopOptions o;
    // Frame length and fixed step are both 0.02 s, so the first frame owes exactly one fixed step
    // and "fixed" appears once.
    o.frameDelta = 0.02f;
    Platform::EngineLoop loop(o);
    Platform::Time::SetFixedDeltaTime(0.02f);
    loop.Create<Recorder>("R", &calls);
    // Awake runs inside Create, while Start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"awake"}));
    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "start", "fixed", "update f1", "late", "gui"}));
    calls.clear();
    loop.SetFocus(false);
    loop.SetPause(true);
    loop.Shutdown();
    // The repeated call must do nothing, so "quit" and "destroy" each appear once in the list
    // below.
    loop.Shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "quit", "destroy"}));
}

// Two buttons overlap at (50, 50); a third lies elsewhere.
struct Buttons : Platform::Behaviour {
    std::vector<std::string>* pressed;
    explicit Buttons(std::vector<std::string>* p) : pressed(p) {}
    void OnGUI() override {
        // Rectangles are x, y, width, height: the first button spans 10 to 110 on both axes, the
        // second 40 to 140, the third 10 to 110 across and 200 to 300 down. Drawing order matters,
        // because an earlier button takes a click that a later one also covers.
        if (Platform::GUI::Button({10, 10, 100, 100}, "first")) pressed->push_back("first");
        if (Platform::GUI::Button({40, 40, 100, 100}, "second")) pressed->push_back("second");
        if (Platform::GUI::Button({10, 200, 100, 100}, "third")) pressed->push_back("third");
    }
};

TEST_F(EngineLoopTest, GuiClicksFireTheFirstButtonUnderThemInTheirFrameOnly) {
    Platform::GUI::ResetForTests();
    Platform::EngineLoop loop;
    std::vector<std::string> pressed;
    loop.Create<Buttons>("B", &pressed);
    Platform::GUI::InjectClick({50, 50});
    // Just inside the third button: x = 10 lies on its minimum edge, which counts as inside, and
    // 299.5 is short of its bottom at 300.
    Platform::GUI::InjectClick({10, 299.5f});
    Platform::GUI::InjectClick({500, 500});  // on no button: dropped
    loop.RunFrame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"first", "third"}));
    // The pass records every button drawn, clicked or not, in drawing order, so index 1 is the
    // second button.
    ASSERT_EQ(Platform::GUI::LastPass().size(), 3u);
    EXPECT_EQ(Platform::GUI::LastPass()[1].text, "second");
    EXPECT_FALSE(Platform::GUI::LastPass()[1].clicked);
    EXPECT_TRUE(Platform::GUI::LastPass()[2].clicked);
    pressed.clear();
    // No click is injected for this frame, so neither the served clicks nor the dropped one may
    // show up again.
    loop.RunFrame();
    EXPECT_TRUE(pressed.empty());
    // The maximum edges lie outside.
    Platform::GUI::InjectClick({110, 120});
    loop.RunFrame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"second"}));
    // Clears the static GUI state again, so nothing injected here reaches a later test.
    Platform::GUI::ResetForTests();
}

TEST_F(EngineLoopTest, FixedStepsFollowScaledTime) {
    Platform::EngineLoopOptions o;
    o.frameDelta = 0.05f;
    Platform::EngineLoop loop(o);
    Platform::Time::SetFixedDeltaTime(0.02f);
    int fixed = 0;
    struct Counter : Platform::Behaviour {
        int* n;
        explicit Counter(int* c) : n(c) {}
        void FixedUpdate() override {
            ++*n;
            // Inside a fixed step deltaTime reads as the step length, not the 0.05 s of the frame.
            EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 0.02f);
        }
    };
    loop.Create<Counter>("C", &fixed);
    loop.RunFrame();  // 0.05 s: two steps, 0.01 left over
    EXPECT_EQ(fixed, 2);
    loop.RunFrame();  // 0.06 s accumulated: three steps
    EXPECT_EQ(fixed, 5);
    // With a scale of 0 no game time accumulates and no fixed step falls due. Unscaled time still
    // advances, so three frames of 0.05 s give 0.15 s of real time.
    Platform::Time::SetTimeScale(0);
    loop.RunFrame();
    EXPECT_EQ(fixed, 5);
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Platform::Time::unscaledDeltaTime(), 0.05f);
    EXPECT_NEAR(Platform::Time::realtimeSinceStartup(), 0.15f, 1e-6);
}

TEST_F(EngineLoopTest, RunStopsAtQuitRequest) {
    Platform::EngineLoop loop;
    struct Quitter : Platform::Behaviour {
        void Update() override {
            if (Platform::Time::frameCount() == 3) Platform::Application::Quit();
        }
    };
    loop.Create<Quitter>("Q");
    // Run returns the number of frames it ran: the quit requested in frame 3 ends it there instead
    // of at the limit of 100. It also shuts the loop down, with no call to Shutdown here.
    EXPECT_EQ(loop.Run(100), 3);
    EXPECT_TRUE(loop.isShutDown());
}

}  // namespace

TEST_F(EngineLoopTest, AFrameLengthScheduleDrivesTheSimulatedClockAndTheCapStillHolds) {
    Platform::EngineLoopOptions o;
    std::vector<int> asked;
    // Asked once per frame, with numbers starting at 1, for the frame's length in seconds. It
    // captures the list by reference, so the list is declared before the loop.
    o.frameLength = [&asked](int frame) {
        asked.push_back(frame);
        return frame == 2 ? 0.25 : frame == 3 ? 1.0 : 0.01;
    };
    Platform::EngineLoop loop(o);
    std::vector<std::pair<float, float>> deltas;  // scaled, unscaled
    struct Sampler : Platform::Behaviour {
        std::vector<std::pair<float, float>>* out;
        explicit Sampler(std::vector<std::pair<float, float>>* d) : out(d) {}
        void Update() override { out->emplace_back(Platform::Time::deltaTime(), Platform::Time::unscaledDeltaTime()); }
    };
    loop.Create<Sampler>("S", &deltas);
    for (int i = 0; i < 4; ++i) loop.RunFrame();
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(deltas.size(), 4u);
    // Index 1 is frame 2, whose 0.25 s is below the cap and passes unchanged.
    EXPECT_FLOAT_EQ(deltas[1].first, 0.25f);
    // A frame longer than the maximum delta is real time, but game time only up to the cap.
    EXPECT_FLOAT_EQ(deltas[2].first, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(deltas[2].second, 1.0f);
    EXPECT_FLOAT_EQ(deltas[3].first, 0.01f);
    // Real time sums the uncapped lengths: 0.01 + 0.25 + 1.0 + 0.01 = 1.27.
    EXPECT_NEAR(Platform::Time::realtimeSinceStartupAsDouble(), 1.27, 1e-9);
}
