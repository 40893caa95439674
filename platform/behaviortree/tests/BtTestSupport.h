/*
 * Gives the runtime's tests their agents, the registration that makes those agents reachable from
 * trees, and a fixture that isolates one test from the next. The agents write what was called into
 * a list, so a test can compare the order of calls with what its tree should do. The fixture
 * resets the global singletons, registers the classes, captures console output and points the
 * workspace at a folder of its own. A derived fixture has to call BtFixture::SetUp before it
 * writes or loads trees.
 */
#pragma once
// Agents, registration and a fixture shared by the runtime's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/FileManager.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/Workspace.h"

namespace BtTest {

using namespace Platform::BehaviorTree;

// Trees and logs use these by name, so keep the list in step with the Value calls in
// RegisterTestClasses, where the registry gets the names.
enum class JudgeType : int32_t { None = 0, Invalid = 1, GoodMinus = 2, Perfect = 3, GoodPlus = 4, Pass = 5 };

class RoomAgent : public Agent {
public:
    int32_t BeatCount = 0;
    int32_t LastBeatCount = 0;
    int32_t Counter_0 = 0;
    int32_t Counter_1 = 1;
    float param_0 = 0;
    // Filled in call order by the action members; tests compare it whole or look at its last
    // entry.
    std::vector<std::string> calls;
    std::function<void()> onAct;

    void SpawnMonsterGroup(int32_t groupid) { calls.push_back(Platform::Format("Spawn({0})", groupid)); }
    // Also kept outside the agent, for tests that see it destroyed.
    std::shared_ptr<std::vector<std::string>> journal;
    void Mark(const std::string& what) {
        calls.push_back(what);
        if (journal) journal->push_back(what);
    }
    bool IsEven(int32_t v) const { return v % 2 == 0; }
    float Half(float v) { return v / 2; }
    // Running n times, then success.
    Status Run(int32_t n) {
        calls.push_back("Run");
        // With n = 1 the first call makes runs_ 1 and returns Running; the second makes it 2,
        // resets it and returns Success. With n = 0 it succeeds at once.
        return ++runs_ > n ? (runs_ = 0, Status::Success) : Status::Running;
    }
    // Fails until called n times.
    bool CountTo(int32_t n) {
        calls.push_back("Count");
        // With n = 3 the results are false, false, true. The count is not reset, so further calls
        // with the same n stay true.
        return ++counts_ >= n;
    }
    // Writes a warning such as "LogJudgeType:Perfect", which the fixture captures, so a test can
    // check which enum value reached the method.
    void LogJudgeType(JudgeType value) {
        Platform::EngineConsole::LogWarning(
            Platform::Format("LogJudgeType:{0}", Registry::Instance().EnumName(value)));
    }
    void Act() {
        calls.push_back("Act");
        // A copy: the handler may destroy this agent, and with it the member.
        if (auto f = onAct) f();
    }
    // Lets a tree run into an exception from a registered method; it leaves no entry in calls.
    void Throw() { throw Platform::InvalidOperationException("member failed"); }

private:
    // Counted per agent, not per node: two Run nodes in one tree would share this counter.
    int runs_ = 0;
    int counts_ = 0;
};

// Registered with RoomAgent as its base and Extra as its one added method.
class ChildRoomAgent : public RoomAgent {
public:
    void Extra() { calls.push_back("Extra"); }
};

// Has no tie to RoomAgent beyond Agent and keeps its own call list.
class MonsterAgent : public Agent {
public:
    std::vector<std::string> calls;
    Status CastSkill(int32_t id) {
        calls.push_back(Platform::Format("CastSkill({0})", id));
        return Status::Success;
    }
    void PlayGfx(int32_t id) { calls.push_back(Platform::Format("PlayGfx({0})", id)); }
};

// Left out of RegisterTestClasses, so the registry gets no entry for it there.
class UnregisteredAgent : public Agent {};

// Trees name members by the strings given here, as in Self.RoomAgent::Mark("x"), so renaming one
// breaks the trees that use it. SetUp runs this after resetting the registry.
inline void RegisterTestClasses() {
    Registry& r = Registry::Instance();
    r.Enum<JudgeType>("JudgeType")
        .Value("None", JudgeType::None)
        .Value("Invalid", JudgeType::Invalid)
        .Value("GoodMinus", JudgeType::GoodMinus)
        .Value("Perfect", JudgeType::Perfect)
        .Value("GoodPlus", JudgeType::GoodPlus)
        .Value("Pass", JudgeType::Pass);
    r.Class<RoomAgent>("RoomAgent")
        .Property("BeatCount", &RoomAgent::BeatCount)
        .Property("LastBeatCount", &RoomAgent::LastBeatCount)
        .Property("Counter_0", &RoomAgent::Counter_0)
        .Property("Counter_1", &RoomAgent::Counter_1)
        .Property("param_0", &RoomAgent::param_0)
        .Method("SpawnMonsterGroup", &RoomAgent::SpawnMonsterGroup)
        .Method("Mark", &RoomAgent::Mark)
        .Method("IsEven", &RoomAgent::IsEven)
        .Method("Half", &RoomAgent::Half)
        .Method("Run", &RoomAgent::Run)
        .Method("CountTo", &RoomAgent::CountTo)
        .Method("LogJudgeType", &RoomAgent::LogJudgeType)
        .Method("Act", &RoomAgent::Act)
        .Method("Throw", &RoomAgent::Throw);
    r.Class<ChildRoomAgent, RoomAgent>("ChildRoomAgent").Method("Extra", &ChildRoomAgent::Extra);
    r.Class<MonsterAgent>("MonsterAgent")
        .Method("CastSkill", &MonsterAgent::CastSkill)
        .Method("PlayGfx", &MonsterAgent::PlayGfx);
}

struct LogLine {
    std::string message;
    Platform::LogType type;
};

// Fresh runtime state per test: registry, workspace with a step-driven frame counter and a
// settable clock, a capture of every console line, and a temporary tree folder.
class BtFixture : public ::testing::Test {
protected:
    // The resets come first because they would undo what follows: the workspace reset restores the
    // default frame and time sources and the Bson format.
    void SetUp() override {
        Platform::EngineConsole::ResetForTests();
        Registry::Instance().ResetForTests();
        Workspace::Instance().ResetForTests();
        RegisterTestClasses();
        Workspace::Instance().SetFrameSource([this] { return frame; });
        Workspace::Instance().SetTimeSource([this] { return now; });
        // Kept in a member because TearDown passes the same callback to RemoveCallback.
        hook_ = Platform::EngineConsole::Callback(
            [this](const std::string& m, const std::string&, Platform::LogType t) {
                std::lock_guard<std::mutex> g(lock_);
                lines_.push_back({m, t});
            });
        Platform::EngineConsole::AddCallback(hook_);
        // Process id, suite and test name keep test processes running side by side out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("vantor-bt-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        UseXmlFolder(dir_.string());
    }
    void TearDown() override {
        Platform::EngineConsole::RemoveCallback(hook_);
        // Also drops the frame and time lambdas, which point into this fixture and must not
        // outlive it.
        Workspace::Instance().ResetForTests();
        std::error_code ec;
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    void UseXmlFolder(const std::string& folder) {
        Workspace::Instance().SetFilePath(folder);
        Workspace::Instance().SetFileFormat(FileFormat::Xml);
    }
    void UseCompiledFolder(const std::string& folder) {
        Workspace::Instance().SetFilePath(folder);
        Workspace::Instance().SetFileFormat(FileFormat::Bson);
    }

    // Writes an XML tree into the temporary folder.
    void WriteTree(const std::string& name, const std::string& xml) {
        std::filesystem::path p = dir_ / (name + ".xml");
        // A tree name may contain slashes, as in "a/b", so the folders in between are created as
        // needed.
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(p, std::ios::binary) << xml;
    }

    // One step per frame, as the game runs trees.
    Status StepFrame(Agent& a) {
        Status s = a.Step();
        // Advanced after the step, so the very first step sees frame 0.
        ++frame;
        return s;
    }

    // Returns a copy taken under the lock, so Errors and Warnings can go through it without
    // holding the mutex.
    std::vector<LogLine> Lines() {
        std::lock_guard<std::mutex> g(lock_);
        return lines_;
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.type == Platform::LogType::Error) out.push_back(l.message);
        return out;
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.type == Platform::LogType::Warning) out.push_back(l.message);
        return out;
    }
    // Used between the phases of a test so that later counts cover new lines alone.
    void ClearLog() {
        std::lock_guard<std::mutex> g(lock_);
        lines_.clear();
    }

