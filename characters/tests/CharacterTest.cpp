// The character actor, its state machine, the manager's registry and pool, and the script
// relays, over the "characters" fixture (player 1 with data 101, monster 30 with data 301,
// weapon 40).
#include <gtest/gtest.h>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatFixture.h"
#include "combattest/TestActor.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/RoleAgent.h"
#include "skills/SkillCollector.h"
#include "skills/Status.h"

using namespace Client::Character;
using Client::Skill::AttributeType;
using Client::Skill::CampType;
using Client::Skill::CharacterType;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// The helpers leave a character in the default state, which ignores events, so a test that sends
// one must first tick the character, directly with ToIdle or through the manager's Tick. Ticking a
// character alone moves its states on, while recycling and the registry need manager().Tick.
class CharacterTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("characters");
    }
    CharacterManager& manager() { return CharacterManager::Instance(); }
    // EXPECT is used in the spawning helpers because gtest's ASSERT macros need a function
    // returning void. A failed reset is therefore reported, yet the half-prepared character is
    // still returned.
    std::shared_ptr<Character> Hero() {
        auto c = manager().Spawn();
        EXPECT_TRUE(CharacterUtility::ResetCharacter(c, 1, CharacterType::Player, CampType::Self));
        return c;
    }
    // The id 30 is the monster's id, not its data id: the character's data then reads 301. Several
    // slimes may share an x, since spawning checks no distance here.
    std::shared_ptr<Character> Slime(float x = 0.0f) {
        auto c = manager().Spawn();
        EXPECT_TRUE(CharacterUtility::ResetCharacter(c, 30, CharacterType::Monster, CampType::Monster));
        c->SetPosition({x, 0, 0});
        return c;
    }
    // Out of the default state into Idle, as the first tick does.
    static void ToIdle(Character& c) {
        // A tick of zero length is enough to leave the default state and uses up no time, so later
        // timings start from nothing. A failed ASSERT ends this helper but not the calling test.
        c.Tick(0.0f);
        ASSERT_TRUE(c.IsIdle());
    }
    // Returns the ids in registry order, which can differ from spawn order once a freed place has
    // been taken again.
    std::vector<std::int64_t> RegistryIds() {
        std::vector<std::int64_t> ids;
        for (const auto& c : manager().GetAllCharacters().Values()) ids.push_back(c->ID);
        return ids;
    }
};

struct Summon : ISummoner {
    std::shared_ptr<Character> Owner() const override { return owner; }
    void SetOwner(const std::shared_ptr<Character>& o) override { owner = o; }
    bool SuicideWhenOwnerDead() const override { return suicideWhenOwnerDead; }
    void SetSuicideWhenOwnerDead(bool v) override { suicideWhenOwnerDead = v; }
    void Suicide() override { ++suicides; }
    std::shared_ptr<Character> owner;
    bool suicideWhenOwnerDead = false;
    int suicides = 0;
};

}  // namespace

TEST_F(CharacterTest, AttributeReadsAndMaximumChangesKeepTheShareOfHitPoints) {
    auto c = Slime();
    // -1 is the answer for an index without a readable attribute: 0, 25 and 99 all give it, so a
    // caller can't tell -1 from a missing attribute by the value alone.
    EXPECT_EQ(c->GetVariableValue(25), -1.0f);
    EXPECT_EQ(c->GetVariableValue(0), -1.0f);
    EXPECT_EQ(c->GetVariableValue(99), -1.0f);
    // Index 21 reads element 1 of the array. Raising that element alone must set 21 apart from its
    // neighbour 20, which an index off by one would not do.
    c->characterData.AttributeDamageIncrease[1]->SetBase(0.25f);
    EXPECT_EQ(c->GetVariableValue(21), c->characterData.AttributeDamageIncrease[1]->Value());
    EXPECT_NE(c->GetVariableValue(21), c->GetVariableValue(20));

    struct Case {
        float hp;
        float expectedHp;
    };
    // With 50 of 100 hit points the share is one half, so a maximum of 200 gives 100. A share of
    // zero would give 0, but the result is lifted to 1.
    for (Case k : {Case{50, 100}, Case{0, 1}}) {
        // Redefined in each pass, because the pass before has left the maximum at 200 and the
        // share would be taken from that.
        c->characterData.Hp->Redefine(0.0f, 0.0f, 1.0f, 100.0f, 0.0f, 1.0f, 10000.0f);
        c->characterData.Hp->SetValue(k.hp);
        c->ChangeVariableValue(AttributeType::MaxHp, 100, 0, 0, 0, 0, 0);
        EXPECT_EQ(c->GetVariableValue(AttributeType::MaxHp), 200.0f) << k.hp;
        EXPECT_EQ(c->GetVariableValue(AttributeType::Hp), k.expectedHp) << k.hp;
    }
    // Hp still holds 1 from the last case. A change aimed at Hp itself is without effect here:
    // neither the value nor the maximum of 200 moves.
    c->ChangeVariableValue(AttributeType::Hp, 30, 30, 1, 0, 0, 0);
    EXPECT_EQ(c->GetVariableValue(AttributeType::Hp), 1.0f);
    EXPECT_EQ(c->GetVariableValue(AttributeType::MaxHp), 200.0f);

    // Script form: ratio, base and addition, with the upper parts for Attack's maximum.
    auto& attack = *c->characterData.Attack;
    // The starting values are read first so that the checks hold whatever attack numbers the
    // fixture gives.
    const float minBase = attack.Min()->Base(), maxBase = attack.Max()->Base(), maxRatio = attack.Max()->Ratio();
    const float minAddition = attack.Min()->Addition();
    // The two flags choose the part that changes: true, true is the base, false, false the ratio,
    // and true, false the addition. The first number goes to the minimum and the second to the
    // maximum.
    c->ChangeVariableValue(static_cast<int>(AttributeType::Attack), 2, 7, true, true);
    EXPECT_EQ(attack.Min()->Base(), minBase + 2);
    EXPECT_EQ(attack.Max()->Base(), maxBase + 7);
    c->ChangeVariableValue(static_cast<int>(AttributeType::Attack), 3, 0.5f, false, false);
    EXPECT_EQ(attack.Max()->Ratio(), maxRatio + 0.5f);
    c->ChangeVariableValue(static_cast<int>(AttributeType::MinAttack), 4, 0, true, false);
    EXPECT_EQ(attack.Min()->Addition(), minAddition + 4);
}

