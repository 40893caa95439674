// The tree agent manager over the runtime: set-up, the reader, pooling, the frame pass, and the
// role's death and revival.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StageSandbox.h"
#include "app/EventManager.h"
#include "assets/LoadResourceUrlUtils.h"
#include "characters/CharacterManager.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/RoleAgent.h"
#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/AIInterface.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/Workspace.h"

namespace {

using Client::AIAgent;
using Client::AIAgentType;
using Client::TreeAgentManager;
using Status = Platform::BehaviorTree::Status;
namespace BT = Platform::BehaviorTree;

// The base SetUp has already started the manager when a test body begins, so tests that need a
// fresh start call Release and then Init themselves.
class TreeAgentTest : public StageTest::StageSandbox {
protected:
    TreeAgentManager& trees = TreeAgentManager::Instance();

    // Matches whole messages, stamps already stripped, so "LogInteger:1" does not count
    // "LogInteger:12". Warned, by contrast, accepts the text anywhere inside a warning.
    int Count(const std::string& warning) {
        auto w = Warnings();
        return static_cast<int>(std::count(w.begin(), w.end(), warning));
    }
    std::vector<std::string> Infos() {
        std::vector<std::string> out;
        for (const auto& m : log().Messages(Platform::LogType::Log)) out.push_back(m);
        return out;
    }
};

TEST_F(TreeAgentTest, InitLogsTheSignaturesInRegistrationOrderTheSameEveryRun) {
    std::vector<std::string> first = Infos();
    // rfind with position 0 is a starts-with test. Other lines may have been logged before the
    // signature block, so the block has to be searched for here.
    auto at = std::find_if(first.begin(), first.end(), [](const std::string& m) { return m.rfind("TotalSignature:", 0) == 0; });
    ASSERT_NE(at, first.end());
    const auto classes = BT::Registry::Instance().Classes();
    // Guards the fixed indices 1 and 2 used below.
    ASSERT_GE(classes.size(), 5u);
    // The block is one total line followed by one line for each class in registry order: five
    // classes would make six lines.
    std::vector<std::string> expected = {"TotalSignature:" + std::to_string(BT::Registry::Instance().TotalSignature())};
    for (const auto* c : classes)
        expected.push_back("agentmeta " + std::to_string(c->Id()) + ":" + std::to_string(c->Signature()));
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(classes[1]->Name(), "SpawnRoomMonstersAgent");
    EXPECT_EQ(classes[2]->Name(), "TeachRoomAgent");
    EXPECT_EQ(classes[2]->Base(), classes[1]);

    // A second start over a fresh registry gives the same numbers.
    trees.Release();
    BT::Registry::Instance().ResetForTests();
    // With the log emptied, the second block is compared from the very first entry, so Init must
    // log the total before any other plain message.
    log().Clear();
    trees.Init();
    std::vector<std::string> second = Infos();
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(TreeAgentTest, TheRandomSourceIsSeededFromThePinnedLocalTime) {
    // Both starts read the same pinned tick count, so both seed the generator alike and the first
    // number drawn after each must agree.
    TreeAgentManager::SetLocalTimeSource([] { return int64_t{638000000000000000}; });
    trees.Release();
    trees.Init();
    const uint32_t a = BT::Workspace::Instance().GetRandom().NextUInt32();
    trees.Release();
    trees.Init();
    EXPECT_EQ(BT::Workspace::Instance().GetRandom().NextUInt32(), a);
    // Gives the wall clock back before LocalTimeTicks is read, otherwise the last check would see
    // the pinned value.
    TreeAgentManager::SetLocalTimeSource(nullptr);
    EXPECT_GT(TreeAgentManager::LocalTimeTicks(), int64_t{630000000000000000}) << "the wall clock's ticks after 2000";
}

TEST_F(TreeAgentTest, AnUnreadableTreeWarnsAndLeavesTheRunnerListedSteppingToInvalid) {
    // Add hands back a runner even though its tree cannot be read. The failure shows only in the
    // warning and in the status after the first step.
    auto agent = trees.Add<Client::TestAgent>(AIAgentType::Role, "test/missing", {});
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(trees.IsLive(agent));
    EXPECT_TRUE(agent->Active);
    // The expected text shows how a tree name becomes a path: the folder in front and
    // ".bson.bytes" behind.
    EXPECT_TRUE(Warned("FileManager::FileOpen exception:'" + TreeFolder() + "test/missing.bson.bytes'Could not find file"));
    EXPECT_FALSE(agent->SetTree("test/missing"));
    TickTrees();
    EXPECT_EQ(agent->GetStatus(), Status::Invalid);
    EXPECT_TRUE(agent->IsFinished());
    // Names that could leave the tree folder are refused.
    EXPECT_FALSE(agent->SetTree("../../etc/passwd"));
}

TEST_F(TreeAgentTest, DirOpenReadsOnlyTheFoldersOwnCompiledTrees) {
    Client::MyFileManager* reader = trees.FileManager();
    ASSERT_NE(reader, nullptr);
    // Two files that the ".bson" listing must pass over. The second also serves as the single
    // match for the ".xml" listing.
    std::ofstream(TreeFolder() + "room/notes.txt") << "x";
    std::ofstream(TreeFolder() + "room/plain.xml") << "<behavior/>";
    auto listed = reader->DirOpen(TreeFolder() + "room", ".bson");
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->size(), 6u) << "basic, killall, logs, steps and the demo's two rooms; not the sub-folders' or other files";
    // Each entry is itself optional, so the list's size alone would not show that the bytes were
    // read.
    for (const auto& bytes : *listed) EXPECT_TRUE(bytes.has_value());
    auto xml = reader->DirOpen(TreeFolder() + "room", ".xml");
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(xml->size(), 1u);
    // A missing folder yields no list at all, which callers can tell apart from a folder with no
    // match.
    EXPECT_FALSE(reader->DirOpen(TreeFolder() + "absent", ".bson").has_value());
    EXPECT_TRUE(Warned("FileManager::DirOpen exception:'" + TreeFolder() + "absent'"));
}

TEST_F(TreeAgentTest, TwoRemovedRunnersOfAOneSlotKindKeepTheSecond) {
    auto first = trees.Add<Client::RoleAgent>(AIAgentType::Role, "role/BTRoleCommon", {});
    auto second = trees.Add<Client::RoleAgent>(AIAgentType::Role, "role/BTRoleCommon", {});
    ASSERT_NE(first, second) << "a pool never runs dry";
    // The slot is empty, so the first runner is kept together with its agent object.
    trees.Remove(first);
    EXPECT_TRUE(trees.Pools().Pool(AIAgentType::Role).Holds(first));
    EXPECT_NE(first->GetAgent(), nullptr);
    // The slot is taken now. The newcomer replaces the first runner, which loses its agent object,
    // so a pointer to a pooled runner may be emptied by a later Remove of the same kind.
    trees.Remove(second);
    EXPECT_TRUE(trees.Pools().Pool(AIAgentType::Role).Holds(second));
    EXPECT_FALSE(trees.Pools().Pool(AIAgentType::Role).Holds(first));
    EXPECT_EQ(first->GetAgent(), nullptr) << "the kept one was destroyed";
    EXPECT_FALSE(first->Active);
    EXPECT_TRUE(trees.Agents().empty());
    // The runner already sits in the pool. Pooling it twice would raise the count to 2 and could
    // hand one runner to two users.
    trees.Remove(second);  // not live: ignored
    EXPECT_EQ(trees.Pools().Pool(AIAgentType::Role).Count(), 1);
}

TEST_F(TreeAgentTest, ReAddingATreeWhoseFileWasRewrittenRunsTheNewFile) {
    // A tree of one action that logs n, so the warning tells which version of the file ran.
    auto tree = [](int n) {
        return "<behavior agenttype=\"SpawnRoomMonstersAgent\" version=\"1\"><node class=\"Action\" id=\"1\">"
               "<property Method=\"Self.SpawnRoomMonstersAgent::LogInteger(" + std::to_string(n) + ")\"/></node></behavior>";
    };
    WriteTree("room/version", tree(1));
    auto agent = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/version", {});
    TickTrees();
    EXPECT_TRUE(Warned("LogInteger:1"));
    // Returns the runner to its pool before the file changes, so the next Add must read the tree
    // again on a reused runner.
    trees.Remove(agent);
    WriteTree("room/version", tree(2));
    // Drops the first run's "LogInteger:1", which would otherwise fail the last check even with
    // the new file running.
    log().Clear();
    auto again = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/version", {});
    EXPECT_EQ(again, agent) << "the pooled runner";
    TickTrees();
    EXPECT_TRUE(Warned("LogInteger:2"));
    EXPECT_FALSE(Warned("LogInteger:1"));
}

TEST_F(TreeAgentTest, AgentObjectsAreKeptAcrossReuseAndReplacedForAnotherClass) {
    auto agent = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/steps", {});
    auto* object = agent->GetAgent<Client::SpawnRoomMonstersAgent>();
    ASSERT_NE(object, nullptr);
    // Any value other than the fresh object's 0 would do; it marks this object so that reuse can
    // be told from replacement.
    object->Counter_3 = 7;
    trees.Remove(agent);
    auto reused = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/steps", {});
    ASSERT_EQ(reused->GetAgent<Client::SpawnRoomMonstersAgent>(), object);
    EXPECT_EQ(object->Counter_3, 7) << "neither Initialize nor UnInitilize resets the fields";
    trees.Remove(reused);
    // Init is called on the pooled runner directly, bypassing the manager, to ask for a different
    // agent class than the one it holds.
    reused->Init<Client::TeachRoomAgent>({});
    EXPECT_NE(reused->GetAgent<Client::TeachRoomAgent>(), nullptr);
    // A TeachRoomAgent can also be fetched as its base class. Counter_3 reads 0 and not 7, which
    // shows that a new object took the old one's place.
    EXPECT_EQ(reused->GetAgent<Client::SpawnRoomMonstersAgent>()->Counter_3, 0);
    // The runner was set up by hand and is not listed, so it is cleared by hand too.
    reused->Clear();
}

TEST_F(TreeAgentTest, TheFramePassStepsInOrderAndRunnersAddedDuringItInTheSamePass) {
    auto steps = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/steps", {});
    auto finished = trees.Add<Client::TestAgent>(AIAgentType::Role, "test/hello", {});
    TickTrees();
    EXPECT_TRUE(finished->IsFinished());
    EXPECT_EQ(finished->GetStatus(), Status::Success);
    EXPECT_TRUE(trees.IsLive(finished)) << "a finished runner stays listed";
    EXPECT_EQ(Count("Say Hi"), 1);
    // Four passes have run by the end of this call. The one-step tree has spoken once, while the
    // longer one is still under way.
    TickTrees(3);
    EXPECT_EQ(Count("Say Hi"), 1) << "the finished runner is skipped";
    EXPECT_FALSE(steps->IsFinished());
}

TEST_F(TreeAgentTest, WhileTheRoleIsDeadNothingIsSteppedAndRevivalResumesMidTree) {
    // Death and revival are matched against the role, so a role must exist before the events are
    // sent.
    auto hero = SpawnRole();
    auto agent = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/steps", {});
    auto* object = agent->GetAgent<Client::SpawnRoomMonstersAgent>();
    // Two passes carry the tree past its first log but not to its second, leaving it in the middle
    // when the death arrives.
    TickTrees(2);
    EXPECT_TRUE(Warned("LogInteger:1"));

    auto other = std::make_shared<Client::Character::DeadInfo>();
    // One above the role's own ID, so the victim is certainly someone else.
    other->VictimId = hero->ID + 1;
    Client::EventManager::Trigger(Client::EventType::Character_Dead, other);
    EXPECT_TRUE(agent->Active) << "another character's death changes nothing";

    auto death = std::make_shared<Client::Character::DeadInfo>();
    death->VictimId = hero->ID;
    Client::EventManager::Trigger(Client::EventType::Character_Dead, death);
    EXPECT_FALSE(agent->Active);
    // Beats reach the agent object through AIInterface and not through the frame pass, so the
    // pause does not hold them back.
    Client::AIInterface::OnBeatCountChanged(1);
    TickTrees(3);
    EXPECT_FALSE(Warned("LogInteger:2"));
    EXPECT_EQ(object->BeatCount, 1) << "beats are still heard";

    // The revive event carries the character itself, whereas the death event carries a DeadInfo
    // with an ID.
    Client::EventManager::Trigger(Client::EventType::Character_Revive, hero);
    EXPECT_TRUE(agent->Active);
    // From here the counts cover only what follows revival. A tree that began again would log
    // "LogInteger:1" a second time.
    log().Clear();
    TickTrees();
    EXPECT_EQ(Count("LogInteger:2"), 1) << "resumed where it paused";
    EXPECT_EQ(Count("LogInteger:1"), 0);

    // A payload of the wrong type changes nothing.
    Client::EventManager::Trigger(Client::EventType::Character_Dead, 42);
    EXPECT_TRUE(agent->Active);
    // The log was emptied after the revival, so this single error comes from the integer payload.
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), 1u);
}

