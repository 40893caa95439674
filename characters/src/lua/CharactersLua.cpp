/*
 * Builds the Lua view of the character system: battle characters, their data and attributes,
 * models, state machine, manager, summoners, HUD icons and battle saves. Each function feeds one
 * or more class descriptions to the Registrar as a builder chain that closes with End, and scripts
 * then reach the C++ objects by the quoted names. Entries bind a member directly where its
 * signature suits scripts; lambdas adapt the rest by selecting an overload, turning integers into
 * enums, or converting between bare pointers and shared handles. Three entry points are visible to
 * callers: attributes, the character classes, and the singleton instances. The quoted names are
 * the contract with the scripts, so renaming one breaks the scripts that use it even though the
 * C++ still builds.
 */
#include "characters/lua/CharactersLua.h"

#include <list>
#include <optional>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "assets/resource/ResourcePools.h"
#include "characters/CharacterUtility.h"
#include "characters/HUDIcon.h"
#include "characters/RoleBattleSaveManager.h"
#include "engine/lua/EngineLua.h"
#include "platform/Exception.h"
#include "presentation/lua/GfxActorLua.h"
#include "skills/BuffProcessor.h"
#include "skills/Effect.h"
#include "skills/EffectProcessor.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "encounters/AIAgent.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace {

// Hands the pointer back so that the check can wrap the right-hand side of an assignment. When the
// pointer is empty the throw comes before the assignment runs, so the target keeps the attribute
// it already had.
template <class V>
std::shared_ptr<V> NonNull(std::shared_ptr<V> v) {
    if (!v) throw Platform::ArgumentNullException("an attribute value cannot be nil");
    return v;
}

// A script property over a shared attribute member that refuses nil.
template <class B, class V>
void AttributeField(B& builder, const char* name, std::shared_ptr<V> Character::CharacterData::*pm) {
    // The getter returns the shared pointer itself, so a script changing the attribute it read
    // changes the one the character data uses. The setter swaps in another object instead; a
    // script still holding the earlier one then edits an attribute this data no longer refers to.
    // The member pointer is captured by value, since pm is gone once this function returns, long
    // before a script uses the property.
    builder.Property(
        name, [pm](Character::CharacterData& d) { return d.*pm; },
        [pm](Character::CharacterData& d, std::shared_ptr<V> v) { d.*pm = NonNull(std::move(v)); });
}

namespace Chr = Client::Character;
using CT = Chr::CastSkillResult;
// The summon list reaches the scripts as an array, oldest first; nil before the first summon.
using SummonerList = std::vector<std::shared_ptr<Chr::ISummoner>>;

// Exposes the interface without a constructor, so this registration gives scripts no way to create
// a summoner from the bare interface. The same type is the element of the character's _summoners
// array.
void RegisterSummonerLua(Platform::Lua::Registrar& r) {
    using S = Chr::ISummoner;
    r.Class<S>("ISummoner")
        .Property("Owner", &S::Owner, &S::SetOwner)
        .Property("SuicideWhenOwnerDead", &S::SuicideWhenOwnerDead, &S::SetSuicideWhenOwnerDead)
        .Method("Suicide", &S::Suicide)
        .End();
}

