// The debug manager: the command list it starts, the log-upload gesture, the frame-rate overlay
// and the collection notice.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>

#include "DebugToolsFixture.h"
#include "GestureTrace.h"
#include "debug/FPSWatcher.h"
#include "engine/VantorLogUploader.h"
#include "engine/VantorLogger.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/LogServer.h"

namespace DebugTests {
namespace {

using Client::DebugManager;
using VantorEngine::GCNotification;
using VantorEngine::GMCmdConsole;

// The built-ins hold the first five places and the 45 game commands follow, 50 in all. The order
// matters because it is the order in which the console lists them.
TEST_F(DebugToolsTest, InitListsTheBuiltInsThenTheGameCommandsInTableOrder) {
    std::vector<GMCmdConsole::GMCmd> listed;
    GMCmdConsole::Instance()._GetCommds(listed);
    std::vector<std::string> names;
    for (const auto& c : listed) {
        names.push_back(c.name);
        EXPECT_TRUE(c.IsValid() && !c.IsHide()) << c.name;
    }
    const std::vector<std::string> expected = {
        "Hide", "UploadLog", "UploadPrelog", "ShowLog", "ShowErrorLog",
        "wudi", "KillAllMonster", "passstage", "enterroom", "AddItem", "AddItems", "AddGold", "AddDiamond", "mmp", "rcd",
        "vsync", "tframe", "tbloom", "bloomRadius", "tcolorgrading", "toggleFog", "toggleScene", "toggleGfx",
        "toggleFPS", "toggleMSAA", "showResolution", "setResolution", "setQuality", "deviceInfo", "reload", "addbuff",
        "disableAI", "enableAI", "fixPos", "showstatus", "allcharacterinfo", "eval", "SpawnMonsterGroup",
        "SpawnMonster", "pDamageRate", "toggleLogGC", "toggleLogLuaGC", "AddPaiPaiEnergy", "Suicide", "unlockFeature",
        "unlockHero", "Revive", "changeBpm", "throwException", "toggleMusicMute"};
    EXPECT_EQ(names, expected);
    // An ASSERT, since the lines below index up to 49 and must not run on a shorter list.
    ASSERT_EQ(listed.size(), 50u);
    // Spot checks that names and descriptions stay paired: index 5 is "wudi", the first game
    // command, 34 is "showstatus" and 49 is "toggleMusicMute", the last.
    EXPECT_EQ(listed[5].description, "无敌");
    EXPECT_EQ(listed[34].description, "显示属性");
    EXPECT_EQ(listed[49].description, "Mute Music");
    for (const auto& c : listed) EXPECT_EQ(c.flags, 0) << c.name;
}

// Runs the game commands without a running game, bare and with two arguments. Apart from
// throwException, which must throw, they have to return an answer even though what they act on may
// not exist yet.
TEST_F(DebugToolsTest, EveryGameCommandAnswersBeforeTheGameHasStarted) {
    std::vector<GMCmdConsole::GMCmd> listed;
    GMCmdConsole::Instance()._GetCommds(listed);
    // Index 5 skips the built-ins, which come first in the list.
    for (size_t i = 5; i < listed.size(); ++i) {
        const std::string& name = listed[i].name;
        for (const std::string& args : {std::string(), std::string(" 1 2")}) {
            if (name == "throwException") {
                EXPECT_ANY_THROW(GMCmdConsole::Instance().ExecuteCommandText(name + args));
                continue;
            }
            std::string out;
            EXPECT_NO_THROW(out = GMCmdConsole::Instance().ExecuteCommandText(name + args)) << name << args;
            // Checks just the head, which shows that the line was accepted and ran; what a command
            // reports after it is left open.
            EXPECT_EQ(out.rfind("Execute command '" + name + "' ", 0), 0u) << out;
        }
    }
}

// Switching on twice, releasing twice and switching off after a release must all be harmless,
// because callers do not track whether the overlay exists. The fixture's TearDown then releases
// once more.
TEST_F(DebugToolsTest, ReleasingTwiceWithTheOverlayOnDisposesItOnce) {
    auto& debug = DebugManager::Instance();
    debug._EnableFPSWatcher(true);
    VantorEngine::FPSWatcher* first = debug.fpsWatcher();
    ASSERT_NE(first, nullptr);
    debug._EnableFPSWatcher(true);
    EXPECT_EQ(debug.fpsWatcher(), first) << "switching on again keeps the overlay";
    debug.Release();
    EXPECT_EQ(debug.fpsWatcher(), nullptr);
    std::vector<GMCmdConsole::GMCmd> listed;
    GMCmdConsole::Instance()._GetCommds(listed);
    // Release drops the commands along with the overlay, built-ins included.
    EXPECT_TRUE(listed.empty());
    debug.Release();
    EXPECT_EQ(debug.fpsWatcher(), nullptr);
    debug._EnableFPSWatcher(false);
    EXPECT_EQ(debug.fpsWatcher(), nullptr);
}

// Frames of a steady rate on the unscaled clock, each followed by the manager's update.
void Frames(Platform::SimulatedClock& clock, int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so that Update sees the time at the end of the frame it is
        // counting.
        clock.Advance(dt);
        DebugManager::Instance().Update();
    }
}

// Follows one overlay through its layout, its readings and a pause, then replaces it with a new
// one. A reading is the number of frames counted since the last reading, divided by the time since
// then.
TEST_F(DebugToolsTest, TheOverlayReadsTheFrameRateEveryFifthOfASecond) {
    EXPECT_EQ(Run("toggleFPS"), "");
    auto* watcher = DebugManager::Instance().fpsWatcher();
    ASSERT_NE(watcher, nullptr);
    Platform::GameObject* canvas = Platform::GameObject::Find("FPSCanvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(watcher->canvas(), nullptr);
    Platform::Text* text = watcher->text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject()->name(), "FPSText");
    EXPECT_EQ(text->gameObject()->transform()->parent(), canvas->transform());
    auto* rect = text->gameObject()->GetComponent<Platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition(), Platform::Vector2(2, 2));
    // With the scale of 2 checked below, the 100 by 20 rectangle covers 200 by 40 units of the
    // canvas.
    EXPECT_EQ(rect->sizeDelta(), Platform::Vector2(100, 20));
    EXPECT_EQ(rect->pivot(), Platform::Vector2(0, 0));
    EXPECT_EQ(text->gameObject()->transform()->localScale(), Platform::Vector3(2, 2, 2));
    EXPECT_EQ(text->fontSize, 18);
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_EQ(text->font, "Arial.ttf");

