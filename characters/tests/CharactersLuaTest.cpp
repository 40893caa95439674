// The attribute classes and CharacterData as the scripts reach them.
#include <gtest/gtest.h>

#include "app/lua/LuaBinder.h"
#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "characters/Monster.h"
#include "combattest/Fighters.h"
#include "platform/Exception.h"
#include "skills/Effect.h"
#include "skills/SkillUtility.h"
#include "protocol/battle.pb.h"
#include "combattest/CombatLuaFixture.h"
#include "presentation/gfx/GfxManager.h"
#include "client/EntryHooks.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

// Runs Lua chunks against the bound character classes and checks the outcome from both sides: the
// value a chunk returns, and the C++ object it touched. Objects enter a script through state->Set
// or are made by the script itself, and names assigned without local stay global, so later chunks
// in a test build on what earlier ones left. Tests that need templates install a named fixture
// before they spawn or initialise a character. State changes often show up only after a manager
// tick or a world step, so the order of ticks and checks matters. A refused call or assignment
// surfaces in C++ as an exception thrown by DoString.
class CharactersLuaTest : public CombatTest::CombatLuaFixture {};

}  // namespace

// Pins the arithmetic and the argument order of the value classes, which scripts reach by bare
// names rather than under the Client tables.
TEST_F(CharactersLuaTest, AttributeValuesAreGlobalClasses) {
    // The arguments are base, addition and ratio, and the value is base times ratio plus addition:
    // 5 * 2 + 1 = 11. Adding before multiplying would give 12.
    EXPECT_EQ(state->DoString<float>("return AttributeVariable.New(5, 1, 2).Value"), 11.0f);
    // SetRange stores the limits without recomputing, so the value is still 11 right after it.
    // Writing Base, even with the same 5, triggers the recalculation, and 11 is then clamped to
    // the upper limit of 3.
    EXPECT_EQ(state->DoString<float>(
                  "local v = AttributeVariable.New(5, 1, 2)\n"
                  "local first = v.Value\n"
                  "v:SetRange(0, 3)\n"
                  "assert(v.Value == first)\n"
                  "v.Base = 5\n"
                  "return v.Value"),
              3.0f);
    // Redefine replaces all three parts at once and recomputes: 4 * 0.5 + 1 = 3.
    EXPECT_TRUE(state->DoString<bool>(
        "local v = AttributeVariable.New(1, 2, 3)\n"
        "v:Redefine(4, 1, 0.5)\n"
        "return v.Base == 4 and v.Addition == 1 and v.Ratio == 0.5 and v.Value == 3"));
    // Lowering the maximum does not touch the current value, which stays 50 above a maximum of 10.
    // The clamp happens when Value is written, so assigning the same 50 yields 10.
    EXPECT_EQ(state->DoString<float>(
                  "local r = AttributeVariableRange.New(0, 100, 50)\n"
                  "r.Max.Base = 10\n"
                  "assert(r.Value == 50)\n"
                  "r.Value = 50\n"
                  "return r.Value"),
              10.0f);
    // The seven-argument form takes base, addition and ratio for the minimum, the same three for
    // the maximum, then the current value. After Redefine the range is 0 to 100 with 60 inside it,
    // so the sum with the minimum is 60.
    EXPECT_EQ(state->DoString<float>(
                  "local r = AttributeVariableRange.New(1, 1, 2, 10, 5, 2, 0)\n"
                  "r:Redefine(0, 0, 1, 100, 0, 1, 60)\n"
                  "return r.Value + r.Min.Value"),
              60.0f);
    // Both the two-argument and the six-argument forms are tried in New and in Redefine, swapped
    // between the two objects. Each ends with equal bounds, a with 0 * 1 + 2 = 2 and b with 4, so
    // the random value has one possible result and the check cannot flicker.
    EXPECT_TRUE(state->DoString<bool>(
        "local a = AttributeVariableRandom.New(4, 4)\n"
        "local b = AttributeVariableRandom.New(1, 0, 1, 4, 0, 1)\n"
        "b:Redefine(4, 4)\n"
        "a:Redefine(0, 2, 1, 0, 2, 1)\n"
        "return a.Value == 2 and b.Value == 4 and a.Min.Value == 2 and b.Max.Value == 4"));
}