TEST_F(CharacterTest, FacingBetween45And135IsMirroredAndDisableRotateKeepsTheStoredRotation) {
    auto c = Slime();
    // Both limits are exclusive: 45 and 135 stay at 1, while 90 and 100 give -1. The order matters
    // too, because the yaw of 100 set last is the one the locked rotation below must keep.
    struct Case {
        float yaw;
        int flip;
    } cases[] = {{45, 1}, {90, -1}, {135, 1}, {270, 1}, {100, -1}};
    for (const Case& k : cases) {
        c->SetRotation(Quaternion::Euler(0, k.yaw, 0));
        EXPECT_EQ(c->FlipValue(), k.flip) << k.yaw;
        EXPECT_NEAR(c->GetRotation().eulerAngles().y, k.yaw, 1e-3f);
    }
    c->DisableRotate = true;
    c->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(c->GetRotation().eulerAngles().y, 100.0f, 1e-3f);
    c->DisableRotate = false;

    c->SetPosition({3, 0, 0});
    const Quaternion before = c->GetRotation();
    // A target at the character's own position gives a zero direction, from which no heading can
    // be derived, so the rotation must stay exactly equal and not just close.
    c->LookAt({3, 0, 0});
    EXPECT_EQ(c->GetRotation(), before) << "looking at its own position changes nothing";
    c->LookAt({-5, 0, 0});
    EXPECT_NEAR(c->GetRotation().eulerAngles().y, 270.0f, 1e-3f);
    // SetPosition and LookAt leave LastPosition at its initial value, although the character now
    // stands at x = 3.
    EXPECT_EQ(c->LastPosition, Vector3());
}

TEST_F(CharacterTest, MoveToRunsInQuartersAndEndsInIdleOnTheFollowingTick) {
    auto c = Slime();
    ToIdle(*c);
    // Ten units in one second make 2.5 units for each tick of 0.25. The tick that reaches 10 still
    // counts as moving, and it takes one more to leave the state.
    EXPECT_TRUE(c->FSMMoveTo({10, 0, 0}, 1.0f));
    EXPECT_TRUE(c->IsMove());
    for (float x : {2.5f, 5.0f, 7.5f, 10.0f}) {
        c->Tick(0.25f);
        EXPECT_TRUE(c->IsMove());
        EXPECT_FLOAT_EQ(c->GetPosition().x, x);
    }
    c->Tick(0.25f);
    EXPECT_TRUE(c->IsIdle());
    EXPECT_FLOAT_EQ(c->GetPosition().x, 10.0f);
    // Moving toward +x means a yaw of 90, which lies inside the mirrored range, hence -1.
    EXPECT_EQ(c->FlipValue(), -1) << "it turned toward +x";

    // Time 0: Idle at once without moving; negative: jumps there and keeps moving.
    c->FSMMoveTo({20, 0, 0}, 0.0f);
    c->Tick(0.25f);
    EXPECT_TRUE(c->IsIdle());
    EXPECT_FLOAT_EQ(c->GetPosition().x, 10.0f);
    // Two ticks are run because the first could hide a late change to Idle. After the second the
    // character is still in the move state at -4, unlike the move with time 0.
    c->FSMMoveTo({-4, 0, 0}, -1.0f);
    c->Tick(0.25f);
    c->Tick(0.25f);
    EXPECT_TRUE(c->IsMove());
    EXPECT_FLOAT_EQ(c->GetPosition().x, -4.0f);

    // A direction while moving re-aims the move and reports no change.
    EXPECT_FALSE(c->FSMMove({1, 0, 0}));
    // A move by direction runs at the MoveSpeed attribute instead of a speed worked out from
    // distance and time, so half a second adds speed * 0.5 to the -4 where the last move ended.
    const float speed = c->characterData.MoveSpeed->Value();
    c->Tick(0.5f);
    EXPECT_FLOAT_EQ(c->GetPosition().x, -4.0f + speed * 0.5f);
    // Stopping changes the state within the call; no tick is needed before Idle can be read.
    EXPECT_TRUE(c->FSMStopMove());
    EXPECT_TRUE(c->IsIdle());
}

