/*
 * Checks how an agent holds, steps, reloads and drops its trees, and what a step does when an
 * action changes or destroys the agent beneath it. The fixture writes two small trees: "act" calls
 * Act and then marks "after", and "other" just leaves its own mark. Tests hang a handler on onAct
 * to interfere in the middle of a step, then read the returned status and the calls list to see
 * how far the step got. File loading is covered as well, through the cache and through a replaced
 * FileManager.
 */
#include <fstream>
#include <memory>

#include "BtTestSupport.h"

namespace BtTest {
namespace {

class Agents : public BtFixture {
protected:
    void SetUp() override {
        BtFixture::SetUp();
        // Act, then a mark that must not run once the agent has gone away under the step.
        WriteTree("act", Tree("RoomAgent", R"(<node class="Sequence" id="1">)" + ActionXml(2, "Self.RoomAgent::Act()") +
                                               ActionXml(3, R"(Self.RoomAgent::Mark("after"))") + "</node>"));
        WriteTree("other", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("other"))")));
    }
};

// The handler drops the trees and the last outside reference while Step is still on the stack. The
// step has to report Running, and the agent must be gone once it returns.
TEST_F(Agents, AnActionThatDestroysItsSharedAgentEndsTheStepCleanly) {
    auto owner = std::make_shared<RoomAgent>();
    std::weak_ptr<RoomAgent> watch = owner;
    ASSERT_TRUE(owner->LoadTree("act") && owner->SetCurrentTree("act"));
    owner->onAct = [&owner] {
        owner->UnloadTrees();  // as a pool's clear does
        owner.reset();
    };
    // Taken before the step, since the handler empties owner while Step runs.
    RoomAgent* raw = owner.get();
    EXPECT_EQ(raw->Step(), Status::Running);
    EXPECT_TRUE(watch.expired());
}

// Here the trees stay loaded and just the owner lets go, so the lost ownership alone has to stop
// the sequence before its second action.
TEST_F(Agents, AnAgentReleasedByItsOwnersStopsAfterTheCurrentNode) {
    auto owner = std::make_shared<RoomAgent>();
    auto journal = std::make_shared<std::vector<std::string>>();
    // The test holds the journal as well, so it can be read after the agent and its calls list are
    // gone.
    owner->journal = journal;
    std::weak_ptr<RoomAgent> watch = owner;
    ASSERT_TRUE(owner->LoadTree("act") && owner->SetCurrentTree("act"));
    owner->onAct = [&owner] { owner.reset(); };
    RoomAgent* raw = owner.get();
    EXPECT_EQ(raw->Step(), Status::Running);
    EXPECT_TRUE(watch.expired());  // released when the step let go of it
    EXPECT_TRUE(journal->empty()) << "ran on after its owners let go";
}

// The counterpart of the cases above: dropping a tree that is not the current one lets the
// sequence go on to "after" and succeed.
TEST_F(Agents, UnloadingAnotherTreeDoesNotCutTheStep) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("other") && agent.LoadTree("act") && agent.SetCurrentTree("act"));
    agent.onAct = [&agent] { agent.UnloadTree("other"); };
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Act", "after"}));
}

// No shared_ptr owns this agent, so the step cannot prolong its life and must notice the deletion
// instead. Nothing but the returned status can be checked, as the agent's memory is gone.
TEST_F(Agents, AnActionThatDeletesAnUnsharedAgentEndsTheStepCleanly) {
    auto* agent = new RoomAgent();
    ASSERT_TRUE(agent->LoadTree("act") && agent->SetCurrentTree("act"));
    agent->onAct = [agent] { delete agent; };
    EXPECT_EQ(agent->Step(), Status::Running);
}

// Covers two ways of losing the running tree: unloading it, and making another one current. Both
// end the step with Running and without the "after" mark.
TEST_F(Agents, ClearingOrSwappingTreesMidStepStopsTheStep) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("act") && agent.SetCurrentTree("act"));
    agent.onAct = [&agent] { agent.UnloadTree("act"); };
    EXPECT_EQ(agent.Step(), Status::Running);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Act"}));
    EXPECT_EQ(agent.Step(), Status::Invalid);  // no current tree any more

    ASSERT_TRUE(agent.LoadTree("act") && agent.SetCurrentTree("act"));
    agent.calls.clear();
    agent.onAct = [&agent] {
        // Clearing the member from inside the handler works because Act runs a copy; otherwise the
        // lambda would destroy itself while running.
        agent.onAct = nullptr;
        agent.LoadTree("other");
        agent.SetCurrentTree("other");
    };
    EXPECT_EQ(agent.Step(), Status::Running);
    // The swapped-in tree starts with this step, not within the one that made the swap.
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Act", "other"}));
}

