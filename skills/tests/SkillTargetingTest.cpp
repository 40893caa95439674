// Target selection: relations, character-type masks, invisibility, areas along x.
#include <gtest/gtest.h>

#include "combattest/CombatFixture.h"
#include "combattest/TestActor.h"
#include "engine/SlotDictionary.h"
#include "skills/SkillCollector.h"
#include "skills/SkillIntersector.h"

using namespace Client::Skill;
using CombatTest::TestActor;
using Actors = std::vector<std::shared_ptr<TestActor>>;

namespace {

// An actor of another class than TestActor (as a sub-caster is no character).
struct OtherKind : TestActor {
    using TestActor::TestActor;
};

// Places actors on the x axis and runs the collector over them. Unless a test says otherwise an
// actor has radius 0.5 and height 2, and the expected edges are worked out from these numbers.
class SkillTargetingTest : public CombatTest::CombatFixture {
protected:
    std::shared_ptr<TestActor> Hero(float x = 0.0f) {
        return TestActor::Make({.id = 1, .camp = CampType::Self, .type = CharacterType::Player, .x = x});
    }
    // Monsters face -x, towards a hero standing at 0. Area tests go by the caster's yaw, so this
    // does not change who is hit.
    std::shared_ptr<TestActor> Monster(std::int64_t id, float x, CharacterType type = CharacterType::Monster) {
        return TestActor::Make({.id = id, .camp = CampType::Monster, .type = type, .x = x, .yaw = -90.0f});
    }
    // Starts from an empty list on each call, so queries do not add up. The collector itself
    // appends to the list it is given, which CollectingTwiceGivesTheUnionInFirstSeenOrder tests
    // directly.
    Actors Select(const Actors& from, ISkillActor* caster, EffectAreaType area, float radius, EffectTargetType target,
                  CharacterType mask = CharacterType::All, bool ignoreInvisible = false, float height = 5.0f) {
        Actors result;
        SkillCollector::Collection<TestActor>(from, result, caster, area, radius, 0.0f, height, target,
                                              ignoreInvisible, mask);
        return result;
    }
};

// Keeps the order of the result, so comparing ids checks the order of selection as well as the
// members.
std::vector<std::int64_t> Ids(const Actors& a) {
    std::vector<std::int64_t> ids;
    for (const auto& x : a) ids.push_back(x->id);
    return ids;
}

constexpr auto Self = EffectTargetType::Self;
constexpr auto Enemy = EffectTargetType::Enemy;
constexpr auto Partner = EffectTargetType::Partner;
constexpr auto RootCaster = EffectTargetType::RootCaster;

// The relations are bits, so joining them lets one query ask for several, such as the caster and
// its enemies. A scoped enum has no such operator of its own.
EffectTargetType operator|(EffectTargetType a, EffectTargetType b) {
    return static_cast<EffectTargetType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace

// All three actors stand on the same spot, so distance cannot tell them apart and the relation has
// to. The ally shares neither identity nor admission with the caster under Self. No relation
// admits nobody, and a null caster gives an empty result even with an endless area.
TEST_F(SkillTargetingTest, SelfWithAZeroCircleAdmitsTheCasterAlone) {
    auto hero = Hero();
    auto ally = TestActor::Make({.id = 2, .x = 0.0f});
    auto foe = Monster(3, 0.0f);
    const Actors all{ally, hero, foe};
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Circle, 0.0f, Self)), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(Select(all, hero.get(), EffectAreaType::Circle, 0.0f, EffectTargetType::None).empty());
    EXPECT_TRUE(Select(all, nullptr, EffectAreaType::Infinity, 0.0f, Self | Enemy).empty());
}

