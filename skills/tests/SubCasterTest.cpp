// Sub-casters over real characters of the "skills" fixture: life and the effects they release,
// collisions, placement, breaking, the manager's walk, and the movement of their state machine.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/EffectRecords.h"
#include "testsupport/ResourceFixture.h"
#include "skills/ActorManagers.h"
#include "skills/Effect.h"
#include "skills/EffectProcessor.h"
#include "skills/SubCaster.h"
#include "skills/SubCasterFSM.h"
#include "staticdata/DataClasses.h"
#include "testsupport/Watchdog.h"

using namespace Client::Skill;
using CombatTest::Key;
using CombatTest::Record;
using Platform::Vector3;
using StaticData::SubCasterEffectTemplate;

namespace {

using EffectList = std::vector<std::shared_ptr<StaticData::EffectTemplate>>;

// A hit of 1 on every enemy, released at `start` of its holder's life.
std::shared_ptr<StaticData::EffectTemplate> Hit(float start = 0, float effectTime = 0) {
    // `start` and `effectTime` are separate clocks. The first says when in the holder's life the
    // effect is released, the second how long it then keeps ticking. With 0 it acts once; with 1
    // it stays among the processor's ticking effects, where the walk test can read its id.
    auto t = Record<StaticData::DamageEffectTemplate>(EffectType::Damage, effectTime);
    t->startTime = start;
    t->addtion = 1;
    return t;
}

// The tests take their arithmetic from these numbers. The radius of 0.5 decides whether a sphere
// at height 0.5 or 0.6 touches the ground, and the speed of 2 turns seconds into distance. A
// negative life means endless.
std::shared_ptr<SubCasterEffectTemplate> Template(float life) {
    auto t = Record<SubCasterEffectTemplate>(EffectType::SubCaster, life);
    t->selfRadius = 0.5f;
    t->gfxScale = 1;
    t->moveSpeed = 2;
    t->collisionTargetType = EffectTargetType::Enemy;
    t->collisionCharacterType = CharacterType::All;
    t->breakable = true;
    return t;
}

class SubCasterTest : public CombatTest::DuelFixture {
protected:
    static SubCasterManager& manager() { return SubCasterManager::Instance(); }
    // Spawned by a sub-caster effect of the hero, as a skill would.
    std::shared_ptr<SubCaster> Launch(const std::shared_ptr<SubCasterEffectTemplate>& t,
                                      Client::Character::Character* from = nullptr) {
        // Without `from` the hero is the caster. The result is read from the end of the manager's
        // list, where new sub-casters go, so it is the new one provided the effect did spawn one.
        from = from ? from : hero.get();
        from->GetEffectProcessor()->AddEffect(t, nullptr, from, false, false);
        return manager().GetAllSubCaster().empty() ? nullptr : manager().GetAllSubCaster().back();
    }
    // Reset and started directly, for the roles a sub-caster effect never gives.
    std::shared_ptr<SubCaster> Place(const std::shared_ptr<SubCasterEffectTemplate>& t, ISkillActor* root,
                                     ISkillActor* parent) {
        // Spawn already lists the object, but it has no roles until Reset gives it root, parent
        // and template. Start comes last because it places and aims by those roles, and either of
        // them may be null here.
        auto s = manager().Spawn();
        s->Reset(root, parent, parent, nullptr, t, false);
        s->Start();
        return s;
    }
    // Compares objects, not ids, so a sub-caster that went to the pool and was spawned again
    // counts as listed once more.
    static bool Listed(const std::shared_ptr<SubCaster>& s) {
        for (const auto& l : manager().GetAllSubCaster())
            if (l == s) return true;
        return false;
    }
};

}  // namespace

