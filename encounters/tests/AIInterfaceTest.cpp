// The beat and room entry points, the room agents' members and the scripts' view of them.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "app/EventManager.h"
#include "app/SystemApi.h"
#include "app/lua/LuaManager.h"
#include "app/lua/ScriptCall.h"
#include "characters/CharacterManager.h"
#include "characters/MonsterManager.h"
#include "skills/BuffProcessor.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/RoleAgent.h"
#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "platform/Exception.h"
#include "platform/HostBridge.h"

namespace {

using Client::AIInterface;
using Client::EventType;
using Client::TreeAgentManager;

// Records room and beat events in the order they arrive, so that tests can check both that
// something was announced and when. The recording starts after the sandbox is set up and ends
// before it is torn down.
class AIInterfaceTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        for (auto type : {EventType::Enter_Room, EventType::Exit_Room, EventType::Complete_Room, EventType::BeatCount_Change}) {
            Client::EventManager::CallBack cb([this, type](const std::any&) { events.push_back(static_cast<int>(type)); });
            Client::EventManager::Add(type, cb);
            // The callback is kept together with its type because TearDown must remove the very
            // one that was added. It captures this fixture and must not remain subscribed after
            // the test.
            handlers.emplace_back(type, cb);
        }
    }
    void TearDown() override {
        for (auto& [type, cb] : handlers) Client::EventManager::Remove(type, cb);
        StageSandbox::TearDown();
    }
    TreeAgentManager& trees = TreeAgentManager::Instance();
    std::vector<int> events;
    std::vector<std::pair<EventType, Client::EventManager::CallBack>> handlers;
};

// Speed follows the tempo as move speed times beats per second: 2 * 120 / 60 = 4, and at 90 it is
// 2 * 90 / 60 = 3. The addition of 1.5 is set before the change to show that only the base is
// recomputed.
TEST_F(AIInterfaceTest, StartValuesAndTheTempo) {
    EXPECT_EQ(AIInterface::GetBpm(), 120.0f);
    EXPECT_EQ(AIInterface::BeatCount, -1);
    EXPECT_FALSE(AIInterface::InplaceAgent->Active);
    SpawnRole();
    // The monster has to exist before ChangeBpm, since the test is about monsters that are already
    // alive.
    auto monster = Client::Character::MonsterManager::Instance().SpawnMonster(5002, {4, 0, 0}, 0, -1, false);
    ASSERT_NE(monster, nullptr);
    auto& speed = *monster->Character->characterData.MoveSpeed;
    EXPECT_FLOAT_EQ(speed.Base(), 4.0f) << "MonsterMoveSpeed 2 a beat at 120 a minute";
    speed.SetAddition(1.5f);
    AIInterface::ChangeBpm(90);
    EXPECT_EQ(AIInterface::GetBpm(), 90.0f);
    EXPECT_FLOAT_EQ(speed.Base(), 3.0f);
    EXPECT_FLOAT_EQ(speed.Addition(), 1.5f);
}

// Follows one room from entry to exit. Room 101's tree waits for beat 2 and then spawns a group of
// two. HasNoMoreMonsters has to stay false in two different states: tree running without monsters,
// and monsters alive.
TEST_F(AIInterfaceTest, ARoomTreeSpawnsItsGroupOnItsBeatAndTheRoomEndsOnceTheGroupDiedAndTheTreeEnded) {
    SpawnRole();
    auto& monsters = Client::Character::MonsterManager::Instance();
    AIInterface::OnEnterRoom(1, 101, false);
    TickTrees();
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters()) << "the tree runs, though no monster lives";
    AIInterface::OnBeatCountChanged(1);
    TickTrees();
    EXPECT_TRUE(monsters.GetAllMonster().empty());
    AIInterface::OnBeatCountChanged(2);
    // Three ticks instead of one, so that a tree which spawned its group again on a later tick
    // would show up as more than two monsters.
    TickTrees(3);
    ASSERT_EQ(monsters.GetAllMonster().size(), 2u) << "the group, once";
    for (const auto& m : monsters.GetAllMonster()) EXPECT_NE(m->Character->agent, nullptr) << "each with its tree";
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters());

    // A copy of the list, so that the deaths cannot change what the loop runs over.
    const auto spawned = monsters.GetAllMonster();
    for (const auto& m : spawned) m->Character->Suicide();
    // Steps time until the tree has noticed the deaths, but at most 20 * 0.25 = 5 seconds, so a
    // tree that never ends fails the test instead of hanging it.
    for (int i = 0; i < 20 && !AIInterface::SpawnMonsterAgent->IsFinished(); ++i) {
        world().Step(0.25f);
        TickTrees();
    }
    EXPECT_TRUE(AIInterface::SpawnMonsterAgent->IsFinished());
    EXPECT_TRUE(AIInterface::HasNoMoreMonsters());
    AIInterface::OnExitRoom(1, 101, false);
    EXPECT_TRUE(monsters.GetAllMonster().empty());
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

