// The host player's battle snapshot: what a save writes of the role, and a restore from the
// serialised bytes onto another role, over the "battlesave" fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "characters/RoleBattleSaveManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "protocol/battle.pb.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/DataClasses.h"

using namespace Client::Character;
using Client::RoleBattleSaveManager;
using Client::Skill::FlagType;
using Client::Skill::StatusType;
using CombatTest::SpawnHero;

namespace {

// Offers lookups by id and a prepared hero. The helpers take the character as an argument because
// some tests save from one hero and restore onto another.
class RoleBattleSaveTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("battlesave");
    }
    static RoleBattleSaveManager& Saver() { return RoleBattleSaveManager::Instance(); }
    // Returns a pointer the character still owns, or null when it lacks that passive skill. Tests
    // use the null to prove that a restore added nothing.
    static Client::Skill::PassiveSkill* Passive(Character& c, int id) {
        for (auto* p : c.GetSkillProcessor()->GetAllPassiveSkills())
            if (p->Template()->ID == id) return p;
        return nullptr;
    }
    static Client::Skill::Buff* FindBuff(Character& c, int id) {
        for (const auto& b : c.GetBuffProcessor()->GetAllBuffs())
            if (b->GetID() == id) return b.get();
        return nullptr;
    }
    // The processor keeps one list per status type, and a type may have no list at all, which
    // reads as empty here. The result is a copy that shares ownership, so it stays valid if the
    // processor changes.
    static std::vector<std::shared_ptr<Client::Skill::Status>> Statuses(Character& c, StatusType type) {
        const auto& list = c.GetStatusProcessor()->GetAllStatuses()[static_cast<size_t>(type)];
        return list ? std::vector<std::shared_ptr<Client::Skill::Status>>(list->begin(), list->end())
                    : std::vector<std::shared_ptr<Client::Skill::Status>>{};
    }
    // A hero whose slow skill (10 s) has cooled 4 s and whose quick one (2 s) is over; passive
    // cooldowns of 10 s and 8 s have run 4 s as well. It wears an endless fortitude (MaxHp +400,
    // so 1200 in all), two stacks of a 10 s buff, an unsaved buff, and a saved and an unsaved
    // direct status.
    std::shared_ptr<Character> CoolingHero() {
        auto hero = SpawnHero(0.0f, {.hp = 800.0f});
        auto* buffs = hero->GetBuffProcessor();
        EXPECT_TRUE(buffs->AddBuff(201, hero.get(), -1.0f));
        EXPECT_TRUE(buffs->AddBuff(204, hero.get(), 10.0f));
        // Adds the second layer, so the snapshot has to write an overlap of 2 and two status
        // groups for this buff.
        FindBuff(*hero, 204)->OverlayIncrease(10.0f);
        EXPECT_TRUE(buffs->AddBuff(203, hero.get(), 10.0f));
        // Starts 1 s into its 9 s and is marked to be saved. After the 4 s below it has run 5 s,
        // which shows that a saved timer keeps its progress. The next status differs in being
        // unsaved.
        EXPECT_TRUE(hero->AddFlagStatus(FlagType::CantAutoMove, 9.0f, 1.0f, true));
        EXPECT_TRUE(hero->AddFlagStatus(FlagType::CantBeatBack, 9.0f, 0.0f, false));
        auto* skills = hero->GetSkillProcessor();
        skills->GetSkill(1007)->StartCD();
        skills->GetSkill(1008)->StartCD();
        skills->AddPassiveSkill(3001, true, {});
        skills->AddPassiveSkill(3004, true, {});
        // The passive skills must have been added before this, because the lookup returns null for
        // a missing one and the result is used unchecked.
        Passive(*hero, 3001)->ForceCooling();
        Passive(*hero, 3004)->ForceCooling();
        world().Step(1.0f, 4);
        // Set last, after the steps and with the buff in place: 300 of 1200 is the fraction 0.25
        // that the first test expects.
        hero->characterData.Hp->SetValue(300.0f);
        return hero;
    }
    static std::string Bytes(const RoleBattleData& data) {
        std::string out;
        EXPECT_TRUE(data.SerializeToString(&out));
        return out;
    }
};