// Traced in ticks of 0.25 s: the first releases the hit of 1, seven ticks make 1.75 s and leave it
// alive, the eighth reaches 2 s and ends it. The finish effect adds 5, so the total is 6.
TEST_F(SubCasterTest, LifeReleasesCreateEffectsInTicksAndFinishEffectsAtTheEnd) {
    auto t = Template(2);
    t->createEffects = EffectList{Hit(0), Hit(2)};
    auto finish = std::static_pointer_cast<StaticData::DamageEffectTemplate>(Hit());
    // A different amount keeps the sources apart: 1 + 5 = 6, while a release of the create effect
    // at 2 s would make it 7.
    finish->addtion = 5;
    t->finishEffects = EffectList{finish};
    auto s = Launch(t);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->GetID(), 0);
    EXPECT_EQ(SkillActorWrapper::GetSkillActor(s->GetID()), s) << "ids of sub-casters resolve through the manager";
    EXPECT_EQ(SlimeLoss(), 0.0f) << "a create effect at 0 waits for the first tick";
    world().Step(0.25f);
    EXPECT_EQ(SlimeLoss(), 1.0f);
    world().Step(0.25f, 6);
    EXPECT_TRUE(s->IsAlived());
    world().Step(0.25f);
    EXPECT_FALSE(s->IsAlived());
    EXPECT_EQ(SlimeLoss(), 6.0f) << "the effect at 2 s never comes; the finish effect acts at once";
    EXPECT_FALSE(Listed(s)) << "disposed sub-casters go back to the pool after the walk";
    // The test's own pointer keeps the pooled object readable, and it still carries its old id,
    // but the manager no longer resolves that id.
    EXPECT_EQ(SkillActorWrapper::GetSkillActor(s->GetID()), nullptr);
}

