/*
 * Binds the network classes into a fresh Lua state and checks that scripts and C++ work on the
 * same NetManager singleton, in both directions. Registrations must be added before Bind, and what
 * a script leaves in the singleton must be cleared before the Lua state closes.
 */
#include <gtest/gtest.h>

#include "app/lua/LuaBinder.h"
#include "network/NetManager.h"
#include "network/lua/NetworkLua.h"
#include "platform/lua/LuaState.h"
#include "testsupport/EngineTest.h"

namespace NetTests {
namespace {

using namespace Client;

class NetworkLuaTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registrations are shared by the whole process, so they are emptied before this test
        // adds its own and again in TearDown.
        LuaBinder::ResetForTests();
        LuaBinder::AddRegistration(LuaBinder::Step::Modules, "VantorEngine", &RegisterNetworkSingletonsLua, "network");
        LuaBinder::AddRegistration(LuaBinder::Step::Modules, "Client", &RegisterNetworkLua, "network");
        LuaBinder::Bind(*state);
    }
    void TearDown() override {
        // The Lua state goes first, while the registrations and the engine beneath it still exist.
        state.reset();
        LuaBinder::ResetForTests();
        EngineTest::TearDown();
    }
    // Built with the fixture object, hence already there when SetUp binds into it.
    std::unique_ptr<Platform::Lua::LuaState> state = std::make_unique<Platform::Lua::LuaState>();
};

TEST_F(NetworkLuaTest, ScriptsReachTheSessionsFieldsCallbacksAndCalls) {
    NetManager& net = NetManager::Instance();
    EXPECT_EQ(state->DoString<int>(R"(
        local net = VantorEngine.Singleton_Client_NetManager.Instance
        net.platform = "p"
        net.loginParams = {"a1", "tok"}
        local got = -1
        net.LoginFinishCallBack = function(code) got = code end
        net:OnLoginFinish(130)
        assert(net.LoginFinishCallBack == nil, "the callback is cleared after its call")
        local server = Client.ServerData.New()
        server.host = "127.0.0.1"
        server.version = "3.1"
        net.curServerData = server
        assert(net.CurServerVersion == "3.1")
        assert(net:IsConnected() == false)
        assert(net:SendProtoBytes("\8\1", 10021) == false, "nothing is sent before Init")
        net.roleID = 42
        assert(Client.LoginResult.SDK_FAIL ~= nil and Client.ReconnectResult.EXCEED_MAX_TRY_TIMES ~= nil)
        return got
    )"), 130);
    EXPECT_EQ(net.platform, "p");
    EXPECT_EQ(net.loginParams, (std::vector<std::string>{"a1", "tok"}));
    ASSERT_NE(net.curServerData, nullptr);
    EXPECT_EQ(net.curServerData->host, "127.0.0.1");
    EXPECT_EQ(net.roleID(), 42);
    // The script passed the bare number 130, and the log line must give its name.
    EXPECT_TRUE(log().Contains("NetWork: login finish code:SDK_FAIL"));

    // Callbacks set by the scripts are called from C++.
    state->DoString(R"(
        local net = VantorEngine.Singleton_Client_NetManager.Instance
        net.onDisconnect = function(user) lost = user end
    )");
    net.OnDisconnect(true);
    EXPECT_TRUE(state->DoString<bool>("return lost"));
    // The singleton outlives this Lua state. A script function left in it would be released or
    // called after the state is gone, and the other values would leak into later tests.
    net.onDisconnect = nullptr;
    net.curServerData.reset();
    net.platform.clear();
    net.loginParams.clear();
}

}  // namespace
}  // namespace NetTests
