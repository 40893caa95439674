/*
 * Writes small trees as XML files, loads them through the Workspace singleton and judges the
 * outcome by return values, logged lines and the NodeLoaded and load-failure callbacks. A fixture
 * on top of BtFixture gathers notices and offers one helper that proves a load fails with a single
 * matching error line. Tests that go further hand the loaded tree to an agent, step it and compare
 * the calls the agent recorded. Workspace and Registry are process-wide, so a hook or a logging
 * switch set in a test stays in force until it is set back.
 */
#include "BtTestSupport.h"

namespace BtTest {
namespace {

// Holds copies of what one NodeLoaded callback passed, so a list of them can be compared after the
// load has returned. The defaulted equality takes in the property vector, so the order of
// properties counts as well as their text.
struct Notice {
    std::string agentType;
    std::string nodeType;
    std::vector<NodeProperty> properties;
    bool operator==(const Notice&) const = default;
};

class Loading : public BtFixture {
protected:
    // The callback captures this and appends to notices, so it may only fire while the fixture
    // object is alive. Notices pile up over several loads until the test clears them.
    void Listen() {
        handler_ = Workspace::NodeLoadedHandler(
            [this](const std::string& a, const std::string& n, const std::vector<NodeProperty>& p) {
                notices.push_back({a, n, p});
            });
        Workspace::Instance().NodeLoaded.Add(handler_);
    }
    // Loads and expects exactly one error line holding every fragment.
    void ExpectLoadError(const std::string& tree, const std::vector<std::string>& fragments) {
        // Drops lines left by earlier loads, because the count below must cover this load alone.
        ClearLog();
        std::vector<std::pair<std::string, std::string>> told;
        // The hook writes into a local vector by reference, so it must be gone before this
        // function returns.
        Workspace::Instance().SetLoadFailureHook([&told](const std::string& t, const std::string& line) { told.emplace_back(t, line); });
        EXPECT_FALSE(Workspace::Instance().Load(tree));
        // Taken out before the first ASSERT, since a failing ASSERT returns at once and would
        // leave the hook pointing at a dead vector.
        Workspace::Instance().SetLoadFailureHook(nullptr);
        auto errors = Errors();
        // A failing ASSERT leaves only this helper, so a caller that loops over cases goes on with
        // the next one. It also guards the errors[0] reads further down.
        ASSERT_EQ(errors.size(), 1u) << tree;
        // The load-failure hook hears of the failure once, with the tree asked for and the logged line.
        ASSERT_EQ(told.size(), 1u) << tree;
        EXPECT_EQ(told[0].first, tree);
        EXPECT_EQ(told[0].second, errors[0]);
        // Fragments are plain substrings and may stand anywhere in the line, so wording between
        // them can change without breaking the test.
        for (const auto& f : fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0] << "\nmissing: " << f;
    }
    std::vector<Notice> notices;

private:
    Workspace::NodeLoadedHandler handler_;
};

TEST_F(Loading, NotifiesEveryNodeInFileOrderIncludingSubtreesOnEveryLoad) {
    UseXmlFolder(XmlFixtures());
    Listen();
    // Six notices in document order, with the referenced tree's Task entry coming straight after
    // the ReferencedBehavior that pulls it in. Property text is reported as written: the action
    // inside the task still says gfxId, although the reference passes 30001.
    const std::vector<Notice> expected = {
        {"MonsterAgent", "Sequence", {}},
        {"MonsterAgent", "Action", {{"Method", "Self.MonsterAgent::CastSkill(1201)"}}},
        {"MonsterAgent",
         "ReferencedBehavior",
         {{"ReferenceBehavior", "monster/borning"}, {"Task", "Self.MonsterAgent::playborning_task(30001)"}}},
        {"MonsterAgent", "Task", {{"Prototype", "Self.MonsterAgent::playborning_task(int gfxId)"}}},
        {"MonsterAgent", "Action", {{"Method", "Self.MonsterAgent::PlayGfx(gfxId)"}}},
        {"MonsterAgent", "Action", {{"Method", "Self.MonsterAgent::PlayGfx(500)"}}},
    };
    ASSERT_TRUE(Workspace::Instance().Load("monster/main"));
    EXPECT_EQ(notices, expected);
    EXPECT_TRUE(Workspace::Instance().IsCached("monster/main"));
    // Without this the second load would append to the first six notices, and the comparison would
    // see twelve.
    notices.clear();
    ASSERT_TRUE(Workspace::Instance().Load("monster/main"));  // from the cache, notified again
    EXPECT_EQ(notices, expected);
    notices.clear();
    MonsterAgent agent;
    ASSERT_TRUE(agent.LoadTree("monster/main"));  // an agent's load notifies too
    EXPECT_EQ(notices, expected);
}

// The reference calls playborning_task(30001) and the entry's prototype is playborning_task(int
// gfxId), so gfxId holds 30001 while the subtree runs. PlayGfx(gfxId) is therefore recorded as
// PlayGfx(30001), between the calls with the constants 1201 and 500, all in one step.
TEST_F(Loading, TaskArgumentsBecomeTheSubtreesLocals) {
    UseXmlFolder(XmlFixtures());
    MonsterAgent agent;
    ASSERT_TRUE(agent.LoadTree("monster/main") && agent.SetCurrentTree("monster/main"));
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"CastSkill(1201)", "PlayGfx(30001)", "PlayGfx(500)"}));
}