// No constructor is registered for Character; the manager's Spawn and GetCharacter are bound
// separately in RegisterCharacterManagerLua. Methods taking an effect receive a shared handle from
// the script and pass the bare pointer on, and the lambda's parameter keeps the effect alive until
// the call returns. The characterData property yields a pointer into the character and has no
// setter, so scripts change the fields of the data but cannot replace it as a whole.
void RegisterCharacterLua(Platform::Lua::Registrar& r) {
    using C = Chr::Character;
    using Skill::CampType;
    using Skill::CharacterType;
    // Scripts see these results by name only through the entries here, so a value added to the C++
    // enum needs its own line before a script can name it.
    r.Enum<CT>("CastSkillResult")
        .Value("Failed", CT::Failed)
        .Value("Success", CT::Success)
        .Value("Cooling", CT::Cooling)
        .Value("MP", CT::MP)
        .Value("Stun", CT::Stun)
        .Value("Effecting", CT::Effecting)
        .End();
    // A name that appears twice registers one overload per entry, and the argument lists of such a
    // pair must stay distinguishable. Reset differs by count, three arguments against none, while
    // CheckCanCastSkill and RemoveStatus each take one argument and differ by its type.
    r.Class<C>("Character")
        .Method("Reset", [](C& c, std::shared_ptr<StaticData::CharacterDataTemplate> t, CampType camp,
                            CharacterType type) { c.Reset(std::move(t), camp, type); })
        .Method("Reset", [](C& c) { c.Reset(); })
        .Method("Tick", &C::Tick)
        .Method("CastNormalSkill", &C::CastNormalSkill)
        .Method("CastActiveSkill", &C::CastActiveSkill)
        .Method("CastSkill", &C::CastSkill)
        .Method("SkillHoldUp", &C::SkillHoldUp)
        // A checked handle, as the skill processor hands its skills out.
        .Method("GetCurSkill", [](C& c) {
            // The handle is weak, so a script that stores it does not prolong the life of the
            // skill. With no current skill the script gets an empty handle, and calling
            // weak_from_this through the null pointer is avoided.
            Skill::Skill* s = c.GetCurSkill();
            return s ? s->weak_from_this() : std::weak_ptr<Skill::Skill>();
        })
        .Method("AddPassiveSkill", [](C& c, int id) { c.AddPassiveSkill(id, {}); })
        .Method("AddPassiveSkill", &C::AddPassiveSkill)
        .Method("RemovePassiveSkill", &C::RemovePassiveSkill)
        .Method("ClearSkill", &C::ClearSkill)
        .Method("ClearPassiveSkill", &C::ClearPassiveSkill)
        .Method("RefreshPassiveSkill", &C::RefreshPassiveSkill)
        .Method("ResetPassiveSkill", &C::ResetPassiveSkill)
        .Method("RecoverSkillCooling", &C::RecoverSkillCooling)
        .Method("Damage", [](C& c, Skill::DamageInfo& info) { return c.Damage(info); })
        .Method("ChangeHp", [](C& c, float n) { c.ChangeHp(n); })
        .Method("ChangeHp", [](C& c, float n, const Skill::DamageInfo& info) { c.ChangeHp(n, info); })
        .Method("ChangeMp", &C::ChangeMp)
        .Method("Suicide", &C::Suicide)
        .Method("Zombie", &C::Zombie)
        .Method("Revive", &C::Revive)
        .Method("TryRevive", &C::TryRevive)
        .Method("IsImmnueNextDamage", &C::IsImmnueNextDamage)
        .Method("DamageGenFever", &C::DamageGenFever)
        .Method("HitLossFever", &C::HitLossFever)
        .Method("_TickFever", &C::_TickFever)
        .Method("CheckFeverStart", &C::CheckFeverStart)
        .Method("GetEffectProcessor", &C::GetEffectProcessor)
        .Method("GetSkillProcessor", &C::GetSkillProcessor)
        .Method("GetBuffProcessor", &C::GetBuffProcessor)
        .Method("GetStatusProcessor", &C::GetStatusProcessor)
        .Method("OnSkillCast", &C::OnSkillCast)
        .Method("CheckCanCastSkill", [](C& c, int id) { return c.CheckCanCastSkill(id); })
        .Method("CheckCanCastSkill", [](C& c, Skill::Skill* skill) { return c.CheckCanCastSkill(skill); })
        .Method("SetPosition", &C::SetPosition)
        .Method("SetRotation", &C::SetRotation)
        .Method("SetScale", &C::SetScale)
        .Method("LookAt", &C::LookAt)
        .Method("Destroy", &C::Destroy)
        .Method("PlayAudio", &C::PlayAudio)
        .Method("GetID", &C::GetID)
        .Method("GetVariableValue", [](C& c, int attr) { return c.GetVariableValue(attr); })
        .Method("ChangeVariableValue", static_cast<void (C::*)(int, float, float, bool, bool)>(&C::ChangeVariableValue))
        .Method("ChangeVariableValue",
                [](C& c, int attr, float b, float a, float ra, float bm, float am, float rm) {
                    // This overload takes the attribute as a plain integer and casts it without a
                    // range check, so the script must pass a valid AttributeType number. The
                    // seven-argument form is told apart from the five-argument one above, which
                    // takes the integer as it is and needs no cast.
                    c.ChangeVariableValue(static_cast<Skill::AttributeType>(attr), b, a, ra, bm, am, rm);
                })
        .Method("GetActorPosition", &C::GetActorPosition)
        .Method("GetActorRotation", &C::GetActorRotation)
        .Method("GetActorRadius", &C::GetActorRadius)
        .Method("GetActorHeight", &C::GetActorHeight)
        .Method("GetCampType", &C::GetCampType)
        .Method("GetCharacterType", &C::GetCharacterType)
        .Method("ChangeCampType", &C::ChangeCampType)
        .Method("GetRootActor", [](C& c) { return c.shared_from_this(); })
        .Method("BeginStun", &C::BeginStun)
        .Method("FinishStun", &C::FinishStun)
        .Method("IsSkillInvisible", &C::IsSkillInvisible)
        .Method("SetSkillInvisible", &C::SetSkillInvisible)
        .Method("IsActive", &C::IsActive)
        .Method("IsPlayer", &C::IsPlayer)
        .Method("GetBuffIDs", [](C& c) { return c.GetBuffIDs(); })
        .Method("_FSMToIde", &C::_FSMToIde)
        .Method("_EnableFSM", &C::_EnableFSM)
        .Method("FSMIdle", &C::FSMIdle)
        .Method("FSMMove", &C::FSMMove)
        .Method("FSMMoveTo", &C::FSMMoveTo)
        .Method("FSMStopMove", &C::FSMStopMove)
        .Method("InterruptSkill", &C::InterruptSkill)
        .Method("IsIdle", &C::IsIdle)
        .Method("IsMove", &C::IsMove)
        .Method("IsCastingSkill", &C::IsCastingSkill)
        .Method("IsStun", &C::IsStun)
        .Method("ReloadModel", &C::ReloadModel)
        .Method("ResetActionGfxIds", &C::ResetActionGfxIds)
        .Method("SetWeaponActionGfxIds", &C::SetWeaponActionGfxIds)
        .Method("GetDefaultFaceID", &C::GetDefaultFaceID)
        .Method("SetStatusFlag", [](C& c, int flag, bool enable) {
            // Flags cross the script boundary as integers here, in GetStatusFlag and in
            // AddFlagStatus. Scripts therefore depend on the numeric values of FlagType, and
            // renumbering that enum changes what existing scripts ask for.
            return c.SetStatusFlag(static_cast<Chr::FlagType>(flag), enable);
        })
        .Method("GetStatusFlag", [](C& c, int flag) { return c.GetStatusFlag(static_cast<Chr::FlagType>(flag)); })
        .Method("AddStunStatus", [](C& c, float time, int level, int gfx, float currTime, bool isSave) {
            // The stun level arrives as an integer and is cast unchecked; the other arguments pass
            // through in the same order and units the script gave.
            return c.AddStunStatus(time, static_cast<Skill::StunLevel>(level), gfx, currTime, isSave);
        })
        .Method("AddFlagStatus", [](C& c, int flag, float time, float currTime, bool isSave) {
            return c.AddFlagStatus(static_cast<Chr::FlagType>(flag), time, currTime, isSave);
        })
        .Method("AddAttributeStatus", [](C& c, int attr, float addition, float ratio, float time,
                                         const std::string& expression, float expressionAddition, float currTime,
                                         bool isSave) {
            // Only the attribute number is converted. Addition, ratio and time are all floats in a
            // row, so swapping two of them here would still compile and quietly change the status.
            return c.AddAttributeStatus(static_cast<Skill::AttributeType>(attr), addition, ratio, time, expression,
                                        expressionAddition, currTime, isSave);
        })
        .Method("RemoveStatus", [](C& c, std::shared_ptr<Skill::Status> s) { return c.RemoveStatus(s); })
        .Method("RemoveStatus",
                [](C& c, const std::vector<std::shared_ptr<Skill::Status>>& list) { c.RemoveStatus(list); })
        .Method("GetAttachBone", [](C& c, const std::string& name) -> Platform::Transform* {
            // A character can be without a model, in which case the script gets nil for the bone
            // instead of a call through an empty pointer. The model is looked up on each call, so
            // the answer follows whatever model the character has at that moment.
            return c.Model ? c.Model->GetAttachBone(name) : nullptr;
        })
        .Method("AddCharacterController", &C::AddCharacterController)
        .Method("RemoveCharacterController", &C::RemoveCharacterController)
        .Method("GetPosition", &C::GetPosition)
        .Method("GetRotation", &C::GetRotation)
        .Method("ForceMove", &C::ForceMove)
        .Method("StopAllMoveHelper", &C::StopAllMoveHelper)
        .Method("Blink", &C::Blink)
        .Method("DoBeatBack", [](C& c, std::shared_ptr<Skill::Effect> e) { return c.DoBeatBack(e.get()); })
        .Method("DoAutoMove", [](C& c, std::shared_ptr<Skill::Effect> e) { return c.DoAutoMove(e.get()); })
        .Method("OnReceiveEffect", [](C& c, std::shared_ptr<Skill::Effect> e) { c.OnReceiveEffect(e.get()); })
        .Method("AddSummoner", &C::AddSummoner)
        .Method("RemoveSummoner", &C::RemoveSummoner)
        .Property(
            "_summoners",
            [](C& c) -> std::optional<SummonerList> {
                // A missing list and an empty one are kept apart: the first becomes nil, the
                // second an empty array. The array is a fresh copy of the list, so adding or
                // removing entries in it leaves the character untouched until the script assigns
                // it back or calls AddSummoner or RemoveSummoner. The summoners in it are shared,
                // not copied.
                if (!c.Summoners()) return std::nullopt;
                return SummonerList(c.Summoners()->begin(), c.Summoners()->end());
            },
            [](C& c, std::optional<SummonerList> list) {
                // Assigning nil drops the whole list, which returns the property to its state
                // before the first summon.
                if (!list) return c.SetSummoners(nullptr);
                // Builds a new list in array order and passes its ownership to the character,
                // replacing the earlier list rather than merging with it. Assigning {a, b} over
                // {c} leaves a then b, and assigning an empty array leaves an empty list, not nil.
                c.SetSummoners(std::make_unique<std::list<std::shared_ptr<Chr::ISummoner>>>(list->begin(), list->end()));
            })
        .Field("NormalSkillIDList", &C::NormalSkillIDList)
        .Field("ActiveSkillIDList", &C::ActiveSkillIDList)
        .Property("characterData", [](C& c) { return &c.characterData; })
        .Field("ID", &C::ID)
        .Field("agent", &C::agent)
        .Field("IsFevering", &C::IsFevering)
        .Field("IsSkillHoldUp", &C::IsSkillHoldUp)
        .Field("DisableRotate", &C::DisableRotate)
        .Property("SpecialIdleGfxId", &C::SpecialIdleGfxId, &C::SetSpecialIdleGfxId)
        .Property("Stealth", &C::Stealth, &C::SetStealth)
        .Property("IsAlived", &C::IsAlived)
        .Property("IsDisposed", &C::IsDisposed)
        .Property("IsDead", &C::IsDead)
        .Property("IsZombie", &C::IsZombie)
        .Property("DataTemplate", [](C& c) { return c.DataTemplate(); })
        .Property("LastPosition", [](C& c) { return c.LastPosition; })
        .Property("IgnoreFixPos", &C::IgnoreFixPos)
        .Property("IsAutoMoving", &C::IsAutoMoving)
        .Property("Model", [](C& c) { return c.Model; })
        .Property("ModelTransform", &C::ModelTransform)
        .Property("ModelGameObject", [](C& c) -> Platform::GameObject* {
            // The transform is fetched once and tested before use, so a character that has none
            // reports nil as its game object.
            Platform::Transform* t = c.ModelTransform();
            return t ? t->gameObject() : nullptr;
        })
        .Event("OnDestroy", &C::OnDestroy)
        .Event("OnDead", &C::OnDead)
        .Event("OnRecieveEffect", &C::OnRecieveEffect)
        .Event("OnHpChanged", &C::OnHpChanged)
        .Event("OnMpChanged", &C::OnMpChanged)
        .Property("idleGfxID", &C::idleGfxID)
        .Property("moveGfxID", &C::moveGfxID)
        .Property("damageTopGfxID", &C::damageTopGfxID)
        .Property("damageMiddleGfxID", &C::damageMiddleGfxID)
        .Property("damageBottomGfxID", &C::damageBottomGfxID)
        .Property("deathTopGfxID", &C::deathTopGfxID)
        .Property("deathMiddleGfxID", &C::deathMiddleGfxID)
        .Property("deathBottomGfxID", &C::deathBottomGfxID)
        .End();
}

