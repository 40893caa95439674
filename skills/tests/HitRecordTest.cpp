// Actor handles, attribute snapshots, hit records and the battle counters.
#include <gtest/gtest.h>

#include "app/lua/LuaBinder.h"
#include "combattest/CombatFixture.h"
#include "combattest/TestActor.h"
#include "client/EntryHooks.h"
#include "skills/BattleStatistics.h"
#include "skills/DamageInfo.h"
#include "skills/SkillActorWrapper.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using CombatTest::TestActor;

namespace {

// Checks the records that describe a hit: handles that store an actor's id, snapshots of an
// actor's attributes and buffs, the hit record that carries such a snapshot, and the counters fed
// from hit records. A test actor with a different value in each attribute slot fills the
// snapshots, so a mixed-up slot shows as a wrong number. The last test works on the same records
// and counters from Lua and then reads the counters from C++, so both sides must reach one
// singleton. The tests that count hits expect exact totals and therefore need the counters to
// start at zero.
class HitRecordTest : public CombatTest::CombatFixture {
protected:
};

// Ids carry a type in the byte that starts at bit 56 and a number below it: 3 * kTypeUnit + 1 is
// number 1 of type 3. 127 is the highest type byte that keeps the signed id positive.
constexpr std::int64_t kTypeUnit = std::int64_t{1} << 56;

// Slot k holds 100 + k, so slot 1 reads 101 and slot 31 reads 131. Each call builds a new actor,
// so a test may change its values freely.
std::shared_ptr<TestActor> Attacker() {
    auto a = TestActor::Make({.id = 7});
    for (int k = 0; k < 32; ++k) a->attributes[k] = 100.0f + k;
    a->buffIDs = {3001, 3002};
    return a;
}

}  // namespace

TEST_F(HitRecordTest, HandlesHoldIdsAndResolveNothingTheyCannotName) {
    SkillActorWrapper never;
    // A handle that was never set holds 0, while one reset to null or cleared holds -1. Code that
    // looks for an unset handle has to expect both values.
    EXPECT_EQ(never.SkillActorID, 0);
    EXPECT_EQ(never.SkillActor(), nullptr);

    SkillActorWrapper h;
    // The cast selects the pointer form, since Reset is also called with a shared pointer and with
    // a plain id.
    h.Reset(static_cast<ISkillActor*>(nullptr));
    EXPECT_EQ(h.SkillActorID, -1);
    EXPECT_EQ(h.SkillActor(), nullptr);

    auto actor = Attacker();
    h.Reset(actor);
    EXPECT_EQ(h.SkillActorID, 7);
    h.Clear();
    EXPECT_EQ(h.SkillActorID, -1);
    // A plain id is kept whole, type byte included, although no actor was passed with it.
    h.Reset(std::int64_t{kTypeUnit + 3});
    EXPECT_EQ(h.SkillActorID, kTypeUnit + 3);

    // No registry holds these: ids of every known type, and type bytes no registry serves.
    for (std::int64_t id : {std::int64_t{1}, kTypeUnit + 1, 2 * kTypeUnit + 1, 3 * kTypeUnit + 1,
                            5 * kTypeUnit + 1, 127 * kTypeUnit + 1}) {
        EXPECT_EQ(SkillActorWrapper::GetSkillActor(id), nullptr) << id;
    }
}