// Table of trees with one mistake apiece. The files are written, then loaded one by one, and the
// single error line must name the node by its id attribute and quote enough text to find the
// mistake.
TEST_F(Loading, BadTreesFailWithOneLineNamingTreeNodeAndText) {
    // The name serves as tree name, as file name and as the trace label shown when a case fails.
    struct Case {
        std::string name;
        std::string xml;
        std::vector<std::string> fragments;
    };
    // A valid task entry with one int parameter. The cases task_argument_type and task_name refer
    // to it, so their errors come from the reference and not from this tree.
    const std::string sub = Tree("RoomAgent", R"(<node class="Task" id="1"><property Prototype='sub_task(int n)'/>
        <node class="Noop" id="2"/></node>)");
    WriteTree("sub", sub);
    // Valid by itself, but written for MonsterAgent, which makes a reference from a RoomAgent tree
    // wrong.
    WriteTree("monster_only", Tree("MonsterAgent", R"(<node class="Noop" id="1"/>)"));
    // The other half of a two-tree cycle. Loading cycle_a goes to cycle_b, whose node 4 points
    // back to cycle_a, so the error names cycle_b and node 4, where the circle closes, and not
    // node 17, where it was entered.
    WriteTree("cycle_b", Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="4"><property ReferenceBehavior="cycle_a"/></node>)"));
    // Where two nodes clash, the later one is blamed: node 22 as the second root, node 31 as the
    // second handler of event e. When adding a case, give the node at fault an id of its own, so
    // that a message about a neighbouring node can't match by chance.
    std::vector<Case> cases = {
        {"unknown_method", Tree("RoomAgent", ActionXml(3, "Self.RoomAgent::NoSuch(1)")),
         {"'unknown_method'", "node 3 (Action)", "unknown method 'NoSuch'", "Self.RoomAgent::NoSuch(1)"}},
        {"unknown_property",
         Tree("RoomAgent", R"(<node class="Condition" id="5"><property Operl="Self.RoomAgent::Nope"/>
             <property Operator="Equal"/><property Operr="1"/></node>)"),
         {"node 5 (Condition)", "unknown property 'Nope'", "Self.RoomAgent::Nope"}},
        {"string_into_int", Tree("RoomAgent", ActionXml(6, R"(Self.RoomAgent::SpawnMonsterGroup("abc"))")),
         {"node 6 (Action)", "argument 1", "is string, int expected", R"(SpawnMonsterGroup("abc"))"}},
        {"argument_count", Tree("RoomAgent", ActionXml(7, "Self.RoomAgent::SpawnMonsterGroup(1, 2)")),
         {"node 7", "takes 1 argument(s), 2 given"}},
        {"unknown_node_type", Tree("RoomAgent", R"(<node class="Frobnicate" id="8"/>)"),
         {"node 8 (Frobnicate)", "unknown node type"}},
        {"unknown_class", Tree("RoomAgent", ActionXml(9, "Self.Nobody::Go()")), {"node 9", "unknown class 'Nobody'"}},
        {"derived_member_in_base_tree", Tree("RoomAgent", ActionXml(10, "Self.ChildRoomAgent::Extra()")),
         {"node 10", "class 'ChildRoomAgent' is not 'RoomAgent' or one of its bases"}},
        {"unknown_agent_type", Tree("Stranger", R"(<node class="Noop" id="1"/>)"), {"unknown agent class", "Stranger"}},
        {"bad_comparison",
         Tree("RoomAgent", R"(<node class="Condition" id="11"><property Operl="true"/>
             <property Operator="Less"/><property Operr="false"/></node>)"),
         {"node 11", "cannot compare bool with bool by Less"}},
        {"unknown_enum_value",
         Tree("RoomAgent", ActionXml(12, "Self.RoomAgent::LogJudgeType(JudgeType::Great)")),
         {"node 12", "'Great' is not a value of 'JudgeType'"}},
        {"int_into_enum", Tree("RoomAgent", ActionXml(13, "Self.RoomAgent::LogJudgeType(3)")),
         {"node 13", "is int, JudgeType expected"}},
        {"unknown_property_name", Tree("RoomAgent", R"(<node class="Wait" id="14"><property Tme="1"/></node>)"),
         {"node 14 (Wait)", "missing property", "Time"}},
        {"decorator_without_child", Tree("RoomAgent", R"(<node class="DecoratorNot" id="15"/>)"),
         {"node 15", "takes 1 child node(s), has 0"}},
        {"missing_subtree",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="16"><property ReferenceBehavior="nowhere"/></node>)"),
         {"'missing_subtree'", "node 16 (ReferencedBehavior)", "missing tree file", "nowhere"}},
        {"cycle_a",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="17"><property ReferenceBehavior="cycle_b"/></node>)"),
         {"'cycle_b'", "node 4 (ReferencedBehavior)", "cyclic tree reference", "'cycle_a'"}},
        {"self_cycle",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="18"><property ReferenceBehavior="self_cycle"/></node>)"),
         {"node 18", "cyclic tree reference"}},
        {"subtree_of_other_class",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="19"><property ReferenceBehavior="monster_only"/></node>)"),
         {"node 19", "is written for 'MonsterAgent'"}},
        {"task_argument_type",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="20"><property ReferenceBehavior="sub"/>
             <property Task='sub_task("x")'/></node>)"),
         {"node 20", "argument 1 of task 'sub_task' is string, int expected"}},
        {"task_name",
         Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="21"><property ReferenceBehavior="sub"/>
             <property Task='other_task(1)'/></node>)"),
         {"node 21", "has no task 'other_task'"}},
        {"two_roots", Tree("RoomAgent", R"(<node class="Noop" id="1"/><node class="Noop" id="22"/>)"),
         {"node 22", "a tree has one root node"}},
        {"misplaced_task",
         Tree("RoomAgent", R"(<node class="Sequence" id="1"><node class="Task" id="23"><property Prototype='t()'/>
             <node class="Noop" id="24"/></node></node>)"),
         {"node 23 (Task)", "a task entry can only be a tree's root"}},
        {"malformed_operand", Tree("RoomAgent", ActionXml(25, "Self.RoomAgent::SpawnMonsterGroup(1")),
         {"node 25", "expected ',' or ')'"}},
        {"integer_out_of_range", Tree("RoomAgent", ActionXml(26, "Self.RoomAgent::SpawnMonsterGroup(99999999999)")),
         {"node 26", "integer out of range"}},
        {"assign_to_constant",
         Tree("RoomAgent", R"(<node class="Assignment" id="27"><property Opl="3"/><property Opr="4"/></node>)"),
         {"node 27", "the left side must be a property or a local"}},
        {"float_into_int_property",
         Tree("RoomAgent", R"(<node class="Assignment" id="28"><property Opl="Counter_0"/><property Opr="1.5"/></node>)"),
         {"node 28", "cannot assign float to int"}},
        {"event_twice",
         Tree("RoomAgent", R"(<node class="Noop" id="1"/>
             <attachment class="Event" id="29"><property Task='e()'/><node class="Noop" id="30"/></attachment>
             <attachment class="Event" id="31"><property Task='e()'/><node class="Noop" id="32"/></attachment>)"),
         {"node 31 (Event)", "event handled twice"}},
    };
    for (const auto& c : cases) {
        if (c.name != "cycle_b") WriteTree(c.name, c.xml);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLoadError(c.name, c.fragments);
        // A tree that failed must leave no cache entry, or a later load could be answered with a
        // broken tree.
        EXPECT_FALSE(Workspace::Instance().IsCached(c.name));
    }
}