// Binds the model's effects, faces, colours, animations, child models and ragdoll. Reset and
// PreloadCharacterModel unwrap the script's shared handle, so the model itself is given a bare
// pointer and no share in the ownership.
void RegisterCharacterModelLua(Platform::Lua::Registrar& r) {
    using M = Chr::CharacterModel;
    using Platform::Vector3;
    // Scripts hand the model to the effects as their actor.
    RegisterGfxActorClass<M>();
    // The second template argument names the engine's Model as the base class, tying this class to
    // it on the script side. PlayGfx takes its mode as an integer, so scripts rely on the
    // numbering of GfxPlayMode.
    r.Class<M, VantorEngine::Model>("CharacterModel")
        .Method("Reset", [](M& m, std::shared_ptr<Chr::Character> c) { m.Reset(c.get()); })
        .Method("Destroy", &M::Destroy)
        .Method("Tick", &M::Tick)
        .Method("PlayGfx", [](M& m, int id, int mode) { return m.PlayGfx(id, static_cast<GfxPlayMode>(mode)); })
        .Method("StopGfx", &M::StopGfx)
        .Method("IsGfxPlaying", &M::IsGfxPlaying)
        .Method("PauseGfx", [](M& m, float time) { m.PauseGfx(time); })
        .Method("PauseGfx", [](M& m) { m.PauseGfx(); })
        .Method("ResumeGfx", &M::ResumeGfx)
        .Method("SetGfxFlip", &M::SetGfxFlip)
        .Method("GetFlipValue", &M::GetFlipValue)
        .Method("CreateAndPlayGfx", &M::CreateAndPlayGfx)
        .Method("PlayUniqueGfx", &M::PlayUniqueGfx)
        .Method("StopUniqueGfx", &M::StopUniqueGfx)
        .Method("ReleaseSelfGfx", &M::ReleaseSelfGfx)
        .Method("ChangeFace", [](M& m, int face, float time) { return m.ChangeFace(face, time); })
        .Method("ChangeFace", [](M& m, int face, float time, int level, bool isOverride) {
            // The longer form lets the script choose the level, as an integer, and the override
            // flag. The two-argument form above omits both and leaves the choice to ChangeFace.
            return m.ChangeFace(face, time, static_cast<FaceManager::FaceLevel>(level), isOverride);
        })
        .Method("RemoveFace", &M::RemoveFace)
        .Method("GetDefaultFaceID", &M::GetDefaultFaceID)
        .Method("SetOverlayColor", &M::SetOverlayColor)
        .Method("SetDefaultMaterialColor", &M::SetDefaultMaterialColor)
        .Method("SetHurtMaterialColor", &M::SetHurtMaterialColor)
        .Method("PlayAudio", &M::PlayAudio)
        .Method("GetAttachBone", &M::GetAttachBone)
        .Method("GetCharacter", [](M& m) {
            // The model yields a bare pointer, which is turned back into a shared handle so the
            // script can hold on to the character. The null test must come first, because
            // shared_from_this needs a live object that a shared pointer already owns.
            Chr::Character* c = m.GetCharacter();
            return c ? c->shared_from_this() : std::shared_ptr<Chr::Character>();
        })
        .Method("PlayAnimation", &M::PlayAnimation)
        .Method("AdditiveAnimation", &M::AdditiveAnimation)
        .Method("PlayBlendAnimation", &M::PlayBlendAnimation)
        .Method("StopAnimation", &M::StopAnimation)
        .Method("StopAllAnimation", &M::StopAllAnimation)
        .Method("PauseAnimation", &M::PauseAnimation)
        .Method("ResumeAnimation", &M::ResumeAnimation)
        .Method("GetAnimationLength", &M::GetAnimationLength)
        .Method("LoadChildModel", &M::LoadChildModel)
        .Method("RemoveChildModel", &M::RemoveChildModel)
        .Method("RemoveAllChildModel", &M::RemoveAllChildModel)
        .Method("ContainsChildModel", &M::ContainsChildModel)
        .Method("PreloadCharacterModel", [](M& m, std::shared_ptr<VantorEngine::ResourcePreloader> p) {
            m.PreloadCharacterModel(p.get());
        })
        .Method("HasRagDoll", &M::HasRagDoll)
        .Method("ActiveRagDoll", &M::ActiveRagDoll)
        .Method("DeactiveRagDoll", &M::DeactiveRagDoll)
        .Method("ActiveShadow", &M::ActiveShadow)
        .Method("SetCarrayingsActive", &M::SetCarrayingsActive)
        .ToString([](M& m) { return m.ToString(); })
        .End();
}