// Scripts write into an object C++ still holds, so every number is read back through d and not
// through the script that set it.
TEST_F(CharactersLuaTest, ScriptsSetThePlayersNumbersThroughCharacterData) {
    auto d = std::make_shared<Client::Character::CharacterData>();
    state->Set("data", d);
    state->DoString(
        "data.Hp:Redefine(0, 0, 1, 1200, 0, 1, 1200)\n"
        "data.Attack:Redefine(100, 100)\n"
        "data.PerfectBonus:Redefine(0.5, 0, 1)\n"
        "data.campType = Client.Skill.CampType.Monster\n"
        "data.characterType = Client.Skill.CharacterType.Boss\n"
        "data.radius = 1.5\n"
        "data.AttributeDamageIncrease[3].Base = 0.25\n");
    // The script gave Hp a minimum of 0, a maximum of 1200 and a current value of 1200; a smaller
    // maximum would have clamped the current value.
    EXPECT_EQ(d->Hp->Value(), 1200.0f);
    EXPECT_EQ(d->Attack->Value(), 100.0f);
    EXPECT_EQ(d->PerfectBonus->Value(), 0.5f);
    EXPECT_EQ(d->GetCampType(), Client::Skill::CampType::Monster);
    EXPECT_EQ(d->characterType, Client::Skill::CharacterType::Boss);
    EXPECT_EQ(d->radius, 1.5f);
    // Script lists count from 1, so the script's entry 3 is index 2 here. Only Base was written,
    // so 0.25 also shows that a fresh entry adds nothing and has a ratio of 1.
    EXPECT_EQ(d->AttributeDamageIncrease[2]->Value(), 0.25f);

    // A replaced value object is the one the data holds from then on; nil is refused.
    state->DoString("data.Defence = AttributeVariable.New(20, 0, 1)");
    EXPECT_EQ(d->Defence->Value(), 20.0f);
    EXPECT_THROW(state->DoString("data.Defence = nil"), std::exception);
    // A table with a single entry is not accepted in place of the whole damage list.
    EXPECT_THROW(state->DoString("data.AttributeDamageIncrease = { AttributeVariable.New(1, 0, 1) }"), std::exception);
    // The refused nil must leave the earlier object in place, not a half-done assignment.
    EXPECT_EQ(d->Defence->Value(), 20.0f);

    // These are the values before any Init: maximum Hp is 0, while Attack starts at 1 and
    // MoveSpeed at 10. ResistStunLevel can be read without a template, unlike ID further down.
    EXPECT_TRUE(state->DoString<bool>(
        "local fresh = Client.Character.CharacterData.New()\n"
        "return fresh.Hp.Max.Value == 0 and fresh.Attack.Value == 1 and fresh.MoveSpeed.Value == 10\n"
        "  and fresh.DataTemplate == nil and fresh.Character == nil and fresh.ResistStunLevel == 0"));
    // Scripts may use the bare numbers, so a change in the order of the enum would break them
    // silently; this and the next check pin two values.
    EXPECT_EQ(state->DoString<int>("return Client.Skill.AttributeType.HealingRate"), 31);
    EXPECT_EQ(state->DoString<int>("return Client.Skill.CharacterType.All"), -1);
}

// Init copies or exposes template values through the data object; the test reads them from a
// script, then passes the template on to a second object.
TEST_F(CharactersLuaTest, ScriptsReadTheTemplateSideAndInitFromIt) {
    world().InstallFixture("foundation");
    // The template has to be looked up after the fixture is installed, since the fixture supplies
    // it. The assertion stops the test before Init would receive a null template.
    auto hero = StaticData::TemplateManager::Instance().GetTemplate<StaticData::CharacterDataTemplate>(10);
    ASSERT_NE(hero, nullptr);
    auto d = std::make_shared<Client::Character::CharacterData>();
    d->Init(nullptr, hero, Client::Skill::CampType::Self, Client::Skill::CharacterType::Player);
    state->Set("data", d);
    // The offset is compared within a narrow band because a C++ float widened to a Lua number need
    // not equal the decimal literal.
    EXPECT_TRUE(state->DoString<bool>(
        "return data.ID == 10 and data.ResistStunLevel == 2 and data.radius == 1 and data.defaultFaceID == 11\n"
        "  and data.hpBarOffset.y > 3.19 and data.hpBarOffset.y < 3.21"));

    // The template travels back into C++ unchanged.
    auto other = std::make_shared<Client::Character::CharacterData>();
    state->Set("other", other);
    state->DoString(
        "other:Init(nil, data.DataTemplate, Client.Skill.CampType.Monster, Client.Skill.CharacterType.Monster)\n"
        "other.damageNumOffset = Platform.Vector3.New(1, 2, 3)");
    // This compares pointers, so the script must have handed back the very same template object;
    // an equal copy would fail.
    EXPECT_EQ(other->DataTemplate(), hero);
    EXPECT_EQ(other->GetCampType(), Client::Skill::CampType::Monster);
    EXPECT_EQ(other->height, 3.0f);
    EXPECT_EQ(other->damageNumOffset, Platform::Vector3(1.0f, 2.0f, 3.0f));

    // Without a template the reads fail as script errors, not as a crash.
    EXPECT_THROW(state->DoString("return Client.Character.CharacterData.New().ID"), std::exception);
    // The error comes from the missing template: a nil first argument was accepted by the Init
    // call above.
    EXPECT_THROW(state->DoString("Client.Character.CharacterData.New():Init(nil, nil, 0, 1)"), std::exception);
}

