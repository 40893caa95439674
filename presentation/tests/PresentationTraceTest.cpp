// The frame trace's sound list follows the engine's call log, which drops its older half once full;
// its interface state is what the scripts last published, converted from their values.
#include "presentation/PresentationTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/sound/SoundEngine.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Sound::HeadlessSoundEngine;

class PresentationTraceTest : public TestSupport::EngineTest {};

nlohmann::json Sounds(Client::PresentationTrace& trace) { return nlohmann::json::parse(trace.FrameLine())["sounds"]; }

TEST_F(PresentationTraceTest, EachPostedSoundIsReportedOnceAcrossATrimOfTheCallLog) {
    auto& engine = HeadlessSoundEngine::Instance();
    engine.ResetForTests();
    Client::PresentationTrace trace("unused.jsonl");
    for (size_t i = 1; i < HeadlessSoundEngine::CallLogLimit; ++i) engine.StopAll(i);
    engine.PostEvent("Seen", 1);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"Seen","object":"1"}])"));
    engine.PostEvent("New", 2);  // the log is full: its older half goes, "Seen" stays
    ASSERT_GT(engine.CallsBefore(), 0u);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"New","object":"2"}])"));
    engine.ClearCalls();
    engine.PostEvent("AfterClear", 3);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"AfterClear","object":"3"}])"));
    engine.ResetForTests();
}

class PresentationTraceUiTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Client::PresentationTrace::ResetForTests();
        Client::LuaBinder::ResetForTests();
        Client::InstallEngineHooks();
        lua_ = std::make_unique<Platform::Lua::LuaState>();
        Client::LuaBinder::Bind(*lua_);
    }
    void TearDown() override {
        lua_.reset();
        Client::LuaBinder::ResetForTests();
        Client::PresentationTrace::ResetForTests();
        EngineTest::TearDown();
    }
    nlohmann::json Ui() { return nlohmann::json::parse(trace_.FrameLine())["ui"]; }
    void Set(const std::string& args) { lua_->DoString("Client.PresentationTrace.SetUi(" + args + ")"); }

    std::unique_ptr<Platform::Lua::LuaState> lua_;
    Client::PresentationTrace trace_{"unused.jsonl"};
};

TEST_F(PresentationTraceUiTest, ScriptValuesBecomeTheirJson) {
    EXPECT_EQ(Ui(), nlohmann::json::object());
    const struct {
        const char* value;
        const char* json;
    } cases[] = {
        {"'600/1200'", R"("600/1200")"},
        {"3", "3"},
        {"2.5", "2.5"},
        {"false", "false"},
        {"{}", "[]"},
        {"{ 'a', 'b', { 1, 2 } }", R"(["a", "b", [1, 2]])"},
        {"{ hp = 600, fever = { on = true, level = 0 }, icons = {} }", R"({"hp": 600, "fever": {"on": true, "level": 0}, "icons": []})"},
        // Not a sequence: its keys read as text.
        {"{ [1] = 'x', [3] = 'y' }", R"({"1": "x", "3": "y"})"},
        {"{ 'x', shown = true }", R"({"1": "x", "shown": true})"},
    };
    for (const auto& c : cases) {
        Set(std::string("'e', ") + c.value);
        EXPECT_EQ(Ui(), nlohmann::json({{"e", nlohmann::json::parse(c.json)}})) << c.value;
    }
}

// Entries stand by name whatever the order they came in; each keeps its last value until removed,
// and every line carries them.
TEST_F(PresentationTraceUiTest, EntriesKeepTheirLastValueUntilRemoved) {
    Set("'message', { shown = false }");
    Set("'hud', { hp = 600 }");
    Set("'hud', { hp = 540 }");
    EXPECT_EQ(trace_.FrameLine().substr(trace_.FrameLine().find("\"ui\"")),
              R"("ui":{"hud":{"hp":540},"message":{"shown":false}}})");
    EXPECT_EQ(Ui(), nlohmann::json::parse(R"({"hud": {"hp": 540}, "message": {"shown": false}})"));
    Set("'hud', nil");
    EXPECT_EQ(Ui(), nlohmann::json::parse(R"({"message": {"shown": false}})"));
    // Published without a trace to write it, still there for the next line.
    lua_.reset();
    EXPECT_EQ(Ui(), nlohmann::json::parse(R"({"message": {"shown": false}})"));
}

// What JSON cannot hold is refused with the script's error and the entry left as it was.
TEST_F(PresentationTraceUiTest, ValuesJsonCannotHoldAreRefused) {
    Set("'hud', { hp = 600 }");
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {"'hud', { hp = print }", "cannot hold a function"},
        {"'hud', { [true] = 1 }", "cannot have a boolean key"},
        {"'hud', (function() local t = {} t.self = t return t end)()", "nested too deep"},
        {"'', 1", "needs a name"},
    };
    for (const auto& c : cases) {
        try {
            Set(c.args);
            ADD_FAILURE() << "accepted: " << c.args;
        } catch (const Platform::Lua::LuaException& e) {
            EXPECT_NE(e.LuaMessage().find(c.error), std::string::npos) << e.LuaMessage();
        }
        EXPECT_EQ(Ui(), nlohmann::json::parse(R"({"hud": {"hp": 600}})")) << c.args;
    }
}

}  // namespace
