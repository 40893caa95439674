/*
 * Drives the entry object through an engine loop on a simulated clock and checks which calls reach
 * the current application, in what order, and what happens when one of them throws. Most tests
 * swap the launcher for a fake that records each call by name, run frames, then compare the
 * recorded list. The fake's hooks let a step throw or switch applications in the middle of a
 * frame. The current application is a static raw pointer to a fake on the test's stack, so it has
 * to be cleared before the loop is torn down.
 */
#include <algorithm>
#include "client/Main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PlatformMessageHandler.h"
#include "app/lua/LuaManager.h"
#include "assets/launcher/Launcher.h"
#include "engine/TickTools.h"
#include "engine/VantorMain.h"
#include "client/Game.h"
#include "platform/Application.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/HostBridge.h"
#include "platform/scene/GameObject.h"
#include "GameTestSupport.h"
#include "testsupport/EngineTest.h"

namespace {

using Client::IApplication;
using Client::Main;

struct FakeApp : IApplication {
    std::vector<std::string> calls;
    bool inited = false;
    std::function<void()> onTick;
    std::function<void()> onInit;
    std::function<void()> onRelease;
    bool IsInited() const override { return inited; }
    void Init() override {
        calls.push_back("init");
        // The call is recorded before the hook and the flag is set after it, so a throwing hook
        // leaves "init" in the list and inited false. Release has the same order: a throw there
        // leaves inited true.
        if (onInit) onInit();
        inited = true;
    }
    void Release() override {
        calls.push_back("release");
        if (onRelease) onRelease();
        inited = false;
    }
    void Tick(float) override {
        calls.push_back("tick");
        if (onTick) onTick();
    }
    void LateTick(float) override { calls.push_back("late"); }
    void FixedTick(float) override { calls.push_back("fixed"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

class MainTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTestSupport::ResetGameState();
        Platform::EngineLoopOptions options;
        // Frame and fixed step are both 0.02 s, so a frame holds one fixed step and frame 1 logs
        // t=0.020.
        options.frameDelta = 0.02f;
        loop_ = std::make_unique<Platform::EngineLoop>(options);
        Platform::Time::SetFixedDeltaTime(0.02f);
        main_ = &loop_->Create<Main>("Main");
    }
    void TearDown() override {
        Main::_Application = nullptr;  // the fakes died with the test body
        loop_.reset();
        GameTestSupport::ResetGameState();
        EngineTest::TearDown();
    }
    // Replaces the launcher by the fake before any frame ran.
    void Install(FakeApp& app) {
        Main::ChangeApplication(&app);
        app.calls.clear();
    }
    std::vector<std::string> Errors() { return log().Messages(Platform::LogType::Error); }

    std::unique_ptr<Platform::EngineLoop> loop_;
    Main* main_ = nullptr;
};

TEST_F(MainTest, CreationLogsTheSevenLinesAndStartsTheLauncher) {
    auto all = log().Messages();
    // The resource mapping's base paths and mappings come first.
    ASSERT_FALSE(all.empty());
    // rfind with position 0 can match only at the start, so the result 0 means "begins with"; the
    // rest of the line is left open.
    EXPECT_EQ(all[0].rfind("[f=0, t=0.000] [ResourceMapping.InitBaseUrl()] baseUrl=file://" + root() + "/persistent/resFolder/", 0), 0u);
    auto first = std::find(all.begin(), all.end(), "[f=0, t=0.000] == Main ====================================================");
    ASSERT_NE(first, all.end());
    std::vector<std::string> m(first, all.end());
    ASSERT_GE(m.size(), 8u);
    EXPECT_EQ(m[0], "[f=0, t=0.000] == Main ====================================================");
    EXPECT_EQ(m[1], "[f=0, t=0.000] Platform: Android");
    EXPECT_EQ(m[2], "[f=0, t=0.000] DataPath: " + root() + "/data");
    EXPECT_EQ(m[3], std::string("[f=0, t=0.000] StreamingAssetsPath: ") + VANTOR_DEMO_CONTENT);
    EXPECT_EQ(m[4], "[f=0, t=0.000] PersistentDataPath: " + root() + "/persistent");
    EXPECT_EQ(m[5], "[f=0, t=0.000] TemporaryCachePath: " + root() + "/cache");
    EXPECT_EQ(m[6], "[f=0, t=0.000] ============================================================");
    EXPECT_EQ(m[7], "[f=0, t=0.000] InitSDKListener");
    EXPECT_EQ(Main::Instance, main_);
    EXPECT_TRUE(main_->dontDestroyOnLoad());
    ASSERT_NE(Main::_Application, nullptr);
    EXPECT_FALSE(Main::_Application->IsInited()) << "constructed only until the first frame";

    log().Clear();
    loop_->RunFrame();  // start inits the launcher (its default state); its first tick starts it
    auto* launcher = dynamic_cast<Client::Launcher::Launcher*>(Main::_Application);
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->IsInited());
    EXPECT_EQ(launcher->CurrentStateType(), Client::Launcher::LauncherStateType::Start);
    // Both state changes carry f=1: Init enters the default state 0 and the tick of that same
    // frame moves on to state 1.
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"[f=1, t=0.020] Enter state : 0", "[f=1, t=0.020] Exit state : 0",
                                                          "[f=1, t=0.020] Enter state : 1"}));
    EXPECT_FALSE(Client::Game::Instance().IsInited());
}