// Twelve ticks make 1.5 s. A cooldown of 0.5 s spans four ticks, so the next collision after the
// 9th tick would fall on the 13th, outside the run. A negative cooldown allows one collision per
// life, and 0 allows one in each tick.
TEST_F(SubCasterTest, CollisionsFollowTheCooldown) {
    struct Case {
        const char* name;
        float collisionCD;
        bool destroy;
        float lossAfterTwelveTicks;
        bool aliveAfter;
    };
    // Ticks of 0.125 s: a cooldown of 0.5 s lets the 1st, 5th and 9th tick collide.
    const Case cases[] = {
        {"every 0.5 s", 0.5f, false, 3, true},
        {"endless: once", -1, false, 1, true},
        {"every tick", 0, false, 12, true},
        {"destroyed at the first", 0.5f, true, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same slime takes the hits of all four cases, so each case measures its loss from
        // here instead of from full health.
        const float before = SlimeLoss();
        auto t = Template(10);
        // The slime stands at x = 2, so the sphere overlaps it from the first tick.
        t->position = {2, 0, 0};
        t->detectTargetCollision = true;
        t->collisionCD = k.collisionCD;
        t->destroyWhenCollison = k.destroy;
        t->collisionEffects = EffectList{Hit()};
        auto s = Launch(t);
        world().Step(0.125f, 12);
        EXPECT_EQ(SlimeLoss() - before, k.lossAfterTwelveTicks);
        EXPECT_EQ(s->IsAlived(), k.aliveAfter);
        // Destroy marks it as disposed, and the step after it lets the manager take it off the
        // list. Without both, a survivor with its life of 10 s would go on hitting the slime
        // during the next case.
        s->Destroy();
        world().Step(0.125f);
    }
}

TEST_F(SubCasterTest, AReusedSubCasterCollidesInItsFirstTickAndGroundDetectionAlsoMeetsCharacters) {
    auto t = Template(0.25f);
    t->position = {2, 0, 0};
    t->detectTargetCollision = true;
    // Allows one collision per life. If the reset kept this state from the earlier life, the
    // second launch would do no damage.
    t->collisionCD = -1;
    t->collisionEffects = EffectList{Hit()};
    auto first = Launch(t);
    // The life of 0.25 s ends at the second tick of 0.125 s. The single allowed collision gives a
    // loss of 1, and after the third tick the object is in the pool.
    world().Step(0.125f, 3);
    ASSERT_FALSE(Listed(first));
    EXPECT_EQ(SlimeLoss(), 1.0f);
    auto second = Launch(t);
    EXPECT_EQ(second, first) << "taken from the pool";
    world().Step(0.125f);
    EXPECT_EQ(SlimeLoss(), 2.0f) << "the endless cooldown of the earlier life is gone";

    // High above the ground, only ground detection set: the character test still runs.
    auto ground = Template(1);
    ground->position = {2, 1, 0};
    ground->detectGroundCollision = true;
    ground->collisionCD = -1;
    ground->collisionEffects = EffectList{Hit()};
    Launch(ground);
    world().Step(0.125f);
    EXPECT_EQ(SlimeLoss(), 3.0f);
    // Touching the ground collides without anyone near.
    ground->position = {40, 0.5f, 0};
    // The sphere's centre is at its radius, 0.5, so it just touches the ground. Nobody stands at x
    // = 40, yet the slime loses 1 because the effect hits enemies wherever they are. The
    // sub-casters launched before add nothing, as each has used its one collision.
    Launch(ground);
    world().Step(0.125f);
    EXPECT_EQ(SlimeLoss(), 4.0f);
    // At 0.6 the sphere of radius 0.5 hangs 0.1 above the ground, so neither test finds anything
    // and the loss stays at 4.
    ground->position = {40, 0.6f, 0};
    Launch(ground);
    world().Step(0.125f);
    EXPECT_EQ(SlimeLoss(), 4.0f);
}

// Walks through the relative types with one role missing at a time. Place is used because a launch
// by a character always gives a root and a parent.
TEST_F(SubCasterTest, PlacementFallsBackToTheParentAndStaysAboveTheGround) {
    const Vector3 offset(1, 0, 3);
    // The placement rule written out: the offset is turned by the actor's rotation, then added to
    // its position.
    const Vector3 bySlime = slime->GetActorPosition() + slime->GetActorRotation() * offset;
    // Guards the checks below. If the slime's frame equalled the world's, a placement by the
    // parent could not be told from one in the world.
    ASSERT_NE(bySlime, offset);
    auto t = Template(1);
    t->position = offset;
    t->posRelativeType = PosRelativeType::Caster;
    EXPECT_EQ(Place(t, nullptr, slime.get())->GetActorPosition(), bySlime) << "no root: by the parent";
    // With a root present, the caster's frame is the root's, and the parent is ignored.
    EXPECT_EQ(Place(t, hero.get(), slime.get())->GetActorPosition(), hero->GetActorPosition() + hero->GetActorRotation() * offset);

    t->posRelativeType = PosRelativeType::Target;
    // With no area there is no search, so the target stays null and the placement has to fall
    // back.
    t->areaType = EffectAreaType::None;
    auto s = Place(t, hero.get(), slime.get());
    EXPECT_EQ(s->Target(), nullptr);
    EXPECT_EQ(s->GetActorPosition(), bySlime) << "no target: by the parent";
    t->areaType = EffectAreaType::Infinity;
    s = Place(t, hero.get(), slime.get());
    // The hero is found although it is also the root, since with the slime as parent the hero is
    // on the other side.
    EXPECT_EQ(s->Target(), hero) << "the search is made around the parent";

    t->posRelativeType = PosRelativeType::Parent;
    EXPECT_EQ(Place(t, hero.get(), nullptr)->GetActorPosition(), offset) << "no parent: in the world";

    // Aim relative to the parent.
    t->posRelativeTypeTarget = PosRelativeType::Parent;
    t->positionTarget = {0, 0, 1};
    t->directionTarget = {0, 0, 1};
    s = Place(t, hero.get(), slime.get());
    EXPECT_EQ(s->PositionTarget, slime->GetActorPosition() + slime->GetActorRotation() * Vector3(0, 0, 1));
    // A direction is turned by the parent's rotation but not shifted by its position, unlike the
    // point above.
    EXPECT_EQ(s->DirectionTarget, slime->GetActorRotation() * Vector3(0, 0, 1));

    // On the ground: the sphere's centre never goes below its radius.
    auto ground = Template(5);
    ground->onTheGround = true;
    ground->position = {0, -2, 0};
    ground->posRelativeTypeTarget = PosRelativeType::World;
    // The aim lies below the ground, so the move pulls downwards in each tick. That shows the
    // limit holds while moving and not just at the start, where y = -2 is raised to 0.5.
    ground->positionTarget = {6, -4, 0};
    ground->trackType = TrackType::Position;
    s = Launch(ground);
    EXPECT_EQ(s->GetActorPosition().y, 0.5f);
    for (int i = 0; i < 10; ++i) {
        world().Step(0.125f);
        EXPECT_GE(s->GetActorPosition().y, 0.5f);
    }
}

TEST_F(SubCasterTest, BreakingRespectsTheBreakableFlag) {
    auto t = Template(5);
    t->collisionEffects = EffectList{Hit()};
    auto finish = std::static_pointer_cast<StaticData::DamageEffectTemplate>(Hit());
    // With 5 against the collision hit of 1, the loss tells which of the two lists was released.
    finish->addtion = 5;
    t->finishEffects = EffectList{finish};
    t->breakable = false;
    auto s = Launch(t);
    EXPECT_TRUE(s->IsSkillInvisible());
    // Both effect lists are asked for, but a refused break releases neither and leaves the
    // sub-caster alive.
    EXPECT_FALSE(s->Break(true, true));
    EXPECT_TRUE(s->IsAlived());
    EXPECT_EQ(SlimeLoss(), 0.0f);

    t->breakable = true;
    s = Launch(t);
    EXPECT_FALSE(s->IsSkillInvisible());
    // The first argument asks for the collision effects, the second for the finish effects. The
    // loss of 1 comes at once, without a tick; with both it would be 6.
    EXPECT_TRUE(s->Break(true, false));
    EXPECT_TRUE(s->IsDisposed);
    EXPECT_FALSE(s->IsDead) << "destroyed, not finished";
    EXPECT_EQ(SlimeLoss(), 1.0f) << "collision effects without the finish effects";
}

TEST_F(SubCasterTest, TheWalkTicksInSpawnOrderAndReachesSubCastersSpawnedDuringIt) {
    auto t = Template(5);
    // The effect time of 1 s keeps the hit in the processor after the tick of 0.125 s. Its unique
    // id then tells when it was released, as ids grow in the order of release.
    t->createEffects = EffectList{Hit(0, 1)};
    auto a = Launch(t);
    auto b = Launch(t);
    // The first releases a sub-caster of its own in its first tick.
    auto parent = Template(5);
    auto child = Template(5);
    child->createEffects = EffectList{Hit(0, 1)};
    parent->createEffects = EffectList{child};
    auto p = Launch(parent);
    world().Step(0.125f);
    auto idOf = [](const std::shared_ptr<SubCaster>& s) {
        // The -1 stands for a sub-caster that has released nothing yet, so one that the walk
        // missed fails the comparison with b.
        return s->GetEffectProcessor()->TickingEffects().empty() ? -1 : s->GetEffectProcessor()->TickingEffects().front()->GetUniqueID();
    };
    EXPECT_LT(idOf(a), idOf(b));
    // The two plain ones, the parent and the child it released. The child is appended, so it is
    // last.
    ASSERT_EQ(manager().GetAllSubCaster().size(), 4u);
    auto spawned = manager().GetAllSubCaster().back();
    EXPECT_EQ(spawned->GetParent(), p);
    // The parent is the sub-caster that released it, but the root is passed down and remains the
    // hero.
    EXPECT_EQ(spawned->GetRootActor(), hero);
    EXPECT_GT(idOf(spawned), idOf(b)) << "ticked in the walk that spawned it";

    // Empties the list at once, whereas a single Destroy leaves the object listed until the
    // manager's next tick.
    manager().DestroyAllSubCaster();
    EXPECT_TRUE(manager().GetAllSubCaster().empty());
    EXPECT_TRUE(a->IsDisposed);
}

// A sub-caster of 0.2 s whose end spawns the same again: a frame longer than its life ends each
// new one in its first tick, so the walk spawned and reached one more for ever. One spawned by a
// sub-caster that was itself spawned in the walk now waits for the next walk.
TEST_F(SubCasterTest, ASubCasterThatRespawnsAtItsEndRunsAtMostTwoLivesAFrame) {
    // At 1/60 s six frames cover 0.1 s, so no life of 0.2 s ends. From 0.25 s on, a life ends in
    // its first tick: the listed one ends, its successor is reached in the same walk and ends too,
    // and the third waits for the next frame.
    for (float frame : {1.0f / 60.0f, 0.25f, 1.0f / 3.0f, 1.0f}) {
        SCOPED_TRACE(frame);
        auto t = Template(0.2f);
        // The template is its own finish effect, which makes the endless chain but also a cycle of
        // shared pointers. It has to be cut at the end of the case, or the record would never be
        // freed.
        t->finishEffects = EffectList{t};
        // A neighbour that outlives the six frames, at most 6 s in all. It shows that the
        // respawning does not disturb the others, and it is one of the two counted as running.
        auto beside = Launch(Template(100.0f));
        Launch(t);
        // Kept in a named string declared before the watchdog, so the text behind c_str() outlives
        // it.
        const std::string what = "a sub-caster that respawns, frames of " + std::to_string(frame) + " s";
        TestSupport::Watchdog watchdog(10, what.c_str());
        for (int i = 0; i < 6; ++i) {
            world().Step(frame);
            int running = 0;
            // Counts those not disposed, since an ended one may still be listed. The size check
            // below bounds what is left over.
            for (const auto& s : manager().GetAllSubCaster()) running += !s->IsDisposed;
            EXPECT_EQ(running, 2) << "frame " << i;
            EXPECT_LE(manager().GetAllSubCaster().size(), 3u) << "frame " << i;
        }
        EXPECT_FALSE(beside->IsDisposed);
        t->finishEffects.reset();  // the record held itself
        manager().DestroyAllSubCaster();
    }
}

TEST_F(SubCasterTest, AnIdFindsItsSubCasterUntilTheRecycleAndAReusedOneComesBackUnderANewId) {
    auto t = Template(5);
    auto a = Place(t, hero.get(), hero.get());
    auto b = Place(t, hero.get(), hero.get());
    auto c = Place(t, hero.get(), hero.get());
    // Copies the list into a vector so that its order can be compared in one step with the
    // expected one.
    const auto listed = [] {
        std::vector<std::shared_ptr<SubCaster>> l(manager().GetAllSubCaster().begin(),
                                                  manager().GetAllSubCaster().end());
        return l;
    };
    using List = std::vector<std::shared_ptr<SubCaster>>;
    EXPECT_LT(a->ID, b->ID);
    EXPECT_LT(b->ID, c->ID);
    for (const auto& s : {a, b, c}) EXPECT_EQ(manager().GetSubCaster(s->ID), s);
    // This id has not been given out yet; an unknown id gives null.
    EXPECT_EQ(manager().GetSubCaster(c->ID + 1), nullptr);

    // Saved because the object gets a new id when it is spawned again, after which b->ID no longer
    // names the earlier life.
    const std::int64_t bId = b->ID;
    b->Destroy();
    EXPECT_EQ(manager().GetSubCaster(bId), b) << "disposed, still listed until the manager's tick";
    // A tick of no time is enough to recycle what is disposed, and it ages nobody.
    manager().Tick(0.0f);
    EXPECT_EQ(manager().GetSubCaster(bId), nullptr);
    EXPECT_EQ(listed(), (List{a, c}));

    auto d = manager().Spawn();
    EXPECT_EQ(d, b) << "taken back from the pool";
    EXPECT_NE(d->ID, bId);
    EXPECT_EQ(manager().GetSubCaster(bId), nullptr);
    EXPECT_EQ(manager().GetSubCaster(d->ID), d);
    EXPECT_EQ(listed(), (List{a, c, d})) << "listed last";

    // Recycled directly while still alive: it leaves the lookup and the list at once, without
    // waiting for a tick, and the others keep their order.
    manager()._Recycle(a);
    EXPECT_EQ(manager().GetSubCaster(a->ID), nullptr);
    EXPECT_EQ(manager().GetSubCaster(c->ID), c);
    EXPECT_EQ(listed(), (List{c, d}));

    const std::int64_t cId = c->ID, dId = d->ID;
    manager().DestroyAllSubCaster();
    EXPECT_EQ(manager().GetSubCaster(cId), nullptr);
    EXPECT_EQ(manager().GetSubCaster(dId), nullptr);
    auto e = manager().Spawn();
    EXPECT_EQ(manager().GetSubCaster(e->ID), e);
    EXPECT_EQ(listed(), (List{e}));
}

// The time of a move is its distance along x divided by the speed, while the path follows the
// straight line. For {6, 0, 8} that is 6 / 2 = 3 s; at speed 2 it covers 6 of the 10 units and
// stops at {3.6, 0, 4.8}.
TEST_F(SubCasterTest, MovesToAPointByTheLaneDistance) {
    struct Case {
        const char* name;
        Vector3 target;
        float seconds;  // how long the move lasts
    };
    const Case cases[] = {
        {"ahead", {6, 0, 8}, 3},
        {"behind", {-6, 0, 8}, 3},
        {"same x", {0, 0, 8}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto t = Template(10);
        t->positionTarget = k.target;
        t->trackType = TrackType::Position;
        auto s = Launch(t);
        ASSERT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Move);
        // The 0.5 rounds to the nearest tick, 150 for 3 s, since a quotient slightly below a whole
        // number would otherwise lose one.
        const int ticks = static_cast<int>(k.seconds / 0.02f + 0.5f);
        if (ticks > 1) {
            world().Step(0.02f, ticks - 1);
            EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Move);
        }
        // Two ticks, one before and one after the expected end, absorb the rounding of the summed
        // time. An extra tick moves 2 * 0.02 = 0.04, which is within the tolerance of 0.05.
        world().Step(0.02f, 2);
        EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Idle);
        // Along the straight direction at the speed for the lane's time: short of the point.
        const Vector3 expected = k.target.normalized() * (2.0f * k.seconds);
        EXPECT_NEAR(s->GetActorPosition().x, expected.x, 0.05f);
        EXPECT_NEAR(s->GetActorPosition().z, expected.z, 0.05f);
        s->Destroy();
    }

    // An axis without motion takes the point's coordinate at once.
    auto t = Template(10);
    t->positionTarget = {6, 0, 0};
    t->trackType = TrackType::Position;
    auto s = Launch(t);
    // Lifted after the start, when the direction is already fixed along x. The height is therefore
    // an axis without motion and drops to the point's 0 in one tick.
    s->SetPosition({0, 1, 0});
    world().Step(0.02f);
    EXPECT_EQ(s->GetActorPosition().y, 0.0f);
    EXPECT_GT(s->GetActorPosition().x, 0.0f);
    world().Step(0.02f);
    EXPECT_EQ(s->GetActorRotation() * Vector3(0, 0, 1), Vector3(1, 0, 0)) << "turned to face its way";
}