// Gives scripts a read-only view of the state machine: the current state has a getter and no
// setter. State changes go through Character methods such as FSMIdle, FSMMove and BeginStun.
void RegisterCharacterFSMLua(Platform::Lua::Registrar& r) {
    using Chr::CharacterFSM;
    using Chr::CharacterStateType;
    // The state values hang on the class itself as constants, so a script names a state through
    // CharacterFSM, unlike CastSkillResult, which is registered as an enum of its own.
    r.Class<CharacterFSM>("CharacterFSM")
        .Property("CurrentStateType", &CharacterFSM::CurrentStateType)
        .Constant("Idle", CharacterStateType::Idle)
        .Constant("Move", CharacterStateType::Move)
        .Constant("CastSkill", CharacterStateType::CastSkill)
        .Constant("Dead", CharacterStateType::Dead)
        .Constant("Stun", CharacterStateType::Stun)
        .Constant("Zombie", CharacterStateType::Zombie)
        .Constant("Revive", CharacterStateType::Revive)
        .End();
}

// Binds the manager's methods only; the instance that scripts call them on is published by
// RegisterCharactersSingletonsLua. Setting Role accepts whatever handle the script passes,
// including nil, since there is no check here like the one on attributes.
void RegisterCharacterManagerLua(Platform::Lua::Registrar& r) {
    using M = Chr::CharacterManager;
    // The Singleton base is spelled out because the manager derives from a template instantiated
    // on itself, and the registration names that exact type.
    r.Class<M, VantorEngine::Singleton<M>>("CharacterManager")
        .Method("Spawn", &M::Spawn)
        .Method("GetCharacter", &M::GetCharacter)
        .Method("DestroyCharacter", &M::DestroyCharacter)
        .Method("Tick", &M::Tick)
        .Method("IsHostPlayer", [](M& m, std::shared_ptr<Chr::Character> c) { return m.IsHostPlayer(c.get()); })
        .Method("GetRolePostion", &M::GetRolePostion)
        .Property("Role", [](M& m) { return m.Role(); }, [](M& m, std::shared_ptr<Chr::Character> c) { m.SetRole(std::move(c)); })
        .End();
}