// Walks a hero through the whole script path: spawn, reset from a template, become the Role, move,
// then die as seen by a listener.
TEST_F(CharactersLuaTest, ScriptsSpawnResetAndMoveTheHeroThroughTheManager) {
    world().InstallFixture("characters");
    // Spawn gives a bare character and ResetCharacter fills it, here from 1, which yields data ID
    // 101. Tick(0) passes no time but lets the state machine settle in Idle before the move is
    // asked for. Five ticks of 0.25 make 1.25 seconds, so covering 10 units needs an average of at
    // least 8 units a second; x must equal 10 exactly, so the hero stops on the target and does
    // not overshoot.
    EXPECT_TRUE(state->DoString<bool>(
        "local manager = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
        "hero = manager:Spawn()\n"
        "assert(Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,\n"
        "    Client.Skill.CampType.Self))\n"
        "manager.Role = hero\n"
        "assert(manager:IsHostPlayer(hero) and hero:IsPlayer())\n"
        "manager:Tick(0)\n"
        "assert(hero:IsIdle())\n"
        "assert(hero:FSMMoveTo(Platform.Vector3.New(10, 0, 0), 1))\n"
        "for i = 1, 5 do manager:Tick(0.25) end\n"
        "return hero:IsIdle() and hero:GetPosition().x == 10 and hero.characterData.ID == 101\n"
        "    and manager:GetCharacter(hero.ID) == hero and hero.NormalSkillIDList[2] == 1002"));
    // An unsupported character type makes the reset return false and write a log line; it does not
    // raise an error. The and/or idiom turns the boolean into the integer read here.
    EXPECT_EQ(state->DoString<int>("return Client.Character.CharacterUtility.ResetCharacter(hero, 1, 3, 0) and 1 or 0"), 0);
    EXPECT_TRUE(world().Log().Contains("ResetCharacter faild:  unsupport characterType = Player, Monster"));

    // The death relay through a script listener and the bus.
    EXPECT_TRUE(state->DoString<bool>(
        "heard = {}\n"
        "local f = System.Action_long_int(function(id, t) heard[#heard + 1] = t end)\n"
        "Client.Character.CharacterUtility.RegisterCharacterDead(f)\n"
        "return true"));
    // The script assigned the Role above, so this fetches the same hero without passing it through
    // the state.
    auto hero = Client::Character::CharacterManager::Instance().Role();
    auto info = std::make_shared<Client::Character::DeadInfo>();
    info->VictimId = hero->ID;
    // Only the victim's runtime ID is filled in, so the 101 the listener hears has to be looked up
    // from that character. The check follows at once, with no tick, because the relay runs inside
    // Trigger.
    Client::EventManager::Trigger(Client::EventType::Character_Dead, info);
    EXPECT_EQ(state->DoString<int>("return heard[1]"), 101);
    EXPECT_EQ(state->DoString<float>("Client.Character.CharacterUtility.IdlePassTime = 0.5\n"
                                     "return Client.Character.CharacterUtility.IdlePassTime"),
              0.5f);
    // The script name writes the C++ static itself and not a copy kept on the Lua side.
    EXPECT_EQ(Client::Character::CharacterUtility::IdlePassTime, 0.5f);
}

// Covers the model calls that scripts make, including the quiet failures: an unknown animation has
// length 0, and PlayGfx with nothing to play returns 0.
TEST_F(CharactersLuaTest, ScriptsReachTheCharactersModel) {
    world().InstallFixture("characters");
    EXPECT_TRUE(state->DoString<bool>(
        "local manager = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
        "hero = manager:Spawn()\n"
        "assert(Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,\n"
        "    Client.Skill.CampType.Self))\n"
        "local model = hero.Model\n"
        "assert(model:GetCharacter() == hero)\n"
        "assert(model:GetFlipValue() == 1)\n"
        "assert(model:PlayGfx(0, 1) == 0)\n"
        "assert(model:GetAnimationLength('idle') == 0)\n"
        "assert(not model:HasRagDoll() and not model:ContainsChildModel(0))\n"
        "local gfx = model:CreateAndPlayGfx('', 'fx/spark.ab', 1, Platform.Vector3.New(0, 0, 0),\n"
        "    Platform.Vector3.New(0, 0, 0), 1, false, false, false)\n"
        "model:StopUniqueGfx(gfx)\n"
        "model:SetHurtMaterialColor(0.15)\n"
        "return tostring(model):find('hero_') ~= nil"));
    // The script made the hero, so C++ finds it again by its runtime ID, read from the global left
    // by the chunk above.
    auto hero = Client::Character::CharacterManager::Instance().GetCharacter(state->DoString<long long>("return hero.ID"));
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->Model->GfxList().empty()) << "the script stopped its effect";
    EXPECT_EQ(hero->Model->OverlayColor(), Client::Character::CharacterModel::HurtMatColor);
    // The zero length returned for the animation is accompanied by this log line, which is how a
    // missing clip can be noticed.
    EXPECT_TRUE(world().Log().Contains("no anime name = idle"));
}

