// The skills as the scripts reach them: a cast through the character, its skill and processors,
// and the intake's script members.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatLuaFixture.h"
#include "combattest/Fighters.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillBase.h"
#include "skills/TriggerEvent.h"
#include "staticdata/DataClasses.h"
#include "staticdata/ConfigManager.h"
#include "skills/SkillProcessor.h"

namespace {

class SkillsLuaTest : public CombatTest::CombatLuaFixture {
protected:
    std::string FixtureName() const override { return "skills"; }
};

}  // namespace

TEST_F(SkillsLuaTest, ScriptsCastAndReadTheSkillAndTheHitPoints) {
    auto hero = CombatTest::SpawnHero(0.0f, {.attack = 100.0f});
    auto slime = CombatTest::SpawnMonster(2.0f, {.hp = 1000.0f, .defence = 20.0f});
    const std::string prelude = "local m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
                                "local hero = m:GetCharacter(" + std::to_string(hero->ID) + ")\n"
                                "local slime = m:GetCharacter(" + std::to_string(slime->ID) + ")\n";
    EXPECT_TRUE(state->DoString<bool>(prelude +
                                      "assert(hero:CastSkill(1001, false) == Client.Character.CastSkillResult.Success)\n"
                                      "local skill = hero:GetSkillProcessor():GetSkill(1001)\n"
                                      "assert(skill.Effecting and hero:GetCurSkill() ~= nil)\n"
                                      "assert(skill.CurSkillBlock.Index == 0)\n"
                                      "assert(hero:GetEffectProcessor().EffectCaster == hero)\n"
                                      "m:Tick(0.25) m:Tick(0.25)\n"
                                      "return slime.characterData.Hp.Value == 870"));
    EXPECT_TRUE(state->DoString<bool>(prelude +
                                      "slime:ChangeHp(-70)\n"
                                      "slime:Suicide()\n"
                                      "return slime.IsDead and slime.characterData.Hp.Value == 0"));
}

TEST_F(SkillsLuaTest, ScriptsReachTheSkillsTimersEffectsAndConditions) {
    auto hero = CombatTest::SpawnHero(0.0f, {.attack = 100.0f});
    auto slime = CombatTest::SpawnMonster(2.0f, {.hp = 1000.0f});
    auto list = StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(5004);
    ASSERT_NE(list, nullptr);
    state->Set("hero", hero);
    ASSERT_TRUE(list->effects && !list->effects->empty());
    state->Set("hit", list->effects->front());
    EXPECT_TRUE(state->DoString<bool>("assert(hero:CastSkill(1001, false) == Client.Character.CastSkillResult.Success)\n"
                                      "local p = hero:GetSkillProcessor()\n"
                                      "local all = p:GetAllSkills()\n"
                                      "return #all == 1 and all[1] == p:GetSkill(1001)"));
    // The cast timer is the scripts' own: written through a copy assigned back, read back.
    state->DoString("local block = hero:GetSkillProcessor():GetSkill(1001).CurSkillBlock\n"
                    "local t = block._skillCastTimer\n"
                    "assert(t.Total == 0 and t.Current == 0)\n"
                    "t:Redefine(2) t:Increase(0.5)\n"
                    "block._skillCastTimer = t");
    auto* block = hero->GetSkillProcessor()->GetSkill(1001)->CurSkillBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->_skillCastTimer.Total(), 2.0f);
    EXPECT_EQ(block->_skillCastTimer.Current(), 0.5f);
    EXPECT_TRUE(state->DoString<bool>("local t = hero:GetSkillProcessor():GetSkill(1001).CurSkillBlock._skillCastTimer\n"
                                      "return t:Remain() == 1.5 and not t:IsExceed()"));
    // The skill's own cooldown timer and effects; a skill without conditions answers none.
    hero->GetSkillProcessor()->GetSkill(1001)->_cdTimer.Redefine(3.0f);
    EXPECT_TRUE(state->DoString<bool>("local s = hero:GetSkillProcessor():GetSkill(1001)\n"
                                      "s:AddEffect(hit, nil, hero, false, false)\n"
                                      "return s._cdTimer.Total == 3 and s:GetCondition(0) == nil"));
    EXPECT_LT(slime->characterData.Hp->Value(), 1000.0f);
}

