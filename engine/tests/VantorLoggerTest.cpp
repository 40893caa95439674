/*
 * Follows the file logger from start to release. Init moves the last run's log aside and opens a
 * new one, entries are queued from direct calls, the console callback or other threads, Update and
 * FlushLog write the queue out, and Release writes the rest and closes. The tests then read the
 * file back and compare its text. The logger is reached through static functions, so its state
 * belongs to the whole process and not to a test object.
 */
#include "engine/VantorLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Console.h"
#include "engine/FileWrites.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

// A caller with a visible symbol, so its frame shows in captured stacks.
namespace LoggerStackProbe {
// Inlined into the test body, this function would have no frame of its own, and the stack test
// looks for exactly "LoggerStackProbe.Warn ()".
__attribute__((noinline)) void Warn() { VantorEngine::Console::LogWarning("slow"); }
}  // namespace LoggerStackProbe

namespace {

namespace fs = std::filesystem;
using Platform::LogType;
using VantorEngine::VantorLogger;

// Binary mode keeps line ends as they were written. A file that cannot be opened also reads as an
// empty string, so a test that expects an empty log has to check separately that the file exists.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A closing line feed adds no extra element, but a blank line does: "a\n" gives one line and
// "a\n\n" gives two, the second empty.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

class VantorLoggerTest : public TestSupport::EngineTest {
protected:
    std::string LogText() { return ReadFile(VantorLogger::LOG_FILE_PATH()); }
};

TEST_F(VantorLoggerTest, StartRotatesThePreviousRun) {
    WriteFile(VantorLogger::LOG_FILE_PATH(), "previous run\n");
    WriteFile(VantorLogger::OLD_LOG_FILE_PATH(), "run before that\n");
    VantorLogger::Init();
    EXPECT_TRUE(VantorLogger::IsOpen());
    // Just one earlier run is kept: the current log replaces the backup, and "run before that" is
    // gone.
    EXPECT_EQ(ReadFile(VantorLogger::OLD_LOG_FILE_PATH()), "previous run\n");
    EXPECT_TRUE(fs::exists(VantorLogger::LOG_FILE_PATH()));
    EXPECT_EQ(LogText(), "");
    VantorLogger::Release();
    EXPECT_FALSE(VantorLogger::IsOpen());
}

TEST_F(VantorLoggerTest, FirstRunLeavesNoBackup) {
    VantorLogger::Init();
    EXPECT_TRUE(fs::exists(VantorLogger::LOG_FILE_PATH()));
    EXPECT_FALSE(fs::exists(VantorLogger::OLD_LOG_FILE_PATH()));
}

// Errors and warnings are written as message, stack and a blank line; the other types passed here,
// including the cast value 9, give the message alone. The handler writes the stack as it gets it,
// so the colons in "Game.A:B ()" stay.
TEST_F(VantorLoggerTest, EntryLayoutByLogType) {
    VantorLogger::Init();
    VantorLogger::_OnLogCallbackHandler("info", "ignored stack\n", LogType::Log);
    VantorLogger::_OnLogCallbackHandler("boom", "Game.A:B ()\nGame.C:D ()\n", LogType::Error);
    VantorLogger::_OnLogCallbackHandler("assert", "assert stack\n", LogType::Assert);
    VantorLogger::_OnLogCallbackHandler("warn", "Game.W:X ()\n", LogType::Warning);
    VantorLogger::_OnLogCallbackHandler("odd", "odd stack\n", static_cast<LogType>(9));
    EXPECT_EQ(LogText(), "");  // nothing before the frame's flush
    VantorLogger::Update();
    EXPECT_EQ(LogText(), "info\nboom\nGame.A:B ()\nGame.C:D ()\n\nassert\nwarn\nGame.W:X ()\n\nodd\n");
}

TEST_F(VantorLoggerTest, AFrameWithoutEntriesWritesNothing) {
    VantorLogger::Init();
    VantorLogger::Log("one");
    VantorLogger::Update();
    const auto size = fs::file_size(VantorLogger::LOG_FILE_PATH());
    VantorLogger::Update();
    VantorLogger::Update();
    // An unchanged size shows that an idle frame does not even add a blank line.
    EXPECT_EQ(fs::file_size(VantorLogger::LOG_FILE_PATH()), size);
    EXPECT_EQ(LogText(), "one\n");
}

TEST_F(VantorLoggerTest, ConsoleLinesReachTheFileThroughTheCallback) {
    VantorLogger::Init();
    VantorEngine::Console::Log("hello");
    VantorLogger::Update();
    // The prefix with frame and time comes from the console; a direct VantorLogger::Log writes its
    // text bare.
    EXPECT_EQ(LogText(), "[f=0, t=0.000] hello\n");
}

TEST_F(VantorLoggerTest, DirectWarningCarriesTheCallersTrimmedStack) {
    VantorLogger::Init();
    // With the engine log off, the warning still has to reach the file, now with a trimmed stack.
    // Trimming turns "Name:Func" into "Name.Func", which is why no line may hold a colon below.
    VantorEngine::Console::SetEngineLogEnabled(false);
    LoggerStackProbe::Warn();
    VantorLogger::Update();
    const std::string text = LogText();
    auto lines = Lines(text);
    ASSERT_GE(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0], "[f=0, t=0.000] slow");
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");  // the trimmed stack ends in a line feed
    EXPECT_EQ(lines[1], "LoggerStackProbe.Warn ()") << text;  // innermost kept frame: the caller
    for (const auto& line : lines) {
        // rfind with position 0 matches only at the start of the line, so a result of 0 means the
        // line begins with that prefix.
        EXPECT_NE(line.rfind("VantorEngine.VantorLogger", 0), 0u) << line;
        EXPECT_NE(line.rfind("VantorEngine.Console", 0), 0u) << line;
        EXPECT_EQ(line.find(':'), std::string::npos) << line;
    }
}