    // 11 frames make 0.183 s, short of the 0.2 s interval. The twelfth completes it, and 12 / 0.2
    // = 60.
    Frames(clock(), 11);
    EXPECT_EQ(text->text(), "") << "not 0.2 s yet";
    Frames(clock(), 1);
    EXPECT_EQ(text->text(), "FPS: 60 fps");
    // The next reading is 60 again, so the text alone cannot show a renewal. The number of writes
    // can.
    const int writes = text->writeCount();
    Frames(clock(), 11);
    EXPECT_EQ(text->writeCount(), writes);
    Frames(clock(), 1);
    EXPECT_EQ(text->writeCount(), writes + 1) << "renewed every 0.2 s";

    // Paused time does not change the reading; switched off, nothing is counted.
    watcher->SetEnable(false);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    // A full second passes while nothing is counted or written, but the time of the last reading
    // stays where it was.
    Frames(clock(), 60);
    EXPECT_EQ(text->writeCount(), writes + 1);
    watcher->SetEnable(true);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    Frames(clock(), 1);
    // One frame over 61 / 60 s is 0.98, shown as 1. The 0.2 s have long passed, so the first frame
    // already gives a reading.
    EXPECT_EQ(text->text(), "FPS: 1 fps") << "one frame since re-enabling over the whole time since the last reading";

    // Off, then on again: a new overlay counting afresh.
    EXPECT_EQ(Run("toggleFPS"), "");
    EXPECT_EQ(DebugManager::Instance().fpsWatcher(), nullptr);
    EXPECT_EQ(Run("toggleFPS"), "");
    auto* fresh = DebugManager::Instance().fpsWatcher();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->text(), nullptr);
    EXPECT_EQ(fresh->text()->text(), "");
    Frames(clock(), 1);
    // This test has advanced 86 frames by now, about 1.43 s. One frame over that time is 0.70,
    // which rounds to 1.
    EXPECT_EQ(fresh->text()->text(), "FPS: 1 fps") << "the first reading counts from start-up: " << fresh->FPS();
}