TEST_F(SkillTargetingTest, AreasMeasureAlongXWithTheirOwnEdges) {
    auto hero = Hero();  // radius 0.5, facing +x, feet at y 0
    struct Case {
        const char* what;
        EffectAreaType area;
        float radius;
        float x, y;
        bool inside;
        // Last and with a default, so that rows leave it out unless they turn the caster: 90 faces
        // +x and -90 faces -x.
        float casterYaw = 90.0f;
    };
    // A circle leaves its edge out, a rectangle takes it in. With radius 10 a rectangle reaches
    // 0.5 + 10 + 0.5 = 11 ahead but only 0.5 + 0.5 = 1 behind. Its band runs from -5 to 5: a
    // receiver at y -6.5 reaches up to -4.5 and is in, one at -7.5 reaches -5.5 and is out. The
    // sphere covers heights 3.5 to 6.5, so feet at 1.6 with the head at 3.6 are in, and feet at
    // 1.4 are not.
    const Case cases[] = {
        // cR + radius + rR = 0.5 + 2 + 0.5 = 3.
        {"circle edge is outside", EffectAreaType::Circle, 2.0f, 3.0f, 0.0f, false},
        {"circle just inside", EffectAreaType::Circle, 2.0f, 2.99f, 0.0f, true},
        {"circle behind as ahead", EffectAreaType::Circle, 2.0f, -2.99f, 0.0f, true},
        {"rectangle edge ahead is inside", EffectAreaType::Rectangle, 2.0f, 3.0f, 0.0f, true},
        {"sector is the rectangle", EffectAreaType::Sector, 2.0f, 3.0f, 0.0f, true},
        {"rectangle ahead at 10.9", EffectAreaType::Rectangle, 10.0f, 10.9f, 0.0f, true},
        {"rectangle beyond its reach", EffectAreaType::Rectangle, 10.0f, 11.1f, 0.0f, false},
        {"rectangle 3 behind", EffectAreaType::Rectangle, 10.0f, -3.0f, 0.0f, false},
        {"rectangle touching behind", EffectAreaType::Rectangle, 10.0f, -1.0f, 0.0f, true},
        {"rectangle facing -x reaches behind", EffectAreaType::Rectangle, 10.0f, -10.9f, 0.0f, true, -90.0f},
        {"rectangle facing -x, 3 on +x", EffectAreaType::Rectangle, 10.0f, 3.0f, 0.0f, false, -90.0f},
        {"rectangle above the band", EffectAreaType::Rectangle, 10.0f, 1.0f, 5.5f, false},
        {"rectangle below the band", EffectAreaType::Rectangle, 10.0f, 1.0f, -7.5f, false},
        {"rectangle low but reaching up", EffectAreaType::Rectangle, 10.0f, 1.0f, -6.5f, true},
        // Sphere: r = cR + radius = 1.5 around height 5; SphereAbs: r = radius = 1.
        {"sphere reach", EffectAreaType::Sphere, 1.0f, 1.99f, 5.0f, true},
        {"sphere edge", EffectAreaType::Sphere, 1.0f, 2.0f, 5.0f, false},
        {"sphere abs reach", EffectAreaType::SphereAbs, 1.0f, 1.49f, 5.0f, true},
        {"sphere abs edge", EffectAreaType::SphereAbs, 1.0f, 1.5f, 5.0f, false},
        {"sphere too high", EffectAreaType::Sphere, 1.0f, 0.0f, 6.6f, false},
        {"sphere abs too high", EffectAreaType::SphereAbs, 1.0f, 0.0f, 6.1f, false},
        {"sphere too low", EffectAreaType::Sphere, 1.0f, 0.0f, 1.4f, false},
        {"sphere low but reaching in", EffectAreaType::Sphere, 1.0f, 0.0f, 1.6f, true},
        {"infinity", EffectAreaType::Infinity, 0.0f, 1000.0f, -1000.0f, true},
        {"none", EffectAreaType::None, 100.0f, 0.0f, 0.0f, false},
        {"unknown area", static_cast<EffectAreaType>(9), 100.0f, 0.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        // The hero is shared by all rows, so the yaw is set each time; otherwise a row would
        // inherit the turn of the one before.
        hero->SetYaw(c.casterYaw);
        auto foe = Monster(2, c.x);
        foe->position.y = c.y;
        // Circle: receivers from 0 to height 5 above... the band is [cy + height - rH, cy + height].
        const float height = c.area == EffectAreaType::Circle ? 1.0f : 5.0f;
        // The 99 goes where Select passes 0, and both have to give the same answer, so no area in
        // the table may depend on that argument. Each row is checked on the bare area test and
        // again through the collector.
        EXPECT_EQ(SkillIntersector::Intersects(hero.get(), foe.get(), c.area, c.radius, 99.0f, height), c.inside)
            << c.what;
        EXPECT_EQ(Select({foe}, hero.get(), c.area, c.radius, Enemy, CharacterType::All, false, height).size(),
                  c.inside ? 1u : 0u)
            << c.what;
    }
}

TEST_F(SkillTargetingTest, ACircleTakesReceiversWhoseHeightReachesItsLevel) {
    auto hero = Hero();
    auto foe = Monster(2, 1.0f);  // height 2
    // The level is at 1 and the receiver is 2 high, so feet from -1 to 1 are in. At -1 the head
    // just touches the level, at 1 the feet do. Both ends count, unlike the circle's edge along x.
    // The foe stands at x 1, well within reach, so height alone decides.
    const std::pair<float, bool> cases[] = {{1.0f, true}, {1.01f, false}, {-1.0f, true}, {-1.01f, false}};
    for (const auto& [y, inside] : cases) {
        foe->position.y = y;
        EXPECT_EQ(SkillIntersector::IntersectsCircle(hero.get(), foe.get(), 2.0f, 1.0f), inside) << y;
    }
}

TEST_F(SkillTargetingTest, InactiveAndInvisibleActors) {
    auto hero = Hero();
    auto foe = Monster(2, 1.0f);
    auto hidden = Monster(3, 1.0f);
    hidden->invisible = true;
    const Actors all{foe, hidden};
    // The hidden monster stands at the same place as the other one, so its invisibility is the one
    // thing that keeps it out. The next query ignores invisibility and gets both.
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy)), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy, CharacterType::All, true)),
              (std::vector<std::int64_t>{2, 3}));

    hero->invisible = true;
    // The list is empty, yet the caster comes back: Self takes it from the caster argument and not
    // from the candidates. Its invisibility does not matter, although invisible actors are not
    // being ignored here.
    EXPECT_EQ(Ids(Select({}, hero.get(), EffectAreaType::Infinity, 0.0f, Self)), (std::vector<std::int64_t>{1}));
    auto child = CombatTest::MakeChildActor(hero, {.id = 9});
    EXPECT_EQ(Ids(Select({}, child.get(), EffectAreaType::Infinity, 0.0f, RootCaster)),
              (std::vector<std::int64_t>{1}))
        << "an invisible root is still the root";

    // Visible again, so that being inactive is the only reason left for the refusals below.
    hero->invisible = false;
    hero->active = false;
    foe->active = false;
    // Being inactive outweighs every relation asked for, even Self, and the child's inactive root
    // is refused in the same way.
    EXPECT_TRUE(Select({foe, hero}, hero.get(), EffectAreaType::Infinity, 0.0f, Self | Enemy | Partner).empty());
    EXPECT_TRUE(Select({}, child.get(), EffectAreaType::Infinity, 0.0f, RootCaster).empty());
    // The relation check refuses an inactive actor by itself, before any area comes into it.
    EXPECT_FALSE(SkillCollector::CheckTargetType(hero.get(), hero.get(), Self, true));
}

