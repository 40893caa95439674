/*
 * Drives the Lua host through complete lives: a pack is chosen, Init opens a state and runs
 * LuaMain, the engine callbacks are forwarded, and Dispose releases the scripts and closes the
 * state. Results are observed through globals and tables read back from the Lua state and through
 * captured console messages. The host is a process-wide singleton and the pack is found through a
 * static hook, so the fixture resets both around each test. A test that wants another pack must
 * switch the hook before calling Init.
 */
#include <gtest/gtest.h>

#include "app/lua/Action_LuaFunction.h"
#include "app/lua/LuaBinder.h"
#include "app/lua/LuaHooks.h"
#include "app/lua/LuaLoader.h"
#include "app/lua/LuaManager.h"
#include "engine/Console.h"
#include "platform/Exception.h"
#include "engine/PathSetting.h"
#include "testsupport/EngineTest.h"

using Client::LuaHooks;
using Client::LuaManager;
using Platform::Lua::LuaException;

namespace {

std::string Pack(const std::string& name) { return std::string(VANTOR_LUA_TEST_PACKS) + "/" + name + ".pck"; }

// The message after the console's "[f=..., t=...] " stamp.
std::string Body(const std::string& line) {
    // Cuts at the first "] ", so "[f=3, t=0.1] Lua: hi" becomes "Lua: hi". A line without that
    // separator comes back whole.
    auto at = line.find("] ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

class LuaManagerTest : public TestSupport::EngineTest {
protected:
    // Installs the "host" pack as the default but leaves Init to the test, so a test can still
    // replace the pack or check behaviour without a state.
    void SetUp() override {
        EngineTest::SetUp();
        PathSetting::Instance().ResetForTests();
        LuaManager::Instance().ResetForTests();
        UsePack("host");
    }
    // The manager is reset while the path hook is still in place, and the base fixture is torn
    // down last, the reverse of the setup order.
    void TearDown() override {
        LuaManager::Instance().ResetForTests();
        LuaHooks::GetFullPath = nullptr;
        PathSetting::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    void UsePack(const std::string& name) {
        std::string path = name == "demo" ? std::string(VANTOR_LUA_DEMO_PACK) : Pack(name);
        // The path is captured by value because the hook is called after this function has
        // returned. Any logical name other than the Lua pack's maps to an empty string, which the
        // host treats as having no path.
        LuaHooks::GetFullPath = [path](const std::string& logical) {
            return logical == "copersistence/lua.pck" ? path : std::string();
        };
    }
    std::vector<std::string> Infos() {
        std::vector<std::string> out;
        for (const auto& m : log().Messages(Platform::LogType::Log)) out.push_back(Body(m));
        return out;
    }
    // Bound when the fixture is constructed, before SetUp runs, so the tests rely on ResetForTests
    // resetting this same object in place.
    LuaManager& host = LuaManager::Instance();
};

TEST_F(LuaManagerTest, DrivesTheSevenFunctionsOfLuaMain) {
    host.Init();
    ASSERT_TRUE(host.Inited);
    host.Tick(0.5f);
    host.Tick(0.25f);
    host.LateTick(0.5f);
    host.FixedTick(0.02f);
    host.OnFocus(true);
    host.OnPause(false);
    host.Dispose();
    EXPECT_EQ(host.State(), nullptr);
    EXPECT_TRUE(host.Inited);  // not cleared by Dispose
    // The scripts' record comes out as one line ending in Release, so it can be checked only after
    // Dispose. It proves both the order of the calls and that the arguments arrive: 0.5f is
    // printed as 0.50 and the booleans as true or false.
    EXPECT_TRUE(log().Contains(
        "Lua: recorded: Init, Tick 0.50, Tick 0.25, LateTick 0.50, FixedTick 0.02, OnFocus true, OnPause false, Release"));
    EXPECT_TRUE(log().Contains("Register lua type cost time: "));
    // After close every operation is a no-op or none, except Require.
    host.Tick(1.0f);
    EXPECT_TRUE(host.RequireLuaTable("LuaMain").IsNone());
    EXPECT_TRUE(host.GetTable("LuaMain").IsNone());
    EXPECT_EQ(host.GetTraceBack(), "");
    EXPECT_FALSE(host.LogGC());
    EXPECT_THROW(host.Require("LuaMain"), Platform::InvalidOperationException);
}

TEST_F(LuaManagerTest, SecondInitLogsOnceAndKeepsTheFirstState) {
    host.Init();
    // The generation identifies the state itself; comparing pointers could miss a state that was
    // closed and reopened at the same address.
    auto gen = host.State()->Generation();
    host.Init();
    EXPECT_EQ(log().Count(Platform::LogType::Error), 1u);
    EXPECT_TRUE(log().Contains("LuaManager is Inited !"));
    EXPECT_EQ(host.State()->Generation(), gen);
    // One recorded call means that LuaMain's Init was not run again by the second host Init.
    EXPECT_EQ(host.State()->DoString<int>("return #LuaMain.calls"), 1);
}

TEST_F(LuaManagerTest, LuaMainWithoutTickRunsSilently) {
    UsePack("notick");
    host.Init();
    // Several rounds are run so that an error logged on any frame, not just the first, would show
    // up in the count below.
    for (int i = 0; i < 3; ++i) {
        host.Tick(0.1f);
        host.LateTick(0.1f);
        host.FixedTick(0.1f);
        host.OnFocus(false);
    }
    EXPECT_TRUE(host.State()->Get<bool>("InitRan"));
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
    host.Dispose();
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
}

TEST_F(LuaManagerTest, RaisingTickFailsEveryFrameAndRaisingReleaseStillCloses) {
    UsePack("raising");
    host.Init();
    for (int frame = 0; frame < 2; ++frame) {
        try {
            host.Tick(0.1f);
            FAIL() << "Tick did not raise";
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find("LuaMain:6: attempt to index a nil value"), std::string::npos) << e.what();
            EXPECT_NE(e.Traceback().find("in function 'LuaMain.Tick'"), std::string::npos) << e.Traceback();
        }
    }
    // A count of 2 shows that the host went on calling Tick after the first failure instead of
    // switching it off.
    EXPECT_EQ(host.State()->Get<int>("LuaMain.ticks"), 2);
    host.Dispose();
    EXPECT_EQ(host.State(), nullptr);
    auto errors = log().Messages(Platform::LogType::Error);
    // The single error comes from the failed release. The two Tick failures went to the caller as
    // exceptions and were not logged as errors as well.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[LuaManager] LuaMain release failed! Exception:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("error2"), std::string::npos);
    EXPECT_NE(errors[0].find(", StackTrace:"), std::string::npos);
}

TEST_F(LuaManagerTest, MissingPackFailsInitWithAClearLine) {
    LuaHooks::GetFullPath = [](const std::string&) { return std::string("/nonexistent/lua.pck"); };
    EXPECT_THROW(host.Init(), Platform::FileNotFoundException);
    EXPECT_FALSE(host.Inited);
    EXPECT_EQ(host.State(), nullptr);
    EXPECT_TRUE(log().Contains("[LuaLoader] cannot open lua pack /nonexistent/lua.pck"));
    // An empty path is a different failure from a path that cannot be opened: the exception type
    // is the same, but the log line names the logical path that has no mapping.
    LuaHooks::GetFullPath = [](const std::string&) { return std::string(); };
    EXPECT_THROW(host.Init(), Platform::FileNotFoundException);
    EXPECT_TRUE(log().Contains("[LuaManager] no path for lua.pck: the resource layer does not map copersistence/lua.pck"));
    // A pack without LuaMain fails too, and leaves no state behind.
    UsePack("nomain");
    EXPECT_THROW(host.Init(), LuaException);
    EXPECT_FALSE(host.Inited);
    EXPECT_EQ(host.State(), nullptr);
}

TEST_F(LuaManagerTest, LoggingGlobals) {
    host.Init();
    // Drops what Init logged, so the exact counts below cover just this chunk.
    log().Clear();
    // The global error here logs and returns instead of raising as in standard Lua; otherwise
    // designerError and the assignment to reached would not run.
    host.DoString(R"(
        print()
        print(1, nil, {})
        warning("careful")
        error("bad")
        designerError("designer")
        reached = true
    )");
    auto infos = Infos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], "Lua: ");
    // The printed table ends in an address that differs between runs, so only the start is
    // compared. Three arguments give two tabs, which also shows that the nil in the middle is not
    // dropped.
    EXPECT_EQ(infos[1].rfind("Lua: 1\tnil\ttable: ", 0), 0u) << infos[1];
    EXPECT_EQ(std::count(infos[1].begin(), infos[1].end(), '\t'), 2);
    auto warnings = log().Messages(Platform::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(Body(warnings[0]).find("Lua: careful\nstack traceback:"), std::string::npos);
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[[[ERROR]]]Lua: bad\nstack traceback:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Lua: designer\nstack traceback:"), std::string::npos);
    EXPECT_NE(errors[1].find(VantorEngine::Console::DesignerErrorTag), std::string::npos);
    EXPECT_TRUE(host.State()->Get<bool>("reached"));
}

TEST_F(LuaManagerTest, TracebackIsEmptyWithoutState) {
    EXPECT_EQ(host.GetTraceBack(), "");
    host.Init();
    EXPECT_EQ(host.GetTraceBack().rfind("stack traceback:", 0), 0u);
}

TEST_F(LuaManagerTest, LookupsByNameAndDottedPath) {
    host.Init();
    auto net = host.RequireLuaTable("Network.NetManagerLua");
    ASSERT_FALSE(net.IsNone());
    // The byte string is built with an explicit length of 3 because a plain C string would end at
    // the embedded zero. The first argument is kept by the script and read back as last.
    EXPECT_EQ(net.Invoke<int>("HandlerPacket", 12, Platform::Lua::ByteString{std::string("a\0b", 3)}), 3);
    EXPECT_EQ(net.Get<int>("last"), 12);
    EXPECT_TRUE(host.RequireLuaTable("Network.NetManagerLua") == net);
    // The module has to run before the lookups below, since they search for globals by name and do
    // not load anything.
    host.Require("Common.Global");
    auto hint = host.GetLuaFunction("glb_ShowHint");
    ASSERT_FALSE(hint.IsNone());
    hint.Call(std::string("hello"));
    EXPECT_EQ(host.State()->Get<std::string>("LastHint"), "hello");
    EXPECT_EQ(host.GetTable("glb_Settings").Get<int>("volume"), 3);
    EXPECT_FALSE(host.GetTable("LuaMain.calls").IsNone());
    // Lookups report a missing name by returning none, whereas Require throws for a missing
    // module.
    EXPECT_TRUE(host.GetLuaFunction("glb_Missing").IsNone());
    EXPECT_TRUE(host.GetTable("No.Such.Table").IsNone());
    EXPECT_TRUE(log().Contains("[Lua] function glb_Missing does not exist"));
    EXPECT_THROW(host.Require("UI.Missing"), LuaException);
    // The check above already fails if nothing is thrown, so this second attempt only has to
    // examine the message. It also shows that a failed require can be repeated with the same
    // outcome.
    try {
        host.Require("UI.Missing");
    } catch (const LuaException& e) {
        EXPECT_NE(e.LuaMessage().find("Find Lua File Error : UI.Missing"), std::string::npos);
    }
}

TEST_F(LuaManagerTest, ExtensionLibrariesAreOpen) {
    host.Init();
    // The results are left as globals so that C++ can read them, while the libraries stay local.
    // The pattern takes one or more "ab" up to the end of the input, and lpeg returns the position
    // after the match: six characters give 7. The struct format is a signed two-byte little-endian
    // integer, so -7 must survive the round trip with its sign.
    host.DoString(R"(
        local lpeg = require "lpeg"
        matched = lpeg.match(lpeg.P("ab")^1 * -1, "ababab")
        local struct = require "struct"
        packed = struct.unpack("<i2", struct.pack("<i2", -7))
        local pb = require "pb"
        ok, msg = pcall(pb.encode, "no.Such", {})
    )");
    EXPECT_EQ(host.State()->Get<int>("matched"), 7);
    EXPECT_EQ(host.State()->Get<int>("packed"), -7);
    EXPECT_FALSE(host.State()->Get<bool>("ok"));
    EXPECT_NE(host.State()->Get<std::string>("msg").find("unknown message type 'no.Such'"), std::string::npos);
}

TEST_F(LuaManagerTest, GarbageCollectionReleasesAndLogsWhenSwitchedOn) {
    EXPECT_FALSE(host.LogGC());
    host.SetLogGC(true);  // ignored without a state
    EXPECT_FALSE(host.LogGC());
    host.Init();
    host.SetLogGC(true);
    EXPECT_TRUE(host.LogGC());
    auto action = std::make_shared<Client::Action_LuaFunction>();
    // A weak pointer observes the object without keeping it alive. Once the C++ reference is
    // dropped and the Lua global is nil, the userdata is garbage, but its reference goes away only
    // when the collector finalizes it.
    std::weak_ptr<Client::Action_LuaFunction> watch = action;
    host.State()->Set("held", action);
    action.reset();
    host.DoString("held = nil");
    host.CollectGarbage();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(log().Contains("[Lua] release object Client.Action_LuaFunction"));
}

TEST_F(LuaManagerTest, ActionLuaFunctionCallsBack) {
    host.Init();
    int calls = 0;
    auto action = std::make_shared<Client::Action_LuaFunction>([&calls] { ++calls; });
    host.State()->Set("act", action);
    // An action built without a function can be called from a script and does nothing.
    host.State()->Set("empty", std::make_shared<Client::Action_LuaFunction>());
    host.DoString("act:Call() act:Call() empty:Call()");
    EXPECT_EQ(calls, 2);
    // The same class is constructed here from a Lua closure, so a script function passes through
    // the C++ object and back into Lua.
    host.DoString("local a = Client.Action_LuaFunction.New(function() fromScript = true end) a:Call()");
    EXPECT_TRUE(host.State()->Get<bool>("fromScript"));
}

TEST_F(LuaManagerTest, ProfilerAttachAndDetach) {
    host.Init();
    host.AttachProfiler();
    ASSERT_FALSE(host.profiler.IsNone());
    EXPECT_TRUE(host.profiler.Get<bool>("running"));
    // A second handle to the profiler table, needed because Detach clears the host's own handle;
    // through it the test can still see that running went back to false.
    auto first = host.profiler;
    host.AttachProfiler();  // already attached: nothing
    EXPECT_TRUE(host.profiler == first);
    host.DoString("local function busy() end for i = 1, 5 do busy() end");
    host.DetachProfiler();
    EXPECT_TRUE(host.profiler.IsNone());
    EXPECT_FALSE(first.Get<bool>("running"));
    EXPECT_TRUE(log().Contains("[Profiler]"));
    host.DetachProfiler();  // nothing attached: nothing
    host.AttachProfiler();
    EXPECT_FALSE(host.profiler.IsNone());
    host.DetachProfiler();
}

// The game's audio facade is registered by the game library; the demo scripts start their music
// with it, so the shell's test stands in for it.
struct DemoAudio {
    // The string lives for the whole process, so the test clears it before use; otherwise a name
    // left from an earlier run in the same process could satisfy the check.
    static std::string& Music() {
        static std::string music;
        return music;
    }
    static void PlayBGM(const std::string& name) { Music() = name; }
};

TEST_F(LuaManagerTest, DemoPackRuns) {
    UsePack("demo");
    DemoAudio::Music().clear();
    // Added before Init because the demo scripts already call PlayBGM while Init runs.
    Client::LuaBinder::AddRegistration(Client::LuaBinder::Step::Modules, "VantorEngine", [](Platform::Lua::Registrar& r) {
        r.Class<DemoAudio>("AudioEngine").StaticMethod("PlayBGM", &DemoAudio::PlayBGM).End();
    }, "audio");
    host.Init();
    Client::LuaBinder::ResetForTests();
    EXPECT_EQ(DemoAudio::Music(), "Play_BGM_Demo");
    host.Tick(0.016f);
    host.Dispose();
    auto infos = Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Lua: LuaMain.Init: demo scripts are running"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Lua: LuaMain.Tick: frame 1, 0.016 s"), infos.end());
}

}  // namespace