// Exposes static state and functions, so there is no object to hold. The writable properties
// assign the C++ statics directly, and a value set by a script is seen at once by C++ code that
// reads them. Each Register method has a matching UnRegister, which a script should call when its
// handler is no longer wanted.
void RegisterCharacterUtilityLua(Platform::Lua::Registrar& r) {
    using U = Chr::CharacterUtility;
    // FarPosition has a getter alone and is read afresh at each access, while capacityNum is
    // handed over as a constant whose value is taken at registration.
    r.Class<U>("CharacterUtility")
        .StaticProperty("IdlePassTime", [] { return U::IdlePassTime; }, [](float v) { U::IdlePassTime = v; })
        .StaticProperty("NormalCombo", [] { return U::NormalCombo; }, [](int v) { U::NormalCombo = v; })
        .StaticProperty("PerfectCombo", [] { return U::PerfectCombo; }, [](int v) { U::PerfectCombo = v; })
        .StaticProperty("FarPosition", [] { return U::FarPosition; })
        .StaticMethod("RegisterHealthChanged", &U::RegisterHealthChanged)
        .StaticMethod("UnRegisterHealthChanged", &U::UnRegisterHealthChanged)
        .StaticMethod("RegisterBeforeDamage", &U::RegisterBeforeDamage)
        .StaticMethod("UnRegisterBeforeDamage", &U::UnRegisterBeforeDamage)
        .StaticMethod("RegisterHostPlayerSkillCD", &U::RegisterHostPlayerSkillCD)
        .StaticMethod("UnRegisterHostPlayerSkillCD", &U::UnRegisterHostPlayerSkillCD)
        .StaticMethod("RegisterFeverStatusChanged", &U::RegisterFeverStatusChanged)
        .StaticMethod("UnRegisterFeverStatusChanged", &U::UnRegisterFeverStatusChanged)
        .StaticMethod("RegisterCharacterDead", &U::RegisterCharacterDead)
        .StaticMethod("UnRegisterCharacterDead", &U::UnRegisterCharacterDead)
        .StaticMethod("ResetCharacter", &U::ResetCharacter)
        .StaticMethod("MakeCharacterToAnimEndFrame",
                      [](std::shared_ptr<Chr::Character> c, const std::string& clip) {
                          // The handle stays alive for the length of the call, and the utility
                          // sees only a bare pointer, which is null when the script passes nil.
                          U::MakeCharacterToAnimEndFrame(c.get(), clip);
                      })
        .Constant("capacityNum", U::capacityNum)
        .StaticProperty("HudIconList", [] { return U::HudIconList; },
                        [](std::shared_ptr<Chr::HUDIconList> list) { U::HudIconList = std::move(list); })
        .StaticMethod("CreateHUDIconGroup", &U::CreateHUDIconGroup)
        .StaticMethod("DestroyHUDIconGroup", &U::DestroyHUDIconGroup)
        .StaticMethod("RefreshHUDIconList", &U::RefreshHUDIconList)
        .End();
}

