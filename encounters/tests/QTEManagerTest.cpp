// The face-off: who qualifies, how both actors are frozen, the beats of the duel's sequence,
// its ends by verdict, by either death and by a room entry, and what the scripts' UI is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "StageSandbox.h"
#include "app/EventManager.h"
#include "app/lua/LuaManager.h"
#include "characters/CharacterManager.h"
#include "characters/DisableCharacterMoveUtility.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "combattest/Fighters.h"
#include "encounters/QTEManager.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/qte/QTEAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "skills/BuffProcessor.h"
#include "skills/Effect.h"
#include "skills/Skill.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

using Client::AIInterface;
using Client::QTEManager;
using Client::Character::Character;
using Client::Character::Monster;
using Client::Character::MonsterManager;
using CharacterPtr = std::shared_ptr<Character>;
using MonsterPtr = std::shared_ptr<Monster>;

// The line counted to tell whether the hide hook ran: one after a hide that the scripts carried
// out, none when their hide function is missing.
constexpr const char* kHide = "QTEFaceOffAgent.OnHide-------------------------";

// Gives 0 when nothing is being cast or the skill has no template, so a comparison with a skill id
// fails plainly instead of reading through null.
int CurrentSkill(const Character& c) {
    auto* skill = c.GetCurSkill();
    return skill && skill->Template ? skill->Template->ID : 0;
}

// Degrees about the vertical axis: 90 looks towards +x and 270 towards -x, so a role at x = 0 and
// an elite at x = 2 face each other with 90 and 270.
float Yaw(Character& c) { return c.GetRotation().eulerAngles().y; }