TEST_F(VantorLoggerTest, LowMemoryNoticeIsAnError) {
    VantorLogger::Init();
    // Init has to have subscribed to this event, since nothing here calls the logger directly. As
    // an error the entry carries a stack, hence at least two lines.
    Platform::Application::lowMemory().Raise();
    VantorLogger::Update();
    auto lines = Lines(LogText());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "LowMemory!");
}

TEST_F(VantorLoggerTest, UnhandledFailureIsOnDiskBeforeTheNextFrame) {
    VantorLogger::Init();
    // The failure is reported from another thread, and the entry must be in the file by the time
    // join returns.
    std::thread worker([] {
        Platform::EngineConsole::ReportUnhandled(Platform::ArgumentException("bad argument"));
    });
    worker.join();
    // No Update: the process could be gone before the next frame.
    const std::string text = LogText();
    auto lines = Lines(text);
    ASSERT_GE(lines.size(), 1u);
    // The first line is the exception's type name alone; the text "bad argument" is not part of
    // it.
    EXPECT_EQ(lines[0], "ArgumentException");
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(VantorLoggerTest, SubscribersHearEntriesAlsoWhileClosed) {
    std::vector<std::string> heard;
    VantorEngine::VantorLogCallBack cb(
        [&heard](LogType type, const std::string& message, const std::string&) { heard.push_back(message); });
    VantorLogger::AddLogReceived(cb);
    // The same callback added twice is called twice for each entry, and one removal takes away one
    // registration. So "closed" and "open" are heard twice and "once" a single time.
    VantorLogger::AddLogReceived(cb);
    VantorLogger::Log("closed");  // dropped from the file, still heard
    VantorLogger::Init();
    VantorLogger::Log("open");
    VantorLogger::RemoveLogReceived(cb);
    VantorLogger::Log("once");
    VantorLogger::Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "closed", "open", "open", "once"}));
    EXPECT_EQ(LogText(), "open\nonce\n");
}

