/*
 * Runs the development server as a separate process and checks it from outside, through its ports,
 * its command input, its output lines and its exit status. One test walks a whole login: HTTP
 * first, then the key exchange and login on the game port, then a pushed message, and finally a
 * search of the output for secrets. The others cover the ways to end the process and two starts
 * that must fail. Event lines from the process serve both as results and as the signal that a step
 * has happened.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "RawClient.h"
#include "network/codec/AesKeySettings.h"
#include "protocol/connection.pb.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/EngineTest.h"

namespace DevServerTests {
namespace {

using TestSupport::DevServerProcess;

DevServerProcess::Options InDir(const TestSupport::TempDir& dir) {
    DevServerProcess::Options options;
    options.workDir = dir.path();
    return options;
}

TEST(DevServerProcessTest, LoginOverTheProcessLeavesNoSecretInItsOutput) {
    TestSupport::TempDir dir;
    DevServerProcess server(InDir(dir));
    ASSERT_TRUE(server.Start()) << server.Error();
    const auto keys = AesKeySettings::Load(server.KeysFile());

    // The login server names the game server of the same process.
    httplib::Client http("127.0.0.1", server.HttpPort());
    auto res = http.Get("/login?u=a1&p=p&s=7&d=d");
    ASSERT_TRUE(res);
    auto answer = nlohmann::json::parse(res->body);
    EXPECT_EQ(answer["code"], 200);
    // The "server" field is a string holding JSON, so it needs a second parse before the port can
    // be compared.
    EXPECT_EQ(nlohmann::json::parse(answer["server"].get<std::string>())["port"], server.GamePort());
    EXPECT_TRUE(server.WaitFor("http", {{"path", "/login"}}));

    // The connection begins with the keys from the process's own keys file; the session keys
    // replace them only after reply 2000.
    RawClient client(keys.key, keys.iv);
    ASSERT_TRUE(client.Connect(server.GamePort()));
    ASSERT_TRUE(server.WaitFor("connect"));
    const Pump wait = SleepPump();
    client.Send(1000, C2SCodecKeyMessage());
    auto key = client.Next(wait);
    ASSERT_TRUE(key);
    ASSERT_EQ(key->id, 2000);
    auto codec = key->As<S2CCodecKeyMessage>();
    // Must come before the login is sent, since message 1001 and what follows use the session keys
    // just received.
    client.UseSession(codec.key(), codec.iv());
    C2SLoginGameMessage login;
    login.add_loginparams("a1");
    login.add_loginparams("tok-123456");
    client.Send(1001, login);
    auto role = client.Next(wait);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->id, 2001);
    auto frame = server.WaitFor("frame", {{"id", 1001}});
    ASSERT_TRUE(frame);
    // The event gives the length of the token instead of its text: "tok-123456" has 10 characters.
    EXPECT_EQ((*frame)["message"]["loginParams"]["tokenLength"], 10);

    // A command takes effect before its acknowledgement.
    auto ack = server.Command("push last 2008 {\"type\": 2}");
    ASSERT_TRUE(ack);
    EXPECT_EQ((*ack)["event"], "ok");
    auto pushed = client.Next(wait);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->id, 2008);
    auto refused = server.Command("fly");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["event"], "error");

    const int status = server.Stop();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read after the process has ended, so lines written during shutdown are searched too.
    const auto lines = server.OutputLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::json::parse(lines.front())["event"], "listening");
    for (const auto& line : lines) {
        // Covers both key pairs, from the file and from the session, as well as the login token.
        // The check above for non-empty output keeps this loop from passing on nothing.
        for (const std::string& secret : {keys.key, keys.iv, codec.key(), codec.iv(), std::string("tok-123456")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST(DevServerProcessTest, EndsCleanlyOnQuitEndOfInputAndTerm) {
    TestSupport::TempDir dir;
    for (const char* how : {"quit", "eof", "term"}) {
        SCOPED_TRACE(how);
        DevServerProcess server(InDir(dir));
        ASSERT_TRUE(server.Start()) << server.Error();
        // Taken while the process runs, to try the same port once it has ended.
        const int port = server.GamePort();
        if (std::string(how) == "quit") {
            ASSERT_TRUE(server.Send("quit"));
        } else if (std::string(how) == "term") {
            ASSERT_EQ(::kill(server.Pid(), SIGTERM), 0);
        } else {
            server.CloseInput();
        }
        EXPECT_TRUE(server.WaitFor("stopped", nlohmann::json::object(), std::chrono::seconds(5)));
        const int status = server.Stop();
        // False if a signal killed the process, so in the "term" case SIGTERM has to be handled
        // and lead to a normal exit with code 0.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The key values do not matter here, because the connection itself is expected to fail.
        RawClient late("0123456789abcdef0123456789abcdef", "0123456789abcdef");
        EXPECT_FALSE(late.Connect(port));
    }
}

TEST(DevServerProcessTest, ABusyPortOrAMissingKeysFileEndsWithTheReason) {
    TestSupport::TempDir dir;
    DevServerProcess first(InDir(dir));
    ASSERT_TRUE(first.Start()) << first.Error();

    DevServerProcess::Options busy = InDir(dir);
    // The first process stays alive through the test and keeps this port taken, so the second
    // cannot listen on it.
    busy.gamePort = first.GamePort();
    DevServerProcess second(busy);
    EXPECT_FALSE(second.Start(std::chrono::seconds(5)));
    int status = second.Stop();
    ASSERT_TRUE(WIFEXITED(status));
    // A failed start must show in the exit code as well as in the error text, which has to name
    // the address and port.
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(second.ErrorText().find("cannot listen on 127.0.0.1:" + std::to_string(first.GamePort())),
              std::string::npos)
        << second.ErrorText();

    // Built from fresh options without the busy port, so the missing file is the only thing
    // changed.
    DevServerProcess::Options noKeys = InDir(dir);
    noKeys.keysFile = dir.path() + "/missing.json";
    DevServerProcess third(noKeys);
    EXPECT_FALSE(third.Start(std::chrono::seconds(5)));
    status = third.Stop();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(third.ErrorText().find("missing.json"), std::string::npos) << third.ErrorText();
}

}  // namespace
}  // namespace DevServerTests
