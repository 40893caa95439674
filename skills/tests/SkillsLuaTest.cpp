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

#include <string>
#include <vector>

namespace {

// Tests on this fixture spawn characters in C++, hand them to the Lua state as globals or by ID,
// run script chunks over the "skills" data and compare both the script's answer and the C++
// objects afterwards. The state lives for a whole test, so globals set by one chunk are there for
// the next one.
class SkillsLuaTest : public CombatTest::CombatLuaFixture {
protected:
    std::string FixtureName() const override { return "skills"; }
};

}  // namespace

TEST_F(SkillsLuaTest, ScriptsCastAndReadTheSkillAndTheHitPoints) {
    auto hero = CombatTest::SpawnHero(0.0f, {.attack = 100.0f});
    auto slime = CombatTest::SpawnMonster(2.0f, {.hp = 1000.0f, .defence = 20.0f});
    // Locals end with their chunk, so this text is put in front of each script below. It finds the
    // characters through the manager by ID, the way a script without a handle from C++ would.
    const std::string prelude = "local m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
                                "local hero = m:GetCharacter(" + std::to_string(hero->ID) + ")\n"
                                "local slime = m:GetCharacter(" + std::to_string(slime->ID) + ")\n";
    // The script drives time itself with m:Tick, and the hit lands within 0.5 s: 1000 - 870 = 130
    // points. A failing assert raises a Lua error that leaves DoString as an exception, so the
    // test fails even though only the last line returns a value.
    EXPECT_TRUE(state->DoString<bool>(prelude +
                                      "assert(hero:CastSkill(1001, false) == Client.Character.CastSkillResult.Success)\n"
                                      "local skill = hero:GetSkillProcessor():GetSkill(1001)\n"
                                      "assert(skill.Effecting and hero:GetCurSkill() ~= nil)\n"
                                      "assert(skill.CurSkillBlock.Index == 0)\n"
                                      "assert(hero:GetEffectProcessor().EffectCaster == hero)\n"
                                      "m:Tick(0.25) m:Tick(0.25)\n"
                                      "return slime.characterData.Hp.Value == 870"));
    // The slime keeps its 870 points from the first chunk. ChangeHp takes a signed amount, so -70
    // leaves 800, and Suicide must bring whatever is left to exactly 0 and mark the slime dead.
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
    // Both the pointer and the list are checked, because front() on an empty list is undefined.
    ASSERT_TRUE(list->effects && !list->effects->empty());
    state->Set("hit", list->effects->front());
    // GetAllSkills holds just the skills created so far, one after a single cast. Comparing all[1]
    // with GetSkill's result shows that both routes give the script an equal handle for the same
    // skill.
    EXPECT_TRUE(state->DoString<bool>("assert(hero:CastSkill(1001, false) == Client.Character.CastSkillResult.Success)\n"
                                      "local p = hero:GetSkillProcessor()\n"
                                      "local all = p:GetAllSkills()\n"
                                      "return #all == 1 and all[1] == p:GetSkill(1001)"));
    // The cast timer read from the block is the block's own; assigning it back copies it in.
    state->DoString("local block = hero:GetSkillProcessor():GetSkill(1001).CurSkillBlock\n"
                    "local t = block._skillCastTimer\n"
                    "assert(t.Total == 0 and t.Current == 0)\n"
                    "t:Redefine(2) t:Increase(0.5)\n"
                    "block._skillCastTimer = t");
    auto* block = hero->GetSkillProcessor()->GetSkill(1001)->CurSkillBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->_skillCastTimer.Total(), 2.0f);
    EXPECT_EQ(block->_skillCastTimer.Current(), 0.5f);
    // A new handle is fetched in a new chunk and still sees the changed timer: 2 - 0.5 = 1.5 s
    // remain, and the timer has not run out.
    EXPECT_TRUE(state->DoString<bool>("local t = hero:GetSkillProcessor():GetSkill(1001).CurSkillBlock._skillCastTimer\n"
                                      "return t:Remain() == 1.5 and not t:IsExceed()"));
    // The skill's own cooldown timer and effects; a skill without conditions answers none.
    hero->GetSkillProcessor()->GetSkill(1001)->_cdTimer.Redefine(3.0f);
    // The total of 3 was written from C++ just before, so reading it here shows that the script
    // sees the live timer and not an earlier copy.
    EXPECT_TRUE(state->DoString<bool>("local s = hero:GetSkillProcessor():GetSkill(1001)\n"
                                      "s:AddEffect(hit, nil, hero, false, false)\n"
                                      "return s._cdTimer.Total == 3 and s:GetCondition(0) == nil"));
    // No tick runs in this test, so the loss must come from effects applied at once. The amount is
    // left open on purpose of the check: any loss satisfies it.
    EXPECT_LT(slime->characterData.Hp->Value(), 1000.0f);
}