TEST_F(CharacterTest, DeadStateDestroysAMonsterAfterTwoSecondsAndTheRoleWaitsAsAZombie) {
    auto slime = Slime();
    EXPECT_FALSE(slime->_FSMDead(Client::Skill::DamageInfo::Empty())) << "state 0 ignores every event";
    EXPECT_EQ(slime->FSM().CurrentStateType(), CharacterStateType::Default);
    ToIdle(*slime);
    EXPECT_TRUE(slime->_FSMDead(Client::Skill::DamageInfo::Empty()));
    EXPECT_FALSE(slime->FSMMoveTo({5, 0, 0}, 1.0f)) << "the dead ignore every event";
    // 1.75 and 0.25 are exact in binary, so the sum is exactly 2 and the check shows that reaching
    // the limit is enough, without passing it.
    slime->Tick(1.75f);
    EXPECT_FALSE(slime->IsDisposed());
    slime->Tick(0.25f);
    EXPECT_TRUE(slime->IsDisposed());
    // Destruction also takes the machine out of Dead, so a disposed character reads as Idle. Code
    // that asks for the state must not take Idle as a sign of life.
    EXPECT_TRUE(slime->IsIdle());

    auto hero = Hero();
    // Being the manager's role has to be settled before the two seconds run out, since at that
    // moment the character either waits as a zombie or is destroyed.
    manager().SetRole(hero);
    ToIdle(*hero);
    hero->_FSMDead(Client::Skill::DamageInfo::Empty());
    EXPECT_FALSE(hero->_FSMRevive(5)) << "a revive decision while still dead is ignored";
    hero->Tick(2.0f);
    EXPECT_EQ(hero->FSM().CurrentStateType(), CharacterStateType::Zombie);
    EXPECT_TRUE(hero->IsZombie());
    EXPECT_FALSE(hero->IsDisposed());
    // The same call that was refused in Dead is accepted in Zombie. Revive is a state of its own
    // that lasts until the next tick, even one of zero length.
    EXPECT_TRUE(hero->_FSMRevive(5));
    EXPECT_EQ(hero->FSM().CurrentStateType(), CharacterStateType::Revive);
    EXPECT_FALSE(hero->IsZombie());
    hero->Tick(0.0f);
    EXPECT_TRUE(hero->IsIdle());

    // The second death goes through Dead and Zombie again, which shows that the revive left no old
    // state behind. Giving up then destroys the character within the call, without a further tick.
    hero->_FSMDead(Client::Skill::DamageInfo::Empty());
    hero->Tick(2.0f);
    EXPECT_TRUE(hero->_FSMGiveUpRevive());
    EXPECT_TRUE(hero->IsDisposed());
    EXPECT_TRUE(hero->IsIdle());
}

TEST_F(CharacterTest, StunIsRetimedByAStunEventAndEndsOnStunFinishOrItsTimer) {
    auto c = Slime();
    ToIdle(*c);
    EXPECT_TRUE(c->BeginStun(Client::Skill::StunLevel::High));
    EXPECT_TRUE(c->IsStun());
    c->Tick(100.0f);
    EXPECT_TRUE(c->IsStun()) << "BeginStun is endless";
    // The return value tells whether the state changed, not whether the event was used: the result
    // is false, yet the endless stun now ends after 0.25 + 0.25 seconds.
    EXPECT_FALSE(c->_FSMStun(0.5f)) << "re-timed, no change of state";
    c->Tick(0.25f);
    EXPECT_TRUE(c->IsStun());
    c->Tick(0.25f);
    EXPECT_TRUE(c->IsIdle());

    // FinishStun ends this stun at once, with no tick in between.
    c->_FSMStun(-1.0f);
    EXPECT_TRUE(c->FinishStun());
    EXPECT_TRUE(c->IsIdle());
}

