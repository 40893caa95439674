// The skills as the scripts reach them: a cast through the character, its skill and processors,
// and the intake's script members.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatLuaFixture.h"
#include "combattest/Fighters.h"
#include "skills/PassiveSkill.h"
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