// Every test starts with the hero at x = 0 in room 101 and the face-off manager listening. The
// manager, the configs and the agents are reached through singletons, so a change a test makes to
// them is seen by the code under test at once.
class QTEManagerTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        world().InstallFixture("qte");
        Client::StageUtility::Instance().SetCurStageDataId(1);
        Client::StageUtility::Instance().SetSceneBorder(-20.0f, 20.0f);
        qte().Init();
        hero = CombatTest::SpawnHero(0.0f);
        AIInterface::OnEnterRoom(1, 101, false);
        // Two agents are asserted here so that the later checks on pausing and waking have
        // something to look at.
        ASSERT_EQ(Client::TreeAgentManager::Instance().Agents().size(), 2u) << "the role's and the room's agents";
    }
    void TearDown() override {
        // The manager is a singleton: a duel left running would reach the next test. It is reset
        // while the hero and the stage still exist.
        qte().ResetForTests();
        hero.reset();
        StageSandbox::TearDown();
    }

    static QTEManager& qte() { return QTEManager::Instance(); }
    static MonsterManager& monsters() { return MonsterManager::Instance(); }

    MonsterPtr Spawn(int id, float x) {
        // A failed spawn is recorded with EXPECT, because ASSERT needs a void function; the null
        // checks below keep the helper itself from crashing, and the caller still receives the
        // pointer.
        auto m = monsters().SpawnMonster(id, {x, 0.0f, 0.0f}, 0, -1, false);
        EXPECT_TRUE(m && m->Character) << "monster " << id;
        if (m && m->Character) m->Character->SetPosition({x, 0.0f, 0.0f});
        return m;
    }
    // One hit from the player's side that struck these monsters.
    void Hit(std::initializer_list<MonsterPtr> struck) {
        // The event is raised directly, without a skill or any damage, so hit points stay as they
        // were. The list goes into the std::any under its exact type, which a listener has to name
        // to get it out again.
        Client::Skill::Effect::CharacterList list;
        for (const auto& m : struck) list.push_back(m->Character);
        Client::EventManager::Trigger(Client::EventType::Character_DamageQTE, std::any(list));
    }
    // The count is raised before it is reported, so the first beat of a test is 1. It runs on
    // across several duels in one test.
    void Beat() { AIInterface::OnBeatCountChanged(++beat_); }
    // Starts a duel against an elite at x = 2.
    MonsterPtr Duel() {
        // At x = 2 the elite stands on a grid point and just within the reach of 2, and nothing is
        // nearer, so this one hit is enough to start.
        auto elite = Spawn(2007, 2.0f);
        Hit({elite});
        EXPECT_TRUE(qte().IsProcessing());
        return elite;
    }
    // Time for the elite's prepare skill to end.
    void Settle() { world().Step(0.25f, 2); }

    // Copies the record that the script module keeps of its calls, oldest first, each as the
    // function's name with its arguments joined by colons. Since require returns the module
    // already loaded, this is the table the game's calls were written to. Lua arrays count from 1,
    // hence the loop bounds.
    std::vector<std::string> Calls() {
        auto* state = Client::LuaManager::Instance().State();
        std::vector<std::string> out;
        const std::string table = "require('UI.QTE.QTEManager').calls";
        int n = state->DoString<int>("return #" + table);
        for (int i = 1; i <= n; ++i) out.push_back(state->DoString<std::string>("return " + table + "[" + std::to_string(i) + "]"));
        return out;
    }
    void Lua(const std::string& chunk) { Client::LuaManager::Instance().State()->DoString(chunk); }

    bool AllAgents(bool active) {
        const auto& agents = Client::TreeAgentManager::Instance().Agents();
        // all_of is true for an empty list, so emptiness is ruled out first. AllAgents(false)
        // means that every agent is paused, which is more than AllAgents(true) being false.
        return !agents.empty() &&
               std::all_of(agents.begin(), agents.end(), [active](const auto& a) { return a->Active == active; });
    }
    size_t WarningCount(const std::string& text) {
        // The list is taken once, so that begin and end belong to the same container. A message
        // counts once however often the text occurs in it.
        auto w = Warnings();
        return static_cast<size_t>(std::count_if(w.begin(), w.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; }));
    }
    // The statuses are looked up by character id; a null result means that nothing pins the
    // character.
    static bool Pinned(const Character& c) { return Client::DisableCharacterMoveUtility::PinnedStatuses(c.ID) != nullptr; }
    // Frozen for the duel, or free again.
    void ExpectFrozen(Character& c, bool frozen) {
        // The three marks are set and lifted together at the start and the stop. In between, the
        // first beat makes the elite visible to skills while it stays pinned, so this check does
        // not fit an elite in mid-duel.
        EXPECT_EQ(c.IsSkillInvisible(), frozen);
        EXPECT_EQ(Pinned(c), frozen);
        EXPECT_EQ(c.DisableRotate, frozen);
    }

    CharacterPtr hero;
    int beat_ = 0;
};

TEST_F(QTEManagerTest, GridPointsRoundAwayFromZeroAndDivideByTheWholeGridLength) {
    struct Case {
        float x;
        bool onGrid;
    };
    // The points lie 2 apart. Being off by 0.0005 still counts on either side (2.0005, 1.9995,
    // -3.9995), being off by 0.0011 does not (-2.0011), and 3 lies halfway between two points.
    for (const Case& c : {Case{2.0005f, true}, Case{1.9995f, true}, Case{3.0f, false}, Case{-2.0f, true},
                          Case{0.0f, true}, Case{-3.9995f, true}, Case{-2.0011f, false}}) {
        hero->SetPosition({c.x, 0.0f, 0.0f});
        EXPECT_EQ(QTEManager::_IsOnGridPoint(*hero), c.onGrid) << "x " << c.x;
    }
    // A grid length without a whole part leaves nothing to divide by: no point at all, told once.
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    // The whole part of 0.5 is 0. The hero is put at 1.0, a multiple of 0.5, so the false below
    // shows that the fraction is not used as a step instead.
    scene->GridLength = 0.5f;
    hero->SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(QTEManager::_IsOnGridPoint(*hero));
    // The second call gives the same answer without a second error, which the count of 1 below
    // relies on.
    EXPECT_FALSE(QTEManager::_IsOnGridPoint(*hero));
    EXPECT_EQ(log().Count(Platform::LogType::Error), 1u);
    EXPECT_TRUE(log().Contains("SceneConfig.GridLength 0.5 has no whole part"));
}

