/*
 * Steps agents through trees of different node kinds and compares the returned statuses with the
 * calls the agent recorded, which together show what ran and when. Longer trees come from the XML
 * fixture folder that SetUp selects; tests with trees of their own first point the workspace back
 * at dir_ and write them there. Time and frames are the fixture's now and frame, so waits and
 * loops are driven by the test and not by a clock. A tree that has ended begins again on its next
 * step, and several tests rely on that.
 */
#include <map>

#include "BtTestSupport.h"

namespace BtTest {
namespace {

class NodeKinds : public BtFixture {
protected:
    // The base set-up has to run first, because this replaces the XML folder for the tests of this
    // class.
    void SetUp() override {
        BtFixture::SetUp();
        UseXmlFolder(XmlFixtures());
    }
};

// The beats go 0, 1, 1, 2, 2, and only the first step with 1 and the first with 2 spawn, which
// gives two calls in five steps. The loop has no end, so the status stays Running throughout.
TEST_F(NodeKinds, ForeverLoopActsOncePerNewBeatAndYieldsEachStep) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("beat_loop"));
    ASSERT_TRUE(agent.SetCurrentTree("beat_loop"));
    for (int beat : {0, 1, 1, 2, 2}) {
        agent.BeatCount = beat;
        EXPECT_EQ(StepFrame(agent), Status::Running) << "beat " << beat;
    }
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Spawn(1001)", "Spawn(1001)"}));
    EXPECT_EQ(agent.LastBeatCount, 2);
}

// A comes in the first step and B in the third, with nothing recorded in between. The second check
// of the unchanged list shows that resuming a waiting sequence doesn't repeat the children before
// the wait.
TEST_F(NodeKinds, WaitFramesSpansTheGivenFrames) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("frames") && agent.SetCurrentTree("frames"));
    EXPECT_EQ(StepFrame(agent), Status::Running);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(StepFrame(agent), Status::Running);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(StepFrame(agent), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"A", "B"}));
    // A finished tree starts over on its next step.
    EXPECT_EQ(StepFrame(agent), Status::Running);
    EXPECT_EQ(agent.calls.back(), "A");
}

TEST_F(NodeKinds, CompositesAndDecoratorsFollowTheirRules) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("kinds") && agent.SetCurrentTree("kinds"));
    EXPECT_EQ(StepFrame(agent), Status::Running);  // parallel: Run(2) and WaitFrames(1) both running
    EXPECT_EQ(StepFrame(agent), Status::Running);  // the wait is over, Run still running
    EXPECT_EQ(StepFrame(agent), Status::Failure);  // not/always-success pass, always-failure fails
    // Run(2) is called three times, two steps Running and a third that finishes it. "even" appears
    // once, so the branch picked in the first step isn't evaluated again while the tree is
    // running.
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"even", "Run", "Run", "Run"}));
    // The tree ended with the third step, so the next one starts from the root and picks the
    // branch anew, now with an odd beat.
    agent.BeatCount = 1;
    agent.calls.clear();
    StepFrame(agent);
    EXPECT_EQ(agent.calls.front(), "odd");
}

TEST_F(NodeKinds, LoopsWaitsComputeAndEnd) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("kinds2") && agent.SetCurrentTree("kinds2"));
    std::vector<Status> statuses;
    for (int i = 0; i < 7; ++i) {
        // Set before the step, because the wait reads it there. Time goes from 0 to 1.5 in
        // quarters, which a double holds exactly.
        now = 0.25 * i;
        statuses.push_back(StepFrame(agent));
    }
    // Three counted iterations (one per step), three loop-until passes, two steps of waiting,
    // then the end node fails the tree before its last action.
    std::vector<Status> expected(6, Status::Running);
    expected.push_back(Status::Failure);
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(agent.Counter_1, 8);
    EXPECT_FLOAT_EQ(agent.param_0, 8.0f);
    ASSERT_EQ(agent.calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(agent.calls.begin(), agent.calls.begin() + 3),
              (std::vector<std::string>{"Count", "Count", "Count"}));
    // This test sets no seed, so either branch may be drawn; only the presence of exactly one of
    // them is fixed.
    EXPECT_TRUE(agent.calls[3] == "rare" || agent.calls[3] == "common") << agent.calls[3];
}

