// Reading what a room can need out of its spawn tree and its monsters' trees, as the runtime
// loads them; rooms and monster trees analysed once.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "encounters/ai/AIPreloadManager.h"
#include "platform/behaviortree/Workspace.h"

namespace {

using Client::AIPreloadManager;
namespace BT = Platform::BehaviorTree;

// Group 3001 sits under two nodes and 3002 under one. LogInteger(5) carries a number too but
// spawns nothing, so 5 must not be taken for a group.
constexpr const char* kDoubleRoom = R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="SpawnRoomMonstersAgent" version="1">
  <node class="Sequence" id="1">
    <node class="Action" id="2"><property Method="Self.SpawnRoomMonstersAgent::SpawnMonsterGroup(3001)"/></node>
    <node class="Action" id="3"><property Method="Self.SpawnRoomMonstersAgent::SpawnMonsterGroup(3002)"/></node>
    <node class="Action" id="4"><property Method="Self.SpawnRoomMonstersAgent::LogInteger(5)"/></node>
    <node class="Action" id="5"><property Method="Self.SpawnRoomMonstersAgent::SpawnMonsterGroup(3001)"/></node>
  </node>
</behavior>)xml";

// The tutorial agent's trees are read the same way.
constexpr const char* kAgainRoom = R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="TeachRoomAgent" version="1">
  <node class="Action" id="1"><property Method="Self.TeachRoomAgent::SpawnMonsterGroup(3001)"/></node>
</behavior>)xml";

// Group 3003 brings one monster 9 and one monster 7, so a single room merges the findings of two
// different trees.
constexpr const char* kRandomRoom = R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="SpawnRoomMonstersAgent" version="1">
  <node class="Action" id="1"><property Method="Self.SpawnRoomMonstersAgent::SpawnMonsterGroup(3003)"/></node>
</behavior>)xml";

// Ids reach the result by four routes here. CastSkill(1201) and PlayGfx(5001) carry theirs as
// literals, CastActiveSkill() has none, so 1301 must come from the monster's own list, and 6001
// stands in the Task property of a referenced behavior instead of a Method.
constexpr const char* kCaster = R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="MetronomeMonsterAgent" version="1">
  <node class="Sequence" id="1">
    <node class="Action" id="3"><property Method="Self.MetronomeMonsterAgent::CastSkill(1201)"/></node>
    <node class="Action" id="4"><property Method="Self.MetronomeMonsterAgent::CastActiveSkill()"/></node>
    <node class="Action" id="5"><property Method="Self.MetronomeMonsterAgent::PlayGfx(5001)"/></node>
    <node class="ReferencedBehavior" id="6">
      <property ReferenceBehavior="monster/birth"/>
      <property Task="Self.MetronomeMonsterAgent::playborning_task(6001)"/>
    </node>
  </node>
</behavior>)xml";

// Neither call holds a number, so every skill of this tree has to be looked up in the monster's
// lists.
constexpr const char* kGambler = R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="MetronomeMonsterAgent" version="1">
  <node class="Sequence" id="1">
    <node class="Action" id="2"><property Method="Self.MetronomeMonsterAgent::CastRandomActiveSkill()"/></node>
    <node class="Action" id="3"><property Method="Self.MetronomeMonsterAgent::CastNormalSkill()"/></node>
  </node>
</behavior>)xml";

class AIPreloadManagerTest : public StageTest::StageSandbox {
protected:
    // The manager keeps its analyses between calls, so it is reset before the trees are written;
    // otherwise a result from an earlier test could be returned without reading these trees.
    void SetUp() override {
        StageSandbox::SetUp();
        AIPreloadManager::Instance().ResetForTests();
        WriteTree("preload/double", kDoubleRoom);
        WriteTree("preload/again", kAgainRoom);
        WriteTree("preload/random", kRandomRoom);
        WriteTree("preload/caster", kCaster);
        WriteTree("preload/gambler", kGambler);
        // Counts the monster-tree nodes the runtime reports, to see which trees were loaded.
        BT::Workspace::Instance().NodeLoaded.Add(counter_);
    }
    // The handler captures this fixture while the workspace outlives it, so it is taken off before
    // the fixture goes away.
    void TearDown() override {
        BT::Workspace::Instance().NodeLoaded.Remove(counter_);
        AIPreloadManager::Instance().ResetForTests();
        StageSandbox::TearDown();
    }
    // The result is dereferenced unchecked. That relies on PreLoadAIData giving an empty info, not
    // null, for rooms with nothing to load.
    std::string Preload(int room) { return AIPreloadManager::Instance().PreLoadAIData(room, false)->ToString(); }

    // Room trees have other agent types and do not raise this, so zero means that no monster tree
    // was loaded even if a room tree was.
    int monsterNodes_ = 0;
    // Kept as a member because the same handler object is passed to Add in SetUp and to Remove in
    // TearDown.
    BT::Workspace::NodeLoadedHandler counter_{
        [this](const std::string& agentType, const std::string&, const std::vector<BT::NodeProperty>&) {
            if (agentType == "MetronomeMonsterAgent") ++monsterNodes_;
        }};
};

