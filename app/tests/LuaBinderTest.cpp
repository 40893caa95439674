/*
 * Tests the binder and the delegate factory directly on a bare Lua state, without LuaManager or a
 * script pack. The fixture clears the static registries, opens a fresh state and leaves binding to
 * each test, because extra registrations and delegate types must be added before Bind(). Tests
 * then run small chunks and compare what the script returns with what C++ sees. They cover slot
 * order, replacement and nesting errors, the classes scripts can reach, error texts and delegates
 * passed both ways.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/RolePrefs.h"
#include "app/lua/LuaBinder.h"
#include "engine/OS.h"
#include "engine/Physics.h"
#include "platform/Random.h"
#include "platform/lua/LuaLog.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "testsupport/EngineTest.h"

using Client::DelegateFactory;
using Client::LuaBinder;
using Platform::Lua::LuaException;
using Platform::Lua::LuaState;
using Step = LuaBinder::Step;

namespace {

class LuaBinderTest : public TestSupport::EngineTest {
protected:
    // Registrations, delegate types, log routes and the platform settings are static and would
    // carry over from one test to the next.
    void SetUp() override {
        EngineTest::SetUp();
        LuaBinder::ResetForTests();
        DelegateFactory::ResetForTests();
        Platform::Lua::LuaLog::ResetForTests();
        VantorEngine::OS::ResetForTests();
        Client::RolePrefs::ResetForTests();
        state = std::make_unique<LuaState>();
    }
    void TearDown() override {
        state.reset();
        LuaBinder::ResetForTests();
        DelegateFactory::ResetForTests();
        VantorEngine::OS::ResetForTests();
        Client::RolePrefs::ResetForTests();
        EngineTest::TearDown();
    }
    // Same order as LuaManager::Start(): the API first, then the conversion table.
    void Bind() {
        LuaBinder::Bind(*state);
        DelegateFactory::Init();
    }
    // Returns a placeholder when nothing is thrown, so a test that expects an error fails with a
    // readable text.
    std::string ErrorOf(const std::string& chunk) {
        try {
            state->DoString(chunk);
        } catch (const LuaException& e) {
            return e.LuaMessage();
        }
        return "(no error)";
    }
    size_t CostLines() {
        size_t n = 0;
        for (const auto& m : log().Messages())
            if (m.find("Register lua type cost time: ") != std::string::npos) ++n;
        return n;
    }
    std::unique_ptr<LuaState> state;
};

// Written out by hand instead of read from Slots(), so a changed order or name fails the test.
// Platform stands twice and is told apart by its step.
const std::vector<std::pair<Step, std::string>> kExpectedSlots = {
    {Step::Global, ""},
    {Step::Binding, "Binding"},
    {Step::Engine, "Platform"},
    {Step::Modules, "VantorEngine"},
    {Step::Modules, "ClientArt"},
    {Step::Modules, "Client"},
    {Step::Modules, "FaceManager"},
    {Step::Modules, "Tween"},
    {Step::Modules, "UGUI.Extension"},
    {Step::Modules, "StaticData"},
    {Step::Modules, "CacheListControl"},
    {Step::System, "System"},
    {Step::EventDelegate, "EventDelegate"},
    {Step::Lazy, "Platform"},
};

}  // namespace

// Puts one recording registration into each slot, which also creates the modules that are
// otherwise left out.
TEST_F(LuaBinderTest, SlotsRunInStepAndModuleOrderWithTheirModuleOpen) {
    const auto& slots = LuaBinder::Slots();
    ASSERT_EQ(slots.size(), kExpectedSlots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].step, kExpectedSlots[i].first) << i;
        EXPECT_EQ(slots[i].module, kExpectedSlots[i].second) << i;
    }
    // Added back to front, they still run front to back, each inside its own module.
    std::vector<std::string> seen;
    for (auto it = kExpectedSlots.rbegin(); it != kExpectedSlots.rend(); ++it) {
        std::string tag = std::to_string(static_cast<int>(it->first)) + ":" + it->second;
        // The registration is kept in a static list that outlives this function, while seen is a
        // local; TearDown() clears the list before another test can bind.
        LuaBinder::AddRegistration(it->first, it->second, [&seen, tag](Platform::Lua::Registrar& r) {
            seen.push_back(tag + "@" + r.ModulePath());
        });
    }
    Bind();
    ASSERT_EQ(seen.size(), kExpectedSlots.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const auto& [step, module] = kExpectedSlots[i];
        // For Client the entry is the step number, then :Client@Client; the part before @ was
        // fixed when adding, the part after it is the path open at run time.
        EXPECT_EQ(seen[i], std::to_string(static_cast<int>(step)) + ":" + module + "@" + module);
    }
    // The dotted name must become a table inside a table, not one global with a dot in its name.
    EXPECT_TRUE(state->DoString<bool>("return type(UGUI.Extension) == 'table'"));
}

TEST_F(LuaBinderTest, RegistrationSlotsAreCheckedAndNamedOnesReplaced) {
    // Nowhere is in no slot; Client has one, but at step Modules and not System. The null function
    // fails on its own account, since its slot is valid.
    EXPECT_THROW(LuaBinder::AddRegistration(Step::Modules, "Nowhere", [](Platform::Lua::Registrar&) {}),
                 Platform::ArgumentException);
    EXPECT_THROW(LuaBinder::AddRegistration(Step::System, "Client", [](Platform::Lua::Registrar&) {}),
                 Platform::ArgumentException);
    EXPECT_THROW(LuaBinder::AddRegistration(Step::Modules, "Client", nullptr), Platform::ArgumentException);

    int first = 0, second = 0;
    // Same slot and same name, so the second replaces the first: only its counter moves, to 1.
    LuaBinder::AddRegistration(Step::Modules, "Client", [&](Platform::Lua::Registrar&) { ++first; }, "probe");
    LuaBinder::AddRegistration(Step::Modules, "Client", [&](Platform::Lua::Registrar&) { ++second; }, "probe");
    Bind();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Slots without registrations create no module.
    EXPECT_TRUE(state->DoString<bool>("return ClientArt == nil and Tween == nil and CacheListControl == nil"));
}

TEST_F(LuaBinderTest, RegistrationThatLeavesItsModuleFails) {
    // Opens Client.Skill and leaves it open, which Bind() detects right after this registration
    // returns.
    LuaBinder::AddRegistration(Step::Modules, "Client", [](Platform::Lua::Registrar& r) { r.BeginModule("Skill"); });
    try {
        LuaBinder::Bind(*state);
        FAIL() << "no failure";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("left module 'Client.Skill' open"), std::string::npos) << e.what();
    }
}

TEST_F(LuaBinderTest, CostLineOncePerBind) {
    Bind();
    EXPECT_EQ(CostLines(), 1u);
    // The static tables serve a second state as well, and each Bind() adds its own line.
    LuaState other;
    LuaBinder::Bind(other);
    EXPECT_EQ(CostLines(), 2u);
}

TEST_F(LuaBinderTest, ScriptsSeeTheShellAndEngineClasses) {
    Bind();
    // Each chunk is a complete check that returns true. They share one state and run in order,
    // though locals end with their chunk.
    const char* checks[] = {
        "return VantorEngine.OS.RuntimeTarget.Android == 6",
        "return VantorEngine.OS.RuntimeTarget.None == 10",
        "return VantorEngine.OS.runtimeTarget == VantorEngine.OS.RuntimeTarget.Android",
        "return VantorEngine.OS.IsEditor == false and VantorEngine.OS.IsWindows == false",
        "return VantorEngine.InputHelper.HORIZONTAL == 'Horizontal' and VantorEngine.InputHelper.GetAxisJump() == 0",
        "return type(VantorEngine.VantorSystem.SystemUtils.CheckDiskEnough) == 'function'",
        "return VantorEngine.VantorSystem.SystemUtils.OpenUrl('file:///etc/passwd') == false",
        "return type(Client.PlatformHelper.GetSDKPlatform()) == 'string'",
        "return type(Client.PlatformHelper.IsInstallTroviApp()) == 'boolean'",
        "Client.DataStatistics.AddReport('a', 'k', 'v') return true",
        "Client.RolePrefs.SetRoleID(42) Client.RolePrefs.SetInt('hp', 7) return Client.RolePrefs.GetInt('hp', 0) == 7",
        "Client.RolePrefs.SetBool('b', true) return Client.RolePrefs.GetBool('b', false)",
        "Client.RolePrefs.SetString('s', 'x') return Client.RolePrefs.GetString('s', '') == 'x'",
        "local c = VantorEngine.CustomHitInfo ~= nil; return c and type(VantorEngine.Disposable) == 'table'",
        "local v = Platform.Vector3.New(1, 2, 3) return v.x == 1 and v.z == 3 and tostring(v) ~= ''",
        "return Platform.Vector3.Distance(Platform.Vector3.zero, Platform.Vector3.New(3, 4, 0)) == 5",
        "return Platform.Quaternion.Euler(0, 90, 0).eulerAngles.y > 89.9",
        "local go = Platform.GameObject.New('probe') return go.name == 'probe' and go.transform.gameObject.name == 'probe'",
        "return type(Platform.Time.frameCount) == 'number' and Platform.Application.platform == Platform.RuntimePlatform.Android",
        "return type(Platform.Screen.width) == 'number' and Platform.PlayerPrefs.GetInt('none', 3) == 3",
        "local called = false Client.Action_LuaFunction.New(function() called = true end):Call() return called",
        "Client.Action_LuaFunction.New(nil):Call() return true",
        "return type(LuaLog.Log) == 'function' and type(Platform.Application.LogCallback) == 'function'",
    };
    for (const char* chunk : checks) {
        // Catching here reports a failing chunk with its text and lets the rest run.
        try {
            EXPECT_TRUE(state->DoString<bool>(chunk)) << chunk;
        } catch (const std::exception& e) {
            ADD_FAILURE() << chunk << ": " << e.what();
        }
    }
    // The 7 was written by a chunk above; reading it from C++ shows that both sides use one store.
    EXPECT_EQ(Client::RolePrefs::GetInt("hp", 0), 7);
}

TEST_F(LuaBinderTest, AScriptRandomSourceDrawsTheSeededPlatformStreamAndLeavesTheGlobalOneAlone) {
    Bind();
    // The script has to make the same calls in the same order, since each draw advances the
    // stream: eight of Next(100), then one Next(5, 9).
    Platform::RandomSource expected(42);
    std::vector<int> want;
    for (int i = 0; i < 8; ++i) want.push_back(expected.Next(100));
    want.push_back(expected.Next(5, 9));
    const auto got = state->DoString<std::string>(
        "local s = Platform.RandomSource.New(42) local t = {} "
        "for i = 1, 8 do t[#t + 1] = s:Next(100) end t[#t + 1] = s:Next(5, 9) return table.concat(t, ',')");
    std::string text;
    for (size_t i = 0; i < want.size(); ++i) text += (i ? "," : "") + std::to_string(want[i]);
    EXPECT_EQ(got, text);
    // Another seed gives another stream.
    EXPECT_NE(state->DoString<std::string>("local s = Platform.RandomSource.New(43) return tostring(s:Next(1000000))"),
              std::to_string(Platform::RandomSource(42).Next(1000000)));
    // The engine's global stream did not move.
    Platform::Random::InitState(3);
    const float first = Platform::Random::value();
    Platform::Random::InitState(3);
    state->DoString("Platform.RandomSource.New(1):Next(10)");
    EXPECT_EQ(Platform::Random::value(), first);
}

TEST_F(LuaBinderTest, ComponentsReachScriptsAsTheirOwnClass) {
    Bind();
    auto* go = Platform::GameObject::Create("box");
    go->AddComponent<Platform::BoxCollider>();
    state->Set("go", go);
    // Not registered until first use.
    EXPECT_TRUE(state->DoString<bool>("return rawget(Platform, 'BoxCollider') == nil"));
    EXPECT_EQ(state->DoString<std::string>("return getmetatable(go:GetComponent('Transform')).__name"),
              "Platform.Transform");
    EXPECT_TRUE(state->DoString<bool>("return go:GetComponent('Transform').position.x == 0"));
    EXPECT_TRUE(state->DoString<bool>("return go:GetComponent('BoxCollider').size.x == 1"));
    // Handing out the collider above registered the class. rawget() skips __index, so neither
    // check can trigger the registration itself.
    EXPECT_TRUE(state->DoString<bool>("return rawget(Platform, 'BoxCollider') ~= nil"));
    EXPECT_TRUE(state->DoString<bool>("return go:GetComponent('BoxCollider').isTrigger == false"));
    // Set from the script and read below from C++: the script holds the same component, not a
    // copy.
    state->DoString("go:GetComponent('BoxCollider').enabled = false");
    EXPECT_FALSE(go->GetComponent<Platform::BoxCollider>()->enabled());
}

TEST_F(LuaBinderTest, CustomHitInfoRayCastReturnsTheHitAndItsInfo) {
    Bind();
    auto* go = Platform::GameObject::Create("target");
    go->AddComponent<Platform::BoxCollider>();
    // Five units along forward from the origin, so the first ray meets the box and the ray towards
    // back does not.
    go->transform()->SetPosition({0, 0, 5});
    state->Set("go", go);
    // The four results are globals, since later chunks and Get() read them and a local would end
    // with its chunk.
    state->DoString(
        "VantorEngine.Physics.RegisterCustomHitInfo(go, 11, 2, 9)\n"
        "local ray = Platform.Ray.New(Platform.Vector3.zero, Platform.Vector3.forward)\n"
        "hit, info = VantorEngine.Physics.RaycastCustomHitInfo(ray, 100, -1, false)\n"
        "miss, none = VantorEngine.Physics.RaycastCustomHitInfo(Platform.Ray.New(Platform.Vector3.zero, "
        "Platform.Vector3.back), 100, -1, false)");
    EXPECT_TRUE(state->Get<bool>("hit"));
    EXPECT_TRUE(state->DoString<bool>("return info.ID == 11 and info.Type == 2 and info.Param == 9"));
    EXPECT_FALSE(state->Get<bool>("miss"));
    EXPECT_TRUE(state->DoString<bool>("return none == nil"));
    EXPECT_EQ(VantorEngine::Physics::Count(), 1u);
}

TEST_F(LuaBinderTest, BadArgumentsGiveScriptErrorsNamingTheFunction) {
    Bind();
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // A function with one signature names the argument's position and both types; an overloaded
    // one lists the types it was given. The expected texts are fragments, searched for anywhere in
    // the message.
    const Case cases[] = {
        {"Client.RolePrefs.SetInt('k', 'x')", "bad argument #2 to Client.RolePrefs.SetInt (integer expected, got string)"},
        {"Client.RolePrefs.GetInt('k')", "no overload of Client.RolePrefs.GetInt takes the arguments (string)"},
        {"Platform.Vector3.New(1, {})", "no overload of Platform.Vector3.New takes the arguments (number, table)"},
        {"VantorEngine.Physics.RaycastCustomHitInfo(1, 2, 3, 4)", "to VantorEngine.Physics.RaycastCustomHitInfo"},
        {"System.Action_int(5)", "function expected"},
        {"Client.Action_LuaFunction.New(5)", "Client.Action_LuaFunction.New"},
    };
    for (const auto& c : cases) {
        std::string msg = ErrorOf(c.chunk);
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.chunk << " -> " << msg;
    }
}

TEST_F(LuaBinderTest, DelegateTypesCallTheScriptFunctionWithItsSelfFirst) {
    Bind();
    // t is the self argument of d and is passed ahead of the number on each call. plain has no
    // self and gets just the number.
    state->DoString(
        "t = { sum = 0, seen = nil }\n"
        "d = System.Action_int(function(self, x) self.sum = self.sum + x; self.seen = self end, t)\n"
        "plain = System.Func_int_int(function(x) return x * 2 end)\n"
        "d(3)");
    auto d = state->Get<Platform::Delegate<void(int)>>("d");
    // 3 from the script and 4 from C++ add up in the same table: 7.
    d(4);
    EXPECT_EQ(state->DoString<int>("return t.sum"), 7);
    EXPECT_TRUE(state->DoString<bool>("return t.seen == t"));
    EXPECT_EQ(state->Get<Platform::Delegate<int(int)>>("plain")(21), 42);
    // A script error inside surfaces at the C++ caller.
    state->DoString("bad = System.Action_int(function(x) local n = nil; return n + x end)");
    auto bad = state->Get<Platform::Delegate<void(int)>>("bad");
    EXPECT_THROW(bad(1), LuaException);
    // Two delegates of one function and self compare equal (removal by a new delegate).
    EXPECT_TRUE(state->DoString<bool>("local f = function() end return System.Action(f) == System.Action(f)"));
}

TEST_F(LuaBinderTest, DelegateFactoryTableHasOneConversionPerType) {
    DelegateFactory::AddDelegateType<void(const std::string&)>("System.Action_string");
    // The repeated name is ignored, so the type gets one entry.
    DelegateFactory::AddDelegateType<void(const std::string&)>("System.Action_string");
    Bind();
    // The fixture's Bind() has already filled the table; filling it again must not double it, or
    // the size would differ from Types().
    DelegateFactory::Init();
    const auto& table = DelegateFactory::dict();
    EXPECT_EQ(table.size(), DelegateFactory::Types().size());
    std::set<std::string> names;
    for (const auto& c : table) names.insert(c.name);
    EXPECT_EQ(names.size(), table.size());
    EXPECT_TRUE(names.count("System.Action"));
    EXPECT_TRUE(names.count("System.Action_string"));
    EXPECT_TRUE(names.count("Platform.Application.LogCallback"));
    // The declared type also got its constructor function.
    EXPECT_TRUE(state->DoString<bool>("return type(System.Action_string) == 'function'"));

    lua_State* L = state->L();
    state->DoString("got = '' f = function(self, s) got = self.prefix .. s end self_t = { prefix = '>' }");
    // Stack positions matter from here: f is at top - 1 and self_t at top. The integer goes above
    // them, then the pushed delegate, which lua_setglobal() takes off again. lua_pop(L, 3) removes
    // the other three.
    lua_getglobal(L, "f");
    lua_getglobal(L, "self_t");
    int top = lua_gettop(L);
    auto made = DelegateFactory::CreateDelegate<void(const std::string&)>(L, top - 1, top);
    EXPECT_TRUE(DelegateFactory::CheckType<void(const std::string&)>(L, top - 1));
    lua_pushinteger(L, 3);
    EXPECT_FALSE(DelegateFactory::CheckType<void(const std::string&)>(L, -1));
    DelegateFactory::Push(L, made);
    EXPECT_TRUE(DelegateFactory::CheckType<void(const std::string&)>(L, -1));
    lua_setglobal(L, "pushed");
    lua_pop(L, 3);
    // Called from C++, the delegate passes self_t first, so its prefix lands before the x; the
    // pushed global runs the same function from the script.
    made("x");
    EXPECT_EQ(state->Get<std::string>("got"), ">x");
    state->DoString("pushed('y')");
    EXPECT_EQ(state->Get<std::string>("got"), ">y");

    // An undeclared type throws and is not reported as a plain mismatch.
    EXPECT_THROW(DelegateFactory::CheckType<void(double, double)>(L, 1), Platform::InvalidOperationException);
    DelegateFactory::ResetForTests();
    EXPECT_TRUE(DelegateFactory::dict().empty());
    // Without its conversion entry even a delegate made earlier cannot be pushed.
    EXPECT_THROW(DelegateFactory::Push(L, made), Platform::InvalidOperationException);
}