TEST_F(Agents, AStepInsideItsOwnStepIsRefused) {
    RoomAgent agent;
    ASSERT_TRUE(agent.LoadTree("act") && agent.SetCurrentTree("act"));
    // Starts as Success so that the Running seen below must have come from the refused inner call.
    Status inner = Status::Success;
    agent.onAct = [&] { inner = agent.Step(); };
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(inner, Status::Running);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Act", "after"}));
    EXPECT_EQ(Warnings().size(), 1u);
}

// Counts calls of the reload hook. It is registered with RoomAgent as its base, as the trees it
// loads name RoomAgent as their agent type.
struct ReloadCounter : RoomAgent {
    int reloads = 0;
    void OnTreesReloaded() override { ++reloads; }
};

// Run(1) spans the reload: its first call returns Running and its second succeeds, since the
// counter lives in the agent and not in the tree. So "top" and "Run" appear twice, and the subtree
// is first reached after its file has changed.
TEST_F(Agents, ReloadRereadsTheFilesAndRestartsTheCurrentTree) {
    Registry::Instance().Class<ReloadCounter, RoomAgent>("ReloadCounter");
    WriteTree("sub", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("sub1"))")));
    WriteTree("top", Tree("RoomAgent", R"(<node class="Sequence" id="1">)" + ActionXml(4, R"(Self.RoomAgent::Mark("top"))") +
                                           ActionXml(2, "Self.RoomAgent::Run(1)") +
                                           R"(<node class="ReferencedBehavior" id="3"><property ReferenceBehavior="sub"/></node></node>)"));
    ReloadCounter agent;
    ASSERT_TRUE(agent.LoadTree("top") && agent.SetCurrentTree("top"));
    EXPECT_EQ(agent.Step(), Status::Running);
    WriteTree("sub", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("sub2"))")));
    agent.ReloadTrees();
    EXPECT_EQ(agent.reloads, 1);
    EXPECT_EQ(agent.CurrentTreeName(), "top");
    EXPECT_EQ(agent.Step(), Status::Success);  // started over from "top", with the new subtree
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"top", "Run", "top", "Run", "sub2"}));

    // A tree file broken on disk keeps the last good form.
    WriteTree("top", "<behavior");
    ClearLog();
    agent.ReloadTrees();
    EXPECT_EQ(Errors().size(), 1u);
    agent.calls.clear();
    agent.StepUntilDone();
    EXPECT_EQ(agent.calls.back(), "sub2");
}

// Follows the current tree from none, through a failed and a successful switch, back to none.
// SetCurrentTree loads a tree that is not held yet, and a failed load leaves the current name
// empty.
TEST_F(Agents, CurrentTreeRules) {
    RoomAgent agent;
    EXPECT_EQ(agent.Step(), Status::Invalid);
    EXPECT_FALSE(agent.SetCurrentTree("absent"));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(agent.CurrentTreeName(), "");
    EXPECT_TRUE(agent.SetCurrentTree("act"));  // loaded on the way
    EXPECT_EQ(agent.CurrentTreeName(), "act");
    ASSERT_TRUE(agent.LoadTree("other"));
    EXPECT_TRUE(agent.HasTree("act") && agent.HasTree("other"));
    EXPECT_TRUE(agent.SetCurrentTree("other"));
    EXPECT_EQ(agent.CurrentTreeName(), "other");
    EXPECT_EQ(agent.Step(), Status::Success);
    agent.UnloadTrees();
    EXPECT_FALSE(agent.HasTree("act"));
    EXPECT_EQ(agent.CurrentTreeName(), "");
    EXPECT_EQ(agent.Step(), Status::Invalid);
}