// A stun status that arrives before the first tick (a hit in the spawn frame, a restored battle
// save) stuns for its whole life instead of being swallowed by the default state.
TEST_F(CharacterTest, AStunStatusAddedBeforeTheFirstTickHoldsUntilItEnds) {
    auto c = Slime();
    ASSERT_EQ(c->FSM().CurrentStateType(), CharacterStateType::Default);
    // The status lasts 2 seconds. The ticks below add up to about 0.03, then 1.53, then 2.03, so
    // the first two fall inside its life and the third passes its end.
    auto stun = c->AddStunStatus(2.0f, Client::Skill::StunLevel::Highest, 0, 0.0f, false);
    ASSERT_TRUE(stun);
    EXPECT_TRUE(c->IsStun());
    c->Tick(1.0f / 30);
    EXPECT_TRUE(c->IsStun()) << "still stunned after a frame";
    c->Tick(1.5f);
    EXPECT_TRUE(c->IsStun());
    c->Tick(0.5f);
    EXPECT_FALSE(stun->IsStarted());
    EXPECT_TRUE(c->IsIdle()) << "the status's end finishes the stun";

    // A disabled machine stays in the scripts' hands.
    c->_EnableFSM(false);
    // The status itself is still added and returned, but it must not switch the machine back on.
    ASSERT_TRUE(c->AddStunStatus(1.0f, Client::Skill::StunLevel::Highest, 0, 0.0f, false));
    EXPECT_FALSE(c->FSM().IsValid());
}

TEST_F(CharacterTest, AnUnknownStateTypeFallsBackToTheDefaultStateWithAWarning) {
    auto c = Slime();
    ToIdle(*c);
    c->FSM().ChangeState(9, nullptr);
    EXPECT_TRUE(world().Log().Contains("CharacterFSM : create state failed, stateType :9"));
    EXPECT_EQ(c->FSM().CurrentStateType(), CharacterStateType::Default);

    // Disabled: inputs are refused; a Dead input first forces Idle.
    c->_EnableFSM(false);
    // The result is false and the machine stays invalid, so a move request can't bring a disabled
    // machine back; the death below can.
    EXPECT_FALSE(c->FSMMoveTo({1, 0, 0}, 1));
    EXPECT_FALSE(c->FSM().IsValid());
    EXPECT_TRUE(c->_FSMDead(Client::Skill::DamageInfo::Empty()));
    EXPECT_EQ(c->FSM().CurrentStateType(), CharacterStateType::Dead);
}

TEST_F(CharacterTest, RegistryOrderTicksAndRecycling) {
    auto a = Slime(), b = Slime(), c = Slime();
    manager().Tick(0.0f);
    // Destroying takes two steps: this call ends the character's life, and the next manager tick
    // takes it out of the registry and hands it to the pool. Until then a lookup by id still finds
    // it.
    manager().DestroyCharacter(b->ID);
    EXPECT_EQ(manager().GetCharacter(b->ID), b) << "answers until the next tick";
    manager().Tick(0.0f);
    EXPECT_EQ(manager().GetCharacter(b->ID), nullptr);
    auto d = Slime();
    EXPECT_EQ(d, b) << "the pool hands back the recycled character";
    // The newcomer stands between a and c, in the place b left, and not at the end. The order of
    // ticks and of target answers follows from this.
    EXPECT_EQ(RegistryIds(), (std::vector<std::int64_t>{a->ID, d->ID, c->ID}));

    // A's death destroys C (later in the order) and spawns E: C is still ticked and recycled
    // in this pass, E waits for the next frame.
    std::shared_ptr<Character> e;
    // The listener runs inside the manager's own pass over the registry, so it removes and adds
    // characters while they are being walked. It captures by reference, and c and e outlive the
    // pass.
    a->OnDestroy.Add([&](Character*) {
        c->Destroy();
        e = Slime();
    });
    // c has been Idle since the first manager tick. Without this reset, the Idle checked after the
    // pass could be left over from then.
    c->FSM().Reset();
    a->_FSMDead(Client::Skill::DamageInfo::Empty());
    // Ticking a alone for 1.9 seconds leaves the last 0.1 to the manager, so that a's destruction
    // happens during the manager's pass and not before it.
    a->Tick(1.9f);
    manager().Tick(0.1f);
    EXPECT_TRUE(c->IsIdle()) << "ticked after its destruction";
    EXPECT_EQ(manager().GetCharacter(c->ID), nullptr);
    EXPECT_EQ(manager().GetCharacter(a->ID), nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FSM().CurrentStateType(), CharacterStateType::Default) << "not ticked in the pass that made it";
    manager().Tick(0.1f);
    EXPECT_TRUE(e->IsIdle());

    // A spawned, unreset character taken from the pool is still disposed and goes back again.
    manager().DestroyCharacter(e->ID);
    manager().Tick(0.0f);
    auto f = manager().Spawn();
    EXPECT_EQ(f, e);
    // Spawn alone doesn't begin a new life; that takes a reset. The next manager tick therefore
    // treats this character as finished and recycles it without a call to DestroyCharacter.
    EXPECT_TRUE(f->IsDisposed());
    manager().Tick(0.0f);
    EXPECT_EQ(manager().GetCharacter(f->ID), nullptr);
    EXPECT_TRUE(manager().Pool().Holds(f));
}