// An effect's actor is a model, and nil is a valid actor value. CreateActorGfx answers nil for a
// nil actor, whereas the UI manager still creates an effect that has none.
TEST_F(CharactersLuaTest, ScriptsGiveTheModelToEffectsAsTheirActor) {
    world().InstallFixture("characters");
    auto& gfxs = Client::GfxManager::Instance();
    EXPECT_TRUE(state->DoString<bool>(
        "local manager = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
        "hero = manager:Spawn()\n"
        "assert(Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,\n"
        "    Client.Skill.CampType.Self))\n"
        "local zero = Platform.Vector3.New(0, 0, 0)\n"
        "assert(Client.UniqueGfxUtility.CreateActorGfx(nil, 'hand_r', 'fx/a.ab', 1, zero, zero, 1, false, false, true, false) == nil)\n"
        "gfx = Client.UniqueGfxUtility.CreateActorGfx(hero.Model, 'hand_r', 'fx/a.ab', 1, zero, zero, 1, false, false, true, false)\n"
        "assert(gfx.Character == hero.Model and gfx.Character:GetCharacter() == hero)\n"
        "assert(not gfx:IsFinished())\n"
        "gfx:Play(true)\n"
        "other = Client.UIGfxManager.Instance:CreateAndPlayGfx(nil, 'fx/b.ab', 1, zero, zero, 1)\n"
        "assert(other.Character == nil)\n"
        "other.Character = hero.Model\n"
        "assert(other.Character == hero.Model)\n"
        "other.Character = nil\n"
        "return other.Character == nil"));
    auto hero = Client::Character::CharacterManager::Instance().GetCharacter(state->DoString<long long>("return hero.ID"));
    ASSERT_NE(hero, nullptr);
    // The call with a nil actor must not leave an effect behind, so two remain: the hero's and the
    // UI one, in order of creation. The UI effect's actor was set and then cleared by the script,
    // hence the null below.
    ASSERT_EQ(gfxs.ActiveGfxs().size(), 2u);
    EXPECT_EQ(gfxs.ActiveGfxs()[0]->Character(), hero->Model.get());
    EXPECT_EQ(gfxs.ActiveGfxs()[1]->Character(), nullptr);
    // The script saw the first effect unfinished before any time passed; one second is enough to
    // end it.
    gfxs.Tick(1.0f);
    EXPECT_TRUE(state->DoString<bool>("return gfx:IsFinished()"));

    // Anything else is refused where an actor is asked for.
    try {
        state->DoString("Client.UniqueGfxUtility.CreateActorGfx(Platform.Vector3.New(0, 0, 0), '', 'fx/a.ab', 1,\n"
                        "    Platform.Vector3.New(0, 0, 0), Platform.Vector3.New(0, 0, 0), 1, false, false, true, false)");
        // Without this line the test would pass if the call raised nothing at all.
        ADD_FAILURE() << "a vector passed as the actor";
    } catch (const std::exception& e) {
        // The message has to name the called function, so that a script author can find the bad
        // call; a plain EXPECT_THROW could not check that.
        EXPECT_NE(std::string(e.what()).find("CreateActorGfx"), std::string::npos) << e.what();
    }
    EXPECT_THROW(state->DoString("other.Character = hero"), std::exception) << "the character is not its model";
}