TEST_F(TreeAgentTest, ReleaseDropsEveryRunnerAndTheReader) {
    // One runner stays listed and the other goes to its pool, so Release is checked against both
    // places.
    auto live = trees.Add<Client::SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, "room/steps", {});
    auto kept = trees.Add<Client::RoleAgent>(AIAgentType::Role, "role/BTRoleCommon", {});
    trees.Remove(kept);
    trees.Release();
    EXPECT_TRUE(trees.Agents().empty());
    EXPECT_EQ(live->GetAgent(), nullptr);
    EXPECT_EQ(kept->GetAgent(), nullptr);
    EXPECT_EQ(trees.FileManager(), nullptr);
    Client::AIInterface::OnBeatCountChanged(3);  // the old agent object no longer listens
    // Starts the manager again so that TearDown releases a running one, as it does after the other
    // tests.
    trees.Init();
}

TEST_F(TreeAgentTest, EveryDemoTreeLoadsAgainstTheRegistry) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(VANTOR_DEMO_TREES)) {
        std::string path = entry.path().string();
        const std::string suffix = ".bson.bytes";
        // The length check must come first: for a path shorter than the suffix the subtraction
        // would wrap round and compare would throw. Folders met on the walk are dropped here as
        // well.
        if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string name = fs::relative(entry.path(), VANTOR_DEMO_TREES).string();
        // Turns a relative path into a tree name: "room/a.bson.bytes" loses 11 characters and
        // becomes "room/a".
        name.resize(name.size() - suffix.size());
        // Names come from the source folder, but the workspace reads the copies SetUp placed in
        // the temporary tree folder.
        EXPECT_TRUE(BT::Workspace::Instance().Load(name)) << name;
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 1);
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

}  // namespace