// Separates two kinds of refusal: a well-formed name without a file is reported as missing, while
// a malformed name gets its own message.
TEST_F(Loading, TreeFilesThatCannotBeReadOrNamedSafelyAreRefused) {
    ExpectLoadError("absent", {"cannot load tree 'absent'", "missing tree file"});
    // Covers a step to the parent folder, a leading slash, a backslash, an empty part between
    // slashes, the empty name and a "." part. None of them has a file here, so the expected text
    // shows that the name itself was rejected and not merely not found.
    for (std::string name : {"../escape", "/abs", "a\\b", "a//b", "", "a/./b"}) {
        SCOPED_TRACE(name);
        ExpectLoadError(name, {"invalid tree name"});
    }
    // The node element isn't closed, so the XML parser gives up and its reason has to appear
    // behind the loader's own wording.
    WriteTree("broken", "<behavior agenttype='RoomAgent'><node class='Noop'></behavior>");
    ExpectLoadError("broken", {"cannot load tree 'broken'", "malformed tree file", "malformed XML"});
}

// Loads the same tree with logging off and then on. With it off a successful load leaves no line
// at all; with it on there is exactly one, naming the tree and its agent class.
TEST_F(Loading, OwnLoggingTracesReadsOnlyWhenOn) {
    WriteTree("quiet", Tree("RoomAgent", R"(<node class="Noop" id="1"/>)"));
    bool told = false;
    Workspace::Instance().SetLoadFailureHook([&told](const std::string&, const std::string&) { told = true; });
    ASSERT_TRUE(Workspace::Instance().Load("quiet"));
    Workspace::Instance().SetLoadFailureHook(nullptr);
    EXPECT_FALSE(told) << "a tree that loads is no failure";
    EXPECT_TRUE(Lines().empty());
    // Clears the workspace between the two loads, so that the second one reads the file again and
    // isn't served from the cache.
    Workspace::Instance().Cleanup();
    Workspace::Instance().SetLogging(true);
    ASSERT_TRUE(Workspace::Instance().Load("quiet"));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].message, "BehaviorTree: loaded tree 'quiet' (RoomAgent)");
    Workspace::Instance().SetLogging(false);
    // Logging is off again at this point, yet the warning must arrive, unprefixed: the switch
    // governs the load trace and not LogWarning.
    Workspace::LogWarning("Say Hi");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Say Hi"}));
}

