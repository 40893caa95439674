// The host registers the API before it loads LuaMain, once per start.
#include <gtest/gtest.h>

#include "app/lua/LuaBinder.h"
#include "app/lua/LuaHooks.h"
#include "app/lua/LuaManager.h"
#include "engine/PathSetting.h"
#include "testsupport/EngineTest.h"

namespace {

// Starts the real host from a test pack. The singletons are reset before and after, as they
// outlive a test.
class LuaBinderHostTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PathSetting::Instance().ResetForTests();
        Client::LuaManager::Instance().ResetForTests();
        std::string pack = std::string(VANTOR_LUA_TEST_PACKS) + "/reg.pck";
        // Any other logical path gets an empty string, which PackPath() turns into an exception.
        Client::LuaHooks::GetFullPath = [pack](const std::string& logical) {
            return logical == "copersistence/lua.pck" ? pack : std::string();
        };
    }
    void TearDown() override {
        Client::LuaManager::Instance().ResetForTests();
        Client::LuaHooks::GetFullPath = nullptr;
        PathSetting::Instance().ResetForTests();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(LuaBinderHostTest, LuaMainSeesTheRegisteredApiAtInit) {
    auto& host = Client::LuaManager::Instance();
    host.Init();
    ASSERT_TRUE(host.Inited);
    // Read straight after Init() with no tick in between, so the script checks have to run during
    // the start itself.
    EXPECT_TRUE(log().Contains("Lua: registration checks 4/4, delegate 42"));
    size_t cost = 0;
    for (const auto& m : log().Messages())
        if (m.find("Register lua type cost time: ") != std::string::npos) ++cost;
    // Counted, not just searched for, so a second Bind() in one start would show.
    EXPECT_EQ(cost, 1u);
    // The conversions are in place once the host runs.
    EXPECT_FALSE(Client::DelegateFactory::dict().empty());
    host.Dispose();
}