TEST_F(SkillsLuaTest, ScriptsFindAndRemoveBuffsByCategory) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    state->Set("hero", hero);
    state->Set("buffs", slime->GetBuffProcessor());
    // Both buffs fall under the combined mask, yet the call with true as second argument removes
    // 501 and spares 502. The later call with false removes 502 by Debuff alone, so it was the
    // argument and not the category that protected it.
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

// Each step runs in one script state and answers a text; the table holds the expected answers.
struct ScriptStep {
    // A Lua chunk that has to return a string, since its result is read as one. Globals it assigns
    // stay for the following steps, so the order of the steps matters.
    const char* step;
    // Compared as exact text, so the number type counts: a float prints as "10.0" and an integer,
    // such as a cast result, as "1".
    const char* answer;
};

// Runs the prelude once and then each step in order. A step that throws is recorded as a failure
// with its text and the loop goes on, though later steps may fail too if they need a global it
// should have set. The prelude stands outside the try, so an error there ends the whole test.
void RunSteps(Platform::Lua::LuaState& state, const std::string& prelude, const std::vector<ScriptStep>& steps) {
    state.DoString(prelude);
    for (const auto& s : steps) {
        try {
            EXPECT_EQ(state.DoString<std::string>(s.step), s.answer) << s.step;
        } catch (const std::exception& e) {
            ADD_FAILURE() << s.step << ": " << e.what();
        }
    }
}

// The text of a script error of the step, or "no error".
std::string ErrorOf(Platform::Lua::LuaState& state, const std::string& step) {
    try {
        // Only Lua errors become text; another kind of exception passes through to the test.
        state.DoString(step);
    } catch (const Platform::Lua::LuaException& e) {
        return e.LuaMessage();
    }
    // A step that unexpectedly succeeds returns this text, which contains none of the words the
    // callers search for, so their check fails instead of passing unnoticed.
    return "no error";
}