TEST_F(CharacterTest, AFullPoolDestroysItsNewestIdleCharacter) {
    std::vector<std::shared_ptr<Character>> made;
    // Made directly and not through Spawn, so the registry has no part in this and the pool
    // receives exactly these 21.
    for (int i = 0; i < 21; ++i) made.push_back(std::make_shared<Character>());
    for (int i = 0; i < 21; ++i) manager().Pool().Recycle(made[static_cast<size_t>(i)]);
    EXPECT_EQ(manager().Pool().Count(), 20);
    // The 21st finds 20 in the pool. The one recycled just before it, index 19, is destroyed to
    // make room, while the oldest, index 0, stays.
    EXPECT_TRUE(manager().Pool().Holds(made[20]));
    EXPECT_FALSE(manager().Pool().Holds(made[19]));
    EXPECT_TRUE(made[19]->IsDisposed());
    EXPECT_TRUE(manager().Pool().Holds(made[0]));
}

TEST_F(CharacterTest, RoleQueriesAndNearestTies) {
    EXPECT_EQ(manager().GetRolePostion(), Vector3());
    auto caster = CombatTest::TestActor::Make({.id = 999, .camp = CampType::Self, .x = 0});
    EXPECT_FALSE(manager().IsHostPlayer(caster.get()));

    // first and second are both 3 away from the caster at 0, so distance can't decide between
    // them; far is never the nearest.
    auto first = Slime(3), second = Slime(-3), far = Slime(9);
    using Client::Skill::EffectAreaType;
    using Client::Skill::EffectTargetType;
    EXPECT_EQ(manager().GetNearestOne(caster.get(), EffectAreaType::Infinity, 0, 0, 0, EffectTargetType::Enemy,
                                      CharacterType::All, false),
              first);
    // The sides are swapped while the registry order stays. first must still win, which shows that
    // the tie goes to the earlier registered one and not to a side.
    first->SetPosition({-3, 0, 0});
    second->SetPosition({3, 0, 0});
    EXPECT_EQ(manager().GetNearestOne(caster.get(), EffectAreaType::Infinity, 0, 0, 0, EffectTargetType::Enemy,
                                      CharacterType::All, false),
              first);
    EXPECT_EQ(manager().GetNearestOne(nullptr, EffectAreaType::Infinity, 0, 0, 0, EffectTargetType::Enemy,
                                      CharacterType::All, false),
              nullptr);
    std::vector<std::shared_ptr<Character>> result;
    manager().Collection(result, caster.get(), EffectTargetType::Enemy, CharacterType::All, false);
    manager().Collection(result, caster.get(), EffectTargetType::Enemy, CharacterType::All, false);
    EXPECT_EQ(result.size(), 3u) << "a second collection into the same list adds nobody twice";
    // Everyone registered so far is a monster, so a mask of Player leaves nobody, although enemies
    // are in reach.
    EXPECT_FALSE(manager().HasTarget(caster.get(), EffectAreaType::Infinity, 0, 0, 0, EffectTargetType::Enemy,
                                     CharacterType::Player, false));

    // The role is the host player until its character is recycled.
    auto hero = Hero();
    hero->SetPosition({4, 0, 0});
    manager().SetRole(hero);
    EXPECT_TRUE(manager().IsHostPlayer(hero.get()));
    EXPECT_TRUE(hero->IsPlayer());
    EXPECT_EQ(manager().GetRolePostion(), Vector3(4, 0, 0));
    // The local hero pointer keeps the object alive after recycling, so hero.get() can still be
    // compared once the manager has let go of its role.
    hero->Destroy();
    manager().Tick(0.0f);
    EXPECT_EQ(manager().Role(), nullptr);
    EXPECT_FALSE(manager().IsHostPlayer(hero.get()));
}