TEST_F(SubCasterTest, DirectionsTargetsAndCurves) {
    // An endless life flies along the direction all the time.
    auto t = Template(-1);
    t->directionTarget = {1, 0, 0};
    t->trackType = TrackType::Direction;
    auto s = Launch(t);
    // Forty ticks of 0.5 s are 20 s, and at speed 2 that makes 40 units. No timer of the move may
    // end it earlier.
    world().Step(0.5f, 40);
    EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Move);
    EXPECT_NEAR(s->GetActorPosition().x, 40.0f, 1e-3f);
    s->Destroy();

    // Following the slime: re-aimed every tick, then straight on once it is gone.
    auto follow = Template(10);
    follow->position = {0, 0, 4};
    follow->trackType = TrackType::FollowTarget;
    // Has no influence while there is a target; it is the way taken once the target is gone.
    follow->directionTarget = {0, 0, -1};
    follow->moveSpeed = 1;
    s = Launch(follow);
    ASSERT_EQ(s->Target(), slime);
    world().Step(0.1f);
    // One tick of 0.1 s at speed 1 covers 0.1 along the line from {0, 0, 4} to the slime at {2, 0,
    // 0}.
    const Vector3 toSlime = (Vector3(2, 0, 0) - Vector3(0, 0, 4)).normalized() * 0.1f;
    EXPECT_NEAR(s->GetActorPosition().x, toSlime.x, 1e-4f);
    slime->SetPosition({-2, 0, 0});
    Vector3 before = s->GetActorPosition();
    world().Step(0.1f);
    EXPECT_LT(s->GetActorPosition().x, before.x) << "turned after the moved target";
    Client::Character::CharacterManager::Instance().DestroyCharacter(slime->GetID());
    // This tick lets the sub-caster lose its target. The straight flight is measured over the
    // following one.
    world().Step(0.1f);
    ASSERT_EQ(s->Target(), nullptr);
    before = s->GetActorPosition();
    world().Step(0.1f);
    EXPECT_NEAR(s->GetActorPosition().x, before.x, 1e-5f);
    EXPECT_NEAR(s->GetActorPosition().z, before.z - 0.1f, 1e-5f) << "along the aimed direction";
}