TEST_F(MainTest, AFailingTickLogsTwoErrorLinesAndTheNextFrameRuns) {
    FakeApp app;
    app.onTick = [] { throw Platform::InvalidOperationException("boom"); };
    Install(app);
    // With the flag set by hand the first frame's start calls no Init, so the recorded list holds
    // only the frame's steps.
    app.inited = true;
    loop_->RunFrame();
    // The next frame adds its 0.02 to this value, which gives the t=0.270 expected below. The log
    // is cleared afterwards because the first frame's tick has thrown as well.
    loop_->simulatedClock()->Set(0.25);
    log().Clear();
    loop_->RunFrame();
    auto errors = log().Entries();
    ASSERT_EQ(errors.size(), 2u);
    const std::string firstLine = errors[0].message.substr(0, errors[0].message.find('\n'));
    EXPECT_EQ(firstLine, "[f=2, t=0.270] [[[ERROR]]]boom");
    // The extra 1 stands for the newline. Without a newline, firstLine would be the whole message
    // and this check would fail.
    EXPECT_GT(errors[0].message.size(), firstLine.size() + 1) << "the stack text follows the message";
    EXPECT_EQ(errors[1].message, "[f=2, t=0.270] [[[ERROR]]]") << "empty traceback without a Lua state";
    int ticks = 0;
    for (const auto& c : app.calls) ticks += c == "tick";
    EXPECT_EQ(ticks, 2);
    // The failure skipped only the rest of the frame step: late and fixed steps still ran.
    EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "late"), app.calls.end());
}

TEST_F(MainTest, StepsRunInEngineOrder) {
    FakeApp app;
    Install(app);
    app.inited = true;
    // No frame starts at -1, so the comparison below also fails if the tick never ran.
    float frameStartSeen = -1;
    app.onTick = [&] { frameStartSeen = VantorEngine::TickTools::FrameStartTime(); };
    loop_->RunFrame();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"fixed", "tick", "late"}));
    EXPECT_FLOAT_EQ(frameStartSeen, Platform::Time::realtimeSinceStartup()) << "the engine layer ticks first";
    loop_->SetFocus(false);
    loop_->SetPause(true);
    EXPECT_EQ(app.calls.back(), "pause");
    EXPECT_EQ(app.calls[app.calls.size() - 2], "blur");
}

TEST_F(MainTest, SwitchFromInsideTickReleasesOnceAndTheNewOneTicksNextFrame) {
    FakeApp a, b;
    Install(a);
    a.inited = true;
    // ChangeApplication releases a while a's own Tick is still on the stack, then inits b at once.
    // The rest of the frame already belongs to b, hence "init", "late" without a tick; its first
    // full round is the next frame.
    a.onTick = [&] { Main::ChangeApplication(&b); };
    loop_->RunFrame();
    EXPECT_EQ(a.calls, (std::vector<std::string>{"fixed", "tick", "release"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"init", "late"}));
    loop_->RunFrame();
    EXPECT_EQ(b.calls, (std::vector<std::string>{"init", "late", "fixed", "tick", "late"}));
    EXPECT_EQ(a.calls.size(), 3u);
}