// Checks the order inside OnEnterRoom from a listener's side, then what complete, exit and
// re-entry do to the two agents.
TEST_F(AIInterfaceTest, EnteringARoomMakesTheRoleAgentOnceAndTheSpawnAgentAndAnnouncesItLast) {
    auto hero = SpawnRole();
    Client::RoomInfo seen;
    Client::EventManager::CallBack grab([&](const std::any& d) {
        seen = std::any_cast<Client::RoomInfo>(d);
        // Everything is in place when the room is announced.
        EXPECT_NE(AIInterface::SpawnMonsterAgent, nullptr);
        EXPECT_NE(hero->agent, nullptr);
    });
    Client::EventManager::Add(EventType::Enter_Room, grab);
    AIInterface::OnEnterRoom(1, 101, false);
    // The callback captures local variables by reference, so it has to go before they do.
    Client::EventManager::Remove(EventType::Enter_Room, grab);
    EXPECT_EQ(seen.stageId, 1);
    EXPECT_EQ(seen.roomId, 101);
    EXPECT_FALSE(seen.isPassed);
    ASSERT_NE(hero->agent, nullptr);
    EXPECT_EQ(hero->agent->TreeName(), "role/BTRoleCommon");
    EXPECT_EQ(hero->agent->AgentType, Client::AIAgentType::Role);
    ASSERT_NE(AIInterface::SpawnMonsterAgent, nullptr);
    EXPECT_NE(AIInterface::SpawnMonsterAgent->GetAgent<Client::SpawnRoomMonstersAgent>(), nullptr);
    // One agent for the role and one for the room's spawn tree.
    EXPECT_EQ(trees.Agents().size(), 2u);
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters()) << "the spawn tree runs, though no monster lives";

    // Beats reach the spawn agent; its tree waits for beat 2, then for the group.
    AIInterface::OnBeatCountChanged(1);
    TickTrees();
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters());
    AIInterface::OnBeatCountChanged(2);
    TickTrees(2);
    EXPECT_EQ(AIInterface::SpawnMonsterAgent->GetAgent<Client::SpawnRoomMonstersAgent>()->BeatCount, 2);
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters()) << "the group lives";

    AIInterface::OnCompleteRoom(1, 101);
    // Completing a room stops neither agent; the exit below does.
    EXPECT_TRUE(AIInterface::SpawnMonsterAgent && AIInterface::SpawnMonsterAgent->Active);
    EXPECT_TRUE(hero->agent->Active);

    // Both pointers are held across the exit, so that afterwards the test can ask about the
    // removed agent and compare the role's agent by identity.
    auto spawn = AIInterface::SpawnMonsterAgent;
    auto roleAgent = hero->agent;
    AIInterface::OnExitRoom(1, 101, false);
    EXPECT_EQ(AIInterface::SpawnMonsterAgent, nullptr);
    EXPECT_FALSE(trees.IsLive(spawn));
    EXPECT_EQ(hero->agent, roleAgent) << "kept on the role";
    EXPECT_FALSE(roleAgent->Active);
    // The type values in order of arrival: 9 for the entry, 4 for the beats 1 and 2, 11 for the
    // completion and 10 for the exit.
    EXPECT_EQ(events, (std::vector<int>{9, 4, 4, 11, 10}));

    // The next entry reuses the role's runner.
    AIInterface::OnEnterRoom(1, 103, false);
    EXPECT_EQ(hero->agent, roleAgent);
    EXPECT_TRUE(roleAgent->Active);
    AIInterface::OnExitRoom(1, 103, false);
}