TEST_F(HitRecordTest, ASnapshotAsksEverySlotAndAnswersOnlyOneTo31) {
    auto a = Attacker();
    CharacterAttributeCache c;
    // Before the first Cache a valid slot answers 0. The answer -1 is kept for slots outside 1 to
    // 31.
    EXPECT_EQ(c.GetVariableValue(AttributeType::Attack), 0.0f) << "nothing cached yet";
    EXPECT_TRUE(c.GetBuffIDs().empty());

    c.Cache(a.get());
    // Slot 0 is asked as well, although its value can't be read back afterwards.
    for (int k = 0; k < 32; ++k) EXPECT_EQ(a->reads[k], 1) << "slot " << k << " is asked once";
    EXPECT_EQ(c.GetVariableValue(AttributeType::Attack), 101.0f);
    EXPECT_EQ(c.GetVariableValue(AttributeType::HealingRate), 131.0f);
    // Slot 0 answers -1 even though the actor offered 100 for it, so the range check decides and
    // not the stored value.
    for (int k : {0, -1, 32, 1000}) EXPECT_EQ(c.GetVariableValue(static_cast<AttributeType>(k)), -1.0f) << k;
    EXPECT_EQ(c.GetBuffIDs(), (std::vector<int>{3001, 3002}));

    // Re-caching replaces, it does not append.
    a->buffIDs = {9};
    c.Cache(a.get());
    EXPECT_EQ(c.GetBuffIDs(), (std::vector<int>{9}));

    // Caching null is allowed and wipes the snapshot: slots 1 to 31 fall back to 0 and the buff
    // list empties, the same state that Clear leaves.
    c.Cache(nullptr);
    for (int k = 1; k < 32; ++k) EXPECT_EQ(c.GetVariableValue(static_cast<AttributeType>(k)), 0.0f) << k;
    EXPECT_TRUE(c.GetBuffIDs().empty());

    // Fills the snapshot again so that Clear has values to remove.
    c.Cache(a.get());
    c.Clear();
    EXPECT_EQ(c.GetVariableValue(AttributeType::Defence), 0.0f);
    EXPECT_TRUE(c.GetBuffIDs().empty());
}

TEST_F(HitRecordTest, AClonedHitSharesTheSnapshotOfItsOriginal) {
    auto a = Attacker();
    DamageInfo hit;
    hit.casterId = 7;
    hit.receiverId = 2;
    hit.damage = 130.0f;
    hit.perfectHit = true;
    hit.casterType = CharacterType::Player;
    hit.attributeCache.Cache(a.get());

    // Clone gives the copy its own plain fields but the same attribute storage, which the second
    // half of the test makes visible.
    DamageInfo copy = hit.Clone();
    EXPECT_EQ(copy.casterId, 7);
    EXPECT_EQ(copy.receiverId, 2);
    EXPECT_EQ(copy.damage, 130.0f);
    EXPECT_TRUE(copy.perfectHit);
    EXPECT_EQ(copy.casterType, CharacterType::Player);

    a->attributes[static_cast<int>(AttributeType::Attack)] = 5.0f;
    a->buffIDs = {42};
    // Attack was 101 when the copy was made. Caching again through the original makes the copy
    // read 5 and the new buff list, so a snapshot that must stay as it was can't be cached over
    // while clones still use it.
    hit.attributeCache.Cache(a.get());
    EXPECT_EQ(copy.attributeCache.GetVariableValue(AttributeType::Attack), 5.0f);
    EXPECT_EQ(copy.attributeCache.GetBuffIDs(), (std::vector<int>{42}));
    // The plain fields are the copy's own.
    hit.damage = 1.0f;
    EXPECT_EQ(copy.damage, 130.0f);
}

TEST_F(HitRecordTest, OnlyAHitWhoseRecordSaysSoSkipsPassives) {
    const DamageInfo empty = DamageInfo::Empty();
    EXPECT_EQ(empty.casterId, 0);
    EXPECT_EQ(empty.receiverId, 0);
    EXPECT_EQ(empty.damage, 0.0f);
    EXPECT_FALSE(empty.perfectHit);
    EXPECT_EQ(empty.casterType, CharacterType::None);
    EXPECT_EQ(empty.template_, nullptr);
    // With no template there is nothing to ask, so the answer is false and passives may fire.
    EXPECT_FALSE(empty.notTrigger());

    world().InstallFixture("foundation");
    auto list = StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(100);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->effects.has_value());
    // Fatal checks, because the entries 0 and 1 are read below. The first effect's template
    // suppresses passives and the second one's does not, so the answer follows the template the
    // hit points to.
    ASSERT_EQ(list->effects->size(), 2u);
    DamageInfo hit;
    hit.template_ = StaticData::As<StaticData::DamageEffectTemplate>((*list->effects)[0]);
    ASSERT_NE(hit.template_, nullptr);
    EXPECT_TRUE(hit.notTrigger());
    hit.template_ = StaticData::As<StaticData::DamageEffectTemplate>((*list->effects)[1]);
    EXPECT_FALSE(hit.notTrigger());
}