// Four threads log 1000 lines each while the main thread keeps flushing. The order is checked
// within each thread only, since lines of different threads may interleave freely.
TEST_F(VantorLoggerTest, LinesLoggedDuringFlushesArriveExactlyOnce) {
    VantorLogger::Init();
    constexpr int kThreads = 4, kLines = 1000;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &done] {
            for (int i = 0; i < kLines; ++i) {
                // Odd numbers go in as plain lines and even ones as errors with the stack "s", so
                // both entry paths compete for the same queue.
                if (i % 2) {
                    VantorLogger::Log("t" + std::to_string(t) + "-" + std::to_string(i));
                } else {
                    VantorLogger::_OnLogCallbackHandler("t" + std::to_string(t) + "-" + std::to_string(i), "s\n",
                                                        LogType::Error);
                }
            }
            // Counted after the thread's last line, so the flushing loop cannot end while a thread
            // still has lines to log.
            ++done;
        });
    }
    while (done.load() < kThreads) VantorLogger::Update();
    for (auto& th : threads) th.join();
    // Picks up entries queued after the loop's last flush had taken its share.
    VantorLogger::Update();
    auto lines = Lines(LogText());
    std::vector<int> next(kThreads, 0);
    size_t count = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "s" || line.empty()) continue;
        ASSERT_EQ(line[0], 't') << line;
        // For "t2-17" the character at 1 gives thread 2 and the text from 3 on gives 17. One digit
        // is read for the thread, so kThreads must not exceed 10.
        int t = line[1] - '0';
        int n = std::stoi(line.substr(3));
        EXPECT_EQ(n, next[t]) << "thread " << t << " out of order or duplicated";
        // Set from the number found and not simply raised by one, so a single gap is reported once
        // and does not fail the lines after it.
        next[t] = n + 1;
        // An error takes three lines: message, "s" and a blank one. A line of another thread
        // between them would mean that entries are not written whole.
        if (n % 2 == 0) {  // an error's stack stays right behind its message
            ASSERT_LT(i + 2, lines.size());
            EXPECT_EQ(lines[i + 1], "s");
            EXPECT_EQ(lines[i + 2], "");
        }
        ++count;
    }
    EXPECT_EQ(count, size_t(kThreads * kLines));
    for (int n : next) EXPECT_EQ(n, kLines);
}

TEST_F(VantorLoggerTest, ReleaseWritesTheRestAndIsIdempotent) {
    VantorLogger::Init();
    VantorLogger::Log("last words");
    VantorLogger::Release();
    // The log is already closed here; the call must neither fail nor write the last line a second
    // time.
    VantorLogger::Release();
    EXPECT_EQ(LogText(), "last words\n");
    VantorLogger::Log("after");  // dropped
    EXPECT_EQ(LogText(), "last words\n");
}

// A full disk: lines that cannot be written are counted, a line cut short is taken back (the
// file never holds half a line with the next one glued on), and once there is room again the
// log goes on on a line of its own and says how many lines were lost.
TEST_F(VantorLoggerTest, AFullDiskLosesLinesWholeAndCountsThem) {
    VantorLogger::Init();
    VantorLogger::Log("before");
    VantorLogger::FlushLog();
    // With 10 bytes of room, "fits" and its line feed take 5, the next line gets 5 bytes in and is
    // taken back, and the third finds too little room. That makes two lost lines and a file that
    // still ends in a whole line.
    VantorEngine::FileWrites::SetForTests(VantorEngine::FileWrites::DiskWithRoom(10));
    VantorLogger::Log("fits");                          // 5 bytes with its line feed
    VantorLogger::Log("cut in the middle of its text");  // only 5 of its bytes get in
    VantorLogger::Log("nothing of it");
    VantorLogger::FlushLog();
    EXPECT_EQ(LogText(), "before\nfits\n");
    EXPECT_EQ(VantorLogger::LostLines(), 2u);
    EXPECT_EQ(VantorLogger::LostLinesReason(), "no space left on device");
    VantorLogger::Log("lost too");
    VantorLogger::FlushLog();
    EXPECT_EQ(VantorLogger::LostLines(), 3u);

    // Ends the simulated full disk. It is set for the whole process, so leaving it in place would
    // reach beyond this part of the test.
    VantorEngine::FileWrites::SetForTests(nullptr);
    VantorLogger::Log("room again");
    VantorLogger::FlushLog();
    VantorLogger::FlushLog();  // the count, logged by the flush that got through
    auto lines = Lines(LogText());
    // The lines are "before", "fits", "room again" and the notice. The notice is queued during the
    // first flush and so needs the second one to reach the file; its 3 counts the two early losses
    // and "lost too".
    ASSERT_EQ(lines.size(), 4u) << LogText();
    EXPECT_EQ(lines[2], "room again");
    EXPECT_NE(lines[3].find("[VantorLogger] 3 log lines could not be written: no space left on device"), std::string::npos)
        << lines[3];
    VantorLogger::Release();

    // The run's end line after the release goes through the same writer.
    VantorEngine::FileWrites::SetForTests(VantorEngine::FileWrites::DiskWithRoom(3));
    VantorLogger::AppendLine("the end line");
    VantorEngine::FileWrites::SetForTests(nullptr);
    // The end line does not fit in 3 bytes and is lost whole. The total goes from 3 to 4, so
    // neither the notice nor the release sets it back.
    EXPECT_EQ(VantorLogger::LostLines(), 4u);
    VantorLogger::AppendLine("end");
    EXPECT_EQ(Lines(LogText()).back(), "end");
    EXPECT_EQ(Lines(LogText()).size(), 5u) << LogText();
}

