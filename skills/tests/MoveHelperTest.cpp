// Forced moves and the move-step position fixes, on the "moves" fixture: a hero, slimes and
// the "listen" skill, whose endless block counts the skill events its caster gets (event 11
// also pokes the enemies within reach).
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "skills/MoveHelper.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "testsupport/Watchdog.h"

using namespace Client::Skill;
using Client::Character::Character;
using Client::Character::CharacterManager;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

class MoveHelperTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("moves");
    }
    // Casts the listening skill; the answer counts the events of one id.
    static std::function<int(int)> Listen(Character& c) {
        EXPECT_EQ(c.CastSkill(1101, false), CastSkillResult::Success);
        Skill* s = c.GetSkillProcessor()->GetSkill(1101);
        return [s](int id) {
            const auto& counts = s->Blocks()[0]->EventCount();
            auto it = counts.find(id);
            return it == counts.end() ? 0 : it->second;
        };
    }
    static float X(const Character& c) { return const_cast<Character&>(c).GetPosition().x; }
    static std::shared_ptr<StunStatus> LastStun(Character& c) {
        const auto& list = c.GetStatusProcessor()->GetAllStatuses()[static_cast<int>(StatusType::Stun)];
        return list && !list->empty() ? std::dynamic_pointer_cast<StunStatus>(list->back()) : nullptr;
    }
};

}  // namespace

TEST_F(MoveHelperTest, AKnockBackCoversItsDistanceWhateverTheFrames) {
    for (float dt : {0.1f, 0.15f, 0.3f, 1.0f / 60.0f}) {
        SCOPED_TRACE(dt);
        world().Step(0.0f);
        auto slime = SpawnMonster(0.0f);
        slime->MoveHelpers().Add(10.0f, {1, 0, 0}, -20.0f, 0.5f, AutoMoveType::BeatBack, false, false, 0, 0, false);
        for (int i = 0; i < 100 && slime->IsAutoMoving(); ++i) world().Step(dt);
        EXPECT_NEAR(X(*slime), 2.5f, 1e-5f);
        slime->Destroy();
    }
}

TEST_F(MoveHelperTest, TheFinishEventGoesOutBeforeTheLastStep) {
    // The event pokes enemies within touch: the hero at 1.3 is reached from 2.1 (before the last
    // step of 0.3 s frames), not from 2.5.
    auto hero = SpawnHero(1.3f, {}, false);
    auto slime = SpawnMonster(0.0f);
    auto events = Listen(*slime);
    slime->MoveHelpers().Add(10.0f, {1, 0, 0}, -20.0f, 0.5f, AutoMoveType::BeatBack, false, false, 0, 11, false);
    world().Step(0.3f);
    EXPECT_EQ(events(11), 0);
    world().Step(0.3f);
    EXPECT_EQ(events(11), 1);
    EXPECT_NEAR(X(*slime), 2.5f, 1e-5f);
    EXPECT_EQ(hero->characterData.Hp->Value(), 999.0f);
    world().Step(0.3f);
    EXPECT_EQ(events(11), 1);
}

TEST_F(MoveHelperTest, ADiagonalDirectionIsNormalisedAndZNeverChanges) {
    auto slime = SpawnMonster(0.0f);
    slime->SetPosition({0.0f, 0.0f, 3.0f});
    slime->MoveHelpers().Add(1.0f, {1, 0, 1}, 0.0f, 1.0f, AutoMoveType::AutoMove, false, false, 0, 0, false);
    world().Step(0.25f, 5);
    EXPECT_NEAR(X(*slime), std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(slime->GetPosition().z, 3.0f);
}

TEST_F(MoveHelperTest, AMoveWithContactsPushesAndStunsTheEnemyAhead) {
    auto hero = SpawnHero(0.0f, {}, false);
    auto ahead = SpawnMonster(0.4f);
    auto behind = SpawnMonster(-0.4f);
    hero->MoveHelpers().Add(1.0f, {1, 0, 0}, 0.0f, 1.0f, AutoMoveType::AutoMove, true, false, 0, 0, false);
    world().Step(0.1f);
    EXPECT_NEAR(X(*ahead), 1.1f, 1e-5f);  // 0.3 ahead of the hero at 0.1, pushed to touch
    auto stun = LastStun(*ahead);
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(stun->Level(), StunLevel::Highest);
    EXPECT_NEAR(stun->GetTotalTime(), 0.9f, 1e-5f);
    EXPECT_TRUE(ahead->IsStun());
    EXPECT_EQ(X(*behind), -0.4f);
    EXPECT_EQ(LastStun(*behind), nullptr);
}

TEST_F(MoveHelperTest, AMoveThatStopsOnContactStopsEveryMoveAndFixesTheMover) {
    auto hero = SpawnHero(0.0f);
    auto slime = SpawnMonster(0.4f);
    auto events = Listen(*hero);
    hero->MoveHelpers().Add(1.0f, {1, 0, 0}, 0.0f, 1.0f, AutoMoveType::AutoMove, true, true, 12, 0, false);
    hero->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 5.0f, AutoMoveType::AutoMove, false, false, 0, 0, false);
    world().Step(0.1f);
    EXPECT_EQ(X(*slime), 0.4f);
    EXPECT_EQ(LastStun(*slime), nullptr);
    EXPECT_EQ(events(12), 1);
    const auto& moves = hero->MoveHelpers().Moves();
    ASSERT_FALSE(moves.empty());
    // Only the corrective move back to the step is left, with the flags of a fix.
    EXPECT_EQ(moves.back()->MoveType, AutoMoveType::FixPosition);
    for (const auto& m : moves) EXPECT_EQ(m->Finished, m->MoveType != AutoMoveType::FixPosition);
    EXPECT_TRUE(hero->GetStatusFlag(FlagType::CantBlink));
    world().Step(0.1f, 3);
    EXPECT_EQ(events(12), 1);
    EXPECT_FLOAT_EQ(X(*hero), 0.0f);
    EXPECT_FALSE(hero->IsAutoMoving());
}

