// The runner's headless console: lines from a file or standard input run through the
// console's commit path, their results logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "debug/GMCmdConsole.h"
#include "run/RunConsole.h"
#include "testsupport/EngineTest.h"

namespace {

using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;
using VantorEngine::GMCmdConsole;

// The index of the first line at or after `from` that contains the text, or -1.
long Find(const std::vector<std::string>& log, const std::string& text, long from = 0) {
    // The start must not be negative: a -1 from an earlier miss would index outside the log, so
    // the tests assert a hit before they search on from it. A start past the end simply gives -1.
    for (long i = from; i < static_cast<long>(log.size()); ++i)
        if (log[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

TEST(RunConsoleTest, AConsoleFileRunsAfterTheLoginOneLineAFrame) {
    TestSupport::TempDir root;
    const std::string file = root.path() + "/lines.txt";
    // Six lines of which three run: a comment, a blank line and one of spaces are skipped, and
    // ShowLog loses its trailing comment. The temporary stream closes at the end of the statement,
    // so the text is on disk before the runner starts.
    std::ofstream(file) << "# closes the view first\nHide\n\n   \nShowLog   # the captured lines\nnosuch\n";
    auto r = RunClient({"--root", root.path(), "--quiet", "--console", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    const long login = Find(log, "[run] login finished: SUCCESS");
    const long hide = Find(log, "] [console] Execute command 'Hide' ");
    const long show = Find(log, "] [console] Execute command 'ShowLog' ");
    const long unknown = Find(log, "] [console] Unknown or invalid command 'nosuch'!");
    ASSERT_GE(login, 0);
    ASSERT_GT(hide, login) << "the lines wait for the login";
    ASSERT_GT(show, hide);
    ASSERT_GT(unknown, show);
    EXPECT_EQ(Find(log, "[console] Unknown or invalid command ''!"), -1) << "blank and comment lines are not run";
    // Each line in a frame of its own.
    auto frameOf = [&](long i) { return log[static_cast<size_t>(i)].substr(0, log[static_cast<size_t>(i)].find(',')); };
    // frameOf cuts a log line at its first comma, so equal prefixes would mean that both commands
    // ran in the same frame.
    EXPECT_NE(frameOf(hide), frameOf(show));
    // ShowLog changed the view's lines: they follow its result, the capture holding the earlier one.
    const long shown = Find(log, "] [console] | ", show);
    // The captured lines come directly after the result line, with nothing logged in between.
    ASSERT_EQ(shown, show + 1);
    // The needle drops the leading bracket and space here, so a copy of the Hide result counts
    // whatever the view puts before it. It has to lie before the result of nosuch to be part of
    // what ShowLog printed.
    EXPECT_GE(Find(log, "[console] Execute command 'Hide' ", shown), shown);
    EXPECT_LT(Find(log, "[console] Execute command 'Hide' ", shown), unknown);
    // "Hide" changed nothing shown; "nosuch" neither.
    EXPECT_EQ(Find(log, "] [console] | ", hide), shown);
    EXPECT_EQ(Find(log, "] [console] | ", unknown), -1);
}

TEST(RunConsoleTest, TheDemoConsoleRunsEveryLineAndTheServerTakesItsGMRequests) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--quiet", "--console", VANTOR_DEMO_CONSOLE});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    // Every line of the file ran, in order, and answered.
    std::ifstream demo(VANTOR_DEMO_CONSOLE);
    // A cursor into the log that only moves forward, which is what proves the order: each
    // command's result is searched from where the previous one was found.
    long at = 0;
    for (std::string line; std::getline(demo, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The result line quotes the name without its arguments, so a line such as "AddItem 1 2"
        // is looked up as 'AddItem'. A line without a space is taken whole.
        const std::string name = line.substr(0, line.find(' '));
        if (name == "throwException") {
            at = Find(log, "cause by gm cmd.", at);
            ASSERT_GE(at, 0) << "its failure is logged";
            EXPECT_EQ(Find(log, "Execute command 'throwException'"), -1) << "and it has no result line";
            continue;
        }
        at = Find(log, "] [console] Execute command '" + name + "' ", at);
        ASSERT_GE(at, 0) << line;
        // Stepping past the hit makes the same command given twice in a row need two result lines.
        ++at;
    }
    // These searches start at the top of the log again, as the loop has already checked the order.
    EXPECT_GE(Find(log, "[console] Execute command 'AddItem' params not number index = 2"), 0);
    EXPECT_GE(Find(log, "[console] Execute command 'AddPaiPaiEnergy' param not number"), 0);
    EXPECT_GE(Find(log, "[console] Execute command 'eval' <Number, 3>"), 0);
    EXPECT_GE(Find(log, "Lua: Reloader.Reload: Common.Reloader reloaded"), 0);
    EXPECT_EQ(Find(log, "Event not found: Music"), -1) << "the demo's bank has the music mute";
    // The server's record, refusals sending nothing and ids in plain decimal.
    std::vector<std::string> taken;
    for (const auto& line : log) {
        const auto pos = line.find("[run] the server took the GM request ");
        // 37 is the length of the searched text with its closing space, so what is kept is the
        // bare request, such as "additem 1001 5".
        if (pos != std::string::npos) taken.push_back(line.substr(pos + 37));
    }
    // The whole list is compared, so a missing, extra or reordered request fails. The entries are
    // text: the sign and zeros of "+007" count.
    EXPECT_EQ(taken, (std::vector<std::string>{"additem 1001 5", "additem 3 1", "additem 4 1", "additem 5 1",
                                                "addgold +007", "addzuanshi 100", "addnengliang 10", "jiesuo 3",
                                                "unlockHero 2", "enterroom 7"}));
}

TEST(RunConsoleTest, PassStageReachesTheServerBeforeTheLocalKill) {
    TestSupport::TempDir root;
    const std::string file = root.path() + "/lines.txt";
    std::ofstream(file) << "passstage\n";
    auto r = RunClient({"--root", root.path(), "--quiet", "--console", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    const long ran = Find(log, "] [console] Execute command 'passstage' ");
    ASSERT_GE(ran, 0);
    // The result line is logged once the command has returned, so a packet line with a smaller
    // index was written while the command was still running.
    const long sent = Find(log, "SendProtoPacket : 10000");
    EXPECT_GE(sent, 0);
    EXPECT_LT(sent, ran) << "sent while the command ran";
    EXPECT_GE(Find(log, "[run] the server took the GM request passstage"), 0);
}

TEST(RunConsoleTest, AConsoleFileThatCannotBeReadIsAUsageError) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--quiet", "--console", root.path() + "/missing.txt"});
    EXPECT_EQ(r.status, 2);
    // The error output is compared whole, so anything else printed there would fail too.
    EXPECT_EQ(r.err, "vantor_client_run: cannot read the console file '" + root.path() + "/missing.txt'\n");
}

class ConsoleFeederTest : public TestSupport::EngineTest {
protected:
    // The console is a singleton and is set up afresh for each test. Standard input is replaced by
    // the read end of a pipe, and its descriptor is duplicated first because dup2 overwrites it
    // and TearDown needs the copy to put it back.
    void SetUp() override {
        EngineTest::SetUp();
        GMCmdConsole::Instance().ResetForTests();
        GMCmdConsole::Instance().Init();
        ASSERT_EQ(::pipe(pipe_), 0);
        savedStdin_ = ::dup(STDIN_FILENO);
        ASSERT_GE(::dup2(pipe_[0], STDIN_FILENO), 0);
    }
    void TearDown() override {
        ::dup2(savedStdin_, STDIN_FILENO);
        ::close(savedStdin_);
        ::close(pipe_[0]);
        // CloseInput may already have closed the write end and marked it with -1; closing the same
        // number again could hit a descriptor opened since.
        if (pipe_[1] >= 0) ::close(pipe_[1]);
        GMCmdConsole::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    // Writes the text as it is, adding no line break, so that a test can send half a line.
    void Type(const std::string& text) { ASSERT_EQ(::write(pipe_[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    // With the only write end closed, the reader gets end of file once it has consumed the bytes
    // still in the pipe.
    void CloseInput() {
        ::close(pipe_[1]);
        pipe_[1] = -1;
    }
    int pipe_[2] = {-1, -1};
    int savedStdin_ = -1;
};

TEST_F(ConsoleFeederTest, StandardInputRunsWholeLinesWithoutWaitingAndAFailingCommandIsLogged) {
    GMCmdConsole::Instance().AddCommand("Fail", "", [](const VantorEngine::GMCmdArgs&) -> std::optional<std::string> {
        throw std::runtime_error("the command failed");
    }, 0);
    Run::ConsoleFeeder feeder;
    ASSERT_EQ(feeder.Open("-"), "");
    // The pipe is empty but its write end is open, so a blocking read would hang the test here.
    feeder.AfterFrame(true);  // nothing typed: the frame goes on
    EXPECT_TRUE(GMCmdConsole::Instance().IsShow());
    // Two whole lines and the start of a third; the fragment is not counted in the pending 2
    // below.
    Type("Fail\nHide\nnos");
    feeder.AfterFrame(false);
    EXPECT_EQ(feeder.pending(), 2u) << "waiting for the network, the lines stay";
    // Each call with true runs one line. This one takes Fail, whose exception must not escape, or
    // Hide would never get its turn in the next call.
    feeder.AfterFrame(true);
    EXPECT_TRUE(log().Contains("the command failed"));
    EXPECT_FALSE(log().Contains("[console] Execute command 'Fail'"));
    feeder.AfterFrame(true);
    EXPECT_TRUE(log().Contains("[console] Execute command 'Hide' "));
    EXPECT_FALSE(GMCmdConsole::Instance().IsShow());
    feeder.AfterFrame(true);
    EXPECT_FALSE(log().Contains("'nos'")) << "half a line is not run";
    // The first bytes complete the held "nos" to "nosuch", and the carriage return is dropped with
    // the break. "last" has no break and becomes a line only through the end of input.
    Type("uch\r\nlast");
    CloseInput();
    feeder.AfterFrame(true);
    EXPECT_TRUE(log().Contains("[console] Unknown or invalid command 'nosuch'!"));
    feeder.AfterFrame(true);
    EXPECT_TRUE(log().Contains("[console] Unknown or invalid command 'last'!")) << "the last line needs no break";
    EXPECT_EQ(feeder.pending(), 0u);
}

}  // namespace