TEST_F(HitRecordTest, BattleStatisticsCountPassesAndPerfectOnes) {
    auto& stats = Client::BattleStatistics::Instance();
    DamageInfo normal;
    DamageInfo perfect;
    perfect.perfectHit = true;
    stats.AddHostPlayerDamagePerfectRecord(normal);
    stats.AddHostPlayerDamagePerfectRecord(perfect);
    stats.AddHostPlayerDamagePerfectRecord(perfect);
    // Each record raises the total and a perfect one raises the second counter too: one normal and
    // two perfect hits give 3 and 2.
    EXPECT_EQ(stats.TotalDamageCount(), 3);
    EXPECT_EQ(stats.PerfectHitDamageCount(), 2);
    stats.Reset();
    EXPECT_EQ(stats.TotalDamageCount(), 0);
    EXPECT_EQ(stats.PerfectHitDamageCount(), 0);
    // Sets a non-zero total first, otherwise the check after Init would pass without Init doing
    // anything.
    stats.SetTotalDamageCount(4);
    stats.Init();
    EXPECT_EQ(stats.TotalDamageCount(), 0);
}

TEST_F(HitRecordTest, ScriptsReadAndWriteHitRecordsAndTheCounters) {
    // The binder's state is static and outlives a LuaState, so it is reset before binding and
    // again at the end of the test.
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    Platform::Lua::LuaState state;
    Client::LuaBinder::Bind(state);
    // The id is 2^56 + 1, too large for a double to hold exactly, so it tests that ids cross the
    // binding as 64-bit integers. The clone is taken after the fields are set and carries
    // perfectHit, while the empty record does not: two records counted, one of them perfect. Slot
    // None lies outside the readable range and answers -1.
    EXPECT_TRUE(state.DoString<bool>(
        "local DI = Client.Skill.DamageInfo\n"
        "local e = DI.Empty\n"
        "assert(e.casterId == 0 and e.damage == 0 and not e.perfectHit and e.template == nil and not e.notTrigger)\n"
        "local hit = DI.New()\n"
        "hit.casterId = 72057594037927937\n"
        "hit.damage = 12.5\n"
        "hit.perfectHit = true\n"
        "hit.casterType = Client.Skill.CharacterType.Monster\n"
        "local c = hit:Clone()\n"
        "local stats = VantorEngine.Singleton_Client_BattleStatistics.Instance\n"
        "stats:AddHostPlayerDamagePerfectRecord(c)\n"
        "stats:AddHostPlayerDamagePerfectRecord(e)\n"
        "return c.casterId == 72057594037927937 and c.damage == 12.5 and c.casterType == 2\n"
        "  and stats.TotalDamageCount == 2 and stats.PerfectHitDamageCount == 1\n"
        "  and c.attributeCache:GetVariableValue(Client.Skill.AttributeType.None) == -1"));
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 2);
    // A script can assign a counter directly. Nothing ties it to the total, so 9 perfect hits
    // beside a total of 2 are accepted.
    state.DoString("VantorEngine.Singleton_Client_BattleStatistics.Instance.PerfectHitDamageCount = 9");
    EXPECT_EQ(Client::BattleStatistics::Instance().PerfectHitDamageCount(), 9);
    Client::LuaBinder::ResetForTests();
}