// Health and cooldowns are stored as fractions, so they can be applied to a role with other
// maxima. The skill with a 10 s cooldown has run 4 s and gives 0.4; the passive one of 8 s gives
// 0.5.
TEST_F(RoleBattleSaveTest, ASaveWritesRunningCooldownsAndFractionsOfTheMaxima) {
    CoolingHero();
    auto data = Saver().TakeSnapshot();
    ASSERT_TRUE(data->has_attributedata());
    EXPECT_FLOAT_EQ(data->attributedata().hpcent(), 0.25f);
    // Zero of zero is written as 0, where a plain division would give a value that is not a
    // number.
    EXPECT_FLOAT_EQ(data->attributedata().fevercent(), 0.0f) << "fever 0 of max 0";
    ASSERT_EQ(data->skilldata_size(), 1) << "the ended cooldown is not written";
    EXPECT_EQ(data->skilldata(0).skillid(), 1007);
    EXPECT_FLOAT_EQ(data->skilldata(0).skillcdcent(), 0.4f);
    ASSERT_EQ(data->passiveskilldata_size(), 2);
    EXPECT_EQ(data->passiveskilldata(0).skillid(), 3001);
    EXPECT_FLOAT_EQ(data->passiveskilldata(0).skillcdcent(), 0.4f);
    EXPECT_EQ(data->passiveskilldata(1).skillid(), 3004);
    EXPECT_FLOAT_EQ(data->passiveskilldata(1).skillcdcent(), 0.5f);


    // Saved buffs with their timers and one status group per layer; the unsaved one is left out.
    ASSERT_EQ(data->buffdata_size(), 2);
    const auto& fortitude = data->buffdata(0);
    EXPECT_EQ(fortitude.buffid(), 201);
    EXPECT_FLOAT_EQ(fortitude.bufftime(), -1.0f) << "endless";
    // An endless buff does not count its time: 4 s have passed and the current time is still 0.
    EXPECT_FLOAT_EQ(fortitude.buffcurrtime(), 0.0f);
    EXPECT_EQ(fortitude.overlapnum(), 1);
    ASSERT_EQ(fortitude.buffstatusdata_size(), 1);
    ASSERT_EQ(fortitude.buffstatusdata(0).statusdata_size(), 1);
    const auto& layer = fortitude.buffstatusdata(0).statusdata(0);
    EXPECT_EQ(layer.statustype(), 0);
    ASSERT_EQ(layer.intdata_size(), 1);
    // The attribute goes into the integers and the amount of 400 into the floats. A restore
    // depends on this layout to rebuild the status.
    EXPECT_EQ(layer.intdata(0), 3);  // MaxHp
    ASSERT_EQ(layer.floatdata_size(), 3);
    EXPECT_FLOAT_EQ(layer.floatdata(0), 400.0f);
    const auto& stacks = data->buffdata(1);
    EXPECT_EQ(stacks.buffid(), 204);
    EXPECT_FLOAT_EQ(stacks.bufftime(), 10.0f);
    EXPECT_FLOAT_EQ(stacks.buffcurrtime(), 4.0f);
    EXPECT_EQ(stacks.overlapnum(), 2);
    EXPECT_EQ(stacks.buffstatusdata_size(), 2);
    // Of the direct statuses only the saved one; the buffs' statuses stay inside their records.
    ASSERT_EQ(data->statusdata_size(), 1);
    EXPECT_EQ(data->statusdata(0).statustype(), 1);
    ASSERT_EQ(data->statusdata(0).intdata_size(), 1);
    EXPECT_EQ(data->statusdata(0).intdata(0), static_cast<int>(FlagType::CantAutoMove));
    EXPECT_FLOAT_EQ(data->statusdata(0).statustime(), 9.0f);
    // It began at 1 s and ran for 4 s.
    EXPECT_FLOAT_EQ(data->statusdata(0).statuscurrtime(), 5.0f);

    // Without a role the snapshot is an empty message and not null, so callers can read it without
    // a check.
    CharacterManager::Instance().SetRole(nullptr);
    auto empty = Saver().TakeSnapshot();
    EXPECT_FALSE(empty->has_attributedata());
    EXPECT_EQ(empty->skilldata_size() + empty->passiveskilldata_size() + empty->buffdata_size() +
                  empty->statusdata_size(), 0);
}