TEST_F(DebugToolsTest, TheTriangleTracedThreeTimesUploadsTheLog) {
    TestSupport::LogServer server;
    VantorEngine::VantorLogUploader::SetServerAddress(server.Address());
    VantorEngine::VantorLogUploader::SetUserName("tester");
    Platform::Screen::SetSize(1920, 1080);
    std::filesystem::create_directories(Platform::Application::persistentDataPath());
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // gesture reads the file.
    std::ofstream(VantorEngine::VantorLogger::LOG_FILE_PATH()) << "a line\n";
    // Twelve strokes are four laps with 11 corners, nine strokes are three laps with 8. The
    // recogniser compares its corner count for equality when the button is released, so a longer
    // trace is not taken for the shorter one it contains.
    TestSupport::Trace().Figure(12, 0, -120).Draw(VantorEngine::SignGestureManager::Instance());
    EXPECT_TRUE(server.Uploads().empty()) << "a fourth lap is another gesture";
    TestSupport::Trace().Figure(9, 0, 120).Draw(VantorEngine::SignGestureManager::Instance());
    const auto uploads = server.Uploads();
    // The address and name are reset before the ASSERT, so that a failure cannot leave them set
    // for later tests.
    VantorEngine::VantorLogUploader::SetServerAddress("");
    VantorEngine::VantorLogUploader::SetUserName("");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].content, "a line\n");
    EXPECT_EQ(uploads[0].name, "android_tester");
    EXPECT_FALSE(std::filesystem::exists(GMCmdConsole::LOG_TEMP_FILE_PATH()));
}

TEST_F(DebugToolsTest, EachFullLuaCollectionCallsEverySubscriberOnce) {
    // lua is declared first and so destroyed last, after the handlers and the counters they write
    // to by reference. Both handlers therefore have to be unsubscribed before the test ends.
    Platform::Lua::LuaState lua;
    int a = 0, b = 0;
    // A generation other than 0 adds 100, so the single count checks both the number of calls and
    // their argument.
    GCNotification::Handler ha([&a](int gen) { a += gen == 0 ? 1 : 100; });
    GCNotification::Handler hb([&b](int) { ++b; });
    GCNotification::AddGCDone(ha);
    GCNotification::AddGCDone(hb);
    // Arm places the sentinel in this state. One call serves the three collections below, so it
    // has to be renewed after each one that finds subscribers.
    GCNotification::Arm(lua.L());  // the host's state is not running here
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    GCNotification::RemoveGCDone(ha);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    GCNotification::RemoveGCDone(hb);
    // Two collections, so that a report arriving one cycle late would show as well.
    lua_gc(lua.L(), LUA_GCCOLLECT);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(b, 4) << "quiet once nobody listens";
    EXPECT_EQ(GCNotification::SubscriberCount(), 0);

    // Leaving and coming back before a collection keeps one sentinel: one report a collection.
    GCNotification::AddGCDone(hb);
    GCNotification::Arm(lua.L());
    GCNotification::RemoveGCDone(hb);
    GCNotification::AddGCDone(hb);
    // A second sentinel would make the next collection add 2 to b. The collection after it shows
    // that the renewal also keeps to one.
    GCNotification::Arm(lua.L());
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(b, 5);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(b, 6);
    GCNotification::RemoveGCDone(hb);
}

TEST_F(DebugToolsTest, ToggleLogGCWritesTheCollectionLineOnlyWhileOn) {
    Platform::Lua::LuaState lua;
    // Counts over the whole log, so the expected numbers are running totals and not lines per
    // collection.
    auto lines = [this] {
        size_t n = 0;
        for (const auto& m : log().Messages())
            if (m.find("[GCNotification] a memory collection has run") != std::string::npos) ++n;
        return n;
    };
    // Runs before logging is switched on and must not show in the total, which is 1 after the next
    // collection.
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(Run("toggleLogGC"), "");
    GCNotification::Arm(lua.L());
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(lines(), 1u);
    EXPECT_EQ(Run("toggleLogGC"), "");
    // Switching off has to remove the subscription itself, not just silence the line, or the
    // sentinel would go on being renewed.
    EXPECT_EQ(GCNotification::SubscriberCount(), 0);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    lua_gc(lua.L(), LUA_GCCOLLECT);
    EXPECT_EQ(lines(), 1u);
}

}  // namespace
}  // namespace DebugTests