TEST_F(Loading, ChainsOfReferencesAreLimited) {
    // Link i refers to the tree with the next number, so c0 leads to c1, c1 to c2 and so on.
    auto chainLink = [](int i) {
        return Tree("RoomAgent", R"(<node class="ReferencedBehavior" id="1"><property ReferenceBehavior="c)" +
                                     std::to_string(i + 1) + R"("/></node>)");
    };
    // Makes kMaxTreeDepth + 2 links, and the line below ends them with a plain Noop. The chain is
    // complete and free of cycles, so its length is the only thing that can be refused.
    for (int i = 0; i < kMaxTreeDepth + 2; ++i) WriteTree("c" + std::to_string(i), chainLink(i));
    WriteTree("c" + std::to_string(kMaxTreeDepth + 2), Tree("RoomAgent", R"(<node class="Noop" id="1"/>)"));
    ExpectLoadError("c0", {"trees referenced too deeply"});
    // A chain within the limit loads and runs through to the end.
    WriteTree("c10", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("end"))")));
    // With c10 replaced by an action, c0 reaches the end after ten references, c0 to c1 up to c9
    // to c10. This also needs the failed load above to have kept no earlier copy of c10, or the
    // action wouldn't be seen.
    RoomAgent agent;
    // SetCurrentTree is enough without a LoadTree before it; the tree is fetched on demand.
    ASSERT_TRUE(agent.SetCurrentTree("c0"));
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"end"}));
}

