// A character's forced moves, blinks and boss fitting, and pinning a character in place, on the
// "moves" fixture: a hero, slimes (radius 0.5) and the ogre, a boss of radius 1.5.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Character.h"
#include "characters/DisableCharacterMoveUtility.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "platform/Exception.h"
#include "skills/Effect.h"
#include "skills/MoveHelper.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::DisableCharacterMoveUtility;
using Client::Character::Character;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

constexpr int kOgre = 40;

class CharacterMoveTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("moves");
    }
    static float X(Character& c) { return c.GetPosition().x; }
    static std::shared_ptr<Character> SpawnOgre(float x) { return SpawnMonster(x, {}, kOgre, CharacterType::Boss); }

    static std::shared_ptr<StaticData::AutoMoveEffectTemplate> AutoMove(float time) {
        auto t = std::make_shared<StaticData::AutoMoveEffectTemplate>();
        t->effectType = EffectType::AutoMove;
        t->effectTime = time;
        t->moveTargetCharacterType = CharacterType::All;
        return t;
    }
    static std::shared_ptr<StaticData::AutoMoveEffectTemplate> TargetedMove() {
        auto t = AutoMove(0.5f);
        t->moveTargetType = EffectTargetType::Enemy;
        t->moveTargetArea = EffectAreaType::Infinity;
        return t;
    }
    static std::shared_ptr<StaticData::AutoMoveEffectTemplate> DirectedMove(float speed) {
        auto t = AutoMove(0.5f);
        t->moveTargetType = EffectTargetType::None;
        t->direction = {0.0f, 0.0f, 1.0f};  // the character's forward
        t->startSpeed = speed;
        return t;
    }
    static std::shared_ptr<StaticData::BeatBackEffectTemplate> KnockBack() {
        auto t = std::make_shared<StaticData::BeatBackEffectTemplate>();
        t->effectType = EffectType::BeatBack;
        t->effectTime = 0.5f;
        t->startSpeed = 10.0f;
        t->acceleration = -20.0f;
        t->stunLevel = StunLevel::Middle;
        return t;
    }
    // An effect of the record, cast by the owner.
    std::shared_ptr<Effect> EffectOf(const std::shared_ptr<StaticData::EffectTemplate>& t, Character& owner) {
        auto e = SkillUtility::CreateEffect(t, &owner, nullptr, &owner, false, false);
        effects.push_back(e);
        return e;
    }
    void RunOut(Character& c) {
        for (int i = 0; i < 100 && c.IsAutoMoving(); ++i) world().Step(0.1f);
    }
    static size_t FlagStatuses(Character& c) {
        const auto& list = c.GetStatusProcessor()->GetAllStatuses()[static_cast<int>(StatusType::Flag)];
        return list ? list->size() : 0;
    }
    std::vector<std::shared_ptr<Effect>> effects;
};

}  // namespace

TEST_F(CharacterMoveTest, FittedBlinksStopBeforeOrJumpPastAHostileBoss) {
    auto hero = SpawnHero(0.0f);
    auto ogre = SpawnOgre(6.0f);  // blocks [4, 8] from the hero at 0
    SpawnMonster(3.0f);           // not a boss: never fitted against
    struct Case {
        float from, offset;
        bool moves;
        float to;
    };
    const Case cases[] = {
        {0.0f, 5.0f, true, 4.0f},       {0.0f, 7.0f, true, 8.0f},   {0.0f, 3.0f, true, 3.0f},
        {0.0f, 0.000005f, false, 0.0f}, {0.0f, -3.0f, true, -3.0f},
        {4.0f, 1.0f, false, 4.0f},  // from 4 the span is [0, 4]: the near edge goes nowhere
        {4.0f, 3.0f, true, 8.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << " + " << k.offset);
        hero->SetPosition({k.from, 0.0f, 0.0f});
        EXPECT_EQ(hero->Blink({k.from + k.offset, 5.0f, 5.0f}, true), k.moves);
        EXPECT_FLOAT_EQ(X(*hero), k.to);
        EXPECT_EQ(hero->GetPosition().y, 0.0f);  // a fitted blink moves along x only
    }
    // Unfitted, the blink goes where it is told, and CantBlink refuses it.
    EXPECT_TRUE(hero->Blink({5.0f, 1.0f, 2.0f}, false));
    EXPECT_EQ(hero->GetPosition(), Platform::Vector3(5.0f, 1.0f, 2.0f));
    hero->AddFlagStatus(FlagType::CantBlink, 1.0f, 0.0f, false);
    EXPECT_FALSE(hero->Blink({0.0f, 0.0f, 0.0f}, false));
    EXPECT_EQ(X(*hero), 5.0f);
}