TEST_F(MoveHelperTest, TheHostPlayerSnapsToTheNearestStepWhenItsLastMoveEnds) {
    for (auto [from, to] : {std::pair{3.2f, 4.0f}, {5.0f, 4.0f}, {1.0f, 0.0f}, {-3.0f, -4.0f}}) {
        SCOPED_TRACE(from);
        auto hero = SpawnHero(from);
        hero->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 0.1f, AutoMoveType::AutoMove, false, false, 0, 0, false);
        hero->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 0.2f, AutoMoveType::AutoMove, false, false, 0, 0, false);
        world().Step(0.1f);
        EXPECT_EQ(X(*hero), from);  // one move still runs
        world().Step(0.1f);
        EXPECT_EQ(X(*hero), to);
        hero->Destroy();
        world().Step(0.0f);
    }
}

TEST_F(MoveHelperTest, AnOverlappingMonsterIsMovedToTheStepAwayFromThePlayer) {
    for (auto [from, to] : {std::pair{4.6f, 6.0f}, {3.5f, 2.0f}}) {
        SCOPED_TRACE(from);
        auto hero = SpawnHero(4.0f);
        auto slime = SpawnMonster(from);
        SkillUtility::FixMonsterPosition(slime.get());
        for (FlagType f : {FlagType::CantAutoMove, FlagType::CantBeatBack, FlagType::CantBlink}) {
            EXPECT_TRUE(slime->GetStatusFlag(f));
        }
        EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantMove));
        world().Step(0.1f);
        EXPECT_TRUE(slime->GetStatusFlag(FlagType::CantBlink));
        world().Step(0.1f);
        EXPECT_NEAR(X(*slime), to, 1e-5f);
        EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantBlink));
        EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantAutoMove));
        EXPECT_FALSE(slime->IsAutoMoving());
        hero->Destroy();
        slime->Destroy();
        world().Step(0.0f);
    }
}

TEST_F(MoveHelperTest, TheEndOfAStunAndAFlagFixTheCharacterToo) {
    auto hero = SpawnHero(4.0f);
    auto stunned = SpawnMonster(4.6f);
    ASSERT_NE(stunned->AddStunStatus(0.1f, StunLevel::Middle, 0, 0.0f, false), nullptr);
    world().Step(0.1f);
    EXPECT_TRUE(stunned->GetStatusFlag(FlagType::CantBlink));
    world().Step(0.1f, 2);
    EXPECT_NEAR(X(*stunned), 6.0f, 1e-5f);

    // CantBeatBack stops knock-backs (and only them), then fixes the character.
    auto pushed = SpawnMonster(-5.3f);
    pushed->MoveHelpers().Add(1.0f, {-1, 0, 0}, 0.0f, 5.0f, AutoMoveType::BeatBack, false, false, 0, 0, false);
    pushed->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 5.0f, AutoMoveType::AutoMove, false, false, 0, 0, false);
    pushed->AddFlagStatus(FlagType::CantBeatBack, 1.0f, 0.0f, false);
    const auto& moves = pushed->MoveHelpers().Moves();
    EXPECT_TRUE(moves[0]->Finished);
    EXPECT_TRUE(moves[1]->Finished);  // the fix stops every move before its own
    EXPECT_EQ(moves.back()->MoveType, AutoMoveType::FixPosition);
    world().Step(0.1f, 3);
    EXPECT_NEAR(X(*pushed), -6.0f, 1e-5f);
}