// The four cases separate the two conditions in StartSpawnAi. Room 102 is of the Business type and
// runs its tree although passed, while 101 runs its tree only when not passed. Room 103 starts
// none even when not passed, as its template names no tree.
TEST_F(AIInterfaceTest, PassedRoomsRunTheirTreeOnlyInAShop) {
    SpawnRole();
    struct Case {
        int room;
        bool passed;
        bool spawns;
    } cases[] = {{102, true, true}, {101, true, false}, {103, false, false}, {101, false, true}};
    for (const Case& c : cases) {
        AIInterface::OnEnterRoom(1, c.room, c.passed);
        EXPECT_EQ(AIInterface::SpawnMonsterAgent != nullptr, c.spawns) << c.room << " " << c.passed;
        if (!c.spawns) {
            // With no spawn agent the room counts as finished from the start.
            EXPECT_TRUE(AIInterface::HasNoMoreMonsters());
        }
        AIInterface::OnExitRoom(1, c.room, c.passed);
    }
}

// The role is checked before anything is changed, so the first two throws leave no agent behind.
// The missing template is noticed only later, after the role's agent has been made.
TEST_F(AIInterfaceTest, EntryPointsWithoutRoleOrRoomRaiseAndEnteringTwiceKeepsOneSpawnAgent) {
    EXPECT_THROW(AIInterface::OnEnterRoom(1, 101, false), Platform::InvalidOperationException);
    EXPECT_THROW(AIInterface::OnExitRoom(1, 101, false), Platform::InvalidOperationException);
    EXPECT_TRUE(trees.Agents().empty());
    auto hero = SpawnRole();
    EXPECT_THROW(AIInterface::OnEnterRoom(1, 555, false), Platform::InvalidOperationException);
    EXPECT_NE(hero->agent, nullptr) << "the first two steps ran";
    EXPECT_TRUE(events.empty());
    // The failed entry had already marked the room as entered. Without this exit the next entry
    // would take the branch for entering twice.
    AIInterface::OnExitRoom(1, 555, false);

    AIInterface::OnEnterRoom(1, 101, false);
    // Entered again on purpose without an exit: the agent of room 101 has to be replaced by that
    // of room 102, whose tree is the one named below.
    AIInterface::OnEnterRoom(1, 102, false);
    EXPECT_TRUE(Warned("entered without leaving"));
    EXPECT_EQ(trees.Agents().size(), 2u) << "role and the new spawn agent, the old one removed";
    EXPECT_EQ(AIInterface::SpawnMonsterAgent->TreeName(), "room/steps");
    AIInterface::OnExitRoom(1, 102, false);
    EXPECT_FALSE(AIInterface::InRoom());
}