// The steps follow one cooldown. Of 10 s a tick of 0.25 leaves 9.75; Exceed ends it; Redefine(4)
// and Increase(1) leave 3. Then a script timer of 6 is copied in, and ending the script's timer
// afterwards must not end the skill's. The block's separate 1 s cooldown has seen only the 0.25 s
// tick, so 0.75 remains.
TEST_F(SkillsLuaTest, ScriptsReadTheCoolingOfASkillAndChangeItsTimersInPlace) {
    auto hero = CombatTest::SpawnHero(0.0f);
    state->Set("hero", hero);
    // F turns its arguments into one line of text. It counts them with select('#'), so a nil in
    // the middle or at the end prints as "nil" instead of cutting the list short, and the extra
    // parentheses keep just the first value that select returns. The cast results appear as
    // numbers here: 1 is a success, 2 a skill still cooling.
    RunSteps(*state,
             "m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
             "p = hero:GetSkillProcessor()\n"
             "function F(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end return table.concat(t, ' ') end",
             {
                 // Skill 1007: a 10 s cooldown, one block of 0.1 s with a cooldown of its own of 1 s.
                 {"return F(hero:CastSkill(1007, false))", "1"},
                 {"s = p:GetSkill(1007) return F(s:IsCooling(), s:GetCoolingTotal(), s:GetCoolingRemain(), s:GetCDTime())",
                  "true 10.0 10.0 10.0"},
                 {"m:Tick(0.25) return F(s:GetCoolingCurrent(), s:GetCoolingRemain(), s.Effecting, hero:CheckCanCastSkill(1007))",
                  "0.25 9.75 false 2"},
                 {"return F(hero:CastSkill(1007, false))", "2"},
                 // The timer field is the skill's own timer: this ends the cooling.
                 {"s._cdTimer:Exceed() return F(s:IsCooling(), s:GetCoolingRemain(), hero:CheckCanCastSkill(1007))",
                  "false 0.0 1"},
                 {"local t = s._cdTimer t:Redefine(4) t:Increase(1) return F(s:GetCoolingTotal(), s:GetCoolingRemain())",
                  "4.0 3.0"},
                 // Assigning a timer copies it in; the new timer stays the script's own.
                 {"local t = VantorEngine.Timer.New(6) s._cdTimer = t t:Exceed() return F(s:GetCoolingTotal(), s:IsCooling())",
                  "6.0 true"},
                 {"s._cdTimer = s._cdTimer return F(s:GetCoolingRemain())", "6.0"},
                 // The block's timers, its skill, its interrupt window and its event counts.
                 {"b = s.CurSkillBlock return F(b:IsCooling(), b:GetCoolingRemain(), b.Skill == s, b:CanInterrupBySkill(s))",
                  "true 0.75 true false"},
                 {"b._cdTimer:Exceed() b._effectTimer:Redefine(2) return F(b:IsCooling(), b._effectTimer.Total, next(b.eventCount))",
                  "false 2.0 nil"},
                 {"m:Tick(0.01) return F(#p:GetAllSkills(), p:GetAllSkills()[1] == s, hero:GetCurSkill())", "1 true nil"},
                 {"hero:CastSkill(1008, false) p:InputSkillEvent(7) p:InputSkillEvent(7) p:InputSkillEvent(9)\n"
                  "local c = p:GetSkill(1008).CurSkillBlock.eventCount return F(c[7], c[9], c[8])",
                  "2 1 nil"},
             });
    // The same objects seen from C++: the total of 6 comes from the copied timer, while the
    // block's ended cooldown and its effect timer of 2 were changed in place through script
    // handles.
    auto* skill = hero->GetSkillProcessor()->GetSkill(1007);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->_cdTimer.Total(), 6.0f);
    EXPECT_TRUE(skill->Blocks()[0]->_cdTimer.IsExceed());
    EXPECT_EQ(skill->Blocks()[0]->_effectTimer.Total(), 2.0f);

    // A timer, a block or a skill kept after the processor let go of its skill reads as destroyed.
    state->DoString("k = p:GetSkill(1013) t = k._cdTimer kb = k.CurSkillBlock bt = kb._effectTimer\n"
                    "p:ClearSkill() collectgarbage()");
    // The timers are part of the skill and its block, so they go away with them while the script
    // still holds handles. The list covers calls, reads and a write on both timers, the block and
    // the skill, since each kind of access must notice the lost object instead of touching freed
    // memory.
    for (const char* stale : {"t:Exceed()", "return t.Total", "bt:Reset()", "kb:IsCooling()", "k:IsCooling()",
                              "k._cdTimer = VantorEngine.Timer.New(1)", "return kb.Skill"}) {
        EXPECT_NE(ErrorOf(*state, stale).find("destroyed"), std::string::npos) << stale << ": " << ErrorOf(*state, stale);
    }
    // IsNull is the question a script can ask about a lost object without raising the error above.
    EXPECT_TRUE(state->DoString<bool>("return Binding.IsNull(k) and Binding.IsNull(t) and #p:GetAllSkills() == 0"));
}