TEST_F(QTEManagerTest, TheStruckEliteNextToTheRoleOnAGridPointIsChosen) {
    // Both sides at the same distance: the right one.
    auto left = Spawn(2007, -2.0f);
    // The right elite comes second in the struck list, so it is the side that decides the tie and
    // not the order of the hits.
    auto right = Spawn(2007, 2.0f);
    Hit({left, right});
    ASSERT_TRUE(qte().IsProcessing());
    EXPECT_EQ(qte().EliteId(), right->Character->ID);
    // The running duel has to be dropped, since hits are ignored while one runs. Init then
    // prepares the manager again as SetUp did.
    qte().ResetForTests();
    qte().Init();
    monsters().DestroyAllMonsters();

    // The nearer side wins.
    left = Spawn(2007, -2.0f);
    right = Spawn(2007, 4.0f);
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::QTEConfig>();
    // With a reach of 4 the right elite qualifies as well (4 < 4 + 0.001), so the left one wins by
    // its distance of 2 and not because the other is out of reach.
    config->mindistance = 4.0f;
    Hit({left, right});
    EXPECT_EQ(qte().EliteId(), left->Character->ID);
}

TEST_F(QTEManagerTest, HitsThatDoNotQualifyStartNothing) {
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::QTEConfig>();
    // The cases are stored as functions and run one by one in the loop below, so each spawns its
    // monsters on a stage that the one before has left empty.
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // Each row breaks one condition and keeps the others. An elite at 1.5 is near enough but off
    // the grid; a reach of 1.998 ends at 1.999, just short of the elite at 2; in the first row the
    // elite stands in place but the hit struck another monster.
    const Case cases[] = {
        {"not struck", [&] { Spawn(2007, 2.0f); Hit({Spawn(2001, -2.0f)}); }},
        {"not an elite", [&] { Hit({Spawn(2001, 2.0f)}); }},
        {"an elite behind a nearer monster", [&] { auto e = Spawn(2007, 2.0f); Spawn(2001, 1.0f); Hit({e}); }},
        {"a dead elite", [&] { auto e = Spawn(2007, 2.0f); e->Character->Suicide(); Hit({e}); }},
        {"an elite off a grid point", [&] { Hit({Spawn(2007, 1.5f)}); }},
        {"an elite without a face-off", [&] { Hit({Spawn(2008, 2.0f)}); }},
        {"the role off a grid point", [&] { hero->SetPosition({1.0f, 0, 0}); Hit({Spawn(2007, 2.0f)}); }},
        {"beyond reach", [&] { config->mindistance = 1.998f; Hit({Spawn(2007, 2.0f)}); }},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_FALSE(qte().IsProcessing()) << c.what;
        EXPECT_TRUE(AllAgents(true)) << c.what;
        // A case may leave monsters, a moved hero or a shortened reach behind. All three are put
        // back, or the next case could fail to start for the wrong reason.
        monsters().DestroyAllMonsters();
        hero->SetPosition({0.0f, 0, 0});
        config->mindistance = 2.0f;
    }
    // Just within reach: 2.0 < 2 + 0.001.
    auto elite = Spawn(2007, 2.0f);
    Hit({elite});
    ASSERT_TRUE(qte().IsProcessing());
    // Nothing starts while one runs.
    auto other = Spawn(2007, -2.0f);
    // This elite would qualify by itself, at the same distance on a grid point. The bound id must
    // not change.
    Hit({other});
    EXPECT_EQ(qte().EliteId(), elite->Character->ID);
}