// Judgements need both the tutorial stage and a live spawn agent. The first half lacks the stage,
// and the call for beat 6 lacks the agent.
TEST_F(AIInterfaceTest, JudgementsReachOnlyTheTutorialRoomsTree) {
    SpawnRole();
    AIInterface::OnEnterRoom(1, 199, false);  // not the tutorial stage: a room agent
    AIInterface::OnMetronomeJudged(7, 3);
    TickTrees();
    auto* roomAgent = AIInterface::SpawnMonsterAgent->GetAgent<Client::SpawnRoomMonstersAgent>();
    EXPECT_EQ(AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>(), nullptr);
    // An empty queue shows that the judgement was not even sent, rather than sent and ignored by
    // the tree.
    EXPECT_EQ(roomAgent->QueuedEventCount(), 0u);
    AIInterface::OnExitRoom(1, 199, false);

    // The second argument is the data id that IsTeachStage compares with TeachStageID, which is 99
    // by default.
    Client::StageUtility::Instance().SetCurStage(1, 99);
    EXPECT_TRUE(AIInterface::IsTeachStage());
    AIInterface::OnMetronomeJudged(6, 3);  // no spawn agent: nothing
    AIInterface::OnEnterRoom(1, 199, false);
    auto* teach = AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>();
    ASSERT_NE(teach, nullptr);
    EXPECT_EQ(AIInterface::SpawnMonsterAgent->AgentType, Client::AIAgentType::TeachRoom);
    AIInterface::OnMetronomeJudged(7, static_cast<int>(Client::JudgeType::Perfect));
    AIInterface::OnMetronomeJudged(8, static_cast<int>(Client::JudgeType::GoodPlus));
    AIInterface::OnMetronomeJudged(9, static_cast<int>(Client::JudgeType::Perfect));
    TickTrees();
    // Of the three judgements only the two Perfect ones count, and the one for beat 6, made before
    // the room was entered, left no trace.
    EXPECT_EQ(teach->Counter_0, 2);

    // The profession-skill flag is set by its event while subscribed, and fresh in every room.
    EXPECT_FALSE(teach->HasCastProfessionalSkill());
    Client::EventManager::Trigger(EventType::Teach_CastProfessionalSkill);
    EXPECT_TRUE(teach->HasCastProfessionalSkill());
    AIInterface::OnExitRoom(1, 199, false);
    AIInterface::OnEnterRoom(1, 199, false);
    // Exit and entry give back the same object, so whatever a new room must not inherit has to be
    // reset on reuse. The skill flag is; the counter is not.
    ASSERT_EQ(AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>(), teach) << "the pooled agent";
    EXPECT_FALSE(teach->HasCastProfessionalSkill());
    EXPECT_EQ(teach->Counter_0, 2) << "counters survive reuse";
    AIInterface::OnExitRoom(1, 199, false);
    Client::EventManager::Trigger(EventType::Teach_CastProfessionalSkill);
    EXPECT_FALSE(teach->HasCastProfessionalSkill()) << "no longer subscribed";
}

// Room 104's tree logs 1, kills all monsters and would then log 2. The kill also removes the
// room's spawn agent while that agent's own tree is being stepped, so the second log must not
// appear.
TEST_F(AIInterfaceTest, KillAllMonstersRemovesTheRoomsRunnerInItsOwnStepAndSparesThePlot) {
    SpawnRole();
    // Made before the room is entered, so that it is live when the kill happens and can be seen to
    // survive it.
    AIInterface::CreatePlotAgent("room/steps");
    auto plot = AIInterface::PlotAgent;
    AIInterface::OnEnterRoom(1, 104, false);
    auto room = AIInterface::SpawnMonsterAgent;
    TickTrees();
    EXPECT_TRUE(Warned("LogInteger:1"));
    EXPECT_EQ(AIInterface::SpawnMonsterAgent, nullptr);
    EXPECT_FALSE(trees.IsLive(room));
    EXPECT_FALSE(Warned("LogInteger:2")) << "the step ended with its runner";
    // The removed runner goes back to the pool and will serve the next entry. If it kept an ended
    // status, the next room would count as finished at once.
    EXPECT_EQ(room->GetStatus(), Client::AIAgent::Status::Running) << "the reused runner is not born finished";
    EXPECT_TRUE(trees.IsLive(plot));
    EXPECT_FALSE(AIInterface::IsPlotAgentFinished());
    AIInterface::OnExitRoom(1, 104, false);

    // The line from the first run would otherwise satisfy the check that the tree starts again
    // from its beginning.
    log().Clear();
    AIInterface::OnEnterRoom(1, 104, false);
    EXPECT_EQ(AIInterface::SpawnMonsterAgent, room) << "from the pool";
    TickTrees();
    EXPECT_TRUE(Warned("LogInteger:1")) << "from the start";
    AIInterface::OnExitRoom(1, 104, false);

    // A new plot removes the old one.
    AIInterface::CreatePlotAgent("room/steps");
    // The pool may hand the old runner back as the new plot. Being live is therefore wrong only if
    // it is not the current plot agent.
    EXPECT_FALSE(trees.IsLive(plot) && plot != AIInterface::PlotAgent);
    AIInterface::DestroyPlotAgent();
    EXPECT_TRUE(AIInterface::IsPlotAgentFinished());
}