// Saves from one hero and restores onto another through serialised bytes, as a real save would.
// The snapshot is applied to whoever is the role when the restore runs.
TEST_F(RoleBattleSaveTest, ARestoreAppliesTheSnapshotOnceToTheRoleOfTheMoment) {
    CoolingHero();
    const std::string saved = Bytes(*Saver().TakeSnapshot());

    auto second = SpawnHero(4.0f, {.hp = 1200.0f});  // now the role; 1600 with the fortitude
    auto& d = second->characterData;
    d.Fever->Redefine(0, 0, 1, 100, 0, 1, 0);
    int relayed = 0;
    // Counts the health notifications. It captures a local by reference, so it has to be
    // unregistered before this test ends.
    CharacterUtility::HealthListener listener = [&](auto, auto, float, bool, bool, std::vector<int>) { ++relayed; };
    CharacterUtility::RegisterHealthChanged(listener);

    // A competing snapshot with 0.9, replaced before anything is applied. If it were used, the hit
    // points would come out as 1440 and not 400.
    RoleBattleData other;
    other.mutable_attributedata()->set_hpcent(0.9f);
    Saver().UpdateBattleData(other);
    ASSERT_TRUE(Saver().UpdateBattleData(saved));  // only the later one counts
    Saver().RestoreBattleData();
    // A restore uses up the pending snapshot, which is why it cannot be applied twice.
    EXPECT_EQ(Saver().PendingBattleData(), nullptr);
    EXPECT_FLOAT_EQ(d.Hp->Max()->Value(), 1600.0f);
    // 0.25 of 1600. The fraction is taken of the maximum that includes the restored fortitude;
    // with the bare 1200 it would be 300.
    EXPECT_FLOAT_EQ(d.Hp->Value(), 400.0f);
    EXPECT_EQ(relayed, 0) << "set on the range, without the health relay";

    // The buffs come back with their times and layers, their statuses owned by them.
    Client::Skill::Buff* fortitude = FindBuff(*second, 201);
    ASSERT_NE(fortitude, nullptr);
    EXPECT_FLOAT_EQ(fortitude->GetTotalTime(), -1.0f);
    Client::Skill::Buff* stacks = FindBuff(*second, 204);
    ASSERT_NE(stacks, nullptr);
    EXPECT_EQ(stacks->OverlapNum, 2);
    EXPECT_FLOAT_EQ(stacks->GetCurrTime(), 4.0f);
    EXPECT_EQ(FindBuff(*second, 203), nullptr);
    const auto attributes = Statuses(*second, StatusType::Attribute);
    // One status from the fortitude and one for each of the two layers of 204. A double restore or
    // a status saved outside its buff would change this number.
    ASSERT_EQ(attributes.size(), 3u);
    for (const auto& s : attributes) EXPECT_NE(s->OwnerBuff(), nullptr);
    const auto flags = Statuses(*second, StatusType::Flag);
    ASSERT_EQ(flags.size(), 1u);
    // A direct status has no owner buff, which separates it from those that come back inside a
    // buff's record. It also stays marked for the next save.
    EXPECT_EQ(flags[0]->OwnerBuff(), nullptr);
    EXPECT_TRUE(flags[0]->GetIsSave());
    EXPECT_FLOAT_EQ(flags[0]->GetCurrTime(), 5.0f);
    EXPECT_TRUE(second->GetStatusProcessor()->GetStatusFlag(FlagType::CantAutoMove));

    auto* skills = second->GetSkillProcessor();
    EXPECT_TRUE(skills->GetSkill(1007)->IsCooling());
    // The stored 0.4 of a 10 s cooldown becomes 4 s again. Skill 1008 had finished cooling before
    // the save, so no record exists for it and it is ready.
    EXPECT_FLOAT_EQ(skills->GetSkill(1007)->GetCoolingCurrent(), 4.0f);
    EXPECT_FALSE(skills->GetSkill(1008)->IsCooling());
    // This hero never had the passive skill: the restore adds it and then sets its cooldown.
    auto* guard = Passive(*second, 3001);
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->IsActive()) << "added without a reference";
    EXPECT_FLOAT_EQ(guard->GetCoolingCurrent(), 4.0f);
    ASSERT_NE(Passive(*second, 3004), nullptr);

    // A second restore finds nothing.
    d.Hp->SetValue(1000.0f);
    Saver().RestoreBattleData();
    EXPECT_FLOAT_EQ(d.Hp->Value(), 1000.0f);
    CharacterUtility::UnRegisterHealthChanged(listener);
}

