/*
 * Drives the MonsterManager singleton inside a simulated combat world and checks what it spawns,
 * pools, counts and answers about positions. Each fixture test starts from the "monsters" data
 * with stage 1 and a border of -20 to 20, then changes the stage, border or hero where its case
 * needs it. A hero is usually spawned first, because facing, random placement and the elite caster
 * depend on the role. Kills, destroys and room changes move monsters between the live list, the
 * instance list and the pool. Position queries are cached, so tests call ClearCacheTargetPos
 * before they expect a fresh answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "skills/EffectProcessor.h"
#include "encounters/stage/StageUtility.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

using Client::Character::Character;
using Client::Character::CharacterManager;
using Client::Character::Monster;
using Client::Character::MonsterManager;
using Client::Skill::CampType;

// The cast lets callers hold a const Character although GetRotation is called on a non-const one.
// The angle is in degrees: 90 looks along +x and 270 along -x.
float Yaw(const Character& c) { return const_cast<Character&>(c).GetRotation().eulerAngles().y; }

class MonsterManagerTest : public CombatTest::CombatFixture {
protected:
    // The stage id and border live in a singleton, so they are set again here and a test that
    // changes them does not affect the next one. The base SetUp runs before world() is used.
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("monsters");
        Client::StageUtility::Instance().SetCurStageDataId(1);
        Client::StageUtility::Instance().SetSceneBorder(-20.0f, 20.0f);
    }
    MonsterManager& monsters() { return MonsterManager::Instance(); }
    // An owner of -1 means no owner, and the final false switches off the clamp to the scene
    // border, so x may lie outside it. EXPECT is used because ASSERT cannot appear in a function
    // that returns a value; a failed spawn therefore still returns null to the caller.
    std::shared_ptr<Monster> Spawn(int id, float x, int group = 0, std::int64_t owner = -1) {
        auto m = monsters().SpawnMonster(id, {x, 0.0f, 0.0f}, group, owner, false);
        EXPECT_NE(m, nullptr) << "monster " << id;
        return m;
    }
};

// Under stage 3 the numbers come from the stage record that matches the monster's size: 2002 gets
// 77 for both ends of its attack and 7777 hit points, and it starts with full health.
TEST_F(MonsterManagerTest, AttackAndHitPointsComeFromTheStageRecordBySize) {
    auto& stage = Client::StageUtility::Instance();
    stage.SetCurStageDataId(3);
    auto giant = Spawn(2002, 2.0f);
    auto& g = giant->Character->characterData;
    EXPECT_FLOAT_EQ(g.Attack->Min()->Base(), 77.0f);
    EXPECT_FLOAT_EQ(g.Attack->Max()->Base(), 77.0f);
    EXPECT_FLOAT_EQ(g.Hp->Max()->Value(), 7777.0f);
    EXPECT_FLOAT_EQ(g.Hp->Value(), 7777.0f);

    // A size outside the three leaves what the pooled character held from its last life.
    auto tiny = Spawn(2001, 4.0f);
    // Kept in its own pointer before the destroy, because a monster given back to the pool no
    // longer points to its Character. The comparison below needs the old one.
    std::shared_ptr<Character> reused = tiny->Character;
    monsters().DestroyMonster(tiny);
    world().Step(0.25f);
    auto odd = Spawn(2003, 4.0f);
    ASSERT_EQ(odd->Character, reused) << "the pool hands the same character out again";
    // 11 and 111 are what 2001 was given under stage 3. Monster 2003 matches no size, so nothing
    // overwrites them when the character is reused.
    EXPECT_FLOAT_EQ(odd->Character->characterData.Attack->Max()->Base(), 11.0f);
    EXPECT_FLOAT_EQ(odd->Character->characterData.Hp->Max()->Value(), 111.0f);

    // Without usable stage data the spawn still succeeds and logs the problem. The same monster
    // 2001 then has 10 attack and 100 hit points, instead of the 11 and 111 it had under stage 3.
    stage.SetCurStageDataId(4);
    auto fallback = Spawn(2001, 6.0f);
    EXPECT_TRUE(world().Log().Contains("monster init stage data error : 40001"));
    EXPECT_FLOAT_EQ(fallback->Character->characterData.Attack->Min()->Base(), 10.0f);
    EXPECT_FLOAT_EQ(fallback->Character->characterData.Hp->Max()->Value(), 100.0f);
    EXPECT_FLOAT_EQ(fallback->Character->characterData.Hp->Value(), 100.0f);

    // Called directly and not through Spawn, whose own check would fail the test on the null that
    // an unknown id is meant to give.
    EXPECT_EQ(monsters().SpawnMonster(9999, {}, 0, -1, false), nullptr);
}

// The hero stands at 10 and the group's monster at 6, so it looks along +x towards the role. The
// group is spawned after the hero because its facing depends on where the role stands.
TEST_F(MonsterManagerTest, SpawnsArePlacedTurnedAndSpedFromTheTempo) {
    CombatTest::SpawnHero(10.0f);
    const auto& group = monsters().SpawnMonsterGroup(1, -1, -1);
    ASSERT_EQ(group.size(), 1u);
    const auto& c = *group[0]->Character;
    const auto pos = const_cast<Character&>(c).GetPosition();
    EXPECT_FLOAT_EQ(pos.x, 6.0f);
    // Depth may vary by up to a quarter unit around the lane, so z is checked as a range while x
    // must be exact.
    EXPECT_LE(std::fabs(pos.z), 0.25f);
    EXPECT_NEAR(Yaw(c), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(const_cast<Character&>(c).characterData.MoveSpeed->Value(), 4.0f) << "2 / (60 / 120)";
    EXPECT_TRUE(c.IsIdle());
    EXPECT_EQ(group[0]->GroupId, 1);

    // At exactly the role's x there is no side to prefer; the monster then turns to 270, as if it
    // stood to the right of the role.
    auto atRole = Spawn(2001, 10.0f);
    EXPECT_NEAR(Yaw(*atRole->Character), 270.0f, 1e-3f);
    // Whole units, not grid steps.
    EXPECT_FLOAT_EQ(Spawn(2001, 12.6f)->GetActorPosition().x, 13.0f);
    // With the last argument true the requested x of 30 is pulled back to the right border at 20.
    auto limited = monsters().SpawnMonster(2001, {30.0f, 0.0f, 0.0f}, 0, -1, true);
    EXPECT_FLOAT_EQ(limited->GetActorPosition().x, 20.0f);
    // The count covers the group's monster and the three single spawns above, including the one
    // whose pointer was dropped at once: the manager keeps its own reference.
    EXPECT_EQ(monsters().GetMonsterCount(2001), 4);

    // Monsters already alive are changed too. The speed is the distance divided by the length of a
    // beat: 3 / (60 / 60) = 3.
    monsters().ChangeAllMonstersSpeedByBpm(3.0f, 60.0f);
    EXPECT_FLOAT_EQ(limited->Character->characterData.MoveSpeed->Value(), 3.0f);
}

// An owner id other than -1 must belong to a living character. Both the unknown id and the dead
// hero's id give null, and nothing is left behind in the monster list.
TEST_F(MonsterManagerTest, AnOwnerThatIsGoneOrDeadSummonsNothing) {
    auto hero = CombatTest::SpawnHero(0.0f);
    EXPECT_EQ(monsters().SpawnMonster(2001, {2, 0, 0}, 0, 12345, false), nullptr);
    hero->Suicide();
    EXPECT_EQ(monsters().SpawnMonster(2001, {2, 0, 0}, 0, hero->ID, false), nullptr);
    EXPECT_TRUE(monsters().GetAllMonster().empty());
}

TEST_F(MonsterManagerTest, GroupsDieAndAreDestroyedTogether) {
    CombatTest::SpawnHero(0.0f);
    EXPECT_TRUE(monsters().IsMonsterGroupDead(77)) << "a group never spawned";
    const auto killed = monsters().SpawnMonsterGroup(3, -1, -1);
    ASSERT_EQ(killed.size(), 3u);
    EXPECT_FALSE(monsters().IsMonsterGroupDead(3));
    // The hero is at 0 and the whole group stands to its right, so the first member is the nearest
    // there and the left side has none.
    EXPECT_EQ(monsters().GetRightNeresrMonster(), killed[0]);
    EXPECT_EQ(monsters().GetLeftNeresrMonster(), nullptr);
    // Killing and destroying differ: a killed monster leaves GetAllMonster at once but stays an
    // instance, while a destroyed one leaves both lists and loses its Character.
    monsters().KillAllMonsters();
    for (const auto& m : killed) EXPECT_TRUE(m->IsDead());
    EXPECT_TRUE(monsters().IsMonsterGroupDead(3));
    EXPECT_TRUE(monsters().GetAllMonster().empty());
    EXPECT_TRUE(monsters().IsAllConsiderMonstersDead());
    EXPECT_EQ(monsters().GetAllInstanceMonster().size(), 3u) << "dead monsters stay until destroyed";

    // Empties the room of the three dead instances first. Otherwise the empty instance list
    // expected below would still hold them, and the second group could not reuse their records.
    monsters().OnExitRoom(1);
    const auto destroyed = monsters().SpawnMonsterGroup(3, -1, -1);
    monsters().DestroyMonsterGroup(3);
    EXPECT_TRUE(monsters().IsMonsterGroupDead(3));
    EXPECT_TRUE(monsters().GetAllInstanceMonster().empty());
    for (const auto& m : destroyed) EXPECT_EQ(m->Character, nullptr) << "cleared for the pool";
    // Two groups of three were spawned, yet the pool holds 3 records and not 6.
    EXPECT_EQ(monsters().Pool().Count(), 3) << "the second group took the records the first gave back";
}

// The manager follows a boss through its death without being told: Suicide alone lowers the count
// and resets the ratio to 0.
TEST_F(MonsterManagerTest, BossesAreCountedAndRememberedForTheRoom) {
    auto boss = Spawn(2004, 4.0f);
    boss->Character->ChangeHp(-650.0f);
    // The value is not a fraction between 0 and 1: after a loss of 650 it reads 350.
    EXPECT_FLOAT_EQ(monsters().BossHpRatio(), 350.0f);
    EXPECT_EQ(monsters().BossCount(), 1);
    EXPECT_FALSE(monsters().IsBossDead());
    boss->Suicide();
    EXPECT_EQ(monsters().BossCount(), 0);
    EXPECT_TRUE(monsters().IsBossDead());
    EXPECT_FLOAT_EQ(monsters().BossHpRatio(), 0.0f);
    // IsBossDead needs a boss that was spawned in the current room and has died. A boss count of 0
    // is not enough, so entering a room has to forget the earlier boss.
    monsters().OnEnterRoom(2);
    EXPECT_FALSE(monsters().IsBossDead()) << "no boss spawned in the new room";

    // Traps, breakables and NPCs do not count for the room's end.
    Spawn(2005, 2.0f);
    Spawn(2006, 6.0f);
    EXPECT_TRUE(monsters().IsAllConsiderMonstersDead());
    Spawn(2001, 8.0f);
    EXPECT_FALSE(monsters().IsAllConsiderMonstersDead());
}

// With the border at 6 on both sides and the hero at 0, the candidates are -6, -4, 4 and 6. The
// cells -2, 0 and 2 are too close to the role.
TEST_F(MonsterManagerTest, RandomBornCellsAvoidTheRoleAndTheTakenAndRepeatWithTheSeed) {
    CombatTest::SpawnHero(0.0f);
    Client::StageUtility::Instance().SetSceneBorder(-6.0f, 6.0f);
    // Only asks for positions and spawns nothing, so no cell becomes taken between picks. Both
    // runs choose from the same candidates, and the seed alone decides the sequence.
    auto picks = [&] {
        std::vector<float> xs;
        for (int i = 0; i < 8; ++i) xs.push_back(monsters().GetRandomBornPos().x);
        return xs;
    };
    world().Reseed(7);
    const auto first = picks();
    world().Reseed(7);
    EXPECT_EQ(picks(), first);
    for (float x : first) EXPECT_TRUE(x == -6.0f || x == -4.0f || x == 4.0f || x == 6.0f) << x;

    // Occupies the four candidates, which leaves no free cell. The answer then falls back to the
    // left border, -6, instead of failing.
    for (float x : {-6.0f, -4.0f, 4.0f, 6.0f}) Spawn(2001, x);
    const auto full = monsters().GetRandomBornPos();
    EXPECT_EQ(full, (Platform::Vector3{-6.0f, 0.0f, 0.0f}));

    // Frees the cells before the group with random placement is spawned. With them still taken,
    // the fallback -6 would also pass the check below and prove nothing about the choice.
    monsters().OnExitRoom(1);
    const auto& random = monsters().SpawnMonsterGroup(5, -1, -1);
    ASSERT_EQ(random.size(), 1u);
    const float x = random[0]->GetActorPosition().x;
    EXPECT_TRUE(x == -6.0f || x == -4.0f || x == 4.0f || x == 6.0f) << x;
}

// Covers the limit of 50 summons per owner, the numbers a summon inherits, and a summon that dies
// with its owner.
TEST_F(MonsterManagerTest, SummonsFollowTheirOwner) {
    auto hero = CombatTest::SpawnHero(4.0f);
    std::vector<std::shared_ptr<Monster>> summons;
    for (int i = 0; i < 51; ++i) summons.push_back(Spawn(2001, 2.0f, 0, hero->ID));
    // The oldest summon gives way to the newest: it dies and loses its owner, so the hero's list
    // and the manager's list both stay at 50.
    EXPECT_TRUE(summons[0]->IsDead()) << "the 51st makes the first kill itself";
    EXPECT_EQ(summons[0]->Owner(), nullptr);
    EXPECT_FALSE(summons[1]->IsDead());
    EXPECT_EQ(hero->Summoners()->size(), 50u);
    EXPECT_EQ(monsters().GetAllSummon().size(), 50u);
    EXPECT_EQ(summons[1]->CampType(), CampType::Self) << "the owner's camp";
    // Leaving the room also empties the list kept by the owner, who himself lives on. The hero can
    // then summon again from zero.
    monsters().OnExitRoom(1);
    EXPECT_TRUE(hero->Summoners()->empty());

    auto& d = hero->characterData;
    // Gives the owner an attack of 100 to 200, so the two ends can be told apart after scaling.
    // The stun resistance has base 2 and factor 1.5, which makes its value 3 and different from
    // its base.
    d.Attack->Redefine(100.0f, 200.0f);
    d.ResistStun->Redefine(2.0f, 0.0f, 1.5f);
    StaticData::SummonEffectTemplate effect;
    effect.monsterGroupId = 9;
    effect.attackMinRatio = 0.5f;
    effect.attackMinAdd = 1.0f;
    effect.attackMaxRatio = 0.5f;
    effect.attackMaxAdd = 2.0f;
    effect.resistStunRatio = 2.0f;
    effect.resistStunAdd = 0.5f;
    effect.hpMaxRatio = 0.1f;
    effect.hpMaxAdd = 5.0f;
    effect.suicideWhenOwnerDead = true;
    effect.inheritOwnerProperty = true;
    monsters().SpawnSummonMonsters(effect, hero->ID, hero->ID);
    ASSERT_EQ(monsters().GetAllSummon().size(), 1u) << "the row of an unknown placement spawns nothing";
    auto summon = monsters().GetAllSummon()[0];
    auto& s = summon->Character->characterData;
    EXPECT_FLOAT_EQ(summon->GetActorPosition().x, 5.0f) << "relative to the owner";
    // An inherited value is the owner's value times the ratio plus the addition. The attack
    // becomes 100 * 0.5 + 1 = 51 and 200 * 0.5 + 2 = 102.
    EXPECT_FLOAT_EQ(s.Attack->Min()->Base(), 51.0f);
    EXPECT_FLOAT_EQ(s.Attack->Max()->Base(), 102.0f);
    // Scaled from the owner's final value and not from its base: 3 * 2 + 0.5 = 6.5, where the base
    // 2 would give 4.5.
    EXPECT_FLOAT_EQ(s.ResistStun->Base(), 6.5f);
    // The hero's maximum of 1000 gives 1000 * 0.1 + 5 = 105, and the current hit points are filled
    // up to that new maximum.
    EXPECT_FLOAT_EQ(s.Hp->Max()->Base(), 105.0f);
    EXPECT_FLOAT_EQ(s.Hp->Value(), 105.0f);
    EXPECT_TRUE(summon->SuicideWhenOwnerDead());
    hero->Suicide();
    EXPECT_TRUE(summon->IsDead());

    monsters().SpawnSummonMonsters(effect, hero->ID, 424242);
    EXPECT_TRUE(monsters().GetAllSummon().empty()) << "no root owner";
}

TEST_F(MonsterManagerTest, OccupiedCellsAreAnsweredOncePerFrame) {
    CombatTest::SpawnHero(0.0f);
    const auto group = monsters().SpawnMonsterGroup(3, -1, -1);
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(4.0f));
    // Relies on 4.0 having been asked just before: 3.5 falls into the same cell and gets the
    // stored answer. Asked afresh, x is compared with a tolerance of 0.0001, as the scan further
    // down spells out.
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(3.5f)) << "the same role-relative cell";
    EXPECT_FALSE(monsters().HasMonstersNearSpecialPos(8.0f));
    // This member stands at 4. Its removal does not touch stored answers, so the cell reads as
    // occupied until the cache is cleared; the member at 6 is unaffected.
    monsters().DestroyMonster(group[1]);
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(4.0f)) << "cached";
    monsters().ClearCacheTargetPos();
    EXPECT_FALSE(monsters().HasMonstersNearSpecialPos(4.0f));
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(6.0f));

    // Cell 10 has not been asked since the clear, so the answer is computed with the trap already
    // standing there.
    Spawn(2005, 10.0f);
    EXPECT_FALSE(monsters().HasMonstersNearSpecialPos(10.0f)) << "traps do not block";
}

// The rule the cell index must keep: some live monster, not dead and not a trap, breakable or
// NPC, stands within 0.0001 of x.
bool ScanForMonsterAt(float x) {
    for (const auto& m : MonsterManager::Instance().GetAllMonster()) {
        if (!m->Character || m->IsDead()) continue;
        const int type = static_cast<int>(m->Character->GetCharacterType());
        using CT = Client::Skill::CharacterType;
        // Character types are bit flags, so one mask tests for the three excluded kinds.
        if (type & (static_cast<int>(CT::Trap) | static_cast<int>(CT::Breakable) | static_cast<int>(CT::Npc)))
            continue;
        // The comparison is strict and works on both sides: a monster at 2 is found from 2.00009
        // but not from 2.0002.
        if (std::fabs(m->GetActorPosition().x - x) < 0.0001f) return true;
    }
    return false;
}

TEST_F(MonsterManagerTest, CellAnswersMatchAScanOfTheLiveMonstersAsTheyMove) {
    CombatTest::SpawnHero(0.0f);
    std::vector<std::shared_ptr<Monster>> lane;
    // The index in this list is used for the moves below: lane[0] is at -3, lane[3] at 2, lane[5]
    // at 9 and lane[6] at 40, beyond the scene border.
    for (float x : {-3.0f, -1.0f, 1.0f, 2.0f, 5.0f, 9.0f, 40.0f}) lane.push_back(Spawn(2001, x));
    Spawn(2005, 7.0f);  // a trap
    // Many probes lie just beside a whole number, for example -1.00005 and 0.99995. There the
    // matching monster can sit in the neighbouring unit, so an index that looked into a single
    // unit would miss it.
    const std::vector<float> probes = {-3.0f, -1.00005f, -0.99995f, -0.00005f, 0.00005f, 0.0f,  1.0f,  1.5f,
                                       2.0f,  2.00009f,  2.0002f,   4.99995f,  5.0f,     7.0f,  9.0f,  12.0f,
                                       40.0f, -12.0f,    0.99995f,  1.00009f,  -2.99992f, 6.0f, 100.0f};
    auto expectMatch = [&](const char* when) {
        for (float x : probes) {
            // Cleared before each probe. Otherwise 2.0002 could get the answer stored for 2.0,
            // since close values share a cell.
            monsters().ClearCacheTargetPos();
            EXPECT_EQ(monsters().HasMonstersNearSpecialPos(x), ScanForMonsterAt(x)) << when << ", x " << x;
        }
    };
    expectMatch("as spawned");

    // Moves between questions of one frame: a cell not yet asked sees the monster where it is now.
    monsters().ClearCacheTargetPos();
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(9.0f));
    lane[5]->Character->SetPosition({12.0f, 0.0f, 0.0f});
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(9.0f)) << "cached within the frame";
    EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(12.0f)) << "moved in since the last question";
    // These targets lie a hair across a unit boundary: the monster at -0.00005 must still be found
    // from 0, and the one at 0.99995 from 1.
    lane[0]->Character->SetPosition({-0.00005f, 0.0f, 0.0f});
    lane[1]->Character->SetPosition({0.99995f, 0.0f, 0.0f});
    lane[2]->Character->SetPosition({-1.00005f, 0.0f, 0.0f});
    lane[3]->Suicide();
    expectMatch("after moves across unit boundaries and a death");

    monsters().DestroyMonster(lane[4]);
    // Brings the far monster from 40 to just outside the tolerance around 2, so the probe at
    // 2.0002 finds it and the probe at 2 does not.
    lane[6]->Character->SetPosition({2.0002f, 0.0f, 0.0f});
    expectMatch("after a destroy");

    // A model moved past the character is seen from the next frame's first question on.
    ASSERT_NE(lane[6]->Character->ModelTransform(), nullptr);
    if (auto* tr = lane[6]->Character->ModelTransform()) {
        // Moves the model without going through the Character, whose SetPosition is therefore
        // never called. GetActorPosition follows the model, and the index has to agree with it.
        tr->SetPosition({6.0f, 0.0f, 0.0f});
        expectMatch("after a model was moved directly");
        EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(6.0f));
    }

    // lane[5] was standing at 12 until now. The clear after the room change makes the query
    // compute its answer instead of repeating a stored one.
    monsters().OnEnterRoom(2);
    monsters().ClearCacheTargetPos();
    EXPECT_FALSE(monsters().HasMonstersNearSpecialPos(12.0f)) << "a new room forgets the old monsters";
}

// Each way a model can be moved past its character, seen from the next frame on even when the
// frame before already read every position.
TEST_F(MonsterManagerTest, CellAnswersFollowModelsMovedPastTheCharacter) {
    using Platform::GameObject;
    using Platform::Transform;
    // One row of the table below. The move is a plain function pointer, so its lambda can capture
    // nothing and gets the model and the spare parent as arguments.
    struct Case {
        const char* how;
        // Moves the model at x 3 so that it stands at x 6 (the character's own x stays 3).
        void (*move)(Transform& model, Transform& parent);
        // Where the monster stands afterwards.
        float x;
        // Where the spare parent stands before the move.
        float parentX = 0.0f;
    };
    const Case cases[] = {
        {"world position", [](Transform& t, Transform&) { t.SetPosition({6.0f, 0.0f, 0.0f}); }, 6.0f},
        {"local position", [](Transform& t, Transform&) { t.SetLocalPosition({6.0f, 0.0f, 0.0f}); }, 6.0f},
        {"translated", [](Transform& t, Transform&) { t.Translate({3.0f, 0.0f, 0.0f}, Platform::Space::World); }, 6.0f},
        {"parent moved",
         [](Transform& t, Transform& p) {
             // Passing true keeps the world position, so under a parent at 0 the model has a local
             // x of 3. Moving the parent to 3 then puts it at 6.
             t.SetParent(&p, true);
             p.SetPosition({3.0f, 0.0f, 0.0f});
         },
         6.0f},
        {"parent scaled",
         [](Transform& t, Transform& p) {
             // The model again sits at local x 3, which the parent's scale of 2 stretches to 6.
             t.SetParent(&p, true);
             p.SetLocalScale({2.0f, 1.0f, 1.0f});
         },
         6.0f},
        {"parent turned",
         [](Transform& t, Transform& p) {
             // Half a turn around the vertical axis carries local x 3 over to -3.
             t.SetParent(&p, true);
             p.SetRotation(Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
         },
         -3.0f},
        {"reparented in place", [](Transform& t, Transform& p) { t.SetParent(&p, false); }, 6.0f, 3.0f},
        // Without its model the character's own x counts again.
        {"model destroyed",
         [](Transform& t, Transform&) { GameObject::DestroyImmediate(t.gameObject()); }, 3.0f},
    };
    CombatTest::SpawnHero(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto m = Spawn(2001, 3.0f);
        Transform* model = m->Character->ModelTransform();
        ASSERT_NE(model, nullptr);
        GameObject* parent = GameObject::Create("holder");
        // Must happen before the move. In the case that reparents in place the model keeps its
        // local x of 3, and only a parent already at 3 brings it to 6.
        parent->transform()->SetPosition({c.parentX, 0.0f, 0.0f});
        // So that losing the model moves the monster, it starts away from its character.
        if (c.x == 3.0f) model->SetPosition({6.0f, 0.0f, 0.0f});
        const float before = m->GetActorPosition().x;
        monsters().ClearCacheTargetPos();
        // This query makes the manager read the positions before the move. Without it the next
        // query would be the first one and could not show that a later change is noticed.
        EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(before));

        c.move(*model, *parent->transform());
        // Confirms that the move really did what the table says, so a failure below points at the
        // index and not at the setup.
        ASSERT_FLOAT_EQ(m->GetActorPosition().x, c.x);
        monsters().ClearCacheTargetPos();
        EXPECT_TRUE(monsters().HasMonstersNearSpecialPos(c.x));
        monsters().ClearCacheTargetPos();
        // The old place must be given up as well; an index that merely added the new position
        // would still answer true here.
        EXPECT_FALSE(monsters().HasMonstersNearSpecialPos(before));

        // Fetches the transform again, because the pointer taken earlier is dangling once the
        // model has been destroyed. A surviving model is detached, keeping its place, before the
        // spare parent goes.
        if (Transform* t = m->Character->ModelTransform()) t->SetParent(nullptr, true);
        monsters().DestroyMonster(m);
        GameObject::DestroyImmediate(parent);
        world().Step(0.25f);
    }
}

// Tests the answer table alone, without a world. Find returns a pointer so that "not asked yet"
// (null) differs from a stored false.
TEST(CellAnswersTest, KeepsEveryAnswerUntilClearedAcrossGrowth) {
    Client::Character::CellAnswers answers;
    EXPECT_EQ(answers.Find(0), nullptr);
    for (int round = 0; round < 3; ++round) {
        // A thousand keys from -3500 to 3493 force the table to grow and include negative cells.
        // The round shifts the pattern, so an answer surviving from the round before would show
        // up.
        for (int cell = -500; cell < 500; ++cell) answers.Put(cell * 7, (cell + round) % 3 == 0);
        // 14 is the key of cell 2, for which the loop stored false in rounds 0 and 2 (2 % 3 and 4
        // % 3 are not 0). The replacement is visible there.
        answers.Put(14, true);  // a second answer for a cell replaces the first
        for (int cell = -500; cell < 500; ++cell) {
            const bool* a = answers.Find(cell * 7);
            ASSERT_NE(a, nullptr) << "cell " << cell * 7;
            EXPECT_EQ(*a, cell * 7 == 14 || (cell + round) % 3 == 0) << "cell " << cell * 7;
        }
        // 1 is not a multiple of 7 and was never stored, so a lookup that stops at some other key
        // would be caught.
        EXPECT_EQ(answers.Find(1), nullptr);
        answers.Clear();
        EXPECT_EQ(answers.Find(0), nullptr);
        EXPECT_EQ(answers.Find(14), nullptr);
    }
}

// Completing a room removes the living monsters but spares NPCs and the dead; exiting removes
// those too. The hero comes first because the elite caster is copied from the role.
TEST_F(MonsterManagerTest, CompletingARoomKeepsNpcsAndTheDeadAndExitingEmptiesIt) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto plain = Spawn(2001, 2.0f);
    auto npc = Spawn(2006, 4.0f);
    auto dead = Spawn(2001, 6.0f);
    auto elite = Spawn(2007, 8.0f);
    ASSERT_NE(monsters().Elite(), nullptr);
    auto caster = monsters().Elite();
    EXPECT_TRUE(caster->Stealth());
    EXPECT_TRUE(caster->IsSkillInvisible());
    EXPECT_EQ(caster->GetCampType(), CampType::Self);
    Spawn(2007, 10.0f);
    EXPECT_EQ(monsters().Elite(), caster) << "one caster a room";
    dead->Suicide();
    // Both characters are held separately, so their disposal can be checked after the monster
    // records have let go of them.
    std::shared_ptr<Character> plainCharacter = plain->Character;
    std::shared_ptr<Character> deadCharacter = dead->Character;

    monsters().OnCompleteRoom(1);
    EXPECT_TRUE(plainCharacter->IsDisposed());
    EXPECT_FALSE(npc->Character->IsDisposed());
    EXPECT_FALSE(deadCharacter->IsDisposed()) << "left to its dead state";
    EXPECT_TRUE(caster->IsDisposed());
    EXPECT_FALSE(caster->Stealth());
    EXPECT_EQ(monsters().Elite(), nullptr);
    // Of the five spawned monsters, the NPC and the dead one are left.
    EXPECT_EQ(monsters().GetAllInstanceMonster().size(), 2u);

    monsters().OnExitRoom(1);
    EXPECT_TRUE(deadCharacter->IsDisposed());
    EXPECT_TRUE(monsters().GetAllInstanceMonster().empty());
    EXPECT_TRUE(monsters().GetAllMonster().empty());
    EXPECT_EQ(monsters().GetMonsterCount(2006), 0);
    EXPECT_TRUE(monsters().IsMonsterGroupDead(0));
    EXPECT_FALSE(hero->IsDisposed());

    monsters().AddMonsterQueue(5, {{1, 2001}, {3, 2001}});
    monsters().AddMonsterQueue(5, {{2, 2002}});
    ASSERT_NE(monsters().GetMonsterQueue(5), nullptr);
    EXPECT_EQ(monsters().GetMonsterQueue(5)->size(), 1u) << "a second queue replaces the first";
    EXPECT_EQ(monsters().GetMonsterQueue(6), nullptr);
}

// The relation is 0 for the monster's own character, 3 for the role, 1 for another monster and 2
// for the rest, null included.
TEST_F(MonsterManagerTest, EffectsAreRelayedWithTheRelationOfTheirRootOwner) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto a = Spawn(2001, 2.0f);
    auto b = Spawn(2001, 4.0f);
    auto summon = Spawn(2001, 6.0f, 0, hero->ID);
    // Spawned through CharacterManager, so it has the Monster type but no monster record behind
    // it. That is why it gets 2 and not 1.
    auto stranger = CharacterManager::Instance().Spawn();
    stranger->Reset(a->Character->DataTemplate(), CampType::Camp1, Client::Skill::CharacterType::Monster);
    EXPECT_EQ(a->EffectRelation(a->Character.get()), 0);
    EXPECT_EQ(a->EffectRelation(hero.get()), 3);
    EXPECT_EQ(a->EffectRelation(b->Character.get()), 1);
    EXPECT_EQ(a->EffectRelation(stranger.get()), 2);
    EXPECT_EQ(summon->EffectRelation(hero.get()), 3) << "also for a monster of the player's camp";
    EXPECT_EQ(summon->EffectRelation(summon->Character.get()), 0);
    EXPECT_EQ(a->EffectRelation(nullptr), 2);
}

}  // namespace

// Reaches the summoning code through the effect system instead of calling the manager. The hero is
// owner and root at once: his 1000 hit points times 0.5, with nothing added, give 500.
TEST_F(MonsterManagerTest, ASummonEffectSpawnsItsGroupForTheOwnerAndItsRoot) {
    auto hero = CombatTest::SpawnHero(10.0f);
    auto summon = std::make_shared<StaticData::SummonEffectTemplate>();
    summon->effectType = Client::Skill::EffectType::Summon;
    summon->intervalTime = -1;
    summon->monsterGroupId = 1;
    summon->inheritOwnerProperty = true;
    summon->hpMaxRatio = 0.5f;
    hero->GetEffectProcessor()->AddEffect(summon, nullptr, hero.get(), false, false);
    ASSERT_EQ(monsters().GetAllMonster().size(), 1u);
    ASSERT_NE(hero->Summoners(), nullptr);
    EXPECT_EQ(hero->Summoners()->size(), 1u) << "owned by the effect's owner";
    auto& summoned = *monsters().GetAllMonster().front()->Character;
    EXPECT_FLOAT_EQ(summoned.characterData.Hp->Max()->Value(), 500.0f) << "scaled from the root";
}

namespace {

// Missing preconditions end in a log line, not a failure: monster 2007 spawns normally even though
// its elite caster cannot be made.
TEST_F(MonsterManagerTest, WhatNeedsARoleOrAWholeGridStepWarnsInsteadOfFailing) {
    // No role: the elite caster is not made and the role is not turned.
    auto elite = Spawn(2007, 2.0f);
    EXPECT_EQ(monsters().Elite(), nullptr);
    EXPECT_TRUE(world().Log().Contains("no role to copy for the elite caster of monster 2007"));
    elite->MakeRoleFaceToMe();
    EXPECT_TRUE(world().Log().Contains("MakeRoleFaceToMe: no role to turn towards monster 2007"));

    // A grid length below 1 would never advance the walks: they step by 1.
    CombatTest::SpawnHero(0.0f);
    Client::StageUtility::Instance().SetSceneBorder(-6.0f, 6.0f);
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    ASSERT_NE(scene, nullptr);
    // Changed in the loaded configuration itself, which is why the manager sees it. The whole part
    // of 0.5 is 0, and a walk with that step would not end.
    scene->GridLength = 0.5f;
    const float x = monsters().GetRandomBornPos().x;
    EXPECT_TRUE(world().Log().Contains("SceneConfig.GridLength 0.5 has no whole part"));
    // Checks just the range, because a step of 1 allows other cells than the even ones used
    // elsewhere.
    EXPECT_GE(x, -6.0f);
    EXPECT_LE(x, 6.0f);
}

}  // namespace