TEST_F(QTEManagerTest, AnEmptyRoleSkillListStartsNoFaceOffAndIsToldOnce) {
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::QTEConfig>();
    // The manager reads this same config object, so emptying the list takes effect on the next
    // hit.
    config->roleskillids = std::vector<int32_t>{};
    auto elite = Spawn(2007, 2.0f);
    Hit({elite});
    // The second hit is refused like the first but adds no error. The hero is not frozen either,
    // so a refused start leaves the role as it was.
    Hit({elite});
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_FALSE(hero->IsSkillInvisible());
    EXPECT_EQ(log().Count(Platform::LogType::Error), 1u);
    EXPECT_TRUE(log().Contains("QTEConfig.roleskillids is empty"));
}

TEST_F(QTEManagerTest, TheStartFreezesBothFacingEachOtherAndPausesEveryAgent) {
    // The role's own hit starts it, through the damage effect; a plain monster stands behind.
    auto plain = Spawn(2001, -4.0f);
    auto elite = Spawn(2007, 2.0f);
    world().Step(0.02f);
    ASSERT_EQ(hero->CastSkill(1001, false), Client::Skill::CastSkillResult::Success);
    // Steps up to 0.5 s and stops as soon as the hit has landed, so the checks below see the state
    // right after the start, before the skills cast by it have run on.
    for (int i = 0; i < 10 && !qte().IsProcessing(); ++i) world().Step(0.05f);
    ASSERT_TRUE(qte().IsProcessing());
    EXPECT_EQ(world().Count(Client::EventType::Character_DamageQTE), 1u);

    ExpectFrozen(*hero, true);
    ExpectFrozen(*elite->Character, true);
    EXPECT_FALSE(hero->IsCastingSkill()) << "the role's skill is interrupted";
    EXPECT_FLOAT_EQ(Yaw(*hero), 90.0f);
    EXPECT_FLOAT_EQ(Yaw(*elite->Character), 270.0f);
    ASSERT_NE(monsters().Elite(), nullptr);
    // Elite() is not the struck monster here: it is casting 1101 from the role's list, while the
    // struck elite casts 1201 at the same moment.
    EXPECT_EQ(CurrentSkill(*monsters().Elite()), 1101) << "the first role skill id";
    EXPECT_EQ(elite->Character->SpecialIdleGfxId(), 77);
    EXPECT_EQ(CurrentSkill(*elite->Character), 1201);
    EXPECT_TRUE(AllAgents(false));
    ASSERT_NE(qte().Agent(), nullptr);
    // The agent carries the monster's data id, whereas EliteId() gives the id of the spawned
    // character.
    EXPECT_EQ(qte().Agent()->id, 2007);

    // While it runs, the role's hits reach the plain monster but raise no further QTE hit.
    ASSERT_EQ(hero->CastSkill(1001, false), Client::Skill::CastSkillResult::Success);
    // Read before the world is stepped, as the hit falls within the 0.5 s that follow.
    const float hp = plain->Character->characterData.Hp->Value();
    world().Step(0.05f, 10);
    EXPECT_LT(plain->Character->characterData.Hp->Value(), hp);
    EXPECT_EQ(world().Count(Client::EventType::Character_DamageQTE), 1u);
    EXPECT_TRUE(Calls().empty()) << "the duel is shown on the next beat";
}