// Two scripted features share one hero here: the icon list, filled from a passive skill, and the
// saved battle data, applied to Hp.
TEST_F(CharactersLuaTest, ScriptsHoldTheirIconListAcrossRefreshesAndRestoreTheBattleSnapshot) {
    world().InstallFixture("battlesave");
    auto& manager = Client::Character::CharacterManager::Instance();
    auto hero = manager.Spawn();
    ASSERT_TRUE(Client::Character::CharacterUtility::ResetCharacter(hero, 1, Client::Skill::CharacterType::Player,
                                                                   Client::Skill::CampType::Self));
    manager.SetRole(hero);
    hero->AddPassiveSkill(3001, {});
    // The list is fetched before the first refresh and still shows the icon afterwards, so a
    // refresh refills the same list object. get_Item counts from 0 and gives nil past the end. The
    // icon is new on the first refresh and no longer new on the second, though the entry is for
    // the same skill. Finally the script swaps in a list of its own.
    EXPECT_TRUE(state->DoString<bool>(
        "local U = Client.Character.CharacterUtility\n"
        "list = U.CreateHUDIconGroup(-1)\n"
        "U.RefreshHUDIconList(-1)\n"
        "local icon = list:get_Item(0)\n"
        "assert(list.Count == 1 and icon.templateID == 3001 and icon.type == 1 and icon.isNew)\n"
        "assert(icon.priority == 5 and icon.currTime == -1 and icon.totalTime == -1 and icon.uniqueID == 3001)\n"
        "assert(list:get_Item(1) == nil and U.capacityNum == 12)\n"
        "U.RefreshHUDIconList(-1)\n"
        "assert(not list:get_Item(0).isNew)\n"
        "local mine = Client.Character.HUDIconList.New()\n"
        "mine:Add(Client.Character.HUDIcon.New())\n"
        "U.HudIconList = mine\n"
        "return U.HudIconList.Count == 1"));

    RoleBattleData data;
    data.mutable_attributedata()->set_hpcent(0.5f);
    std::string bytes;
    ASSERT_TRUE(data.SerializeToString(&bytes));
    // The serialized message may hold zero bytes; it survives the trip because both std::string
    // and Lua strings carry their length.
    state->Set("bytes", bytes);
    // Sets a known full bar of 800 out of 800, so that the restored share gives a round number.
    hero->characterData.Hp->Redefine(0, 0, 1, 800, 0, 1, 800);
    // Data that does not parse returns false and leaves the earlier snapshot usable, since the
    // restore after it still takes effect.
    EXPECT_TRUE(state->DoString<bool>(
        "local saver = VantorEngine.Singleton_Client_RoleBattleSaveManager.Instance\n"
        "assert(saver:UpdateBattleData(bytes))\n"
        "assert(not saver:UpdateBattleData('\\10\\255'))\n"
        "saver:RestoreBattleData()\n"
        "saver:SaveBattleData()\n"
        "return true"));
    // The snapshot stores a share and not an amount: 0.5 of the maximum 800 is 400.
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 400.0f);
}

// Statuses are added and removed by handle. A stun also drives the state machine, so its effect on
// IsStun is checked after a tick.
TEST_F(CharactersLuaTest, ScriptsAddAndRemoveStatusesOnACharacter) {
    world().InstallFixture("characters");
    // The names are global on purpose, as the chunks below keep using manager and hero. Tick(0)
    // brings the hero to Idle first.
    state->DoString(
        "manager = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
        "hero = manager:Spawn()\n"
        "assert(Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,\n"
        "    Client.Skill.CampType.Self))\n"
        "manager:Tick(0)\n");
    ASSERT_TRUE(state->DoString<bool>("return hero:IsIdle()"));

    // A stun stuns until it is removed; a Low one and one of no time are refused.
    EXPECT_TRUE(state->DoString<bool>(
        "assert(hero:AddStunStatus(1, 0, 0, 0, false) == nil, 'a Low stun applied')\n"
        "assert(hero:AddStunStatus(0, 3, 0, 0, false) == nil, 'a stun of no time applied')\n"
        "stun = hero:AddStunStatus(-1, 3, 0, 0, false)\n"
        "assert(stun and stun:GetStatusType() == 2 and stun:IsActive() and not stun:GetIsSave())\n"
        "manager:Tick(0.1)\n"
        "assert(hero:CheckCanCastSkill(nil) == Client.Character.CastSkillResult.Failed)\n"
        "return hero:IsStun()"));
    // The status is gone at once, so a second removal returns false, and nil is also answered with
    // false. The tick is needed for the state machine to leave the stun.
    EXPECT_TRUE(state->DoString<bool>(
        "assert(hero:RemoveStatus(stun))\n"
        "assert(not hero:RemoveStatus(stun), 'removed twice')\n"
        "assert(not hero:RemoveStatus(nil))\n"
        "manager:Tick(0.1)\n"
        "return not hero:IsStun()"));

    // A flag status holds its flag for its time: the hero cannot be sent anywhere meanwhile.
    EXPECT_TRUE(state->DoString<bool>(
        "local flag = hero:AddFlagStatus(2, 1, 0, true)\n"
        "assert(flag and flag.Flag == 2 and flag:GetIsSave())\n"
        "assert(hero:GetStatusFlag(2) and hero:GetStatusProcessor():GetStatusFlag(2))\n"
        "assert(not hero:FSMMoveTo(Platform.Vector3.New(5, 0, 0), 1), 'moved while it cannot')\n"
        "for _ = 1, 11 do manager:Tick(0.1) end\n"
        "return not hero:GetStatusFlag(2)"));

    // An attribute status adds while it lives; removing it through a list takes the addition back.
    auto defence = [&] { return state->DoString<float>("return hero:GetVariableValue(Client.Skill.AttributeType.Defence)"); };
    // The starting defence depends on the fixture, so the checks compare with this reading and not
    // with a fixed number.
    const float before = defence();
    state->DoString("armour = hero:AddAttributeStatus(Client.Skill.AttributeType.Defence, 10, 0, -1, '', 0, 0, true)");
    EXPECT_FLOAT_EQ(defence(), before + 10.0f);
    EXPECT_TRUE(state->DoString<bool>("return armour:IsStarted() and armour:GetTotalTime() == -1"));
    // RemoveStatus also takes a table of statuses, even with one entry in it.
    state->DoString("hero:RemoveStatus({ armour })");
    EXPECT_FLOAT_EQ(defence(), before);
    EXPECT_FALSE(state->DoString<bool>("return armour:IsStarted()"));

    // A dead character takes no stun.
    EXPECT_TRUE(state->DoString<bool>("hero:Suicide() return hero:AddStunStatus(-1, 99, 0, 0, false) == nil"));
}