// The manager answers target questions from its camp groups; every answer, and its order, must
// be the one of the selection walked over the whole registry.
TEST_F(CharacterTest, TargetQueriesAnswerAsAWalkOfTheWholeRegistry) {
    using Client::Skill::EffectAreaType;
    using Client::Skill::EffectTargetType;
    using Client::Skill::SkillCollector;
    using List = std::vector<std::shared_ptr<Character>>;
    using T = EffectTargetType;
    // The relations are bit flags. Combining them here covers callers that ask for several at
    // once, where a character may be admitted by one relation and must still appear in its
    // registry place.
    const auto flags = [](std::initializer_list<T> fs) {
        int v = 0;
        for (T f : fs) v |= static_cast<int>(f);
        return static_cast<T>(v);
    };
    const T relations[] = {T::Self, T::Enemy, T::Partner, T::RootCaster, flags({T::Enemy, T::Self}),
                           flags({T::Partner, T::RootCaster}), flags({T::Enemy, T::Partner}),
                           flags({T::Self, T::RootCaster}), flags({T::Enemy, T::RootCaster})};
    struct Area {
        EffectAreaType type;
        float radius;
    };
    const Area areas[] = {{EffectAreaType::Infinity, 0}, {EffectAreaType::Circle, 3}, {EffectAreaType::SphereAbs, 0.5f},
                          {EffectAreaType::Rectangle, 4}};
    const CharacterType masks[] = {CharacterType::All, CharacterType::Monster};

    auto hero = Hero();
    std::vector<std::shared_ptr<Character>> slimes;
    for (float x : {-4.0f, -1.0f, 1.0f, 2.0f, 3.0f, 6.0f, 12.0f}) slimes.push_back(Slime(x));
    // A caster outside the registry, in a camp that no registered character has at first. Later
    // slimes[4] joins Camp1, so this caster gains a partner between two rounds.
    auto outsider = CombatTest::TestActor::Make({.id = 990, .camp = CampType::Camp1, .x = 1.5f});

    // A sub-caster of a slime acts for it and is not registered itself.
    const auto childOf = [](const std::shared_ptr<Character>& root) {
        // The child takes its root's position at the moment it is made; it doesn't follow the root
        // afterwards.
        auto child = CombatTest::TestActor::Make(
            {.id = 991, .camp = CampType::Monster, .type = CharacterType::Monster, .x = root->GetActorPosition().x});
        child->SetRoot(root);
        return child;
    };

    // Compares the manager with a plain walk for every mix of caster, relation, area, mask and
    // visibility. It needs at least three slimes, because slimes[2] is the child's root.
    const auto expectSameAnswers = [&](const char* when) {
        std::vector<Client::Skill::ISkillActor*> casters = {hero.get(), outsider.get()};
        for (const auto& s : slimes) casters.push_back(s.get());
        // Made anew in each round so that it stands where slimes[2] stands now. The local pointer
        // must live to the end of the round, since casters holds raw pointers.
        auto child = childOf(slimes[2]);
        casters.push_back(child.get());
        const auto& registry = manager().GetAllCharacters().Values();
        for (auto* caster : casters)
            for (T relation : relations)
                for (const Area& area : areas)
                    for (CharacterType mask : masks)
                        for (bool ignoreInvisible : {false, true}) {
                            // Also into a list that holds someone already: nobody twice.
                            for (const List& start : {List{}, List{slimes.back()}}) {
                                // Both lists start from the same content, so whoever is already in
                                // them must be skipped alike by both sides.
                                List expected = start, got = start;
                                SkillCollector::Collection<Character>(registry, expected, caster, area.type,
                                                                      area.radius, 0, 1, relation, ignoreInvisible,
                                                                      mask);
                                // The manager takes the mask before ignoreInvisible, while the
                                // collector takes them the other way round.
                                manager().Collection(got, caster, area.type, area.radius, 0, 1, relation, mask,
                                                     ignoreInvisible);
                                // The vectors are compared element by element, so a wrong order
                                // fails as well as a wrong member. A failed ASSERT leaves this
                                // lambda, and the test goes on with the next round.
                                ASSERT_EQ(got, expected) << when << ", caster " << caster->GetID() << ", relation "
                                                         << static_cast<int>(relation) << ", area "
                                                         << static_cast<int>(area.type);
                            }
                            // Collected again into an empty list, because the loop above also
                            // starts from a list with someone in it, which would look like a
                            // target found.
                            List admitted;
                            SkillCollector::Collection<Character>(registry, admitted, caster, area.type, area.radius,
                                                                  0, 1, relation, ignoreInvisible, mask);
                            const std::string what = std::string(when) + ", caster " +
                                                     std::to_string(caster->GetID()) + ", relation " +
                                                     std::to_string(static_cast<int>(relation)) + ", area " +
                                                     std::to_string(static_cast<int>(area.type));
                            EXPECT_EQ(manager().HasTarget(caster, area.type, area.radius, 0, 1, relation, mask,
                                                          ignoreInvisible),
                                      !admitted.empty())
                                << what;
                            // Compares the characters themselves and not their distances, so a tie
                            // must be settled the same way on both sides.
                            EXPECT_EQ(manager().GetNearestOne(caster, area.type, area.radius, 0, 1, relation, mask,
                                                              ignoreInvisible),
                                      SkillCollector::GetNearestOneIn<Character>(registry, caster, area.type,
                                                                                 area.radius, 0, 1, relation,
                                                                                 ignoreInvisible, mask))
                                << what;
                        }
    };
    expectSameAnswers("as spawned");

    // Camps change through the character and through its data; moves between questions.
    slimes[1]->ChangeCampType(CampType::Self);
    slimes[4]->characterData.SetCampType(CampType::Camp1);
    slimes[3]->SetPosition({-1.2f, 0, 0});
    hero->SetPosition({2.5f, 0, 0});
    expectSameAnswers("after camp changes and moves");
    // slimes[1] comes back to the monsters after the others. It must be answered in its old
    // registry place; a group that simply appended it would give the wrong order.
    slimes[1]->ChangeCampType(CampType::Monster);
    expectSameAnswers("after a camp changed back");

    slimes[5]->Suicide();
    ASSERT_FALSE(slimes[5]->IsAlived());
    expectSameAnswers("after a death");

    // A character spawned after a recycle takes the freed place in the registry, ahead of the
    // ones spawned after the recycled one.
    manager().DestroyCharacter(slimes[0]->ID);
    // slimes[0] is destroyed but still registered, and it also still serves as a caster in this
    // round.
    expectSameAnswers("after a destroy, before the recycle");
    manager().Tick(0.0f);
    // The tick before has freed the place. Spawning before it would put the newcomer at the end,
    // and the check for the front of the enemies below would fail.
    slimes[0] = Slime(0.5f);
    expectSameAnswers("after a recycle and a spawn into the freed place");
    List enemies;
    manager().Collection(enemies, hero.get(), EffectTargetType::Enemy, CharacterType::All, false);
    ASSERT_FALSE(enemies.empty());
    EXPECT_EQ(enemies.front(), slimes[0]) << "registry order, not spawn order";

    // A new room: everyone gone, a new lane.
    for (const auto& s : slimes) s->Destroy();
    // The tick recycles the old slimes before new ones are spawned, so that these take over freed
    // places and pooled characters. The hero stays at 2.5, close to the new slime at 2.4.
    manager().Tick(0.0f);
    slimes.clear();
    for (float x : {8.0f, -2.0f, 2.4f}) slimes.push_back(Slime(x));
    slimes[1]->ChangeCampType(CampType::Camp2);
    expectSameAnswers("in a new room");
}