// Both HUD types can be constructed from scripts, unlike Character and CharacterModel. A list
// built this way can be assigned to CharacterUtility's HudIconList, which stores the shared
// pointer itself, so script and C++ then work on one list.
void RegisterHudIconsLua(Platform::Lua::Registrar& r) {
    using I = Chr::HUDIcon;
    r.Class<I>("HUDIcon")
        .Constructor<>()
        .Field("templateID", &I::templateID)
        .Field("type", &I::type)
        .Field("uniqueID", &I::uniqueID)
        .Field("isNew", &I::isNew)
        .Field("currTime", &I::currTime)
        .Field("totalTime", &I::totalTime)
        .Field("priority", &I::priority)
        .Method("Recycle", &I::Recycle)
        .Method("Dispose", &I::Dispose)
        .Method("Reset", &I::Reset)
        .StaticMethod("ReverseCompare", [](std::shared_ptr<I> a, std::shared_ptr<I> b) {
            // Adapts the comparison, which works on bare pointers, to the shared handles scripts
            // hold; both icons are kept alive by the parameters while they are compared.
            return I::ReverseCompare(a.get(), b.get());
        })
        .End();
    using L = Chr::HUDIconList;
    // Elements are read through get_Item and counted through Count, so a script loops by index and
    // must use the index base that Get expects, not assume the Lua habit of starting at one.
    r.Class<L>("HUDIconList")
        .Constructor<>()
        .Property("Count", &L::Count)
        .Method("get_Item", &L::Get)
        .Method("Add", &L::Add)
        .Method("Clear", &L::Clear)
        .End();
}

}  // namespace

