// The runner's network road: the development server it starts, the demo's login, exchanges and
// logout, a login server that is not there, the bots, and the options that cannot go together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using RunnerProcess::InOrder;
using RunnerProcess::Lines;
using RunnerProcess::Masked;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

TEST(RunnerNetworkTest, TheDemoLogsInExchangesItsRequestsLogsOutAndQuits) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(root.path() + "/persistent/log.txt");
    const auto log = Lines(text);
    EXPECT_EQ(InOrder(log, {"Lua: NetDemo: login",
                            "SDK Login platform desktop",
                            "/login?u=demo&p=desktop&s=1&d=",
                            "===========>> SendProtoPacket : 1000",
                            "===========>> SendProtoPacket : 1001",
                            "===========>> SendProtoPacket : 1002",
                            "===========>> SendProtoPacket : 1003",
                            // The login's callback runs before the finish is logged.
                            "Lua: NetDemo: login result 0",
                            "Lua: NetDemo: role 10001",
                            "===========>> SendProtoBytes : 10103",
                            "Lua: WaitingHelper.ManualStart",
                            "NetWork: login finish code:SUCCESS",
                            "[run] login finished: SUCCESS",
                            "===========<< _HandlePacket : 20100",
                            "Lua: WaitingHelper.ManualEnd",
                            "Lua: NetDemo: stage info: stage 1",
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 1 of stage 1, can enter: true",
                            "===========>> SendProtoBytes : 10021",
                            "Lua: NetDemo: drop demo-drop-1 picked up: true",
                            "===========>> SendProtoBytes : 10100",
                            "===========<< _HandlePacket : 20114",
                            "===========<< _HandlePacket : 2007",
                            // The hero falls once, and its revive saves the battle state; then
                            // it clears each room and leaves it, saving the battle state, whose
                            // copy the server hands back before the next room; then the
                            // settlement is told, a line per room.
                            "Lua: ReviveDemo: the hero falls",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: ReviveDemo: the hero is back with 600 HP",
                            "Lua: [demo] entered room 103 of stage 1 with 600 HP",
                            "Lua: [demo] room 103 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: [demo] entered room 101 of stage 1 with ",
                            "Lua: [demo] room 101 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: [demo] entered room 104 of stage 1 with ",
                            "Lua: [demo] room 104 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "===========>> SendProtoPacket : 10109",
                            "===========<< _HandlePacket : 20111",
                            "Lua: [demo] battle save restored on entering room 102",
                            "Lua: [demo] entered room 102 of stage 1 with ",
                            "Lua: [demo] room 102 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: [demo] settlement room=103 seed=1 ",
                            "Lua: [demo] settlement room=101 seed=1 ",
                            "Lua: [demo] settlement room=104 seed=1 ",
                            "Lua: [demo] settlement room=102 seed=1 ",
                            "Lua: NetDemo: logout",
                            "===========>> SendProtoPacket : 1006",
                            "NetWork: disconnect, userDisconnect == True",
                            "SDK Logout"}),
              "")
        << text;
    // The scripts quit before the frames ran out, and the end line says the game ran.
    const std::regex end("\\[f=(\\d+), t=[0-9.]+\\] \\[run\\] end: (\\d+) frames run, the game was running, exit status 0");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(log.back(), m, end)) << log.back();
    EXPECT_LT(std::stoi(m[2]), 9000) << "within the default budget";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("SendProtoPacket : 10109") != std::string::npos; }),
              5);
    // Neither the codec settings nor the host's account message reach the log.
    const auto keys = nlohmann::json::parse(ReadFile(root.path() + "/netcodec.json"));
    EXPECT_EQ(text.find(keys.at("defaultKey").get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find(keys.at("defaultIV").get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find("True,demo,"), std::string::npos);
    EXPECT_EQ(fs::status(root.path() + "/netcodec.json").permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(RunnerNetworkTest, TwoOnlineRunsWithTheSameOptionsLogTheSame) {
    // Fresh roots, so both runs take the launcher's whole road too.
    TestSupport::TempDir root, other;
    ASSERT_EQ(RunClient({"--root", root.path(), "--quiet", "--seed", "4"}).status, 0);
    ASSERT_EQ(RunClient({"--root", other.path(), "--quiet", "--seed", "4"}).status, 0);
    const std::string first = ReadFile(root.path() + "/persistent/log.txt");
    const std::string second = ReadFile(other.path() + "/persistent/log.txt");
    ASSERT_NE(first.find("[run] login finished: SUCCESS"), std::string::npos);
    EXPECT_EQ(Masked(first, root.path()), Masked(second, other.path()));
}

TEST(RunnerNetworkTest, ALoginServerThatIsNotThereEndsWithStatusFive) {
    TestSupport::TempDir root;
    // Without the other server's codec settings, or with damaged ones, the run does not start:
    // checked with the folders, before the engine.
    const std::string codec = root.path() + "/netcodec.json";
    auto missing = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}"});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err.rfind("vantor_client_run: the codec settings " + codec + " cannot be used: ", 0), 0u) << missing.err;
    EXPECT_EQ(Lines(missing.err).size(), 1u);
    std::ofstream(codec) << "{\"defaultKey\": 12";
    auto damaged = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}"});
    EXPECT_EQ(damaged.status, 3);
    EXPECT_EQ(damaged.err.rfind("vantor_client_run: the codec settings " + codec + " cannot be used: ", 0), 0u) << damaged.err;
    EXPECT_FALSE(std::filesystem::exists(root.path() + "/persistent/log.txt")) << "the engine never started";

    TestSupport::DevServerProcess::WriteKeysFile(root.path() + "/netcodec.json");
    // A port nothing listens on: bound, then closed again.
    auto r = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}&p={1}"});
    EXPECT_EQ(r.status, 5) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    EXPECT_EQ(InOrder(log, {"/login?u=demo&p=desktop", "Lua: NetDemo: login result 10",
                            "NetWork: login finish code:CONNECT_LOGIN_SERVER_FAIL",
                            "[run] login finished: CONNECT_LOGIN_SERVER_FAIL"}),
              "");
    EXPECT_NE(log.back().find("the game was running, the login failed (CONNECT_LOGIN_SERVER_FAIL), exit status 5"), std::string::npos) << log.back();
}