// The pooled sub-caster keeps its machine object, but each life starts it as a new one: a move
// entered without a track sets nothing, so its timer (still 0) ends it at once, where the
// earlier life's 3 s move to its point would otherwise go on.
TEST_F(SubCasterTest, AReusedSubCasterStartsItsMachineAsNew) {
    // The move to this point needs 3 s, but the life ends after 0.25 s. The machine thus goes to
    // the pool in the middle of a move, the state that must not carry over.
    auto moving = Template(0.25f);
    moving->positionTarget = {6, 0, 8};
    moving->trackType = TrackType::Position;
    auto first = Launch(moving);
    world().Step(0.125f);
    ASSERT_EQ(first->FSM()->CurrentStateType(), SubCasterStateType::Move);
    world().Step(0.125f, 2);
    ASSERT_FALSE(Listed(first));

    // This template sets no track, so the start leaves the machine idle and the move has to be
    // entered by an event.
    auto second = Launch(Template(1));
    ASSERT_EQ(second, first) << "taken from the pool";
    EXPECT_EQ(second->FSM()->CurrentStateType(), SubCasterStateType::Idle);
    MoveEvent move;
    second->FSM()->Input(&move);
    ASSERT_EQ(second->FSM()->CurrentStateType(), SubCasterStateType::Move);
    const auto at = second->GetActorPosition();
    world().Step(0.125f);
    EXPECT_EQ(second->FSM()->CurrentStateType(), SubCasterStateType::Idle);
    EXPECT_EQ(second->GetActorPosition(), at);
}