// Both agents load the same name, yet finishing the tree on one must not move the other forward: b
// still begins at its own first Run.
TEST_F(Agents, AgentsKeepTheirOwnStateOfASharedTree) {
    WriteTree("two", Tree("RoomAgent", R"(<node class="Sequence" id="1">)" + ActionXml(2, "Self.RoomAgent::Run(1)") +
                                           ActionXml(3, R"(Self.RoomAgent::Mark("done"))") + "</node>"));
    RoomAgent a, b;
    ASSERT_TRUE(a.LoadTree("two") && a.SetCurrentTree("two"));
    ASSERT_TRUE(b.LoadTree("two") && b.SetCurrentTree("two"));
    EXPECT_EQ(a.Step(), Status::Running);
    EXPECT_EQ(a.Step(), Status::Success);
    EXPECT_EQ(b.Step(), Status::Running);
    EXPECT_EQ(b.calls, (std::vector<std::string>{"Run"}));
}

TEST_F(Agents, TheDefaultReaderFindsShippedCompiledNames) {
    UseCompiledFolder(dir_.string());
    FileManager& files = FileManager::Current();
    std::ofstream(dir_ / "x.bson.bytes", std::ios::binary) << "abc";
    // Asks for ".bson" while the file on disk ends in ".bson.bytes"; the default reader has to
    // find it all the same.
    auto data = files.FileOpen((dir_ / "x").string(), ".bson");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc");
    EXPECT_FALSE(files.FileOpen((dir_ / "y").string(), ".bson").has_value());
    auto listed = files.DirOpen(dir_.string(), ".bson.bytes");
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->size(), 1u);
    EXPECT_FALSE(files.DirOpen((dir_ / "none").string(), ".xml").has_value());
}

// Notes path and extension of each open before passing the call to the default reader, so a test
// can tell a disk read from a cache hit.
struct CountingReader : FileManager {
    std::vector<std::string> opened;
    std::optional<Bytes> FileOpen(const std::string& path, const std::string& ext) override {
        opened.push_back(path + ext);
        return FileManager::FileOpen(path, ext);
    }
};

TEST_F(Agents, ConstructingAReaderInstallsIt) {
    {
        // Lives in an inner scope so that its destruction can be checked too: afterwards Current
        // must no longer be a CountingReader.
        CountingReader reader;
        EXPECT_EQ(&FileManager::Current(), &reader);
        ASSERT_TRUE(Workspace::Instance().Load("other"));
        EXPECT_EQ(reader.opened, (std::vector<std::string>{(dir_ / "other").string() + ".xml"}));
        ASSERT_TRUE(Workspace::Instance().Load("other"));
        EXPECT_EQ(reader.opened.size(), 1u);  // cached
        // Empties the cache, so the next load has to open the file a second time.
        Workspace::Instance().Cleanup();
        ASSERT_TRUE(Workspace::Instance().Load("other"));
        EXPECT_EQ(reader.opened.size(), 2u);
    }
    EXPECT_EQ(dynamic_cast<CountingReader*>(&FileManager::Current()), nullptr);
}


// The second "v1" shows the cache at work, as the file already says "v2" by then. ReloadTree gets
// past the cache although the agent has just unloaded the tree.
TEST_F(Agents, ReloadTreeReadsOneTreeAfreshEvenWhenNotHeld) {
    WriteTree("one", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("v1"))")));
    RoomAgent agent;
    ASSERT_TRUE(agent.SetCurrentTree("one"));
    agent.Step();
    agent.UnloadTree("one");
    WriteTree("one", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("v2"))")));
    // A plain load comes from the cache; the reload reads the file.
    ASSERT_TRUE(agent.LoadTree("one") && agent.SetCurrentTree("one"));
    agent.Step();
    agent.UnloadTree("one");
    ASSERT_TRUE(agent.ReloadTree("one"));
    ASSERT_TRUE(agent.SetCurrentTree("one"));
    agent.Step();
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"v1", "v1", "v2"}));

    // A broken file keeps the held form, and the reload reports it.
    WriteTree("one", "<behavior");
    ClearLog();
    // The failed reload returns false but leaves the held tree current, so the next step still
    // marks "v2".
    EXPECT_FALSE(agent.ReloadTree("one"));
    EXPECT_EQ(Errors().size(), 1u);
    agent.Step();
    EXPECT_EQ(agent.calls.back(), "v2");
}

}  // namespace
}  // namespace BtTest