TEST_F(SkillsLuaTest, ScriptsCastByIndexAndMakeTheirOwnSkillsAndProcessors) {
    auto hero = CombatTest::SpawnHero(0.0f);
    state->Set("hero", hero);
    // The script counts list places from zero: index 0 is the jab, 1 and -1 lie outside the
    // one-entry list. The answer 5 is the running jab refusing 1013, which must not start cooling
    // then. Skills made with New are not entered in the hero's processor, whose count stays at 2,
    // and a new processor has its own list. For the skill started by hand, 8 - 2 = 6 s remain.
    RunSteps(*state,
             "p = hero:GetSkillProcessor()\n"
             "function F(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end return table.concat(t, ' ') end\n"
             "hero.NormalSkillIDList = { 1011 } hero.ActiveSkillIDList = { 0, 1013 }",
             {
                 {"return F(hero:CastNormalSkill(0), hero:GetCurSkill() == p:GetSkill(1011))", "1 true"},
                 {"return F(hero:CastNormalSkill(1), hero:CastNormalSkill(-1), hero:CastActiveSkill(0))", "0 0 0"},
                 // The jab has no interrupt window: the running skill refuses the next one.
                 {"return F(hero:CastActiveSkill(1), p:GetSkill(1013):IsCooling())", "5 false"},
                 {"local sk = Client.Skill.Skill.New(hero, p:GetSkill(1013).Template) sk:Init()\n"
                  "return F(sk:IsCooling(), sk:GetCDTime(), sk.Caster == hero, #p:GetAllSkills())",
                  "false 8.0 true 2"},
                 {"local sk = Client.Skill.Skill.New(hero, p:GetSkill(1013).Template) sk:Init() sk:StartCD()\n"
                  "sk._cdTimer:Increase(2) return F(sk:GetCoolingRemain())",
                  "6.0"},
                 {"local sb = Client.Skill.SkillBase.New(hero, p:GetSkill(1013).CurSkillBlock.Template) sb:Init()\n"
                  "sb:ForceCooling() sb._cdTimer:Exceed() return F(sb:IsCooling(), sb.Caster == hero)",
                  "false true"},
                 {"local sp = Client.Skill.SkillProcessor.New(hero)\n"
                  "return F(sp:GetSkill(1013) ~= nil, sp.SkillOwner == hero, sp:GetSkill(99999), #sp:GetAllSkills())",
                  "true true nil 1"},
             });
    EXPECT_TRUE(world().Log().Contains("invalid index : 1"));
    EXPECT_TRUE(world().Log().Contains("invalid index : -1"));
    // Index 0 does exist in the active list, but it holds the id 0, and that is reported in the
    // same way as an index out of range.
    EXPECT_TRUE(world().Log().Contains("invalid index : 0"));
    // Owner and template are required when a script builds these objects, so a nil must raise a
    // script error that says so. The buff processor in the next test differs: it accepts nil and
    // gets its owner later.
    for (const char* bad : {"Client.Skill.Skill.New(nil, p:GetSkill(1013).Template)", "Client.Skill.Skill.New(hero, nil)",
                            "Client.Skill.SkillBase.New(nil, p:GetSkill(1013).CurSkillBlock.Template)",
                            "Client.Skill.SkillProcessor.New(nil)"}) {
        EXPECT_NE(ErrorOf(*state, bad).find("cannot be nil"), std::string::npos) << bad;
    }
}