// Registers the three attribute classes that CharacterData's attribute properties deal in.
// RegisterCharactersLua does not call this, so the caller has to run both. It opens no module of
// its own, and the classes land in whichever module is open at the time.
void RegisterAttributeLua(Platform::Lua::Registrar& r) {
    using AV = AttributeVariable;
    // The parts Base, Addition and Ratio can be written, but Value has no setter: scripts change
    // the result by changing the parts.
    r.Class<AV>("AttributeVariable")
        .Constructor<float, float, float>()
        .Method("Redefine", &AV::Redefine)
        .Method("SetRange", &AV::SetRange)
        .Property("Base", &AV::Base, &AV::SetBase)
        .Property("Addition", &AV::Addition, &AV::SetAddition)
        .Property("Ratio", &AV::Ratio, &AV::SetRatio)
        .Property("Value", &AV::Value)
        .End();

    using AR = AttributeVariableRange;
    // Here it is the other way round from the plain variable: Value can be written while Min and
    // Max can only be read as properties. The constructors take three or seven floats.
    r.Class<AR>("AttributeVariableRange")
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float, float, float, float>()
        .Method("Redefine", &AR::Redefine)
        .Property("Min", [](AR& a) { return a.Min(); })
        .Property("Max", [](AR& a) { return a.Max(); })
        .Property("Value", &AR::Value, &AR::SetValue)
        .End();

    using AD = AttributeVariableRandom;
    // None of the properties can be assigned; a script alters the bounds through Redefine. Its two
    // forms take two or six floats, the same counts as the constructors, and the casts are
    // required because the address of an overloaded method is ambiguous without a target type.
    r.Class<AD>("AttributeVariableRandom")
        .Constructor<float, float>()
        .Constructor<float, float, float, float, float, float>()
        .Method("Redefine", static_cast<void (AD::*)(float, float)>(&AD::Redefine))
        .Method("Redefine", static_cast<void (AD::*)(float, float, float, float, float, float)>(&AD::Redefine))
        .Property("Min", [](AD& a) { return a.Min(); })
        .Property("Max", [](AD& a) { return a.Max(); })
        .Property("Value", &AD::Value)
        .End();
}