TEST_F(QTEManagerTest, AWonDuelIsShownThenEndsOnceTheEliteIsDead) {
    auto elite = Duel();
    // The prepare skill 1201 has to be over, so that the later check on the elite's current skill
    // speaks of the result of the duel.
    Settle();
    Beat();
    EXPECT_EQ(Calls(), std::vector<std::string>{"ShowQTEFaceOff:2007:1000"});
    EXPECT_FALSE(elite->Character->IsSkillInvisible()) << "visible to skills again";
    EXPECT_TRUE(Pinned(*elite->Character));
    Beat();
    EXPECT_EQ(Calls().size(), 1u) << "nothing until a stop";

    // A verdict from the scripts frees both actors and resets the UI at once; hiding the duel
    // waits for the next beat.
    Lua("Client.QTEInterface.Stop(true)");
    EXPECT_TRUE(Warned("QteManager.Stop:True"));
    ExpectFrozen(*hero, false);
    ExpectFrozen(*elite->Character, false);
    EXPECT_EQ(Calls().back(), "ResetUI");

    Beat();
    EXPECT_EQ(Calls().back(), "HideQTEFaceOff");
    EXPECT_EQ(WarningCount(kHide), 1u);
    EXPECT_NE(CurrentSkill(*elite->Character), 1202) << "a winner lets nobody escape";
    // After the hide, a won duel waits for the elite's death, so a beat with the elite alive
    // changes nothing.
    Beat();
    EXPECT_TRUE(qte().IsProcessing()) << "the elite still lives";
    EXPECT_EQ(Calls().back(), "HideQTEFaceOff");

    // A bystander is given a control buff during the wait, to show that the end of the duel clears
    // monsters that took no part in it.
    auto held = Spawn(2001, -4.0f);
    ASSERT_TRUE(held->Character->GetBuffProcessor()->AddBuff(301, hero.get(), 100.0f));
    elite->Character->Suicide();
    EXPECT_EQ(WarningCount("QteManager.Stop:"), 1u) << "a second stop is ignored";
    // The death by itself does not end the wait; the beat after it does, and that beat wakes the
    // agents, shows the normal UI and releases the agent of the duel.
    Beat();
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_EQ(Calls().back(), "ShowRawUI");
    EXPECT_TRUE(AllAgents(true));
    EXPECT_FALSE(held->Character->GetBuffProcessor()->HasBuff(301)) << "control buffs are lifted";
    EXPECT_EQ(qte().Agent(), nullptr);
    EXPECT_EQ(elite->Character->SpecialIdleGfxId(), 0);
    Beat();
    // The killing blow comes after the death has unbound the elite.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowQTEFaceOff:2007:1000", "ResetUI", "HideQTEFaceOff", "ShowRawUI"}));
}

TEST_F(QTEManagerTest, AnEliteKilledInTheDuelWinsItAndItEndsOnTheBeatAfterTheResult) {
    auto elite = Duel();
    Beat();
    // The elite's death stands for the verdict here, without any call from the scripts. The
    // sequence is not shortened by it: one beat hides the duel and the next one ends it.
    elite->Character->Suicide();
    EXPECT_TRUE(Warned("QteManager.Stop:True"));
    Beat();
    EXPECT_EQ(Calls().back(), "HideQTEFaceOff");
    EXPECT_TRUE(qte().IsProcessing());
    Beat();
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_EQ(Calls().back(), "ShowRawUI");
    EXPECT_TRUE(AllAgents(true));
}

TEST_F(QTEManagerTest, ARoleKilledInTheDuelLosesItTheEliteEscapesAndTheAgentsStayPaused) {
    auto elite = Duel();
    Settle();
    Beat();
    hero->Suicide();
    EXPECT_TRUE(Warned("QteManager.Stop:False"));
    Beat();
    EXPECT_EQ(CurrentSkill(*elite->Character), 1202) << "the loser's opponent escapes";
    EXPECT_EQ(Calls().back(), "HideQTEFaceOff");
    // Two more beats pass with the elite alive, so the wait after a lost duel is shown to hold for
    // longer than one beat.
    Beat();
    Beat();
    EXPECT_TRUE(qte().IsProcessing()) << "held until the elite dies";
    elite->Character->Suicide();
    EXPECT_EQ(WarningCount("QteManager.Stop:"), 1u);
    Beat();
    EXPECT_FALSE(qte().IsProcessing());
    // After the role's death the end neither brings back the normal UI nor wakes the agents,
    // unlike the end of a won duel.
    EXPECT_NE(Calls().back(), "ShowRawUI");
    EXPECT_TRUE(AllAgents(false)) << "the role's revival wakes them";
}

