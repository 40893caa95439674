/*
 * Checks the game's calls to its host platform and the text replies that come back. Outward,
 * SystemApi and SystemUtils reach whichever host a test gave Platform::HostBridge, and without one
 * they return fixed neutral values. Inward, PlatformMessageHandler parses replies such as
 * "1:True,id42,tok", where the leading number selects sign-in (1), sign-out (2), push registration
 * (3) or bind (4), stores the account and completes a pending callback. The handler and the
 * current role of RolePrefs are process-wide, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/PlatformMessageHandler.h"
#include "app/RolePrefs.h"
#include "app/SystemApi.h"
#include "platform/HostBridge.h"
#include "platform/PlayerPrefs.h"
#include "testsupport/EngineTest.h"

namespace {

using VantorEngine::PlatformMessageHandler;
using VantorEngine::VantorSystem::SystemApi;
using VantorEngine::VantorSystem::SystemUtils;

class PlatformBridgeTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        handler().ResetForTests();
        Client::RolePrefs::ResetForTests();
    }
    void TearDown() override {
        // Some tests end with a callback still pending that captures their locals by reference, so
        // the handler is reset here, before a later test can send it a message.
        handler().ResetForTests();
        Client::RolePrefs::ResetForTests();
        EngineTest::TearDown();
    }
    static PlatformMessageHandler& handler() { return PlatformMessageHandler::Instance(); }
    // Installing is left to the tests, since the neutral-answer test needs no host at all. The
    // returned pointer shares ownership with the test, which uses it to script answers and read
    // the recorded calls.
    std::shared_ptr<Platform::FakeHost> InstallFakeHost() {
        auto host = std::make_shared<Platform::FakeHost>();
        Platform::HostBridge::SetActivity(host);
        return host;
    }
    std::vector<std::string> Bodies() {
        std::vector<std::string> out;
        // Cuts the frame and time prefix, so "[f=1, t=0.020] text" becomes "text" and can be
        // compared exactly. Each log line must contain "] "; only its first occurrence is cut at,
        // so brackets in the text itself survive.
        for (const auto& m : log().Messages()) out.push_back(m.substr(m.find("] ") + 2));
        return out;
    }
};

TEST_F(PlatformBridgeTest, WithoutAHostEveryCallIsNeutral) {
    SystemApi api;
    EXPECT_EQ(api.GetLoginStatus(), -1);
    EXPECT_EQ(api.GetPublishChannel(), "");
    EXPECT_EQ(api.GetUsetID(), "");
    EXPECT_TRUE(api.IsInstallTroviApp());
    EXPECT_EQ(api.GetTotalMemory(), -2147483648);
    EXPECT_EQ(api.GetAvailableDiskMemory(), INT64_MIN);
    // The neutral disk figure is the lowest 64-bit value, so even a request for 0 bytes is
    // reported as not fitting.
    EXPECT_FALSE(SystemUtils::CheckDiskEnough(0));
    float x = 0, y = 0, w = 0, h = 0;
    SystemApi::DelegateGetSafeArea(x, y, w, h);
    // All four start at 0, so a sum of 4 shows that the call wrote its defaults instead of leaving
    // the arguments alone.
    EXPECT_EQ(x + y + w + h, 4.0f);
}

TEST_F(PlatformBridgeTest, AFakeHostIsCalledByMethodNameAndAnswers) {
    auto host = InstallFakeHost();
    SystemApi api;
    api.Login(7);
    api.SetMirelConfig("42", "0", "3");
    host->Answer("getAvailableDiskMemory", 100LL);
    // The comparison is strict: 100 free against 100 needed is not enough, while 101 is.
    EXPECT_FALSE(SystemUtils::CheckDiskEnough(100));
    host->Answer("getAvailableDiskMemory", 101LL);
    EXPECT_TRUE(SystemUtils::CheckDiskEnough(100));
    host->Answer("getDeviceId", std::string("dev-1"));
    EXPECT_EQ(api.GetSDKDeviceId(), "dev-1");
    // Stops the test before the indexing below if fewer than two calls were recorded. Login and
    // SetMirelConfig came first, so they hold places 0 and 1 ahead of the later queries.
    ASSERT_GE(host->Calls().size(), 2u);
    EXPECT_EQ(host->Calls()[0].method, "login");
    // std::get throws when another type is held, so this checks the argument's type as well as its
    // value.
    EXPECT_EQ(std::get<int>(host->Calls()[0].args[0]), 7);
    EXPECT_EQ(host->Calls()[1].method, "setMirelConfig");
    EXPECT_EQ(std::get<std::string>(host->Calls()[1].args[2]), "3");
}

TEST_F(PlatformBridgeTest, DesktopHostReportsRealFreeDiskSpace) {
    Platform::HostBridge::SetActivity(std::make_shared<Platform::DesktopHost>(root()));
    // The folder is created before the query, so free space is asked of a path that exists.
    std::filesystem::create_directories(root());
    EXPECT_GT(SystemApi().GetAvailableDiskMemory(), 0);
    EXPECT_EQ(SystemApi().GetLoginStatus(), -1) << "everything else stays neutral";
}

TEST_F(PlatformBridgeTest, DesktopHostWithAnAccountSignsItInAndOut) {
    auto host = std::make_shared<Platform::DesktopHost>(root());
    Platform::HostBridge::SetActivity(host);
    std::vector<std::string> got;
    // The receiver writes into a local vector by reference, which is why it is unregistered before
    // the test ends. Its name must match the one passed to SetGameInteraction, as the replies are
    // addressed to it.
    Platform::HostBridge::RegisterReceiver("Main", [&](const std::string& text) { got.push_back(text); });
    SystemApi api;
    api.SetGameInteraction("Main");
    // Without an account a sign-in or bind is answered as failed, so no login waits forever.
    api.Login(0);
    api.Bind();
    Platform::HostBridge::PumpMessages();
    EXPECT_EQ(got, (std::vector<std::string>{"1:False", "4:False"}));
    EXPECT_EQ(api.GetLoginStatus(), -1);

    // Drops the two failure replies so the next comparison sees only the answer to the second
    // sign-in.
    got.clear();
    host->SetAccount("demo", "tok");
    api.Login(0);
    Platform::HostBridge::PumpMessages();
    EXPECT_EQ(got, (std::vector<std::string>{"1:True,demo,tok"}));
    EXPECT_GE(api.GetLoginStatus(), 0);
    api.Logout();
    Platform::HostBridge::PumpMessages();
    EXPECT_EQ(got.back(), "2:True");
    EXPECT_EQ(api.GetLoginStatus(), -1);
    Platform::HostBridge::UnregisterReceiver("Main");
}

TEST_F(PlatformBridgeTest, OpenUrlOpensOnlyWebAddresses) {
    EXPECT_TRUE(SystemUtils::OpenUrl("https://example.org/a"));
    EXPECT_FALSE(SystemUtils::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(SystemUtils::OpenUrl("javascript:alert(1)"));
    // Comparing the whole list also proves that the two refused addresses were not recorded as
    // opened.
    EXPECT_EQ(Platform::HostBridge::OpenedUrls(), (std::vector<std::string>{"https://example.org/a"}));
}

TEST_F(PlatformBridgeTest, LoginResultCompletesThePendingCallbackAndHidesTheToken) {
    // The start value "unset" tells a callback that never ran from one that ran with empty
    // strings, which is what a failed sign-in delivers.
    std::string gotId = "unset", gotToken = "unset";
    handler().ProcessLoginCallBack([&](const std::string& id, const std::string& token) {
        gotId = id;
        gotToken = token;
    });
    handler().HandlePlatformMessage("1:True,id42,tok");
    EXPECT_EQ(gotId, "id42");
    EXPECT_EQ(gotToken, "tok");
    EXPECT_FALSE(handler().HasPendingLogin());
    auto lines = Bodies();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SDK Login Result : True"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SDK GameId : id42"), lines.end());
    // The search is case-sensitive and covers every line, so any log text containing the lowercase
    // letters "tok" fails here, not just the token line.
    for (const auto& l : lines) EXPECT_EQ(l.find("tok"), std::string::npos) << l;
}

TEST_F(PlatformBridgeTest, AccountMessages) {
    std::vector<std::pair<std::string, std::string>> results;
    auto record = [&](const std::string& id, const std::string& token) { results.emplace_back(id, token); };
    handler().ProcessLoginCallBack(record);
    // A failed result needs no id or token fields, and the flag's case does not matter: "false"
    // here and "TRUE" below are both accepted. The callback still runs, with two empty strings.
    handler().HandlePlatformMessage("1:false");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(std::string(), std::string()));

    // A token holding ',' or ':' is kept whole.
    handler().HandlePlatformMessage("4:TRUE,id7,a,b:c");
    // The text splits at the first ':' and then at the first two commas, giving 4, TRUE, id7 and
    // the rest as token. A bind stores the token just as a sign-in does.
    EXPECT_EQ(handler().GameToken, "a,b:c");

    // Registered again because the failed sign-in above used up the first callback.
    handler().ProcessLoginCallBack(record);
    handler().HandlePlatformMessage("2:True");
    EXPECT_TRUE(handler().GameId.empty());
    EXPECT_TRUE(handler().GameToken.empty());
    EXPECT_FALSE(handler().HasPendingLogin());
    EXPECT_EQ(results.size(), 1u) << "logout clears the pending login without calling it";

    auto host = InstallFakeHost();
    handler().HandlePlatformMessage("3:True");
    handler().HandlePlatformMessage("3:False");
    // One entry for two messages: only the True flag leads to a registration call.
    EXPECT_EQ(host->CalledMethods(), (std::vector<std::string>{"registerPush"}));
    EXPECT_TRUE(log().Contains("Register Push"));
    log().Clear();
    // A well-formed message of an unknown kind is dropped without a log line, unlike the malformed
    // ones in the next test, which each write an error.
    handler().HandlePlatformMessage("9:whatever,at,all");
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(PlatformBridgeTest, MalformedMessagesChangeNothing) {
    handler().GameId = "keep";
    int calls = 0;
    handler().ProcessLoginCallBack([&](const std::string&, const std::string&) { ++calls; });
    // In order: no colon, a kind that is not a number, a flag that is neither true nor false, a
    // success without its token, and an empty kind. Parsing must finish before anything is stored
    // or called, so "onlyid" never replaces "keep" and the callback stays pending for a later
    // valid reply.
    for (const char* bad : {"1", "x:True,a,b", "1:Yes,a,b", "1:True,onlyid", ":True"}) {
        log().Clear();
        handler().HandlePlatformMessage(bad);
        EXPECT_EQ(log().Count(Platform::LogType::Error), 1u) << bad;
        EXPECT_FALSE(log().Contains("SDK Login Result")) << bad;
    }
    EXPECT_EQ(handler().GameId, "keep");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handler().HasPendingLogin());
}

TEST_F(PlatformBridgeTest, ASecondPendingCallbackIsRefused) {
    int first = 0, second = 0;
    handler().ProcessBindCallBack([&](const std::string&, const std::string&) { ++first; });
    handler().ProcessBindCallBack([&](const std::string&, const std::string&) { ++second; });
    // Bind and sign-in wait in separate slots: this first sign-in callback is accepted although a
    // bind is pending, so each refusal line appears exactly once below.
    handler().ProcessLoginCallBack([](const std::string&, const std::string&) {});
    handler().ProcessLoginCallBack([](const std::string&, const std::string&) {});
    handler().HandlePlatformMessage("4:True,b1,t1");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    auto lines = Bodies();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "前一次绑定还没返回！"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "前一次登录还没返回！"), 1);
}

TEST_F(PlatformBridgeTest, RolePrefsPrefixKeysPerRole) {
    Client::RolePrefs::SetInt("volume", 3);  // before any role: unprefixed
    Client::RolePrefs::SetRoleID(-5);
    EXPECT_EQ(Client::RolePrefs::RoleKey(), "ROLEID_-5_");
    // The key is now "ROLEID_-5_volume", and there is no fallback to the unprefixed 3, so the
    // default comes back.
    EXPECT_EQ(Client::RolePrefs::GetInt("volume", -1), -1);
    Client::RolePrefs::SetInt("volume", 7);
    Client::RolePrefs::SetInt("flag", 2);
    // A stored 2 is neither 0 nor 1, so GetBool returns the caller's default, whichever it is.
    EXPECT_TRUE(Client::RolePrefs::GetBool("flag", true));
    EXPECT_FALSE(Client::RolePrefs::GetBool("flag", false));
    Client::RolePrefs::SetBool("on", true);
    EXPECT_TRUE(Client::RolePrefs::GetBool("on", false));
    Client::RolePrefs::SetRoleID(1024);
    Client::RolePrefs::SetInt("volume", 9);
    Client::RolePrefs::SetRoleID(-5);
    EXPECT_EQ(Client::RolePrefs::GetInt("volume", 0), 7);
    // Reading the raw store shows that the value set before any role is untouched by both roles'
    // writes.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("volume", 0), 3);
    // The store survives a restart.
    Platform::PlayerPrefs::ResetForTests();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("ROLEID_1024_volume", 0), 9);
}

}  // namespace
