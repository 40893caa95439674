// Scene objects pushed through base pointers, optional values and the function named in
// argument errors.
#include <gtest/gtest.h>

#include <optional>

#include "platform/lua/LuaState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace Platform::Lua;

namespace {

class Shield : public Platform::Component {
public:
    int strength = 3;
};
class Charm : public Platform::Component {};  // never registered
class Rune : public Platform::Component {
public:
    int power = 8;
};

std::optional<int> Half(int v) {
    if (v % 2) return std::nullopt;
    return v / 2;
}

class SceneClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Scene::ResetForTests();
        Registrar r(state.L());
        r.BeginModule("Eng");
        r.Class<Platform::Component>("Component")
            .Method("GetComponent", [](const Platform::Component& c, const std::string& t) { return c.GetComponent(t); })
            .End();
        r.Class<Shield, Platform::Component>("Shield").Field("strength", &Shield::strength).End();
        r.LazyClass<Rune>("Rune", [](Registrar& reg) {
            reg.Class<Rune, Platform::Component>("Rune").Field("power", &Rune::power).End();
        });
        r.Function("Half", &Half);
        r.Function("Apply", [](const std::function<int(int)>& f, int v) { return f(v); });
        r.Function("Need", [](int v) { return v; });
        r.EndModule();
        r.Finish();
        go = Platform::GameObject::Create("holder");
        shield = go->AddComponent<Shield>();
        go->AddComponent<Charm>();
        go->AddComponent<Rune>();
    }
    void TearDown() override {
        state.Close();
        Platform::Scene::ResetForTests();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            state.DoString(chunk);
        } catch (const LuaException& e) {
            return e.LuaMessage();
        }
        return "(no error)";
    }
    LuaState state;
    Platform::GameObject* go = nullptr;
    Shield* shield = nullptr;
};

}  // namespace

TEST_F(SceneClassTest, BasePointerReachesScriptsAsTheObjectsOwnClass) {
    Platform::Component* asBase = shield;
    state.Set("c", asBase);
    EXPECT_EQ(state.DoString<std::string>("return getmetatable(c).__name"), "Eng.Shield");
    EXPECT_EQ(state.DoString<int>("return c.strength"), 3);
    // Found by name through the base class's method.
    EXPECT_EQ(state.DoString<int>("return c:GetComponent('Shield').strength"), 3);
    // An unregistered class stays its registered base.
    EXPECT_EQ(state.DoString<std::string>("return getmetatable(c:GetComponent('Charm')).__name"), "Eng.Component");
    // A lazily registered class registers when first pushed, then shows its members.
    EXPECT_EQ(state.DoString<int>("return c:GetComponent('Rune').power"), 8);
    // Destroyed: the held object reads as missing, never as freed memory.
    Platform::Object::DestroyImmediate(go);
    EXPECT_NE(ErrorOf("return c.strength").find("destroyed"), std::string::npos);
}

TEST_F(SceneClassTest, OptionalValuesTravelAsNil) {
    EXPECT_EQ(state.DoString<int>("return Eng.Half(8)"), 4);
    EXPECT_TRUE(state.DoString<bool>("return Eng.Half(7) == nil"));
    EXPECT_EQ(state.DoString<std::optional<int>>("return nil"), std::nullopt);
    EXPECT_EQ(state.DoString<std::optional<int>>("return 5"), 5);
}

TEST_F(SceneClassTest, ArgumentErrorsNameTheFunctionBeingCalled) {
    EXPECT_NE(ErrorOf("Eng.Need('x')").find("bad argument #1 to Eng.Need (integer expected, got string)"),
              std::string::npos);
    // Inside a script callback, a bad call names the inner function, not the outer one.
    std::string inner = ErrorOf("Eng.Apply(function(v) return Eng.Need({}) end, 1)");
    EXPECT_NE(inner.find("to Eng.Need"), std::string::npos) << inner;
    // A bad result of the callback names no function it did not call.
    std::string result = ErrorOf("Eng.Apply(function(v) return 'no' end, 1)");
    EXPECT_NE(result.find("integer expected, got string"), std::string::npos) << result;
    EXPECT_EQ(result.find("to Eng.Need"), std::string::npos) << result;
}