TEST_F(SubCasterTest, ACurveLiftsTheMoveAndTheMachineAnswersItsEvents) {
    auto t = Template(10);
    t->positionTarget = {4, 0, 0};
    t->trackType = TrackType::Position;
    t->moveType = MoveType::Curve;
    // The keys' times are fractions of the move, not seconds. The 4 units take 2 s at speed 2, so
    // the key at 0.5 with height 1 is reached after 1 s, which is 50 ticks of 0.02 s.
    t->moveCurveKeys = std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{Key(0, 0), Key(0.5f, 1), Key(1, 0)};
    auto s = Launch(t);
    ASSERT_NE(s->MoveCurve(), nullptr);
    world().Step(0.02f, 50);
    EXPECT_NEAR(s->GetActorPosition().y, 1.0f, 1e-3f) << "at mid-move";
    // 101 ticks make 2.02 s, just past the end of the move.
    world().Step(0.02f, 51);
    EXPECT_NEAR(s->GetActorPosition().y, 0.0f, 1e-2f) << "landed by the end";
    EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Idle);

    // Without keys a curve move flies as a line.
    t->moveCurveKeys = std::nullopt;
    s = Launch(t);
    EXPECT_EQ(s->MoveCurve(), nullptr);
    world().Step(0.02f, 10);
    EXPECT_EQ(s->GetActorPosition().y, 0.0f);
    // Ten ticks of 0.02 s at speed 2 give about 0.4.
    EXPECT_GT(s->GetActorPosition().x, 0.3f);

    // Stop, move again from where it is, and a state type without a state.
    StopMoveEvent stop;
    s->FSM()->Input(&stop);
    EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Idle);
    const float x = s->GetActorPosition().x;
    world().Step(0.02f);
    EXPECT_EQ(s->GetActorPosition().x, x);
    MoveEvent move;
    s->FSM()->Input(&move);
    world().Step(0.02f);
    EXPECT_GT(s->GetActorPosition().x, x);
    s->FSM()->ChangeState(SubCasterStateType::CastSkill, nullptr);
    EXPECT_TRUE(world().Log().Contains("SubCasterFSM : create state failed, stateType :3"));
    // A failed change does not keep the earlier state: the machine was moving and falls back to
    // idle.
    EXPECT_EQ(s->FSM()->CurrentStateType(), SubCasterStateType::Idle);

    // The dead state destroys the sub-caster after its time.
    DeadEvent dead(0.25f);
    s->FSM()->Input(&dead);
    world().Step(0.125f);
    EXPECT_FALSE(s->IsDisposed);
    world().Step(0.125f);
    EXPECT_TRUE(s->IsDisposed);
}