TEST(RunnerNetworkTest, OfflineTheDemoStaysOffTheNetworkAndQuitsWhenItIsOver) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--quiet", "--offline", "--login-url", "http://x/{0}"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    EXPECT_NE(log.find("Lua: NetDemo: offline"), std::string::npos);
    EXPECT_NE(log.find("Lua: [demo] settlement room=102 seed=1 "), std::string::npos);
    EXPECT_NE(log.find("NetWork: no default codec settings, the network stays off"), std::string::npos);
    EXPECT_EQ(log.find("SDK Login"), std::string::npos);
    EXPECT_FALSE(fs::exists(root.path() + "/netcodec.json"));
}

TEST(RunnerNetworkTest, BotsLogInAndSummariseAndNeedTheNetwork) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--bots", "3", "--bot-seconds", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = Lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_EQ(out[0], "[bots] 3 bots for 2 s: connects 3, logins 3, reconnects 0, errors 0");
    EXPECT_TRUE(std::regex_match(out[1], std::regex("\\[bots\\] round trips 10103 -> 20100: [1-9]\\d*, p50 [0-9.]+ ms, "
                                                    "p90 [0-9.]+ ms, p99 [0-9.]+ ms, max [0-9.]+ ms")))
        << out[1];
    EXPECT_TRUE(std::regex_match(out[2], std::regex("\\[bots\\] cpu per connection: client [0-9.]+ ms/s, server [0-9.]+ ms/s")))
        << out[2];

    auto both = RunClient({"--root", root.path(), "--bots", "3", "--offline"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(Lines(both.err).at(0), "vantor_client_run: --bots cannot go with --offline: the bots need the network");
    auto zero = RunClient({"--root", root.path(), "--bots", "0"});
    EXPECT_EQ(zero.status, 2);
    EXPECT_EQ(Lines(zero.err).at(0), "vantor_client_run: --bots needs a whole number from 1 to 10000, not '0'");
}

}  // namespace