TEST_F(VantorLoggerTest, AnUnopenableLogFallsBackToTheConsole) {
    // The persistent folder is a file, so log.txt cannot be created in it.
    TestSupport::TempDir dir;
    WriteFile(dir.path() + "/persistent", "not a folder");
    Platform::Application::SetRoot(dir.path());
    // A log that cannot be opened must not stop the program: Init reports one console error and
    // returns with the logger closed.
    EXPECT_NO_THROW(VantorLogger::Init());
    EXPECT_FALSE(VantorLogger::IsOpen());
    auto errors = log().Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[VantorLogger] Cannot open", 0), 0u) << errors[0];
    VantorEngine::Console::Log("still heard");
    EXPECT_TRUE(log().Contains("still heard"));
}

TEST_F(VantorLoggerTest, AnUnmovableOldLogIsKept) {
    WriteFile(VantorLogger::LOG_FILE_PATH(), "keep me\n");
    // A folder with something in it stands at the backup path, so the old log cannot be moved
    // there. Init then has to stay closed, because opening a new log would wipe the text of the
    // previous run.
    fs::create_directories(VantorLogger::OLD_LOG_FILE_PATH() + "/busy");
    VantorLogger::Init();
    EXPECT_FALSE(VantorLogger::IsOpen());
    EXPECT_EQ(LogText(), "keep me\n");
    EXPECT_EQ(log().Count(LogType::Error), 1u);
}

// Each kept line ends in a line feed, while blank lines and the logger's own frames are dropped.
// Colons become dots, except in a path with an assets folder: that path is cut down to start at
// "/Assets" and keeps the colon before its line number, as in "Foo.src:42". Without that folder
// the whole line is converted, so "C:/x/y.src:1" becomes "C./x/y.src.1".
TEST(VantorLoggerTrimTest, TrimmerTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Empty"},
        {"Game.Foo:Bar () (at /home/dev/proj/Assets/Scripts/Foo.src:42)", "Game.Foo.Bar () (at /Assets/Scripts/Foo.src:42)\n"},
        {"Game.Foo:Bar ()", "Game.Foo.Bar ()\n"},
        {"VantorEngine.Console:LogError ()\nGame.A:B ()\n\n   \nVantorEngine.VantorLogger:LogError ()\n", "Game.A.B ()\n"},
        {"Game.A:B () (at C:/x/y.src:1)", "Game.A.B () (at C./x/y.src.1)\n"},  // no assets folder
        {"(at /Assets/x)", "(at /Assets/x)\n"},  // "(at" at position 0 does not count
        {"\n\n", ""},
        {"VantorEngine.Consoles:X ()", ""},  // a plain prefix test, as specified
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(VantorLogger::_TrimStackTrace(input), expected) << input;
}

}  // namespace