// A tree may run in an agent of the class it was written for or of a class derived from it, but
// not the other way round.
TEST_F(Loading, AgentsRunOnlyTreesOfTheirClassOrItsBases) {
    WriteTree("room", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("room"))")));
    // Names methods in three ways: through the derived class, through the base class and bare,
    // without Self or a class. All three must bind in a tree written for ChildRoomAgent.
    WriteTree("child", Tree("ChildRoomAgent", R"(<node class="Sequence" id="1">)" +
                                                  ActionXml(2, "Self.ChildRoomAgent::Extra()") +
                                                  ActionXml(3, R"(Self.RoomAgent::Mark("base"))") +
                                                  ActionXml(4, R"(Mark("bare"))") + "</node>"));
    ChildRoomAgent child;
    ASSERT_TRUE(child.LoadTree("room") && child.SetCurrentTree("room"));
    EXPECT_EQ(child.Step(), Status::Success);
    ASSERT_TRUE(child.LoadTree("child") && child.SetCurrentTree("child"));
    EXPECT_EQ(child.Step(), Status::Success);
    // The list runs over both trees, since the agent isn't cleared when its current tree changes:
    // "room" from the first, the other three from the second.
    EXPECT_EQ(child.calls, (std::vector<std::string>{"room", "Extra", "base", "bare"}));

    RoomAgent room;
    ClearLog();
    // The tree itself is sound, as the child agent has just run it. The refusal comes from
    // comparing the agent's class with the tree's.
    EXPECT_FALSE(room.LoadTree("child"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("agent 'RoomAgent' cannot run tree 'child' written for 'ChildRoomAgent'"), std::string::npos);
    // The refused tree must not be left in the agent's own set either.
    EXPECT_FALSE(room.HasTree("child"));

    UnregisteredAgent stranger;
    EXPECT_FALSE(stranger.LoadTree("room"));
}

// Both ways of bringing in a tree, LoadTree and SetCurrentTree, are tried with one that calls an
// unregistered method. The earlier tree must stay current and still run to success.
TEST_F(Loading, ATreeThatFailsToLoadLeavesTheAgentAsItWas) {
    WriteTree("good", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("good"))")));
    WriteTree("bad", Tree("RoomAgent", ActionXml(1, "Self.RoomAgent::Nope()")));
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("good") && agent.SetCurrentTree("good"));
    EXPECT_FALSE(agent.LoadTree("bad"));
    EXPECT_FALSE(agent.SetCurrentTree("bad"));
    EXPECT_EQ(agent.CurrentTreeName(), "good");
    EXPECT_EQ(agent.Step(), Status::Success);
}

}  // namespace
}  // namespace BtTest

namespace BtTest {
namespace {

// Nine has one parameter more than the eight a tree call may pass. The test only registers it, and
// the tree that names it is refused before it could run.
struct WideAgent : RoomAgent {
    int32_t Nine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h, int32_t i) {
        return a + b + c + d + e + f + g + h + i;
    }
};

TEST_F(Loading, CallsBeyondTheArgumentLimitOrNestedTooDeeplyAreRefused) {
    // Must come before the load, because the tree gives WideAgent as its agent class and an
    // unregistered class would fail with a different error. Registering the wide method is itself
    // allowed; the limit shows when a tree calls it.
    Registry::Instance().Class<WideAgent, RoomAgent>("WideAgent").Method("Nine", &WideAgent::Nine);
    WriteTree("wide", Tree("WideAgent", ActionXml(1, "Self.WideAgent::Nine(1, 2, 3, 4, 5, 6, 7, 8, 9)")));
    ExpectLoadError("wide", {"node 1 (Action)", "method 'Nine' takes 9 parameters, trees call at most 8"});

    // Wraps 1.0 in the given number of Half calls: depth 2 gives Half(Half(1.0)).
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "Half(";
        text += "1.0";
        for (int i = 0; i < depth; ++i) text += ")";
        return Tree("RoomAgent", R"(<node class="Assignment" id="2"><property Opl="param_0"/><property Opr=")" + text +
                                     R"("/></node>)");
    };
    // One level past the limit, the smallest depth tried here that must be refused.
    WriteTree("deep_calls", nested(kMaxTreeDepth + 1));
    ExpectLoadError("deep_calls", {"node 2 (Assignment)", "calls nested too deeply"});
    // Nesting within the limit binds and runs.
    WriteTree("calls", nested(3));
    RoomAgent agent;
    ASSERT_TRUE(agent.SetCurrentTree("calls"));
    EXPECT_EQ(agent.Step(), Status::Success);
    // Three halvings: 1.0 to 0.5 to 0.25 to 0.125.
    EXPECT_FLOAT_EQ(agent.param_0, 0.125f);
}

}  // namespace
}  // namespace BtTest