TEST_F(CharacterTest, The51stSummonMakesTheOldestSuicide) {
    auto c = Slime();
    std::vector<std::shared_ptr<Summon>> summons;
    // One more than the limit of 50, so exactly one summon, the first added, has to go.
    for (int i = 0; i < 51; ++i) {
        summons.push_back(std::make_shared<Summon>());
        c->AddSummoner(summons.back());
    }
    ASSERT_NE(c->Summoners(), nullptr);
    EXPECT_EQ(c->Summoners()->size(), 50u);
    EXPECT_EQ(summons[0]->suicides, 1);
    EXPECT_EQ(summons[1]->suicides, 0);
    EXPECT_EQ(c->Summoners()->front(), summons[1]);
    // Adding a summon that is already listed changes nothing: the size stays at 50, nobody is
    // pushed out, and it doesn't move to the back.
    c->AddSummoner(summons[10]);
    EXPECT_EQ(c->Summoners()->size(), 50u);
    EXPECT_EQ(c->Summoners()->back(), summons[50]);
    c->RemoveSummoner(summons[10]);
    EXPECT_EQ(c->Summoners()->size(), 49u);
    c->Reset();
    EXPECT_TRUE(c->Summoners()->empty());
}

TEST_F(CharacterTest, SkillsByIndexAndTheResetFromTheTemplate) {
    auto c = Hero();
    // The stored list keeps the 0 in its first place, so index 0 is within range but names no
    // skill. It is refused with the same message as an index out of range.
    EXPECT_EQ(c->NormalSkillIDList, (std::vector<int>{0, 1002}));
    EXPECT_EQ(c->ActiveSkillIDList, (std::vector<int>{2001}));
    EXPECT_EQ(c->CastNormalSkill(-1), CastSkillResult::Failed);
    EXPECT_TRUE(world().Log().Contains("invalid index : -1"));
    EXPECT_EQ(c->CastNormalSkill(0), CastSkillResult::Failed) << "a stored id of 0";
    EXPECT_TRUE(world().Log().Contains("invalid index : 0"));
    // The active list holds one skill, so index 1 is the first one past its end.
    EXPECT_EQ(c->CastActiveSkill(1), CastSkillResult::Failed);
    EXPECT_TRUE(world().Log().Contains("invalid index : 1"));

    EXPECT_EQ(c->characterData.ID(), 101);
    EXPECT_EQ(c->GetCharacterType(), CharacterType::Player);
    EXPECT_EQ(c->deathBottomGfxID(), 8);
    // Here 40 is a weapon id and the 41 read below is that weapon's idle effect. The 41 passed
    // next is again a weapon id, one that doesn't exist.
    c->SetWeaponActionGfxIds(40);
    EXPECT_EQ(c->idleGfxID(), 41);
    EXPECT_EQ(c->deathBottomGfxID(), 48);
    c->SetWeaponActionGfxIds(41);
    EXPECT_EQ(c->idleGfxID(), 41) << "a missing weapon changes nothing";
    c->ResetActionGfxIds();
    EXPECT_EQ(c->idleGfxID(), 1);
}