TEST_F(QTEManagerTest, AStopBeforeTheFirstBeatShowsOnlyTheResult) {
    auto elite = Duel();
    // No beat has come yet, so the duel was never shown; the sequence goes straight to the result
    // and the list below has no show call.
    QTEManager::Instance().Stop(true);
    Beat();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ResetUI", "HideQTEFaceOff"}));
    // The elite is removed instead of killed. That ends the wait as well, on the next beat.
    monsters().DestroyMonster(elite);
    Beat();
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_EQ(Calls().back(), "ShowRawUI");
    // Outside a face-off a stop does nothing.
    QTEManager::Instance().Stop(false);
    EXPECT_FALSE(Warned("QteManager.Stop:False"));
}

TEST_F(QTEManagerTest, TheElitesDamageReachesTheScriptsWhileBound) {
    auto elite = Duel();
    // A loss of 30 is reported as the positive amount 30, and the gain of 10 that follows is not
    // reported. No beat has come, so these are the only calls on record.
    elite->Character->ChangeHp(-30.0f);
    elite->Character->ChangeHp(10.0f);
    EXPECT_EQ(Calls(), std::vector<std::string>{"onFaceOffMonsterHpChanged:30"});
    // Once unbound, the agent no longer passes on the elite's hits, though the duel itself has not
    // been stopped.
    qte().Agent()->UnBind();
    elite->Character->ChangeHp(-5.0f);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(QTEManagerTest, MissingOrFailingScriptFunctionsAreSkipped) {
    // Two functions are taken away and a third raises an error by indexing nil, which covers both
    // ways a script call can go wrong. ShowRawUI is left intact to mark that the sequence reaches
    // its end.
    Lua("local ui = require('UI.QTE.QTEManager'); ui.ShowQTEFaceOff = nil; ui.HideQTEFaceOff = nil;"
        "ui.ResetUI = function() local gone = nil; return gone.field end");
    auto elite = Duel();
    Beat();
    // The missing show function does not hold up the rest of the beat: the elite still becomes
    // visible to skills.
    EXPECT_FALSE(elite->Character->IsSkillInvisible());
    Lua("Client.QTEInterface.Stop(true)");
    // The error is logged under the function's full name and does not reach the caller; the
    // verdict stands and the next beats carry on.
    EXPECT_TRUE(log().Contains("UI.QTE.QTEManager.ResetUI failed"));
    Beat();
    EXPECT_EQ(WarningCount(kHide), 0u) << "no hide, no hide hook";
    elite->Character->Suicide();
    Beat();
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_EQ(Calls().back(), "ShowRawUI");
}

TEST_F(QTEManagerTest, EnteringARoomDropsARunningDuel) {
    auto elite = Duel();
    Beat();
    // Entering the same room again is enough; the duel is dropped with one warning, the agents run
    // and the hero is free.
    AIInterface::OnEnterRoom(1, 101, false);
    EXPECT_FALSE(qte().IsProcessing());
    EXPECT_EQ(qte().Agent(), nullptr);
    EXPECT_EQ(WarningCount("a room was entered during a face-off"), 1u);
    EXPECT_TRUE(AllAgents(true));
    ExpectFrozen(*hero, false);
    // Taken after the entry, so the checks below count just what the elite's hit and the next beat
    // would add.
    const size_t calls = Calls().size();
    elite->Character->ChangeHp(-30.0f);
    EXPECT_EQ(Calls().size(), calls) << "its hits no longer reach the scripts";
    Beat();
    EXPECT_EQ(Calls().size(), calls);
    // A new face-off can start.
    auto next = Spawn(2007, -2.0f);
    // The old elite still lives at x = 2, equally near, but was not struck by this hit, so it does
    // not stand in the way of the new duel.
    Hit({next});
    EXPECT_TRUE(qte().IsProcessing());
}

}  // namespace