TEST_F(CharacterMoveTest, TouchingBossSpansWidenTheFit) {
    auto hero = SpawnHero(0.0f);
    SpawnOgre(6.0f);   // [4, 8]
    SpawnOgre(10.0f);  // [8, 12]
    struct Case {
        float offset, fit;
    };
    for (Case k : {Case{7.0f, 4.0f}, Case{9.0f, 12.0f}, Case{-1.0f, -1.0f}}) {
        SCOPED_TRACE(k.offset);
        EXPECT_FLOAT_EQ(hero->_GetFitDistance(k.offset), k.fit);
    }
}

TEST_F(CharacterMoveTest, ATargetedAutoMoveStopsAtWholeStepsBeforeTheTarget) {
    auto hero = SpawnHero(0.0f);
    hero->SetRotation(Platform::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    auto slime = SpawnMonster(3.0f);  // its edge 2 away
    auto near = EffectOf(TargetedMove(), *hero);
    EXPECT_TRUE(hero->DoAutoMove(near.get()));
    EXPECT_FALSE(hero->IsAutoMoving());
    EXPECT_GT((hero->GetRotation() * Platform::Vector3(0, 0, 1)).x, 0.99f);  // turned to it

    slime->SetPosition({6.3f, 0.0f, 0.0f});  // edge 5.3 away: 4 units in whole steps
    EXPECT_TRUE(hero->DoAutoMove(near.get()));
    EXPECT_TRUE(hero->IsAutoMoving());
    RunOut(*hero);
    EXPECT_NEAR(X(*hero), 4.0f, 1e-5f);

    // With enemy detection, a target already within the distance refuses the move.
    auto detect = TargetedMove();
    detect->detectEnemy = true;
    detect->detectDistance = 5.0f;
    EXPECT_FALSE(hero->DoAutoMove(EffectOf(detect, *hero).get()));
    // Without a target or a positive time there is no move.
    slime->Destroy();
    EXPECT_FALSE(hero->DoAutoMove(near.get()));
    auto timeless = TargetedMove();
    timeless->effectTime = 0.0f;
    EXPECT_FALSE(hero->DoAutoMove(EffectOf(timeless, *hero).get()));
    EXPECT_FALSE(hero->IsAutoMoving());
}

TEST_F(CharacterMoveTest, AFittedDirectedMoveKeepsItsFinalSpeed) {
    auto hero = SpawnHero(0.0f);
    SpawnOgre(6.0f);
    auto fitted = DirectedMove(10.0f);  // 5 units planned, fitted to 4
    fitted->fitBoosPos = true;
    ASSERT_TRUE(hero->DoAutoMove(EffectOf(fitted, *hero).get()));
    const auto& move = *hero->MoveHelpers().Moves().back();
    EXPECT_FLOAT_EQ(move.StartVelocity, 6.0f);
    EXPECT_FLOAT_EQ(move.Accelerate, 8.0f);
    EXPECT_EQ(move.MoveType, AutoMoveType::AutoMove);
    EXPECT_NEAR(move.MoveDirection.x, 1.0f, 1e-6f);
    RunOut(*hero);
    EXPECT_NEAR(X(*hero), 4.0f, 1e-5f);

    // From 4 a move of 1 fits to nothing and is refused.
    auto short_ = DirectedMove(2.0f);
    short_->fitBoosPos = true;
    EXPECT_FALSE(hero->DoAutoMove(EffectOf(short_, *hero).get()));
    // An enemy in front refuses a move that detects enemies.
    SpawnMonster(5.5f);
    auto careful = DirectedMove(2.0f);
    careful->detectEnemy = true;
    careful->detectDistance = 3.0f;
    EXPECT_FALSE(hero->DoAutoMove(EffectOf(careful, *hero).get()));
    EXPECT_FALSE(hero->IsAutoMoving());
}

TEST_F(CharacterMoveTest, AKnockBackPushesAwayFromItsOwnerUnlessTheStunIsResisted) {
    auto hero = SpawnHero(0.0f);
    auto slime = SpawnMonster(2.0f);
    auto push = EffectOf(KnockBack(), *hero);
    ASSERT_TRUE(slime->DoBeatBack(push.get()));
    EXPECT_TRUE(slime->IsStun());
    world().Step(0.1f, 5);
    EXPECT_NEAR(X(*slime), 4.5f, 1e-5f);
    RunOut(*slime);
    EXPECT_NEAR(X(*slime), 6.0f, 1e-5f);  // the end of the stun puts it on the step beyond

    auto stout = SpawnMonster(-2.0f);
    stout->characterData.ResistStun->Redefine(2.0f, 0.0f, 1.0f);
    ASSERT_EQ(stout->GetVariableValue(AttributeType::ResistStun), 2.0f);
    EXPECT_FALSE(stout->DoBeatBack(push.get()));
    EXPECT_FALSE(stout->IsAutoMoving());
    EXPECT_EQ(X(*stout), -2.0f);

    // An effect of another kind is a programming error.
    EXPECT_THROW(slime->DoBeatBack(EffectOf(AutoMove(0.5f), *hero).get()), Platform::InvalidOperationException);
    EXPECT_THROW(slime->DoAutoMove(push.get()), Platform::InvalidOperationException);
}

TEST_F(CharacterMoveTest, ForceMoveReachesItsPointAndRefusesANonPositiveTime) {
    auto slime = SpawnMonster(0.0f);
    slime->ForceMove({3.0f, 0.0f, 0.0f}, 0.3f);
    EXPECT_EQ(slime->MoveHelpers().Moves().back()->MoveType, AutoMoveType::FixPosition);
    RunOut(*slime);
    EXPECT_NEAR(X(*slime), 3.0f, 1e-5f);
    for (float time : {0.0f, -1.0f}) {
        slime->ForceMove({8.0f, 0.0f, 0.0f}, time);
        EXPECT_FALSE(slime->IsAutoMoving());
    }
    EXPECT_TRUE(world().Log().Contains("ForceMove: time 0 is not positive"));
    EXPECT_EQ(X(*slime), 3.0f);
}

TEST_F(CharacterMoveTest, PinningBlocksEveryMoveAndNeverStacks) {
    auto hero = SpawnHero(0.0f);
    auto slime = SpawnMonster(2.0f);
    DisableCharacterMoveUtility::Enable(slime.get(), true);
    DisableCharacterMoveUtility::Enable(slime.get(), true);
    EXPECT_EQ(FlagStatuses(*slime), 4u);
    ASSERT_NE(DisableCharacterMoveUtility::PinnedStatuses(slime->ID), nullptr);
    EXPECT_EQ(DisableCharacterMoveUtility::PinnedStatuses(slime->ID)->size(), 4u);
    for (FlagType f : {FlagType::CantAutoMove, FlagType::CantMove, FlagType::CantBeatBack, FlagType::CantBlink}) {
        EXPECT_TRUE(slime->GetStatusFlag(f));
    }
    EXPECT_FALSE(slime->Blink({4.0f, 0.0f, 0.0f}, false));
    EXPECT_FALSE(slime->DoBeatBack(EffectOf(KnockBack(), *hero).get()));
    EXPECT_FALSE(slime->DoAutoMove(EffectOf(DirectedMove(2.0f), *slime).get()));

    DisableCharacterMoveUtility::Enable(slime.get(), false);
    EXPECT_EQ(FlagStatuses(*slime), 0u);
    EXPECT_EQ(DisableCharacterMoveUtility::PinnedStatuses(slime->ID), nullptr);
    EXPECT_TRUE(slime->Blink({4.0f, 0.0f, 0.0f}, false));

    // Releasing a character never pinned leaves its own statuses alone.
    hero->AddFlagStatus(FlagType::CantBlink, -1.0f, 0.0f, false);
    DisableCharacterMoveUtility::Enable(hero.get(), false);
    DisableCharacterMoveUtility::Enable(nullptr, true);
    EXPECT_EQ(FlagStatuses(*hero), 1u);
}

TEST_F(CharacterMoveTest, ReleasingTouchesOnlyStatusesStillOnTheCharacter) {
    auto slime = SpawnMonster(2.0f);
    auto other = SpawnMonster(-2.0f);
    DisableCharacterMoveUtility::Enable(slime.get(), true);
    // One pinning status goes by other means and back to the pool, where the other character
    // takes it up.
    const auto first = DisableCharacterMoveUtility::PinnedStatuses(slime->ID)->front();
    ASSERT_TRUE(slime->RemoveStatus(first));
    ASSERT_NE(other->AddFlagStatus(FlagType::CantAutoMove, -1.0f, 0.0f, false), nullptr);
    DisableCharacterMoveUtility::Enable(slime.get(), false);
    EXPECT_EQ(FlagStatuses(*slime), 0u);
    EXPECT_EQ(FlagStatuses(*other), 1u);
    EXPECT_TRUE(other->GetStatusFlag(FlagType::CantAutoMove));

    // A destroyed character is forgotten with its life.
    DisableCharacterMoveUtility::Enable(other.get(), true);
    const auto id = other->ID;
    other->Destroy();
    EXPECT_EQ(DisableCharacterMoveUtility::PinnedStatuses(id), nullptr);
}