namespace {

// Sub-casters whose models really load from the built-in folder.
class SubCasterModelTest : public ResourceFixture::ResourceLayerTest {
protected:
    // The world is built on top of the resource layer, so it comes second here and goes first in
    // TearDown.
    void SetUp() override {
        ResourceLayerTest::SetUp();
        world_ = std::make_unique<CombatTest::CombatWorld>(1);
    }
    void TearDown() override {
        world_.reset();
        ResourceLayerTest::TearDown();
    }
    void PutMoreBundles() override {
        Put("fx/bolt.ab", ResourceFixture::Bundle({{"bolt", Platform::AssetKind::Template, R"({"name":"bolt"})"}}));
        // A bundle of its own for the second half, because the first half has already loaded the
        // bolt and the test needs a load that is still under way.
        Put("fx/orb.ab", ResourceFixture::Bundle({{"orb", Platform::AssetKind::Template, R"({"name":"orb"})"}}));
    }
    template <class F>
    bool FramesUntil(F done) {
        // Loads finish over frames, not inside the call, so frames are run up to a limit of 50.
        // Asking once more at the end also counts a condition met by the last frame.
        for (int i = 0; i < 50 && !done(); ++i) Frame();
        return done();
    }
    static std::shared_ptr<SubCaster> Started(const std::shared_ptr<SubCasterEffectTemplate>& t) {
        auto s = SubCasterManager::Instance().Spawn();
        // Without root, parent and target the template's position is taken in the world, so no
        // characters are needed.
        s->Reset(nullptr, nullptr, nullptr, nullptr, t, false);
        s->Start();
        return s;
    }
    std::unique_ptr<CombatTest::CombatWorld> world_;
};

}  // namespace

