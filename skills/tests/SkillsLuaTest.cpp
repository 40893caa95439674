// The skills as the scripts reach them: a cast through the character, its skill and processors,
// and the intake's script members.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatLuaFixture.h"
#include "combattest/Fighters.h"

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