TEST_F(CharacterTest, DestroyRunsOnceAndStopsTheAgent) {
    auto c = Slime();
    int destroyed = 0;
    c->OnDestroy.Add([&](Character* who) {
        EXPECT_EQ(who, c.get());
        ++destroyed;
    });
    auto& trees = Client::TreeAgentManager::Instance();
    c->agent = trees.Add<Client::TestAgent>(Client::AIAgentType::Monster, "test/none", {});
    // Destroy clears c->agent, so this copy is needed to ask afterwards whether the agent is still
    // live.
    auto agent = c->agent;
    ASSERT_TRUE(trees.IsLive(agent));
    c->Destroy();
    c->Destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(c->agent, nullptr);
    EXPECT_FALSE(trees.IsLive(agent)) << "the agent was removed";
    EXPECT_FALSE(c->IsActive());
    EXPECT_TRUE(c->IsSkillInvisible());
    c->Reset();
    EXPECT_TRUE(c->OnDestroy.Empty()) << "Destroy dropped the listeners of the last life";
    EXPECT_TRUE(c->IsActive());
}

TEST_F(CharacterTest, TheDeathRelayFollowsItsListenersAndReportsTheDataTemplate) {
    auto slime = Slime();
    std::vector<std::pair<long long, int>> heard;
    CharacterUtility::DeadListener listener([&](long long id, int templateId) { heard.emplace_back(id, templateId); });
    CharacterUtility::RegisterCharacterDead(listener);
    // Registrations add up: two minus one leaves one, so the relay stays on and the listener hears
    // the death once. It takes the second UnRegister to switch the relay off.
    CharacterUtility::RegisterCharacterDead(listener);
    CharacterUtility::UnRegisterCharacterDead(listener);
    EXPECT_TRUE(CharacterUtility::IsCharacterDeadRegistered());

    auto info = std::make_shared<DeadInfo>();
    info->VictimId = slime->ID;
    Client::EventManager::Trigger(Client::EventType::Character_Dead, info);
    // The relay reports 301, the data's id, and not the monster id 30 the slime was made from.
    EXPECT_EQ(heard, (std::vector<std::pair<long long, int>>{{slime->ID, 301}}));

    // No character has this id, so there is no template to report and the listener isn't called.
    info->VictimId = slime->ID + 1000;
    Client::EventManager::Trigger(Client::EventType::Character_Dead, info);
    EXPECT_EQ(heard.size(), 1u) << "a victim already gone is not reported";

    CharacterUtility::UnRegisterCharacterDead(listener);
    EXPECT_FALSE(CharacterUtility::IsCharacterDeadRegistered());
    info->VictimId = slime->ID;
    Client::EventManager::Trigger(Client::EventType::Character_Dead, info);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(CharacterTest, TheHealthRelaysPassTheHitRecord) {
    auto a = Slime(), b = Slime();
    std::vector<float> deltas;
    std::vector<bool> perfect;
    // The relay calls below are given raw pointers, but the listener receives shared ones, which
    // must be the same characters as a and b.
    CharacterUtility::HealthListener l([&](CharacterUtility::CharacterPtr t, CharacterUtility::CharacterPtr caster,
                                           float delta, bool p, bool, std::vector<int>) {
        EXPECT_EQ(t, a);
        EXPECT_EQ(caster, b);
        deltas.push_back(delta);
        perfect.push_back(p);
    });
    CharacterUtility::RegisterHealthChanged(l);
    Client::Skill::DamageInfo info;
    info.perfectHit = true;
    CharacterUtility::CharacterHealthChanged(a.get(), b.get(), -12.0f, info);
    // A hit announced before its damage doesn't reach the health listeners, so -3 must be absent
    // from the list; -1 is absent because the listener has been removed by then.
    CharacterUtility::CharacterBeforeDamage(a.get(), b.get(), -3.0f, info);
    CharacterUtility::UnRegisterHealthChanged(l);
    CharacterUtility::CharacterHealthChanged(a.get(), b.get(), -1.0f, info);
    EXPECT_EQ(deltas, (std::vector<float>{-12.0f}));
    EXPECT_EQ(perfect, (std::vector<bool>{true}));
}

TEST_F(CharacterTest, ResetCharacterRefusesUnsupportedTypesAndMissingMonsters) {
    auto c = manager().Spawn();
    // The same spawned character is used for each refusal and then for the reset that succeeds, so
    // a refusal must leave it fit for another try.
    EXPECT_FALSE(CharacterUtility::ResetCharacter(c, 1, static_cast<CharacterType>(3), CampType::Self));
    EXPECT_TRUE(world().Log().Contains("ResetCharacter faild:  unsupport characterType = Player, Monster"));
    EXPECT_FALSE(CharacterUtility::ResetCharacter(c, 77, CharacterType::Monster, CampType::Monster));
    EXPECT_TRUE(world().Log().Contains("Create Character Failed ! id = 77"));
    EXPECT_FALSE(CharacterUtility::ResetCharacter(c, 77, CharacterType::Player, CampType::Self));

    // A summon keeps its own type although it uses monster data.
    EXPECT_TRUE(CharacterUtility::ResetCharacter(c, 30, CharacterType::Summon, CampType::Monster));
    EXPECT_EQ(c->GetCharacterType(), CharacterType::Summon);
    EXPECT_EQ(c->characterData.ID(), 301);
    EXPECT_EQ(CharacterUtility::FarPosition, Vector3(1000, 1000, 1000));
}