TEST_F(SkillTargetingTest, ASubCasterAdmitsItsRootAsRootCasterButNotAsPartner) {
    auto hero = Hero();
    auto ally = TestActor::Make({.id = 2, .camp = CampType::Self, .x = 1.0f});
    auto foe = Monster(3, 1.0f);
    auto sub = std::make_shared<OtherKind>(TestActor::Options{.id = 4, .x = 0.5f});
    // The link to the root is what makes the hero the RootCaster of this sub-caster. It also takes
    // the hero out of its partners, though both the hero and the ally are in the list.
    sub->SetRoot(hero);
    Actors all{hero, ally, foe};

    // The caster is no TestActor, so it is never admitted itself.
    EXPECT_EQ(Ids(Select(all, sub.get(), EffectAreaType::Infinity, 0.0f, Self | RootCaster)),
              (std::vector<std::int64_t>{1}));
    EXPECT_EQ(Ids(Select(all, sub.get(), EffectAreaType::Infinity, 0.0f, Partner)), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(Ids(Select(all, sub.get(), EffectAreaType::Infinity, 0.0f, Enemy)), (std::vector<std::int64_t>{3}));
    // A character's partners are the others of its camp.
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Partner)), (std::vector<std::int64_t>{2}));

    // With the root gone, nothing stands in for it.
    hero.reset();
    // The test's pointer and this list both own the hero, so both have to let go before it dies.
    // The sub-caster's own link does not keep the root alive. Its partners are still found
    // afterwards, as they do not depend on the root.
    all.clear();
    EXPECT_TRUE(Select({ally, foe}, sub.get(), EffectAreaType::Infinity, 0.0f, RootCaster).empty());
    EXPECT_EQ(Ids(Select({ally, foe}, sub.get(), EffectAreaType::Infinity, 0.0f, Partner)),
              (std::vector<std::int64_t>{2}));
}

