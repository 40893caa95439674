/*
 * Checks the agent's event queue: firing stores an event with its parameters, and a later step
 * hands it to the matching handler in the current tree. The fixture loads the "judge" tree from
 * the shared XML fixtures, whose handler leaves its traces in counters and warnings. Tests that
 * need other handlers switch back to the temporary folder and write their own tree. Most steps go
 * through StepFrame so that frame-based waits move on.
 */
#include "BtTestSupport.h"

namespace BtTest {
namespace {

class Events : public BtFixture {
protected:
    void SetUp() override {
        BtFixture::SetUp();
        UseXmlFolder(XmlFixtures());
        // A fatal failure here keeps the test body from running without a tree.
        ASSERT_TRUE(agent.LoadTree("judge") && agent.SetCurrentTree("judge"));
    }
    size_t CountLines(const std::string& text) {
        size_t n = 0;
        // Adds one for a line that contains the text, whatever its log type.
        for (const auto& l : Lines()) n += l.message.find(text) != std::string::npos;
        return n;
    }
    RoomAgent agent;
};

// Two of the three events carry Perfect, which takes Counter_0 to 2, and LastBeatCount keeps the 9
// of the last one. The warnings prove the order of handling.
TEST_F(Events, QueuedEventsRunAtTheNextStepWithTheirParameters) {
    agent.FireEvent("beatjudge_task", 7, JudgeType::Perfect);
    agent.FireEvent("beatjudge_task", 8, JudgeType::GoodPlus);
    agent.FireEvent("beatjudge_task", 9, JudgeType::Perfect);
    EXPECT_EQ(agent.Counter_0, 0);  // nothing runs while firing
    EXPECT_EQ(agent.QueuedEventCount(), 3u);
    EXPECT_EQ(StepFrame(agent), Status::Running);
    EXPECT_EQ(agent.Counter_0, 2);
    EXPECT_EQ(agent.LastBeatCount, 9);
    EXPECT_EQ(agent.QueuedEventCount(), 0u);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"LogJudgeType:Perfect", "LogJudgeType:GoodPlus",
                                                    "LogJudgeType:Perfect"}));
}

// The wrong parameter type and the missing parameter give one warning each; effect_task, which has
// no handler here, gives none.
TEST_F(Events, UnhandledEventsAreDroppedQuietlyAndMismatchedOnesWithAWarning) {
    agent.FireEvent("effect_task", 1, 2);
    agent.FireEvent("beatjudge_task", 7, 8);  // an int where the handler takes a JudgeType
    agent.FireEvent("beatjudge_task", 7);
    StepFrame(agent);
    EXPECT_EQ(agent.Counter_0, 0);
    EXPECT_EQ(CountLines("does not fit its handler in tree 'judge'"), 2u);
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(Events, TheQueueIsBoundedAndDropsTheOldest) {
    // Six more than fit, so events 0 to 5 are pushed out with a warning each and the newest, fired
    // - 1, is still handled.
    const int fired = static_cast<int>(Agent::kMaxQueuedEvents) + 6;
    for (int i = 0; i < fired; ++i) agent.FireEvent("beatjudge_task", i, JudgeType::Perfect);
    EXPECT_EQ(agent.QueuedEventCount(), Agent::kMaxQueuedEvents);
    EXPECT_EQ(CountLines("event queue full"), 6u);
    ClearLog();
    StepFrame(agent);
    EXPECT_EQ(agent.Counter_0, static_cast<int>(Agent::kMaxQueuedEvents));
    EXPECT_EQ(agent.LastBeatCount, fired - 1);
    EXPECT_EQ(Warnings().front(), "LogJudgeType:Perfect");
}

// The parameter declared in slow_task(int frames) is what WaitFrames reads by name, here 2. While
// that wait runs, neither "ping" nor "main" may appear, so the four steps add just two "main"
// marks.
TEST_F(Events, ARunningHandlerHoldsTheMainTreeAndTheRestOfTheQueue) {
    UseXmlFolder(dir_.string());
    WriteTree("main", Tree("RoomAgent",
                           R"(<node class="DecoratorLoop" id="1"><property Count="-1"/>)" +
                               ActionXml(2, R"(Self.RoomAgent::Mark("main"))") + R"(</node>
        <attachment class="Event" id="3"><property Task='slow_task(int frames)'/>
          <node class="Sequence" id="4">)" +
                               ActionXml(5, R"(Self.RoomAgent::Mark("slow-start"))") +
                               R"(<node class="WaitFrames" id="6"><property Frames="frames"/></node>)" +
                               ActionXml(7, R"(Self.RoomAgent::Mark("slow-end"))") + R"(</node></attachment>
        <attachment class="Event" id="8"><property Task='ping_task()'/>)" +
                               ActionXml(9, R"(Self.RoomAgent::Mark("ping"))") + "</attachment>"));
    RoomAgent a;
    ASSERT_TRUE(a.LoadTree("main") && a.SetCurrentTree("main"));
    StepFrame(a);
    a.FireEvent("slow_task", 2);
    a.FireEvent("ping_task");
    for (int i = 0; i < 4; ++i) StepFrame(a);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"main", "slow-start", "slow-end", "ping", "main", "main"}));
}

// The tree fires the event itself: the first step leaves it queued with Counter_0 at 0, and the
// second runs the handler, which adds 1. FireEvent can be called from a tree although
// RegisterTestClasses does not list it.
TEST_F(Events, EventsFiredDuringAStepWaitForTheNext) {
    UseXmlFolder(dir_.string());
    WriteTree("fire", Tree("RoomAgent",
                           R"(<node class="DecoratorLoop" id="1"><property Count="-1"/>)" +
                               ActionXml(2, R"(Self.RoomAgent::FireEvent("ping_task"))") + R"(</node>
        <attachment class="Event" id="3"><property Task='Self.RoomAgent::ping_task()'/>
          <node class="Compute" id="4"><property Opl="Counter_0"/><property Opr1="Counter_0"/>
            <property Operator="Add"/><property Opr2="1"/></node></attachment>)"));
    RoomAgent a;
    ASSERT_TRUE(a.LoadTree("fire") && a.SetCurrentTree("fire"));
    StepFrame(a);
    EXPECT_EQ(a.Counter_0, 0);
    EXPECT_EQ(a.QueuedEventCount(), 1u);
    StepFrame(a);
    EXPECT_EQ(a.Counter_0, 1);
}

// Unloading empties the queue, so loading the same tree again does not replay the old event.
TEST_F(Events, EventsOfAnUnloadedTreeAreForgotten) {
    agent.FireEvent("beatjudge_task", 1, JudgeType::Perfect);
    agent.UnloadTree("judge");
    EXPECT_EQ(agent.QueuedEventCount(), 0u);
    ASSERT_TRUE(agent.LoadTree("judge") && agent.SetCurrentTree("judge"));
    StepFrame(agent);
    EXPECT_EQ(agent.Counter_0, 0);
}

}  // namespace
}  // namespace BtTest