TEST_F(SkillsLuaTest, ScriptsFindAndRemoveBuffsByCategory) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    state->Set("hero", hero);
    state->Set("buffs", slime->GetBuffProcessor());
    EXPECT_TRUE(state->DoString<bool>("local C = Client.Skill.BuffCategory\n"
                                      "assert(buffs:AddBuff(501, hero, -1) and buffs:AddBuff(502, hero, -1))\n"
                                      "assert(buffs:HasBuffOfCategory(C.Debuff) and not buffs:HasBuffOfCategory(C.Hot))\n"
                                      "assert(not buffs:HasBuff(C.Debuff))\n"  // a number is a buff id
                                      "buffs:RemoveBuffOfCategory(C.Buff | C.Debuff, true, false)\n"
                                      "return not buffs:HasBuff(501) and buffs:HasBuff(502)"));
    EXPECT_TRUE(slime->GetBuffProcessor()->HasBuff(502));
    state->DoString("buffs:RemoveBuffOfCategory(Client.Skill.BuffCategory.Debuff, false, false)");
    EXPECT_FALSE(slime->GetBuffProcessor()->HasBuff(502));
}

namespace {

class PassivesLuaTest : public CombatTest::CombatLuaFixture {
protected:
    std::string FixtureName() const override { return "passives"; }
};

}  // namespace

TEST_F(PassivesLuaTest, ScriptsHoldPassivesSendTriggersAndDriveAPassiveSkill) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    const std::string prelude = "local m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
                                "local hero = m:GetCharacter(" + std::to_string(hero->ID) + ")\n"
                                "local slime = m:GetCharacter(" + std::to_string(slime->ID) + ")\n"
                                "local U = Client.Skill.PassiveSkillUtility\n";
    EXPECT_TRUE(state->DoString<bool>(prelude +
                                      "local fired = 0\n"
                                      "hero:AddPassiveSkill(9002, function() fired = fired + 1 end)\n"
                                      "local info = Client.Skill.DamageInfo.New()\n"
                                      "info.casterId = hero.ID\n"
                                      "info.damage = 10\n"
                                      "U.InputDamageTrigger(hero, slime.ID, info)\n"
                                      "U.InputHurtTrigger(hero, info)\n"
                                      "U.InputComboTrigger(hero, 3, Client.Skill.ComboType.Perfect)\n"
                                      "U.InputComboTrigger(nil, 3, Client.Skill.ComboType.Perfect)\n"
                                      "return fired == 1 and Client.Skill.ComboType.Perfect == 1"));

    state->Set("aura", slime->GetSkillProcessor()->CreatePassiveSkill(9011, {}));
    EXPECT_TRUE(state->DoString<bool>("local n = 0\n"
                                      "aura:SetOnEffect(function() n = n + 1 end)\n"
                                      "aura:AddRef()\n"  // the None event of its activation
                                      "assert(aura:IsActive() and aura.Template ~= nil and n == 1)\n"
                                      "aura:DoEffect()\n"
                                      "assert(aura:GetCondition(0) == nil)\n"
                                      "return aura:DecRef() and not aura:IsActive() and n == 2"));
}

TEST_F(PassivesLuaTest, AScriptCreatesAPassiveThatFiresOnceItHoldsAReference) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    state->Set("hero", hero);
    state->Set("slime", slime);
    EXPECT_TRUE(state->DoString<bool>("local U = Client.Skill.PassiveSkillUtility\n"
                                      "local fired = 0\n"
                                      "local p = hero:GetSkillProcessor():CreatePassiveSkill(9002, function() fired = fired + 1 end)\n"
                                      "local info = Client.Skill.DamageInfo.New()\n"
                                      "info.casterId = hero.ID\n"
                                      "U.InputDamageTrigger(hero, slime.ID, info)\n"
                                      "assert(fired == 0 and not p:IsActive())\n"
                                      "p:AddRef()\n"
                                      "U.InputDamageTrigger(hero, slime.ID, info)\n"
                                      "local all = hero:GetSkillProcessor():GetAllPassiveSkills()\n"
                                      "return fired == 1 and #all == 1 and all[1] == p\n"
                                      "  and hero:GetSkillProcessor():CreatePassiveSkill(9002) == p\n"
                                      "  and hero:GetSkillProcessor():CreatePassiveSkill(404) == nil"));
    EXPECT_TRUE(hero->GetSkillProcessor()->HasPassiveSkill(9002));

    // An event handed to the processor reaches every passive but the one it names.
    Client::Skill::DamageTriggerEvent damage;
    damage.selfID = hero->ID;
    damage.otherID = slime->ID;
    state->Set("event", static_cast<Client::Skill::TriggerEvent*>(&damage));
    EXPECT_EQ(state->DoString<int>("local p = hero:GetSkillProcessor()\n"
                                   "local n = 0\n"
                                   "p:GetAllPassiveSkills()[1]:SetOnEffect(function() n = n + 1 end)\n"
                                   "p:InputTrigger(event, 9002)\n"
                                   "p:InputTrigger(event, 0)\n"
                                   "return n"),
              1);
}