TEST_F(SkillTargetingTest, TheMaskMustHoldEveryBitOfTheType) {
    auto hero = Hero();
    const Actors all{Monster(2, 1.0f), Monster(3, 1.0f, CharacterType::Boss),
                     Monster(4, 1.0f, static_cast<CharacterType>(2 | 16)), Monster(5, 1.0f, CharacterType::None)};
    // A type passes if it is not empty and all its bits are in the mask. The type 2 | 16 = 18
    // shares bit 2 with the mask 3, but 18 & 3 = 2 is not 18, so id 4 is left out; under the mask
    // 18 it gets in.
    const auto mask = static_cast<CharacterType>(1 | 2);
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy, mask)), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy, static_cast<CharacterType>(2 | 16))),
              (std::vector<std::int64_t>{2, 4}));
    // Even the full mask leaves out id 5, whose type is None.
    EXPECT_EQ(Ids(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy, CharacterType::All)),
              (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_TRUE(Select(all, hero.get(), EffectAreaType::Infinity, 0.0f, Enemy, CharacterType::None).empty());
    // The mask holds for the caster too: the hero is a player, so a mask for monsters refuses it
    // even as Self.
    EXPECT_TRUE(Select({}, hero.get(), EffectAreaType::Infinity, 0.0f, Self, CharacterType::Monster).empty());
}

TEST_F(SkillTargetingTest, CollectingTwiceGivesTheUnionInFirstSeenOrder) {
    auto hero = Hero();
    auto near = Monster(2, 1.0f);
    auto far = Monster(3, 5.0f);
    Actors result;
    // Gives the caster and then the near monster, which at x 1 is inside 0.5 + 1 + 0.5 = 2. The
    // hero comes first although it is not among the candidates.
    SkillCollector::Collection<TestActor>(Actors{near}, result, hero.get(), EffectAreaType::Circle, 1.0f, 0.0f, 1.0f,
                                          Self | Enemy, false, CharacterType::All);
    // The same list is passed again. The near monster and the hero are already in it and are not
    // added twice, so only the far one is appended, although it heads the candidates.
    SkillCollector::Collection<TestActor>(Actors{far, near, hero}, result, hero.get(), EffectAreaType::Infinity, 0.0f,
                                          0.0f, 5.0f, Self | Enemy, false, CharacterType::All);
    EXPECT_EQ(Ids(result), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(SkillTargetingTest, RegistryQueriesFollowSlotOrder) {
    auto hero = Hero();
    VantorEngine::SlotDictionary<std::int64_t, std::shared_ptr<TestActor>> registry;
    auto a = Monster(2, 3.0f);
    auto b = Monster(3, -3.0f);
    auto c = Monster(4, 2.0f);
    // Added in this order, so the slots hold a, b, c. The queries walk the slots, and that order
    // settles ties.
    for (const auto& m : {a, b, c}) registry.Add(m->id, m);

    auto nearest = [&](EffectAreaType area, float radius) {
        return SkillCollector::GetNearestOne(registry, hero.get(), area, radius, 0.0f, 5.0f, Enemy, false,
                                             CharacterType::All);
    };
    // The distances are 3, 3 and 2, so c wins although it is in the last slot. Side does not
    // matter: b at -3 is as far away as a at 3.
    EXPECT_EQ(nearest(EffectAreaType::Infinity, 0.0f), c);
    c->position.x = 3.0f;
    EXPECT_EQ(nearest(EffectAreaType::Infinity, 0.0f), a) << "a tie goes to the earlier one";
    // Removing a lets a later key take its slot, ahead of b and c.
    registry.Remove(2);
    // Also 3 away, so it ties with b and c. It wins because it took over the freed first slot,
    // although it was added last.
    auto d = Monster(5, -3.0f);
    registry.Add(d->id, d);
    EXPECT_EQ(nearest(EffectAreaType::Infinity, 0.0f), d);
    // With nobody inside the area the answer is null, not the nearest actor outside it. A null
    // caster below gives null as well, even with an endless area.
    EXPECT_EQ(nearest(EffectAreaType::Circle, 0.5f), nullptr);
    EXPECT_EQ(SkillCollector::GetNearestOne(registry, nullptr, EffectAreaType::Infinity, 0.0f, 0.0f, 5.0f, Enemy, false,
                                            CharacterType::All),
              nullptr);

    // The hero faces +x, so c at 3 alone satisfies this query; b and d at -3 are behind it, beyond
    // the reach of 1 on that side.
    EXPECT_TRUE(SkillCollector::HasTarget(registry, hero.get(), EffectAreaType::Rectangle, 10.0f, 0.0f, 5.0f, Enemy,
                                          false, CharacterType::All));
    EXPECT_FALSE(SkillCollector::HasTarget(registry, hero.get(), EffectAreaType::Circle, 0.5f, 0.0f, 5.0f, Enemy,
                                           false, CharacterType::All));
    // The area is endless and the registry is full, but it holds monsters only, and none of them
    // is a partner of the hero.
    EXPECT_FALSE(SkillCollector::HasTarget(registry, hero.get(), EffectAreaType::Infinity, 0.0f, 0.0f, 5.0f,
                                           Partner, false, CharacterType::All));
}