namespace {

TEST_F(TreeAgentTest, ATreeMissingFromTheFolderIsReadThroughTheResourceMapping) {
    namespace fs = std::filesystem;
    using VantorEngine::LoadResourceUrlUtils;
    LoadResourceUrlUtils::InitBaseUrl();
    auto item = std::make_shared<VantorEngine::MappingItem>();
    // The mapping key is the path below the root that the name "test/mapped" leads to. The file on
    // disk has the digest "1a2b" before its first extension dot.
    item->LocalPath = "copersistence/general/aiconfig/test/mapped.bson.bytes";
    item->LocalPathWithDigest = "copersistence/general/aiconfig/test/mapped.1a2b.bson.bytes";
    item->LoadType = VantorEngine::LoadType::Disk;
    LoadResourceUrlUtils::GetResourceMapping().SetMappingItem(item->LocalPath, item);
    const std::string target = item->GetFullPath();
    fs::create_directories(fs::path(target).parent_path());
    // The tree is copied only to the mapped place and never to the tree folder, so a successful
    // run proves that the mapping was used.
    fs::copy_file(TreeFolder() + "test/hello.bson.bytes", target, fs::copy_options::overwrite_existing);

    auto agent = trees.Add<Client::TestAgent>(AIAgentType::Role, "test/mapped", {});
    TickTrees();
    EXPECT_EQ(agent->GetStatus(), Status::Success);
    EXPECT_EQ(Count("Say Hi"), 1);
    // StageSandbox's TearDown leaves the mapping alone, so the test clears it itself.
    LoadResourceUrlUtils::ResetForTests();
}

}  // namespace

namespace {

TEST_F(TreeAgentTest, ExcuteRunsATreeToItsEndWithoutListingTheRunner) {
    // No TickTrees follows: the tree has finished by the time the call returns.
    auto agent = trees.Excute<Client::TestAgent>(AIAgentType::Role, "test/hello", {});
    EXPECT_EQ(agent->GetStatus(), Status::Success);
    EXPECT_EQ(Count("Say Hi"), 1);
    EXPECT_FALSE(trees.IsLive(agent));
    // Remove ignores runners that are not listed, so the caller cleans this one up directly.
    agent->Cleanup();
    EXPECT_EQ(agent->GetAgent(), nullptr);
    EXPECT_FALSE(agent->IsFinished()) << "a clear sets the status back to running";
}

}  // namespace