TEST_F(MoveHelperTest, StoppedMovesSendTheirFinishEventsAtOnceAndSkipTheMonsterFix) {
    auto hero = SpawnHero(3.2f);
    auto slime = SpawnMonster(3.7f);
    auto events = Listen(*hero);
    hero->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 1.0f, AutoMoveType::AutoMove, false, false, 0, 99, false);
    hero->StopAllMoveHelper();
    EXPECT_EQ(events(99), 1);
    EXPECT_FALSE(hero->IsAutoMoving());
    hero->StopAllMoveHelper();
    EXPECT_EQ(events(99), 1);
    world().Step(0.1f);
    EXPECT_EQ(X(*hero), 4.0f);
    EXPECT_TRUE(hero->MoveHelpers().Moves().empty());
    EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantBlink));
}

TEST_F(MoveHelperTest, DeathAndDestructionEndTheMoves) {
    auto slime = SpawnMonster(0.0f);
    auto events = Listen(*slime);
    slime->MoveHelpers().Add(1.0f, {1, 0, 0}, 0.0f, 5.0f, AutoMoveType::AutoMove, false, false, 0, 99, false);
    slime->Suicide();
    EXPECT_FALSE(slime->IsAutoMoving());
    auto other = SpawnMonster(10.0f);
    other->MoveHelpers().Add(1.0f, {1, 0, 0}, 0.0f, 5.0f, AutoMoveType::AutoMove, false, false, 0, 0, false);
    other->Destroy();
    EXPECT_TRUE(other->MoveHelpers().Moves().empty());
}

// A move added while the controller walks its moves is ticked in the same walk, except one added
// by the end of a move that was itself added in the walk: that one starts in the next frame. A
// frame longer than a fix's 0.2 s ends the fix's move at once, and a monster that still touches
// the player after it (radii adding up to the step) is fixed again: without the cut that chain
// never ended.
TEST_F(MoveHelperTest, LongFramesEndTheChainOfFixesThatFinishAtOnce) {
    struct Case {
        const char* name;
        float frame;
        // The monster: its radius, where it starts and where the fixes put it.
        float radius, from, to;
    };
    const Case cases[] = {
        {"touching at 60 Hz", 1.0f / 60.0f, 1.5f, 6.0f, 6.0f},
        {"touching, a hitch of 0.25 s", 0.25f, 1.5f, 6.0f, 6.0f},
        {"touching, the longest frame", 1.0f / 3.0f, 1.5f, 6.0f, 6.0f},
        {"touching, a frame of 1 s", 1.0f, 1.5f, 6.0f, 6.0f},
        // Fixed once: the fix added by the knock-back's end still runs in the same frame.
        {"overlapping, the longest frame", 1.0f / 3.0f, 0.5f, 4.6f, 6.0f},
        {"overlapping, a frame of 1 s", 1.0f, 0.5f, 4.6f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = SpawnHero(4.0f);
        auto monster = SpawnMonster(c.from);
        monster->characterData.radius = c.radius;
        monster->MoveHelpers().Add(0.0f, {1, 0, 0}, 0.0f, 0.1f, AutoMoveType::BeatBack, false, false, 0, 0, false);
        TestSupport::Watchdog watchdog(10, c.name);
        for (int i = 0; i < 6; ++i) {
            world().Step(c.frame);
            EXPECT_LE(monster->MoveHelpers().Moves().size(), 2u) << "frame " << i;
        }
        EXPECT_NEAR(X(*monster), c.to, 1e-5f);
        if (c.frame > 0.2f && c.radius < 1.0f) {
            // Once apart, the fix's move was the last: nothing waits any more.
            EXPECT_FALSE(monster->IsAutoMoving());
        }
        EXPECT_EQ(X(*hero), 4.0f);
        hero->Destroy();
        monster->Destroy();
        world().Step(0.0f);
    }
}

// The host player's move that stops on contact is fixed within the same walk at long frames too
// (a frame that ends the move before it reaches the enemy is not a contact).
TEST_F(MoveHelperTest, AStopOnContactFixesThePlayerWithinTheSameFrameEvenAtLongFrames) {
    for (float frame : {0.25f, 1.0f / 3.0f}) {
        SCOPED_TRACE(frame);
        auto hero = SpawnHero(0.0f);
        auto slime = SpawnMonster(0.4f);
        hero->MoveHelpers().Add(1.0f, {1, 0, 0}, 0.0f, 1.0f, AutoMoveType::AutoMove, true, true, 0, 0, false);
        TestSupport::Watchdog watchdog(10, "a stop on contact");
        world().Step(frame);
        EXPECT_FLOAT_EQ(X(*hero), 0.0f);
        EXPECT_FALSE(hero->IsAutoMoving());
        world().Step(frame, 3);
        EXPECT_NEAR(X(*slime), 2.0f, 1e-5f);
        hero->Destroy();
        slime->Destroy();
        world().Step(0.0f);
    }
}

TEST(MoveStepTest, OnAStepWithinATolerance) {
    for (auto [x, on] : {std::pair{6.0005f, true}, {-3.9995f, true}, {5.0f, false}, {0.0f, true}, {2.01f, false}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(SkillUtility::_IsOnMoveStep(x), on);
    }
}