// Registers the character classes and the battle save manager, but not the singleton instances.
// The builder for CharacterData is kept in a variable so that the AttributeField calls can add to
// it between two stretches of the chain, and it is closed by the End that follows the last field.
void RegisterCharactersLua(Platform::Lua::Registrar& r) {
    using CD = Character::CharacterData;
    // Everything up to EndModule is registered inside this module, including the classes added by
    // the helper functions, so the two calls must stay paired around them.
    r.BeginModule("Character");
    auto b = r.Class<CD>("CharacterData");
    b.Constructor<>()
        .Method("Init", &CD::Init)
        .Property("DataTemplate", [](CD& d) { return d.DataTemplate(); })
        .Property("Character", [](CD& d) { return d.GetCharacter(); })
        .Property("ID", &CD::ID)
        .Property("ResistStunLevel", &CD::ResistStunLevel)
        .Property("campType", &CD::GetCampType, &CD::SetCampType)
        .Field("characterType", &CD::characterType);
    // The attribute type is deduced from each member pointer, so one helper serves members of
    // different attribute classes. A new attribute member needs a line here to reach scripts, and
    // it gets the nil check with it.
    AttributeField(b, "Hp", &CD::Hp);
    AttributeField(b, "Mp", &CD::Mp);
    AttributeField(b, "HpRestore", &CD::HpRestore);
    AttributeField(b, "MpRestore", &CD::MpRestore);
    AttributeField(b, "Attack", &CD::Attack);
    AttributeField(b, "Defence", &CD::Defence);
    AttributeField(b, "ResistStun", &CD::ResistStun);
    AttributeField(b, "CDReduction", &CD::CDReduction);
    AttributeField(b, "Fever", &CD::Fever);
    AttributeField(b, "FeverGen", &CD::FeverGen);
    AttributeField(b, "FeverLoss", &CD::FeverLoss);
    AttributeField(b, "FeverHitLoss", &CD::FeverHitLoss);
    AttributeField(b, "HealingRate", &CD::HealingRate);
    AttributeField(b, "DamageIncrease", &CD::DamageIncrease);
    AttributeField(b, "DamageDecrease", &CD::DamageDecrease);
    AttributeField(b, "PerfectBonus", &CD::PerfectBonus);
    AttributeField(b, "PerfectRange", &CD::PerfectRange);
    AttributeField(b, "MoveSpeed", &CD::MoveSpeed);
    // The getter copies the fixed array into a new vector, so replacing an element of what a
    // script read does not alter the character data; the script has to assign the whole array. The
    // attributes inside are shared, so editing one of them does take effect.
    b.Property(
         "AttributeDamageIncrease",
         [](CD& d) { return std::vector<AttributeVariablePtr>(d.AttributeDamageIncrease.begin(), d.AttributeDamageIncrease.end()); },
         [](CD& d, std::vector<AttributeVariablePtr> v) {
             // The destination has a fixed length, so the count is checked before any slot is
             // written: an array of two values throws and leaves all slots as they were.
             if (v.size() != d.AttributeDamageIncrease.size()) {
                 throw Platform::ArgumentException("AttributeDamageIncrease takes one value per damage attribute (3)");
             }
             // Values are stored by position, so the first element of the script's array goes to
             // slot 0. Each one passes the nil check right before its own write, which keeps an
             // empty pointer out of the array.
             for (size_t k = 0; k < v.size(); ++k) d.AttributeDamageIncrease[k] = NonNull(std::move(v[k]));
         })
        .Field("radius", &CD::radius)
        .Field("height", &CD::height)
        .Field("scale", &CD::scale)
        .Field("hpBarOffset", &CD::hpBarOffset)
        .Field("damageNumOffset", &CD::damageNumOffset)
        .Field("defaultFaceID", &CD::defaultFaceID)
        .Field("hurtFaceID", &CD::hurtFaceID)
        .Field("deadFaceID", &CD::deadFaceID)
        .End();
    // These helpers rely on the module still being open, and each closes its own class before the
    // next begins. The builder b above is already finished at this point and must not be added to.
    RegisterCharacterModelLua(r);
    RegisterSummonerLua(r);
    RegisterCharacterLua(r);
    RegisterCharacterFSMLua(r);
    RegisterCharacterManagerLua(r);
    RegisterHudIconsLua(r);
    RegisterCharacterUtilityLua(r);
    // The module closes before the battle save manager is registered, which places that class
    // outside Character. The dotted names used for the singletons reflect this difference.
    r.EndModule();
    using B = RoleBattleSaveManager;
    // Battle data comes in from scripts as one serialized string through UpdateBattleData.
    // SaveBattleData is wrapped so that scripts call it without arguments.
    r.Class<B, VantorEngine::Singleton<B>>("RoleBattleSaveManager")
        .Method("SaveBattleData", [](B& b) { b.SaveBattleData(); })
        .Method("UpdateBattleData", [](B& b, const std::string& serialized) { return b.UpdateBattleData(serialized); })
        .Method("RestoreBattleData", &B::RestoreBattleData)
        .End();
}

// Publishes the shared instances, as opposed to the classes registered above. Each string repeats
// the module path and class name of its type, with Character in the first and not in the second,
// so moving or renaming either class calls for the same change here.
void RegisterCharactersSingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<Character::CharacterManager>(r, "Client.Character.CharacterManager");
    VantorEngine::RegisterSingleton<RoleBattleSaveManager>(r, "Client.RoleBattleSaveManager");
}

}  // namespace Client