// The fever maximum is 100, so the fraction 1.0 fills it and reaching the maximum starts the fever
// state. Hit points are set without the usual consequences, so 0 leaves the hero alive.
TEST_F(RoleBattleSaveTest, RestoredFeverAtItsMaximumStartsFeverAndZeroHitPointsKillNobody) {
    auto hero = SpawnHero(0.0f);
    hero->characterData.Fever->Redefine(0, 0, 1, 100, 0, 1, 0);
    RoleBattleData data;
    data.mutable_attributedata()->set_hpcent(0.0f);
    data.mutable_attributedata()->set_fevercent(1.0f);
    Saver().UpdateBattleData(data);
    Saver().RestoreBattleData();
    EXPECT_FLOAT_EQ(hero->characterData.Fever->Value(), 100.0f);
    EXPECT_TRUE(hero->IsFevering);
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 0.0f);
    EXPECT_FALSE(hero->IsDead()) << "no death check at a restore";
}

TEST_F(RoleBattleSaveTest, StatusesComeBackByKindAndRecordsThatCannotApplyAreSkipped) {
    auto hero = SpawnHero(0.0f);
    RoleBattleData data;
    // Appends one record and returns it so the caller can add more fields. The order of the calls
    // matters, because the log messages below name a record by its index.
    auto status = [&](int type, std::vector<int> ints, float time) {
        auto* s = data.add_statusdata();
        s->set_statustype(type);
        for (int i : ints) s->add_intdata(i);
        s->set_statustime(time);
        return s;
    };
    status(2, {1, 77}, 2.0f);                                      // stun, level Middle, gfx 77
    status(1, {}, 3.0f);                                           // a flag without its flag
    status(5, {1}, 3.0f);                                          // no such kind
    status(1, {static_cast<int>(FlagType::CantBlink)}, std::nanf(""));  // a time that is not a number
    auto* attribute = status(0, {1}, 6.0f);                        // Attack +5, ratio 0.1
    attribute->add_floatdata(5.0f);
    attribute->add_floatdata(0.1f);
    attribute->add_floatdata(0.0f);
    attribute->add_stringdata("");
    auto* buff = data.add_buffdata();
    buff->set_buffid(204);
    // The attribute record above is valid and must still apply, although records before and after
    // it are rejected.
    buff->set_bufftime(std::numeric_limits<float>::infinity());
    Saver().UpdateBattleData(data);
    Saver().RestoreBattleData();

    const auto stuns = Statuses(*hero, StatusType::Stun);
    ASSERT_EQ(stuns.size(), 1u);
    // The cast holds because the list was fetched for the Stun type. The two integers are the
    // level and the effect id, in that order.
    const auto& stun = static_cast<const Client::Skill::StunStatus&>(*stuns[0]);
    EXPECT_EQ(stun.Level(), Client::Skill::StunLevel::Middle);
    EXPECT_EQ(stun.GfxID(), 77);
    EXPECT_TRUE(Statuses(*hero, StatusType::Flag).empty());
    EXPECT_EQ(Statuses(*hero, StatusType::Attribute).size(), 1u);
    EXPECT_EQ(FindBuff(*hero, 204), nullptr);
    // The index counts from 0 over the whole list, valid records included: the flag without its
    // value is the second one added, so it is record 1.
    EXPECT_TRUE(world().Log().Contains(
        "RoleBattleSaveManager: status record 1 (type 1) is too short for its kind and is skipped"));
    EXPECT_TRUE(world().Log().Contains(
        "RoleBattleSaveManager: statusTime of status record 3 (type 1) is not a finite number; skipped"));
    EXPECT_TRUE(world().Log().Contains(
        "RoleBattleSaveManager: buffTime of buff record 0 (buff 204) is not a finite number; skipped"));
}