TEST_F(NodeKinds, ProbabilitySelectorFollowsTheWeights) {
    UseXmlFolder(dir_.string());
    WriteTree("p", Tree("RoomAgent", R"(<node class="SelectorProbability" id="1">
        <node class="DecoratorWeight" id="2"><property Weight="1"/>)" + ActionXml(3, R"(Self.RoomAgent::Mark("rare"))") +
                                           R"(</node><node class="DecoratorWeight" id="4"><property Weight="3"/>)" +
                                           ActionXml(5, R"(Self.RoomAgent::Mark("common"))") + "</node></node>"));
    // A fixed seed makes the counts below repeatable from run to run.
    Workspace::Instance().SetRandomSeed(42);
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("p") && agent.SetCurrentTree("p"));
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) {
        ASSERT_EQ(agent.Step(), Status::Success);
        ++seen[agent.calls.back()];
    }
    // The weights 1 and 3 give 3 / (1 + 3) = 0.75 for "common". The tolerance of 0.03 is 120 of
    // 4000 draws, a little over four standard deviations.
    EXPECT_NEAR(seen["common"] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(seen["rare"] / 4000.0, 0.25, 0.03);

    // The same seed draws the same sequence.
    auto draw = [&] {
        // Seed and call list are both reset inside the lambda, so each of the two results holds 50
        // entries drawn from the same starting state.
        Workspace::Instance().SetRandomSeed(7);
        agent.calls.clear();
        for (int i = 0; i < 50; ++i) agent.Step();
        return agent.calls;
    };
    EXPECT_EQ(draw(), draw());
}

// One tree body with its expected outcome. The number of statuses also sets how many steps the
// case runs.
struct InlineCase {
    const char* name;
    std::string body;
    std::vector<Status> statuses;
    std::vector<std::string> calls;
};

// The parallel cases show that a step visits later children even when an earlier one has settled.
// With SUCCEED_ON_ONE both Run and A are recorded before the node succeeds. With FAIL_ON_ALL the
// False child doesn't stop Run, and once Run succeeds, one failure and one success meet neither
// policy, so the node fails.
TEST_F(NodeKinds, InlineTreesStepAsExpected) {
    UseXmlFolder(dir_.string());
    const std::string markA = ActionXml(90, R"(Self.RoomAgent::Mark("A"))");
    // Run(1) is Running in its first step and succeeds in the second, which is why a DecoratorNot
    // around it gives Running and then Failure.
    const std::string run1 = ActionXml(91, "Self.RoomAgent::Run(1)");
    // The End node ends the whole tree and not just the endless loop around it, so both steps
    // succeed and record A afresh. Loop-until makes its two passes in two steps and fails because
    // False never yields the wanted result. A loop with Count 0 succeeds without touching its
    // child. Half(5) gives 2.5, so the int argument must not lead to an integer division.
    std::vector<InlineCase> cases = {
        {"selector_stops_at_success",
         R"(<node class="Selector" id="1"><node class="False" id="2"/>)" + markA + R"(<node class="True" id="3"/>)" +
             ActionXml(4, R"(Self.RoomAgent::Mark("B"))") + "</node>",
         {Status::Success},
         {"A"}},
        {"selector_all_fail", R"(<node class="Selector" id="1"><node class="False" id="2"/></node>)", {Status::Failure}, {}},
        {"parallel_succeed_on_one",
         R"(<node class="Parallel" id="1"><property SuccessPolicy="SUCCEED_ON_ONE"/>)" + run1 + markA + "</node>",
         {Status::Success},
         {"Run", "A"}},
        {"parallel_fail_on_all_keeps_going",
         R"(<node class="Parallel" id="1"><property FailurePolicy="FAIL_ON_ALL"/><node class="False" id="2"/>)" + run1 +
             "</node>",
         {Status::Running, Status::Failure},
         {"Run", "Run"}},
        {"not_of_running_is_running", R"(<node class="DecoratorNot" id="1">)" + run1 + "</node>",
         {Status::Running, Status::Failure},
         {"Run", "Run"}},
        {"counted_loop_zero_runs_nothing",
         R"(<node class="DecoratorLoop" id="1"><property Count="0"/>)" + markA + "</node>",
         {Status::Success},
         {}},
        {"loop_until_gives_up_after_count",
         R"(<node class="DecoratorLoopUntil" id="1"><property Count="2"/><property Until="true"/><node class="False" id="2"/></node>)",
         {Status::Running, Status::Failure},
         {}},
        {"end_success_inside_loop",
         R"(<node class="DecoratorLoop" id="1"><property Count="-1"/><node class="Sequence" id="2">)" + markA +
             R"(<node class="End" id="3"><property EndStatus="BT_SUCCESS"/></node></node></node>)",
         {Status::Success, Status::Success},
         {"A", "A"}},
        {"bool_method_decides_action", ActionXml(1, "Self.RoomAgent::IsEven(3)"), {Status::Failure}, {}},
        {"assignment_to_float_from_int_method",
         R"(<node class="Sequence" id="1"><node class="Assignment" id="2"><property Opl="param_0"/><property Opr='Self.RoomAgent::Half(5)'/></node>
            <node class="Condition" id="3"><property Operl="param_0"/><property Operator="Equal"/><property Operr="2.5"/></node></node>)",
         {Status::Success},
         {}},
        {"integer_division_by_zero_fails_the_node",
         R"(<node class="Compute" id="1"><property Opl="Counter_0"/><property Opr1="5"/><property Operator="Div"/><property Opr2="Counter_0"/></node>)",
         {Status::Failure},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTree(c.name, Tree("RoomAgent", c.body));
        // A new agent for every case, so calls, counters and running tasks can't leak into the
        // next; the division case depends on Counter_0 being 0.
        RoomAgent agent;
        ASSERT_TRUE(agent.LoadTree(c.name) && agent.SetCurrentTree(c.name));
        std::vector<Status> got;
        for (size_t i = 0; i < c.statuses.size(); ++i) got.push_back(StepFrame(agent));
        EXPECT_EQ(got, c.statuses);
        EXPECT_EQ(agent.calls, c.calls);
    }
}