    // Read live by the sources installed in SetUp; a plain Step leaves frame alone, and now moves
    // when a test sets it.
    int64_t frame = 0;
    double now = 0;
    std::filesystem::path dir_;

private:
    std::mutex lock_;
    std::vector<LogLine> lines_;
    Platform::EngineConsole::Callback hook_;
};

// Wraps a tree body in a <behavior> element.
inline std::string Tree(const std::string& agent, const std::string& body) {
    // The body goes in as it is, so the caller has to pass well-formed XML.
    return "<behavior agenttype=\"" + agent + "\" version=\"1\">" + body + "</behavior>";
}
inline std::string ActionXml(int id, const std::string& method) {
    // Single quotes around the method leave room for double-quoted arguments such as
    // Mark("after"); a single quote inside the method would end the attribute early.
    return "<node class=\"Action\" id=\"" + std::to_string(id) + "\"><property Method='" + method + "'/></node>";
}

// The build has to define this macro; unlike the compiled fixtures, there is no fallback.
inline std::string XmlFixtures() { return VANTOR_BT_XML_FIXTURES; }
// Where the build put the compiled fixtures; empty when the tree compiler is not built.
#ifdef VANTOR_BT_COMPILED_FIXTURES
inline std::string CompiledFixtures() { return VANTOR_BT_COMPILED_FIXTURES; }
#else
inline std::string CompiledFixtures() { return {}; }
#endif

}  // namespace BtTest