// Runs the tree as a plot agent, which needs no room. Its nodes write four log lines, send one
// report to the host and hide the role.
TEST_F(AIInterfaceTest, TheRoomAgentsLogReportAndHideTheRole) {
    auto hero = SpawnRole();
    auto fake = std::make_shared<Platform::FakeHost>();
    // Takes the place of the platform's host so that calls to it are recorded. It is global, so
    // the end of the test sets it back to null for the tests that follow.
    Platform::HostBridge::SetActivity(fake);
    AIInterface::CreatePlotAgent("room/logs");
    TickTrees();
    for (const char* line : {"LogBool:True", "LogInteger:5", "LogJudgeType:Perfect", "LogSingle:1.5"})
        EXPECT_TRUE(Warned(line)) << line;
    EXPECT_TRUE(hero->Stealth());
    EXPECT_TRUE(AIInterface::IsPlotAgentFinished());
    EXPECT_EQ(fake->CalledMethods(), std::vector<std::string>{"addMirelReport"});
    ASSERT_EQ(fake->Calls().size(), 1u);
    EXPECT_EQ(fake->Calls()[0].args.size(), 3u);
    Platform::HostBridge::SetActivity(nullptr);
}

TEST_F(AIInterfaceTest, ItemsReachTheRoleAgentAlsoOutsideARoomAndBubblesReachTheScripts) {
    // A role tree that speaks the id of every item it hears of.
    WriteTree("role/BTRoleCommon",
              "<behavior agenttype=\"RoleAgent\" version=\"1\">"
              "<node class=\"DecoratorLoop\" id=\"1\"><property Count=\"-1\"/><node class=\"Noop\" id=\"2\"/></node>"
              "<attachment class=\"Event\" id=\"3\"><property Task=\"Self.RoleAgent::additem_task(int itemType, int itemId)\"/>"
              "<node class=\"Action\" id=\"4\"><property Method=\"Self.RoleAgent::Bubble(itemId)\"/></node></attachment>"
              "</behavior>");
    auto hero = SpawnRole();
    AIInterface::OnRoleAddItem(3, 42);  // no agent yet: nothing
    // Entering and leaving once is enough to give the role an agent, which stays on it, inactive,
    // after the exit.
    AIInterface::OnEnterRoom(1, 103, false);
    AIInterface::OnExitRoom(1, 103, false);
    AIInterface::OnRoleAddItem(3, 42);
    EXPECT_EQ(hero->agent->GetAgent()->QueuedEventCount(), 1u) << "queued on the inactive agent";
    // The payload is an int and not a buff, so a handler still subscribed would report a wrong
    // payload. The empty error log therefore proves that it was removed.
    Client::EventManager::Trigger(EventType::Character_AddBuff, 0);
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty()) << "the buff handler left with the room";
    TickTrees();
    EXPECT_TRUE(Bubbles().empty()) << "the role's agent is inactive between rooms";
    AIInterface::OnEnterRoom(1, 103, false);
    TickTrees();
    // The item came in between rooms, waited in the queue and is spoken only now that the agent is
    // active again. The text is the role's ID, a colon and the item's id.
    EXPECT_EQ(Bubbles(), std::vector<std::string>{std::to_string(hero->ID) + ":42"});
    AIInterface::OnExitRoom(1, 103, false);

    auto* role = hero->agent->GetAgent<Client::RoleAgent>();
    ASSERT_NE(role, nullptr);
    role->Bubble(7);
    EXPECT_EQ(Bubbles().back(), std::to_string(hero->ID) + ":7");
}