// Mark has no result to turn into a status, so the node takes the one in ResultOption.
TEST_F(NodeKinds, VoidActionUsesItsResultOption) {
    UseXmlFolder(dir_.string());
    WriteTree("opt", Tree("RoomAgent", R"(<node class="Action" id="1"><property Method='Self.RoomAgent::Mark("A")'/>
        <property ResultOption="BT_FAILURE"/></node>)"));
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("opt") && agent.SetCurrentTree("opt"));
    EXPECT_EQ(agent.Step(), Status::Failure);
}

TEST_F(NodeKinds, WaitCountsGameSeconds) {
    UseXmlFolder(dir_.string());
    WriteTree("w", Tree("RoomAgent", R"(<node class="Wait" id="1"><property Time="1.5"/></node>)"));
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("w") && agent.SetCurrentTree("w"));
    // The wait counts from the first step, not from the moment the tree was set: 11.4 - 10 is
    // short of 1.5, while 11.5 - 10 meets it exactly and that is enough.
    now = 10;
    EXPECT_EQ(agent.Step(), Status::Running);
    now = 11.4;
    EXPECT_EQ(agent.Step(), Status::Running);
    now = 11.5;
    EXPECT_EQ(agent.Step(), Status::Success);
}

// A throwing method must not escape from Step. Its node fails, the selector moves on to the
// fallback, and one error line names the tree, the node and the message.
TEST_F(NodeKinds, FailingMemberFailsItsNodeWithOneLine) {
    UseXmlFolder(dir_.string());
    WriteTree("t", Tree("RoomAgent", R"(<node class="Selector" id="1">)" + ActionXml(2, "Self.RoomAgent::Throw()") +
                                         ActionXml(3, R"(Self.RoomAgent::Mark("fallback"))") + "</node>"));
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("t") && agent.SetCurrentTree("t"));
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"fallback"}));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tree 't' node 2 (Action) failed: member failed"), std::string::npos) << errors[0];
}

TEST_F(NodeKinds, ALargeTreeRunsWholeInEachAgentThatHoldsIt) {
    // Hundreds of nodes, past the first blocks their tasks are made in.
    constexpr int kNodes = 400;
    std::string body = R"(<node class="Sequence" id="1">)";
    // Ids begin at 2 because the root has 1. Each node adds 1 to Counter_0, so the counter tells
    // how many nodes ran.
    for (int i = 0; i < kNodes; ++i)
        body += "<node class=\"Compute\" id=\"" + std::to_string(i + 2) +
                R"("><property Opl="Self.RoomAgent::Counter_0"/><property Opr1="Self.RoomAgent::Counter_0"/>)"
                R"(<property Operator="Add"/><property Opr2="1"/></node>)";
    body += "</node>";
    UseXmlFolder(dir_.string());
    WriteTree("wide", Tree("RoomAgent", body));
    RoomAgent a, b;
    ASSERT_TRUE(a.SetCurrentTree("wide") && b.SetCurrentTree("wide"));
    EXPECT_EQ(a.Step(), Status::Success);
    EXPECT_EQ(a.Step(), Status::Success);
    EXPECT_EQ(b.Step(), Status::Success);
    // Two steps make 800 for the first agent and one step makes 400 for the second: a single step
    // runs the whole sequence, and agents sharing a tree keep their own progress and counters.
    EXPECT_EQ(a.Counter_0, 2 * kNodes);
    EXPECT_EQ(b.Counter_0, kNodes);
}

TEST_F(NodeKinds, StepUntilDoneStopsAtTheCap) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("beat_loop") && agent.SetCurrentTree("beat_loop"));
    // This tree doesn't end by itself, so the cap of 100 steps is what stops it, and a single
    // warning is logged for that.
    EXPECT_EQ(agent.StepUntilDone(100), Status::Running);
    EXPECT_EQ(Warnings().size(), 1u);
    ASSERT_TRUE(agent.LoadTree("kinds") && agent.SetCurrentTree("kinds"));
    int64_t* f = &frame;
    // Each read returns the current frame and then moves it on. StepUntilDone steps without
    // returning to the test, so a fixed frame would keep the WaitFrames node in this tree from
    // ending.
    Workspace::Instance().SetFrameSource([f] { return (*f)++; });
    EXPECT_EQ(agent.StepUntilDone(), Status::Failure);
}

}  // namespace
}  // namespace BtTest