namespace {

// Builds a push that slows to a stop just as it ends: 10 - 20 * 0.5 = 0. By the same figures it
// covers about 10 * 0.5 - 0.5 * 20 * 0.5 * 0.5 = 2.5 units. It carries a stun level because the
// test expects the target to be stunned as well as moved.
std::shared_ptr<StaticData::BeatBackEffectTemplate> KnockBack() {
    auto t = std::make_shared<StaticData::BeatBackEffectTemplate>();
    t->effectType = Client::Skill::EffectType::BeatBack;
    t->effectTime = 0.5f;
    t->startSpeed = 10.0f;
    t->acceleration = -20.0f;
    t->stunLevel = Client::Skill::StunLevel::Middle;
    return t;
}

// Builds a steady walk of about 4 * 0.5 = 2 units. The direction is along z, yet the test sees x
// grow, so it is taken relative to where the character faces and not as a world direction.
std::shared_ptr<StaticData::AutoMoveEffectTemplate> ForwardMove() {
    auto t = std::make_shared<StaticData::AutoMoveEffectTemplate>();
    t->effectType = Client::Skill::EffectType::AutoMove;
    t->effectTime = 0.5f;
    t->moveTargetCharacterType = Client::Skill::CharacterType::All;
    t->moveTargetType = Client::Skill::EffectTargetType::None;
    t->direction = {0.0f, 0.0f, 1.0f};
    t->startSpeed = 4.0f;
    return t;
}

}  // namespace

// Effects are created in C++ and handed to scripts as plain effect objects, so DoBeatBack and
// DoAutoMove have to check the kind themselves.
TEST_F(CharactersLuaTest, ScriptsStartForcedMovesAndHandEffectsToACharacter) {
    world().InstallFixture("moves");
    auto hero = CombatTest::SpawnHero(0.0f);
    auto slime = CombatTest::SpawnMonster(2.0f);
    auto push = Client::Skill::SkillUtility::CreateEffect(KnockBack(), hero.get(), nullptr, hero.get(), false, false);
    auto walk = Client::Skill::SkillUtility::CreateEffect(ForwardMove(), hero.get(), nullptr, hero.get(), false, false);
    Client::Skill::Effect* received = nullptr;
    // The listener keeps a raw pointer; push is held by this test to the end, so the comparison
    // below is valid.
    slime->OnRecieveEffect += [&received](Client::Skill::Effect* e) { received = e; };
    state->Set("hero", hero);
    state->Set("slime", slime);
    state->Set("push", push);
    state->Set("walk", walk);

    // An effect of the other kind is refused as a script error.
    EXPECT_THROW(state->DoString("slime:DoAutoMove(push)"), std::exception);
    EXPECT_THROW(state->DoString("slime:DoBeatBack(walk)"), std::exception);
    EXPECT_TRUE(state->DoString<bool>("return slime:DoBeatBack(push) and slime:IsStun() and slime.IsAutoMoving"));
    EXPECT_TRUE(state->DoString<bool>("return hero:DoAutoMove(walk) and hero.IsAutoMoving"));
    // Five steps of 0.1 add up to the 0.5 seconds both effects last.
    world().Step(0.1f, 5);
    EXPECT_GT(slime->GetPosition().x, 2.0f);  // pushed away from the hero
    EXPECT_GT(hero->GetPosition().x, 0.0f);   // walked forward
    // Handing over an effect raises the event with the same object, so the pointers are compared.
    state->DoString("slime:OnReceiveEffect(push)");
    EXPECT_EQ(received, push.get());
}