// Both buffs are added with the hero as second argument but sit on different characters. Only the
// one on the role is spoken, so the owner decides.
TEST_F(AIInterfaceTest, BuffsOnTheRoleInARoomMakeTheRoleTreeSpeakAndNoneOutside) {
    auto hero = SpawnRole();
    auto other = Client::Character::CharacterManager::Instance().Spawn();
    AIInterface::OnEnterRoom(1, 103, false);
    ASSERT_TRUE(hero->GetBuffProcessor()->AddBuff(31, hero.get(), -1));
    ASSERT_TRUE(other->GetBuffProcessor()->AddBuff(32, hero.get(), -1));
    TickTrees();
    EXPECT_EQ(Bubbles(), std::vector<std::string>{std::to_string(hero->ID) + ":31"}) << "only the role's own buff";

    AIInterface::OnExitRoom(1, 103, false);
    // Added between rooms, where no handler listens. Nothing may be queued, and the count after
    // the next entry must still be 1, so the buff is not reported late either.
    ASSERT_TRUE(hero->GetBuffProcessor()->AddBuff(32, hero.get(), -1));
    EXPECT_EQ(hero->agent->GetAgent()->QueuedEventCount(), 0u) << "the handler left with the room";
    AIInterface::OnEnterRoom(1, 103, false);
    TickTrees();
    EXPECT_EQ(Bubbles().size(), 1u);
    AIInterface::OnExitRoom(1, 103, false);
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

// From a script, BeatCount is a plain field: writing it changes the value, but only
// OnBeatCountChanged triggers the event.
TEST_F(AIInterfaceTest, ScriptsSeeTheEntryPointsAndWritingBeatCountRaisesNothing) {
    SpawnRole();
    auto* state = Client::LuaManager::Instance().State();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->DoString<float>("return Client.AIInterface.GetBpm()"), 120.0f);
    state->DoString("Client.AIInterface.BeatCount = 7");
    EXPECT_EQ(AIInterface::BeatCount, 7);
    EXPECT_TRUE(events.empty());
    // Stage 3 with data id 99 shows that the tutorial check goes by the data id and not by the
    // stage number.
    state->DoString("StageUtility.Instance = nil; VantorEngine.Singleton_StageUtility.Instance:SetCurStage(3, 99)");
    EXPECT_EQ(Client::StageUtility::Instance().CurStage, 3);
    EXPECT_TRUE(state->DoString<bool>("return Client.AIInterface.IsTeachStage()"));
    EXPECT_EQ(state->DoString<int>("return VantorEngine.Singleton_StageUtility.Instance.CurStageDataId"), 99);
    state->DoString("Client.AIInterface.OnEnterRoom(1, 103, false)");
    EXPECT_TRUE(AIInterface::InRoom());
    // The exception thrown for the missing template has to travel through the interpreter and
    // reach the C++ caller. The room entered before is still marked as entered, so the exit below
    // closes both entries.
    EXPECT_THROW(state->DoString("Client.AIInterface.OnEnterRoom(1, 555, false)"), std::exception);
    state->DoString("Client.AIInterface.OnExitRoom(1, 103, false)");
}

// A call whose module or function does not exist returns false without raising. A failed lookup
// must not be remembered, because the function may be defined later, as it is here.
TEST_F(AIInterfaceTest, ScriptCallsAreSilentWithoutModuleOrFunctionAndFindLateFunctions) {
    Client::ScriptCall missingModule("No.Such.Module", "show");
    EXPECT_FALSE(missingModule.Call(1));
    Client::ScriptCall late("GamePlay.TalkBubble.TalkBubbleManager", "later");
    EXPECT_FALSE(late.Call(int64_t{5}, 1.5f, true, std::string("x")));
    auto* state = Client::LuaManager::Instance().State();
    state->DoString(
        "local m = require('GamePlay.TalkBubble.TalkBubbleManager')\n"
        "function m.later(a, b, c, d) m.shown[#m.shown + 1] = string.format('%d %.1f %s %s', a, b, tostring(c), d) end");
    // 5000000000 does not fit into 32 bits, so the text below also shows that the integer reaches
    // the script at full width.
    EXPECT_TRUE(late.Call(int64_t{5000000000}, 1.5f, true, std::string("x")));
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"5000000000 1.5 true x"});
    // A new interpreter is searched again.
    Client::LuaManager::Instance().ResetForTests();
    // The function was added to the old interpreter's module only. A result of true here would
    // mean that the call still used something found before the reset.
    EXPECT_FALSE(late.Call(int64_t{1}, 1.0f, false, std::string("y")));
}

}  // namespace