// Each bad value is skipped on its own with a log line naming it, and the valid cooldown between
// them is still applied.
TEST_F(RoleBattleSaveTest, ValuesThatAreNotFiniteAreSkippedAndTheRestStillApplies) {
    auto hero = SpawnHero(0.0f, {.hp = 1000.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RoleBattleData data;
    data.mutable_attributedata()->set_hpcent(nan);
    auto* bad = data.add_skilldata();
    bad->set_skillid(1008);
    bad->set_skillcdcent(std::numeric_limits<float>::infinity());
    auto* good = data.add_skilldata();
    good->set_skillid(1007);
    good->set_skillcdcent(0.5f);
    auto* badPassive = data.add_passiveskilldata();
    badPassive->set_skillid(3001);
    badPassive->set_skillcdcent(nan);
    Saver().UpdateBattleData(data);
    Saver().RestoreBattleData();
    // The health fraction was rejected, so the hit points keep the value the hero was spawned
    // with.
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 1000.0f);
    EXPECT_FALSE(hero->GetSkillProcessor()->GetSkill(1008)->IsCooling());
    // Half of the 10 s cooldown. The rejected record placed before it does not stop the loop.
    EXPECT_FLOAT_EQ(hero->GetSkillProcessor()->GetSkill(1007)->GetCoolingCurrent(), 5.0f);
    // A passive skill with a bad cooldown is not added at all, not even without its cooldown.
    EXPECT_EQ(Passive(*hero, 3001), nullptr);
    EXPECT_TRUE(world().Log().Contains("RoleBattleSaveManager: hpCent is not a finite number; skipped"));
    EXPECT_TRUE(world().Log().Contains("RoleBattleSaveManager: skillCDCent of skill 1008 is not a finite number; skipped"));
    EXPECT_TRUE(world().Log().Contains(
        "RoleBattleSaveManager: skillCDCent of passive skill 3001 is not a finite number; skipped"));
}

TEST_F(RoleBattleSaveTest, UnreadableBytesKeepTheEarlierSnapshotAndNoRoleDropsIt) {
    RoleBattleData data;
    data.mutable_attributedata()->set_hpcent(0.5f);
    Saver().UpdateBattleData(data);
    // The length is given explicitly to pass exactly three bytes. They must be parsed before the
    // pending snapshot is replaced, or the earlier one would be lost on failure.
    EXPECT_FALSE(Saver().UpdateBattleData(std::string("\x0a\xff\xff", 3)));
    EXPECT_TRUE(world().Log().Contains("RoleBattleSaveManager: the battle data given cannot be read; kept the previous one"));
    ASSERT_NE(Saver().PendingBattleData(), nullptr);
    EXPECT_FLOAT_EQ(Saver().PendingBattleData()->attributedata().hpcent(), 0.5f);

    Saver().RestoreBattleData();  // no role: nothing applies, the snapshot is gone all the same
    EXPECT_EQ(Saver().PendingBattleData(), nullptr);
}

}  // namespace