// Follows the summon list from nil through adding, removing, the owner's death and outright
// replacement.
TEST_F(CharactersLuaTest, ScriptsKeepTheSummonList) {
    world().InstallFixture("moves");
    auto owner = CombatTest::SpawnMonster(0.0f);
    std::vector<std::shared_ptr<Client::Character::Monster>> summons;
    for (float x : {2.0f, 4.0f}) {
        summons.push_back(std::make_shared<Client::Character::Monster>());
        // Each summon is a Monster wrapped around a spawned character, which is why life and death
        // are checked on Character below.
        summons.back()->SetCharacter(CombatTest::SpawnMonster(x));
    }
    state->Set("owner", owner);
    // The handles are passed as ISummoner, the interface the summon calls work with, and not as
    // the concrete Monster type.
    state->Set("a", std::shared_ptr<Client::Character::ISummoner>(summons[0]));
    state->Set("b", std::shared_ptr<Client::Character::ISummoner>(summons[1]));

    // The list does not exist until the first summon is added. Adding a twice leaves one entry,
    // and the order of adding is kept.
    EXPECT_TRUE(state->DoString<bool>("assert(owner._summoners == nil)\n"
                                      "owner:AddSummoner(a) owner:AddSummoner(b) owner:AddSummoner(a)\n"
                                      "local list = owner._summoners\n"
                                      "return #list == 2 and list[1] == a and list[2] == b"));
    // Only b gets an owner and the wish to die with it; a is taken off the list first and serves
    // as the control.
    state->DoString("owner:RemoveSummoner(a)\n"
                    "b.Owner = owner\n"
                    "b.SuicideWhenOwnerDead = true");
    ASSERT_NE(owner->Summoners(), nullptr);
    ASSERT_EQ(owner->Summoners()->size(), 1u);
    EXPECT_EQ(owner->Summoners()->front(), summons[1]);
    EXPECT_EQ(summons[1]->Owner(), owner);
    // The owner's death takes the listed summon with it and leaves the removed one alive.
    state->DoString("owner:Suicide()");
    EXPECT_TRUE(summons[1]->Character->IsDead());
    EXPECT_FALSE(summons[0]->Character->IsDead());
    // The owner's death empties the list but does not drop it, and it clears the back link from
    // the summon.
    EXPECT_TRUE(state->DoString<bool>("return #owner._summoners == 0 and b.Owner == nil"));

    // A script may replace the list or drop it.
    state->DoString("owner._summoners = { a }");
    ASSERT_EQ(owner->Summoners()->size(), 1u);
    EXPECT_EQ(owner->Summoners()->front(), summons[0]);
    EXPECT_TRUE(state->DoString<bool>("owner._summoners = nil return owner._summoners == nil"));
}