TEST_F(AIPreloadManagerTest, ARoomListsItsMonstersByCountAndTheSkillsAndEffectsOfTheirTrees) {
    auto info = AIPreloadManager::Instance().PreLoadAIData(301, false);
    ASSERT_NE(info, nullptr);
    // Group 3001 is spawned from two nodes: its two casters count twice; 8 has no tree.
    EXPECT_EQ(info->ToString(), "Monster:  7:4  8:1  Skills: 1201 1301  Gfxs: 5001 6001");
    // Find gives a pointer that is null for an absent monster; the fallback to 0 turns that into a
    // failed comparison instead of a crash.
    EXPECT_EQ(info->Monster2Count().Find(7) ? *info->Monster2Count().Find(7) : 0, 4);
    EXPECT_TRUE(AIPreloadManager::Instance().HasMonsterAISkillInfo("preload/caster"));
    EXPECT_GT(monsterNodes_, 0);

    // The same room again is the same analysis, without loading anything.
    monsterNodes_ = 0;
    // Pointers are compared, so an equal but newly built info would fail. The flag differs from
    // the first call and still does not lead to a second analysis.
    EXPECT_EQ(AIPreloadManager::Instance().PreLoadAIData(301, true), info);
    EXPECT_EQ(monsterNodes_, 0);

    // Another room with the same monsters reuses their tree's analysis.
    EXPECT_EQ(Preload(302), "Monster:  7:2  Skills: 1201 1301  Gfxs: 5001 6001");
    EXPECT_EQ(monsterNodes_, 0);
}

// Skills stand in the order they are first met. Monster 9 comes first and adds 1301 and 1302 for
// the random cast and 1401 for the normal one; monster 7 then adds 1201, and its 1301 is already
// there.
TEST_F(AIPreloadManagerTest, ARandomCastPreloadsTheWholeListAndAPlainCastItsFirstEntry) {
    // The gambler casts at random from its active list and the first of its normal list.
    EXPECT_EQ(Preload(303), "Monster:  9:1  7:1  Skills: 1301 1302 1401 1201  Gfxs: 5001 6001");
}

TEST_F(AIPreloadManagerTest, RoomsThatNameNoGroupOrHaveNoTemplateGiveAnEmptyInfo) {
    // 103 has no spawn tree, 104's tree spawns no group.
    EXPECT_EQ(Preload(103), "");
    EXPECT_EQ(Preload(104), "");
    EXPECT_EQ(monsterNodes_, 0);

    // An unknown room still gets an info object, and that empty object is cached: the second call
    // returns the same pointer and does not log the error again.
    auto missing = AIPreloadManager::Instance().PreLoadAIData(9999, false);
    EXPECT_TRUE(missing->Monster2Count().empty() && missing->SkillSet().empty() && missing->GfxSet().empty());
    EXPECT_EQ(AIPreloadManager::Instance().PreLoadAIData(9999, false), missing);
    int errors = 0;
    for (const auto& m : log().Messages(Platform::LogType::Error))
        if (m.find("no room template 9999") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "reported once, then cached";
}

TEST_F(AIPreloadManagerTest, TheNotificationIsHeardOnlyWhilePreloading) {
    auto& loaded = BT::Workspace::Instance().NodeLoaded;
    // The fixture's own counter is already part of this baseline, which is why the count during a
    // preload is higher by two and not by three.
    const size_t before = loaded.Count();
    // Overwritten at each reported node. If the room came from the cache no node would be
    // reported, it would stay 0 and the check below would fail.
    size_t during = 0;
    BT::Workspace::NodeLoadedHandler probe(
        [&](const std::string&, const std::string&, const std::vector<BT::NodeProperty>&) { during = loaded.Count(); });
    loaded.Add(probe);
    Preload(301);
    // The probe refers to locals of this test, so it must be off the workspace before the test
    // returns.
    loaded.Remove(probe);
    EXPECT_EQ(during, before + 2) << "the probe and the preloader";
    EXPECT_EQ(loaded.Count(), before);
}

TEST_F(AIPreloadManagerTest, NumbersAreReadBetweenTheLastParentheses) {
    struct Case {
        const char* text;
        const char* param;
        std::optional<int32_t> number;
    };
    // The last pair counts, so X(1)Y(12) gives 12. Spaces stay in the text but do not stop the
    // number from being read. 99999999999 is beyond the int32_t maximum of 2147483647 and gives no
    // number instead of a wrapped one, and a closing parenthesis before the opening one counts as
    // no call.
    const Case cases[] = {
        {"Self.A::B(12)", "12", 12},
        {"X(1)Y(12)", "12", 12},
        {"F( -3 )", " -3 ", -3},
        {"F(+4)", "+4", 4},
        {"F(gfxId)", "gfxId", std::nullopt},
        {"F()", "", std::nullopt},
        {"F(1.5)", "1.5", std::nullopt},
        {"F(99999999999)", "99999999999", std::nullopt},
        {"no call", "", std::nullopt},
        {"F)(", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AIPreloadManager::GetParam(c.text), c.param) << c.text;
        EXPECT_EQ(AIPreloadManager::GetIntParam(c.text), c.number) << c.text;
    }
}

TEST_F(AIPreloadManagerTest, AMethodWithoutANumberIsSkippedWithAWarning) {
    // Replaces the tree written in SetUp. This has to happen before the first preload, because a
    // tree already analysed would not be read again.
    WriteTree("preload/caster", R"xml(<?xml version="1.0" encoding="utf-8"?>
<behavior agenttype="MetronomeMonsterAgent" version="1">
  <node class="Sequence" id="1">
    <node class="Action" id="2"><property Method="Self.MetronomeMonsterAgent::CastSkill(Self.MetronomeMonsterAgent::Counter_0)"/></node>
    <node class="Action" id="3"><property Method="Self.MetronomeMonsterAgent::PlayGfx(5001)"/></node>
  </node>
</behavior>)xml");
    // The node after the skipped one is still read, and the Skills part is left out altogether
    // when no skill was found.
    EXPECT_EQ(Preload(302), "Monster:  7:2  Gfxs: 5001");
    EXPECT_TRUE(Warned("CastSkill(Self.MetronomeMonsterAgent::Counter_0)"));
}

}  // namespace