TEST_F(SkillsLuaTest, ScriptsMakeABuffProcessorRestoreBuffsAndReportTheirStartAndFinish) {
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    state->Set("hero", hero);
    state->Set("slime", slime);
    // RestoreBuff takes the id, the total time, the time already passed and the layers, so (501,
    // 5, 1, 1) reads back as 1.0 of 5.0 with one layer, and 5 of 5 is refused as expired.
    // OnBuffFinished only drops the id from the lookup: the buff still counts as started and stays
    // in GetAllBuffs, from where the next step reports it as started again. After RemoveAllBuff a
    // Tick(0) runs before the list is counted.
    RunSteps(*state,
             "function F(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end return table.concat(t, ' ') end\n"
             "bp = Client.Skill.BuffProcessor.New(nil)",
             {
                 // Without an owner nothing is added.
                 {"return F(bp.Owner, bp:AddBuff(501, hero, 5), bp:RestoreBuff(501, 5, 1, 1))", "nil false false"},
                 {"bp.Owner = hero return F(bp.Owner == hero, bp:RestoreBuff(501, 5, 1, 1), bp:HasBuff(501))", "true true true"},
                 {"local b = bp:GetAllBuffs()[1] return F(b:GetCurrTime(), b:GetTotalTime(), b.OverlapNum, b:GetOwner() == hero)",
                  "1.0 5.0 1 true"},
                 // Expired time restores nothing; a restore with saved status layers.
                 {"return F(bp:RestoreBuff(502, 5, 5, 1), bp:RestoreBuff(502, 5, 2, 1, {}), bp:HasBuff(502))", "false true true"},
                 // One saved layer without statuses (an empty encoded RoleBattleBuffStatusData).
                 {"local other = Client.Skill.BuffProcessor.New(slime)\n"
                  "local ok = other:RestoreBuff(502, 4, 0, 1, { '' })\n"
                  "return F(ok, other.Owner == slime, other:HasBuff(502))",
                  "true true true"},
                 // The buff reports its finish to the processor, which forgets it by id.
                 {"local b = bp:GetAllBuffs()[1] bp:OnBuffFinished(b) return F(bp:HasBuff(501), b:IsStarted())", "false true"},
                 {"local b = bp:GetAllBuffs()[1] bp:OnBuffStarted(b) return F(bp:HasBuff(501))", "true"},
                 {"bp:RemoveAllBuff(false) bp:Tick(0) return F(#bp:GetAllBuffs(), bp:HasBuff(501), bp:HasBuff(502))",
                  "0 false false"},
             });
    // An empty string is a valid encoding of a message without any field set, so it was accepted
    // above. Text that cannot be parsed has to raise an error that names the expected message.
    EXPECT_NE(ErrorOf(*state, "bp:RestoreBuff(501, 5, 0, 1, { 'not a message' })").find("RoleBattleBuffStatusData"),
              std::string::npos);
}

namespace {

// Same arrangement as the skills fixture, but over the "passives" data, for the tests about
// passive skills, their triggers and their references.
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
    // Of the triggers sent here only the damage one fires passive 9002, so the hurt and combo
    // events must leave the count at 1. The combo call with nil as character has to pass without
    // an error. AddPassiveSkill makes the passive ready at once, whereas CreatePassiveSkill needs
    // an AddRef first.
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

    // Created without a callback and without a reference, so the passive is idle until the script
    // calls AddRef.
    state->Set("aura", slime->GetSkillProcessor()->CreatePassiveSkill(9011, {}));
    // Activation fires the callback once and DoEffect a second time. DecRef drops the only
    // reference, answers true and deactivates the passive, and n staying at 2 shows that ending it
    // fires nothing.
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
    // The first trigger meets a passive without a reference and is lost rather than kept for
    // later: after AddRef only the second one counts. Creating 9002 again returns the existing
    // passive, so the list stays at one entry, and the unknown id 404 gives nil.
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
    // InputTrigger takes the base type, so the event is passed as a TriggerEvent pointer. It
    // points to a local variable, which stays alive through the script call below.
    state->Set("event", static_cast<Client::Skill::TriggerEvent*>(&damage));
    // The first call names 9002 and so skips it; the second names 0, which matches no passive
    // here, and fires it. A result of 2 would mean the exclusion is ignored, 0 that the event
    // reaches nobody. The passive is still active from the reference taken in the first script.
    EXPECT_EQ(state->DoString<int>("local p = hero:GetSkillProcessor()\n"
                                   "local n = 0\n"
                                   "p:GetAllPassiveSkills()[1]:SetOnEffect(function() n = n + 1 end)\n"
                                   "p:InputTrigger(event, 9002)\n"
                                   "p:InputTrigger(event, 0)\n"
                                   "return n"),
              1);
}