TEST_F(MainTest, NoApplicationStillTicksTheEngineLayer) {
    FakeApp a;
    Install(a);
    a.inited = true;
    Main::ChangeApplication(nullptr);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(Main::_Application, nullptr);
    loop_->RunFrame();
    EXPECT_FLOAT_EQ(VantorEngine::TickTools::FrameStartTime(), Platform::Time::realtimeSinceStartup());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MainTest, AnApplicationThatIsNotInitedReceivesNothing) {
    FakeApp a;
    Install(a);
    // This frame gets the start, and the Init it brings, out of the way; otherwise the frame after
    // the flag is cleared would init the fake again.
    loop_->RunFrame();
    a.inited = false;  // as if its Init had not completed
    a.calls.clear();
    loop_->RunFrame();
    loop_->SetFocus(true);
    loop_->SetPause(false);
    loop_->Shutdown();
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(MainTest, AFailingInitLeavesTheNewApplicationStoredButSilent) {
    FakeApp a, b;
    b.onInit = [] { throw Platform::InvalidOperationException("init failed"); };
    Install(a);
    a.inited = true;
    a.onTick = [&] { Main::ChangeApplication(&b); };
    loop_->RunFrame();
    // The pointer is stored before Init runs and a throw does not roll it back. The exception
    // leaves through a's Tick and is logged as the same two error lines as a failing tick.
    EXPECT_EQ(Main::_Application, &b);
    EXPECT_FALSE(b.IsInited());
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("[[[ERROR]]]init failed"), std::string::npos);
    loop_->RunFrame();
    loop_->Shutdown();
    // The single entry shows that Init is not retried on the next frame and that shutdown sends no
    // Release to an application that was never inited.
    EXPECT_EQ(b.calls, (std::vector<std::string>{"init"}));
}

TEST_F(MainTest, QuitThenDestroyReleasesOnce) {
    FakeApp a;
    Install(a);
    a.inited = true;
    loop_->RunFrame();
    a.calls.clear();
    loop_->Shutdown();  // quit, then destroy
    EXPECT_EQ(a.calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(Main::_Application, nullptr);
}

TEST_F(MainTest, AFailingReleaseRunsOnceAndTheShutdownCompletes) {
    FakeApp a;
    a.onRelease = [] { throw Platform::InvalidOperationException("release failed"); };
    Install(a);
    a.inited = true;
    loop_->RunFrame();
    a.calls.clear();
    log().Clear();
    loop_->Shutdown();  // quit, then destroy
    // The throw left inited true, so the flag cannot be what prevents a second Release on destroy;
    // the cleared pointer does.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(Main::_Application, nullptr);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("[[[ERROR]]]release failed"), std::string::npos);
    EXPECT_FALSE(VantorEngine::VantorMain::Instance().IsInited()) << "the engine layer was released after it";
}

TEST_F(MainTest, HostMessagesReachTheHandlerUntilTheEntryObjectIsGone) {
    auto& handler = VantorEngine::PlatformMessageHandler::Instance();
    handler.ResetForTests();
    // The message is addressed by object name, and its second comma-separated field, id1, ends up
    // in GameId.
    Platform::HostBridge::PostMessage("Main", "1:True,id1,tok1");
    loop_->RunFrame();  // delivered at the end of the frame
    EXPECT_EQ(handler.GameId, "id1");

    Platform::Object::DestroyImmediate(main_->gameObject());
    Platform::HostBridge::PostMessage("Main", "1:True,id2,tok2");
    loop_->RunFrame();
    EXPECT_EQ(handler.GameId, "id1") << "nothing is delivered to an entry object that is gone";
    handler.ResetForTests();
}

}  // namespace