// Steps through a fixed sequence in which each case continues from the state the one before it
// left, so the cases cannot be reordered or run alone.
TEST_F(CharactersLuaTest, ScriptListenersHearTheFiveEventsSurviveAResetAndGoWithDestroy) {
    world().InstallFixture("skills");
    auto hero = CombatTest::SpawnHero(0.0f, {.attack = 100.0f});
    auto slime = CombatTest::SpawnMonster(2.0f, {.hp = 1000.0f, .mp = 50.0f});
    state->Set("hero", hero);
    state->Set("slime", slime);
    // Listeners are added by reading the event, adding a function and assigning the result back.
    // OnHp and OnMp have names because removing a listener needs the same function object again.
    // Heard returns the notes joined in order and clears them, so each case sees just its own.
    state->DoString(R"(
        heard = {}
        local function note(text) heard[#heard + 1] = text end
        OnHp = function(delta) note('hp ' .. delta) end
        OnMp = function(delta) note('mp ' .. delta) end
        slime.OnHpChanged = slime.OnHpChanged + OnHp
        slime.OnMpChanged = slime.OnMpChanged + OnMp
        slime.OnDead = slime.OnDead + function(c) note('dead ' .. tostring(c == slime)) end
        slime.OnRecieveEffect = slime.OnRecieveEffect + function(e) note('effect ' .. tostring(e.Effecting) .. ' ' .. e.Type) end
        slime.OnDestroy = slime.OnDestroy + function(c) note('destroy ' .. tostring(c == slime and c.IsDisposed == false)) end
        function Heard() local text = table.concat(heard, ', ') heard = {} return text end
    )");
    // A table of script steps and what the listeners heard.
    const struct {
        const char* step;
        const char* heard;
    } cases[] = {
        {"slime:ChangeHp(-70) slime:ChangeHp(20)", "hp -70.0, hp 20.0"},
        {"slime:ChangeMp(-5)", "mp -5.0"},
        // The hero's first skill hits for 160: the damage, then the effect handed over (a damage effect).
        {"hero:CastSkill(1001, false) local m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
         "m:Tick(0.25) m:Tick(0.25)",
         "hp -160.0, effect true 1"},
        {"slime:Reset() slime:ChangeHp(-1)", "hp -1.0"},
        {"slime.OnHpChanged = slime.OnHpChanged - OnHp slime:ChangeHp(-1)", ""},
        // Death comes first, then the change that caused it; a second blow kills no more.
        {"slime.OnHpChanged = slime.OnHpChanged + OnHp slime:Suicide() slime:ChangeHp(-3)",
         "dead true, hp -788.0, hp -3.0"},
        {"slime:Destroy() slime:Destroy() slime:ChangeHp(-1) slime:ChangeMp(-1)", "destroy true"},
    };
    for (const auto& c : cases) {
        state->DoString(c.step);
        EXPECT_EQ(state->DoString<std::string>("return Heard()"), c.heard) << c.step;
    }
    // Destroy must empty the events on the C++ side too, so no script function stays referenced by
    // a destroyed character.
    EXPECT_TRUE(slime->OnHpChanged.Empty() && slime->OnMpChanged.Empty() && slime->OnDead.Empty() &&
                slime->OnRecieveEffect.Empty() && slime->OnDestroy.Empty());
    // Another value than the event itself cannot be assigned.
    EXPECT_THROW(state->DoString("slime.OnDead = function() end"), std::exception);
    EXPECT_THROW(state->DoString("slime.OnDead = nil"), std::exception);
}

// Drives the state inputs as a script would and checks the answer of each call together with the
// state it leaves.
TEST_F(CharactersLuaTest, ScriptsDriveTheStateMachineThroughItsInputs) {
    world().InstallFixture("skills");
    auto hero = CombatTest::SpawnHero(0.0f);
    state->Set("hero", hero);
    // F turns its results into one string. It counts with select('#') and converts with tostring,
    // so a nil in the middle is kept as text and does not cut the list short. The closing Tick(0)
    // puts the hero in Idle, where the first step expects it.
    state->DoString("m = VantorEngine.Singleton_Client_Character_CharacterManager.Instance\n"
                    "V = Platform.Vector3.New\n"
                    "function F(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end\n"
                    "  return table.concat(t, ' ') end\n"
                    "m:Tick(0)");
    // The arguments of F are evaluated from left to right, so one row is a small sequence: a query
    // after an input sees the state that input produced. Rows also build on each other. CastSkill
    // answers 1 when the cast starts and 4 while stunned. FinishStun returns true, but the stun
    // state ends only on the following Tick(0). FSMMoveTo counts as an ordinary move, so
    // IsAutoMoving stays false.
    const struct {
        const char* step;
        const char* answer;
    } steps[] = {
        {"return F(hero:IsIdle(), hero:FSMMove(V(1, 0, 0)), hero:IsMove())", "true true true"},
        {"return F(hero:FSMStopMove(), hero:IsIdle())", "true true"},
        // The CantMove flag refuses both move inputs and leaves the state as it was.
        {"hero:SetStatusFlag(2, true) return F(hero:FSMMove(V(1, 0, 0)), hero:FSMMoveTo(V(3, 0, 0), 1), hero:IsIdle())",
         "false false true"},
        {"hero:SetStatusFlag(2, false) return F(hero:FSMMoveTo(V(3, 0, 0), 1), hero:IsMove(), hero.IsAutoMoving)",
         "true true false"},
        {"return F(hero:CastSkill(1011, false), hero:IsCastingSkill(), hero:InterruptSkill(), hero:IsIdle())",
         "1 true true true"},
        // Disabling drops the cast state without interrupting the skill; enabling enters Idle.
        {"hero:CastSkill(1011, false) hero:_EnableFSM(false)\n"
         "return F(hero:IsCastingSkill(), hero:IsIdle(), hero:GetSkillProcessor():GetSkill(1011).Effecting)",
         "false false true"},
        {"hero:_EnableFSM(true) return F(hero:IsIdle(), hero:FSMIdle(), hero:_FSMToIde())", "true true true"},
        {"return F(hero:BeginStun(1), hero:IsStun(), hero:CastSkill(1011, false), hero:FinishStun())", "true true 4 true"},
        {"m:Tick(0) return F(hero:IsStun(), hero:IsIdle())", "false true"},
        // The model's transform and scene object.
        {"return F(hero.ModelTransform ~= nil, hero.ModelTransform == hero.Model.Transform,\n"
         "  hero.ModelGameObject == hero.Model.GameObject, hero.ModelGameObject.transform == hero.ModelTransform)",
         "true true true true"},
    };
    for (const auto& s : steps) {
        // Catching here ties a script error to the step that raised it and lets the remaining rows
        // run; an escaping exception would end the test without naming the step.
        try {
            EXPECT_EQ(state->DoString<std::string>(s.step), s.answer) << s.step;
        } catch (const std::exception& e) {
            ADD_FAILURE() << s.step << ": " << e.what();
        }
    }
}