TEST_F(SubCasterModelTest, TheModelArrivesWhereTheSubCasterIsAndALateLoadOfAnEarlierLifeClonesNothing) {
    auto t = Template(5);
    t->gfxPath = "fx/bolt.ab";
    t->gfxScale = 2;
    t->position = {3, 0, 0};
    auto s = Started(t);
    ASSERT_TRUE(FramesUntil([&] { return s->gameObject() != nullptr; }));
    Platform::Transform* tr = s->gameObject()->transform();
    EXPECT_EQ(tr->position(), Vector3(3, 0, 0));
    EXPECT_EQ(tr->localScale(), Vector3(2, 2, 2));
    // The name is copied while the object exists. After Destroy, neither the object nor the
    // transform taken from it may be used.
    const std::string cloneName = s->gameObject()->name();
    s->Destroy();
    Frame();
    EXPECT_EQ(Platform::GameObject::Find(cloneName), nullptr) << "destroyed with the sub-caster";

    // Recycled and spawned again before its model arrives: the late completion is ignored.
    t->gfxPath = "fx/orb.ab";
    auto early = Started(t);
    // Destroyed before a single frame has run, so the completion arrives when this life is over.
    // The tick after it sends the object to the pool for the next Spawn.
    early->Destroy();
    SubCasterManager::Instance().Tick(0);
    // Has no model path, so a model found on the new life could come from nowhere but the earlier
    // life's load.
    auto bare = Template(5);
    auto again = Started(bare);
    ASSERT_EQ(again, early) << "the pooled object, under a new id";
    bool loaded = false;
    // A load of the same bundle by the test itself marks the moment when the orb has arrived.
    // Checking earlier would prove nothing, as the late completion might still be to come.
    VantorEngine::ResourceTools::LoadResourcePrefab("fx/orb.ab", [&](const VantorEngine::ResourcePrefabPtr&) { loaded = true; });
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    Frame();
    EXPECT_EQ(again->gameObject(), nullptr);
    // Looks for the prefab's own name and for a clone's, so a model left in the scene without an
    // owner is found too.
    EXPECT_EQ(Platform::GameObject::Find("orb"), nullptr);
    EXPECT_EQ(Platform::GameObject::Find("orb(Clone)"), nullptr);
}
