/*
 * Checks the text, level and destination of console lines by reading them back from the captured
 * engine log or from the log file. Each line begins with a frame number and a time, which the
 * first case sets by hand and the others leave at zero. One case switches the engine console off,
 * so lines reach only the file.
 */
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/VantorLogger.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::LogType;
using VantorEngine::Console;

class ConsoleTest : public TestSupport::EngineTest {};

TEST_F(ConsoleTest, LinePrefixCarriesFrameAndRealTime) {
    Platform::EngineLoop loop;  // runs frames on its own simulated clock
    // Seven frames give f=7 in the prefixes. The clock is set by hand afterwards, so time moves
    // while the frame number stays.
    for (int i = 0; i < 7; ++i) loop.RunFrame();
    loop.simulatedClock()->Set(0.25);
    Console::LogError("boom");
    loop.simulatedClock()->Set(12.0);
    Console::Log("twelve");
    loop.simulatedClock()->Set(31.0456);
    Console::LogWarning("slow frame");
    auto entries = log().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "[f=7, t=0.250] [[[ERROR]]]boom");
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[1].message, "[f=7, t=12.000] twelve");
    EXPECT_EQ(entries[1].type, LogType::Log);
    // Time is rounded to three decimals, so 31.0456 shows as 31.046. A warning is marked by its
    // type alone, without a text tag.
    EXPECT_EQ(entries[2].message, "[f=7, t=31.046] slow frame");
    EXPECT_EQ(entries[2].type, LogType::Warning);
}

TEST_F(ConsoleTest, LevelsTagsAndStacks) {
    Console::LogError("");
    // The cast gives the null a character-pointer type. Null text logs the same line as empty
    // text.
    Console::LogError(static_cast<const char*>(nullptr));
    Console::LogDesinerError("x");
    Console::LogDesiner("x");
    auto e = log().Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].message, "[f=0, t=0.000] [[[ERROR]]]");
    EXPECT_EQ(e[1].message, "[f=0, t=0.000] [[[ERROR]]]");
    EXPECT_EQ(e[2].message, "[f=0, t=0.000] <color=#00ff00ff>[[[ERROR]]]</color>x");
    EXPECT_EQ(e[2].type, LogType::Error);
    // The error variant carries a stack trace and the normal one does not.
    EXPECT_FALSE(e[2].stack.empty());
    EXPECT_EQ(e[3].message, "[f=0, t=0.000] <color=#0000ffff>[[[Normal]]]</color>x");
    EXPECT_EQ(e[3].type, LogType::Log);
    EXPECT_TRUE(e[3].stack.empty());
}

TEST_F(ConsoleTest, FormatOverloadsFillBeforeLogging) {
    Console::Log("{0} + {1} = {2}", 1, 2.5f, true);
    Console::LogWarning("{0}", std::vector<Platform::FormatArg>{"array"});
    // Index 1 has no argument to fill it, so formatting throws before anything is logged and two
    // messages remain.
    EXPECT_THROW(Console::LogError("{1}", 1), Platform::FormatException);
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"[f=0, t=0.000] 1 + 2.5 = True", "[f=0, t=0.000] array"}));
}

TEST_F(ConsoleTest, WithEngineConsoleOffLinesGoStraightToTheFile) {
    VantorEngine::VantorLogger::Init();
    Console::SetEngineLogEnabled(false);
    Console::LogWarning("direct");
    Console::Log("info");
    // The switch is static and would otherwise stay off for later tests.
    Console::SetEngineLogEnabled(true);
    // Buffered lines must be flushed before the file is opened for reading.
    VantorEngine::VantorLogger::FlushLog();
    EXPECT_TRUE(log().Entries().empty());  // the engine console saw nothing

    std::ifstream in(VantorEngine::VantorLogger::LOG_FILE_PATH());
    std::stringstream text;
    text << in.rdbuf();
    std::string file = text.str();
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    ASSERT_EQ(file.rfind("[f=0, t=0.000] direct\n", 0), 0u) << file;
    // The logging classes' own frames must not show up in the file's stack text.
    EXPECT_EQ(file.find("VantorEngine.Console"), std::string::npos) << file;
    EXPECT_EQ(file.find("VantorEngine.VantorLogger"), std::string::npos) << file;
    EXPECT_NE(file.find("[f=0, t=0.000] info\n"), std::string::npos) << file;
    VantorEngine::VantorLogger::Release();
}

TEST_F(ConsoleTest, ThreadsNeverMixTheirLines) {
    auto worker = [](char c) {
        for (int i = 0; i < 200; ++i) Console::Log(std::string(64, c));
    };
    std::thread a(worker, 'a'), b(worker, 'b');
    a.join();
    b.join();
    auto messages = log().Messages();
    ASSERT_EQ(messages.size(), 400u);
    for (const auto& m : messages) {
        // Skips the prefix, so the body must be 64 equal letters. The order of the two threads'
        // lines is left open.
        std::string body = m.substr(m.find("] ") + 2);
        EXPECT_TRUE(body == std::string(64, 'a') || body == std::string(64, 'b')) << m;
    }
}

}  // namespace
