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
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "staticdata/DataClasses.h"

using namespace Client::Character;
using Client::RoleBattleSaveManager;
using CombatTest::SpawnHero;

namespace {

class RoleBattleSaveTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("battlesave");
    }
    static RoleBattleSaveManager& Saver() { return RoleBattleSaveManager::Instance(); }
    static Client::Skill::PassiveSkill* Passive(Character& c, int id) {
        for (auto* p : c.GetSkillProcessor()->GetAllPassiveSkills())
            if (p->Template()->ID == id) return p;
        return nullptr;
    }
    // A hero whose slow skill (10 s) has cooled 4 s and whose quick one (2 s) is over; passive
    // cooldowns of 10 s and 8 s have run 4 s as well.
    std::shared_ptr<Character> CoolingHero() {
        auto hero = SpawnHero(0.0f, {.hp = 1200.0f});
        auto* skills = hero->GetSkillProcessor();
        skills->GetSkill(1007)->StartCD();
        skills->GetSkill(1008)->StartCD();
        skills->AddPassiveSkill(3001, true, {});
        skills->AddPassiveSkill(3004, true, {});
        Passive(*hero, 3001)->ForceCooling();
        Passive(*hero, 3004)->ForceCooling();
        skills->Tick(4.0f);
        hero->characterData.Hp->SetValue(300.0f);
        return hero;
    }
    static std::string Bytes(const RoleBattleData& data) {
        std::string out;
        EXPECT_TRUE(data.SerializeToString(&out));
        return out;
    }
};

TEST_F(RoleBattleSaveTest, ASaveWritesRunningCooldownsAndFractionsOfTheMaxima) {
    CoolingHero();
    auto data = Saver().TakeSnapshot();
    ASSERT_TRUE(data->has_attributedata());
    EXPECT_FLOAT_EQ(data->attributedata().hpcent(), 0.25f);
    EXPECT_FLOAT_EQ(data->attributedata().fevercent(), 0.0f) << "fever 0 of max 0";
    ASSERT_EQ(data->skilldata_size(), 1) << "the ended cooldown is not written";
    EXPECT_EQ(data->skilldata(0).skillid(), 1007);
    EXPECT_FLOAT_EQ(data->skilldata(0).skillcdcent(), 0.4f);
    ASSERT_EQ(data->passiveskilldata_size(), 2);
    EXPECT_EQ(data->passiveskilldata(0).skillid(), 3001);
    EXPECT_FLOAT_EQ(data->passiveskilldata(0).skillcdcent(), 0.4f);
    EXPECT_EQ(data->passiveskilldata(1).skillid(), 3004);
    EXPECT_FLOAT_EQ(data->passiveskilldata(1).skillcdcent(), 0.5f);

    CharacterManager::Instance().SetRole(nullptr);
    auto empty = Saver().TakeSnapshot();
    EXPECT_FALSE(empty->has_attributedata());
    EXPECT_EQ(empty->skilldata_size() + empty->passiveskilldata_size() + empty->buffdata_size() +
                  empty->statusdata_size(), 0);
}

TEST_F(RoleBattleSaveTest, ARestoreAppliesTheSnapshotOnceToTheRoleOfTheMoment) {
    CoolingHero();
    const std::string saved = Bytes(*Saver().TakeSnapshot());

    auto second = SpawnHero(4.0f, {.hp = 1600.0f});  // now the role
    auto& d = second->characterData;
    d.Fever->Redefine(0, 0, 1, 100, 0, 1, 0);
    int relayed = 0;
    CharacterUtility::HealthListener listener = [&](auto, auto, float, bool, bool, std::vector<int>) { ++relayed; };
    CharacterUtility::RegisterHealthChanged(listener);

    RoleBattleData other;
    other.mutable_attributedata()->set_hpcent(0.9f);
    Saver().UpdateBattleData(other);
    ASSERT_TRUE(Saver().UpdateBattleData(saved));  // only the later one counts
    Saver().RestoreBattleData();
    EXPECT_EQ(Saver().PendingBattleData(), nullptr);
    EXPECT_FLOAT_EQ(d.Hp->Value(), 400.0f);
    EXPECT_EQ(relayed, 0) << "set on the range, without the health relay";

    auto* skills = second->GetSkillProcessor();
    EXPECT_TRUE(skills->GetSkill(1007)->IsCooling());
    EXPECT_FLOAT_EQ(skills->GetSkill(1007)->GetCoolingCurrent(), 4.0f);
    EXPECT_FALSE(skills->GetSkill(1008)->IsCooling());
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
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 1000.0f);
    EXPECT_FALSE(hero->GetSkillProcessor()->GetSkill(1008)->IsCooling());
    EXPECT_FLOAT_EQ(hero->GetSkillProcessor()->GetSkill(1007)->GetCoolingCurrent(), 5.0f);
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
    EXPECT_FALSE(Saver().UpdateBattleData(std::string("\x0a\xff\xff", 3)));
    EXPECT_TRUE(world().Log().Contains("RoleBattleSaveManager: the battle data given cannot be read; kept the previous one"));
    ASSERT_NE(Saver().PendingBattleData(), nullptr);
    EXPECT_FLOAT_EQ(Saver().PendingBattleData()->attributedata().hpcent(), 0.5f);

    Saver().RestoreBattleData();  // no role: nothing applies, the snapshot is gone all the same
    EXPECT_EQ(Saver().PendingBattleData(), nullptr);
}

}  // namespace
