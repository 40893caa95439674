/*
 * Binds the skill system to Lua through a Registrar, so that scripts can drive skills, buffs,
 * effects, statuses and passive-skill triggers on live characters. RegisterSkillsLua registers
 * BattleStatistics first, then opens the Skill module, binds the attribute cache, damage data and
 * enums there, and calls one helper for each family of classes. Where the C++ side works with raw
 * actor pointers, lambdas stand between: characters come in as shared pointers and are lent with
 * get(), and actors go back through AsCharacter. Skills that a SkillProcessor returns leave as
 * weak handles. RegisterSkillsSingletonsLua is an entry point of its own, for the singleton
 * instance rather than for the class.
 */
#include "skills/lua/SkillsLua.h"

#include <optional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/lua/EngineLua.h"
#include "platform/Exception.h"
#include "protocol/battle.pb.h"
#include "skills/BattleStatistics.h"
#include "skills/CampType.h"
#include "skills/DamageInfo.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/Effect.h"
#include "skills/EffectProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "skills/TriggerEvent.h"
#include "staticdata/DataClasses.h"

namespace Client {

// Registers the instance by its dotted name, while RegisterSkillsLua binds the members of the
// class. A rename has to be made in both places.
void RegisterSkillsSingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<BattleStatistics>(r, "Client.BattleStatistics");
}

namespace {

using CharacterPtr = std::shared_ptr<Character::Character>;

// Actors reach the scripts as the characters they are; other actors read as nil.
CharacterPtr AsCharacter(Skill::ISkillActor* actor) {
    // The cast gives null both for a null actor and for an actor that is not a character, so one
    // test covers the two cases.
    auto* c = dynamic_cast<Character::Character*>(actor);
    // shared_from_this joins the ownership that already exists instead of starting a second one.
    // It needs a character that a shared_ptr already owns.
    return c ? c->shared_from_this() : nullptr;
}

// Passes the character through, so that the check can sit inside a constructor call. The returned
// temporary lives to the end of the full expression, which keeps the pointer from .get() valid
// while the new object is built. The text in what opens the message: "the caster of a skill" gives
// "the caster of a skill cannot be nil".
CharacterPtr Required(CharacterPtr c, const char* what) {
    if (!c) throw Platform::ArgumentNullException(std::string(what) + " cannot be nil");
    return c;
}

// Skills belong to their processor: scripts hold them as checked handles, so a skill of a
// processor that was reset or cleared reads as destroyed, and so do its blocks and timers.
template <class S>
std::weak_ptr<S> Handle(S* s) {
    // Null becomes an empty handle of the same type, so a lookup that finds nothing needs no
    // branch in the bindings. weak_from_this also gives an empty handle, and does not throw, for
    // an object that no shared_ptr owns.
    return s ? s->weak_from_this() : std::weak_ptr<S>();
}
// Keeps the length and order of the list: a null entry becomes an empty handle in its place and is
// not dropped, so positions still match those of the C++ list.
template <class S>
std::vector<std::weak_ptr<S>> Handles(const std::vector<S*>& all) {
    std::vector<std::weak_ptr<S>> out;
    out.reserve(all.size());
    for (S* s : all) out.push_back(Handle(s));
    return out;
}

// Binds the effects and the processor that runs them. Effect gets no constructor here, whereas an
// EffectProcessor can be built by a script around a caster.
void RegisterEffectProcessorLua(Platform::Lua::Registrar& r) {
    // Effects reach the scripts through the character calls that take one.
    using E = Skill::Effect;
    r.Class<E>("Effect")
        .Method("GetUniqueID", &E::GetUniqueID)
        .Property("Effecting", [](E& e) { return e.Effecting; })
        // What kind of effect a character was told of.
        .Property("Type", [](E& e) { return static_cast<int>(e.Type()); })
        .End();
    using EP = Skill::EffectProcessor;
    // The caster may be nil here and then arrives as a null pointer, unlike the owner of a
    // SkillProcessor, which has to pass Required.
    r.Class<EP>("EffectProcessor")
        .Constructor([](CharacterPtr caster) { return std::make_shared<EP>(caster.get()); })
        .Method("AddEffect", [](EP& p, std::shared_ptr<StaticData::EffectTemplate> data, CharacterPtr receiver,
                                CharacterPtr source, bool persistant, bool perfectHit) {
            // The shared pointers are parameters by value, so receiver and source stay alive for
            // the length of the call. Nil for either becomes nullptr. The result goes back to the
            // script, since it is the id that StopEffect takes.
            return p.AddEffect(data, receiver.get(), source.get(), persistant, perfectHit);
        })
        .Method("Tick", &EP::Tick)
        .Method("StopEffect", &EP::StopEffect)
        .Method("StopAllEffect", &EP::StopAllEffect)
        .Method("Reset", &EP::Reset)
        .Method("OnDrawGizmo", &EP::OnDrawGizmo)
        .Property("EffectCaster", [](EP& p) { return AsCharacter(p.EffectCaster); })
        .End();
}

// Binds the cooldown members that SkillBase and Skill both have, although Skill is registered
// without a base to inherit them from. S cannot be deduced and is named by the caller, while B is
// deduced from the builder. The builder comes in by reference, so the caller goes on adding
// members to the same class and ends it itself.
template <class S, class B>
void CoolingMembers(B& b) {
    b.Method("IsCooling", &S::IsCooling)
        .Method("GetCoolingTotal", &S::GetCoolingTotal)
        .Method("GetCoolingCurrent", &S::GetCoolingCurrent)
        .Method("GetCoolingRemain", &S::GetCoolingRemain)
        .Method("GetCDTime", &S::GetCDTime)
        .Method("CheckCost", &S::CheckCost)
        .Method("Tick", &S::Tick)
        .Method("Finish", &S::Finish)
        .Method("RecoveryCooling", &S::RecoveryCooling)
        .Method("RestoreSkillCooling", &S::RestoreSkillCooling);
}

// The statuses a character's adders hand the scripts, to read and to give back to RemoveStatus.
void RegisterStatusLua(Platform::Lua::Registrar& r) {
    using St = Skill::Status;
    // Binds getters and no constructor, so a script can inspect a status it was given but has no
    // way here to make one.
    r.Class<St>("Status")
        .Method("GetStatusType", &St::GetStatusType)
        .Method("IsStarted", &St::IsStarted)
        .Method("IsActive", &St::IsActive)
        .Method("GetIsSave", &St::GetIsSave)
        .Method("GetTotalTime", &St::GetTotalTime)
        .Method("GetCurrTime", &St::GetCurrTime)
        .End();
    // Adds no members of its own. Naming St as the base lets the Status getters serve for it, and
    // the same holds for StunStatus below.
    r.Class<Skill::AttributeStatus, St>("AttributeStatus").End();
    r.Class<Skill::FlagStatus, St>("FlagStatus").Field("Flag", &Skill::FlagStatus::Flag).End();
    r.Class<Skill::StunStatus, St>("StunStatus").End();
    r.Class<Skill::StatusProcessor>("StatusProcessor")
        .Method("GetStatusFlag", &Skill::StatusProcessor::GetStatusFlag)
        .End();
}

// Binds two separate families. SkillBase is the base of SkillBlock here and of PassiveSkill in
// RegisterPassiveSkillLua, while Skill stands alone. SkillProcessor comes last and hands out
// handles to skills and passive skills.
void RegisterSkillClassesLua(Platform::Lua::Registrar& r) {
    using SB = Skill::SkillBase;
    // The builder is kept in a variable because CoolingMembers has to add its part before the
    // chain below closes the class with End.
    auto base = r.Class<SB>("SkillBase");
    CoolingMembers<SB>(base);
    // The data of a skill base is a block's or a passive skill's record.
    auto makeBase = [](CharacterPtr caster, std::shared_ptr<Skill::SkillBaseData> data) {
        // The data is tested before the caster, so when both are nil the error speaks of the data.
        if (!data) throw Platform::ArgumentNullException("the data of a skill cannot be nil");
        return std::make_shared<SB>(Required(std::move(caster), "the caster of a skill").get(), std::move(data));
    };
    // Each overload takes one concrete record type, and the pointer converts to SkillBaseData in
    // the call to makeBase. Both forms thus share the same nil checks. Another kind of record
    // would need one more overload of this shape.
    base.Constructor([makeBase](CharacterPtr caster, std::shared_ptr<StaticData::SkillBlockTemplate> data) {
            return makeBase(std::move(caster), std::move(data));
        })
        .Constructor([makeBase](CharacterPtr caster, std::shared_ptr<StaticData::PassiveSkillTemplate> data) {
            return makeBase(std::move(caster), std::move(data));
        })
        .Method("Init", &SB::Init)
        .Method("Start", &SB::Start)
        .Method("Cast", &SB::Cast)
        .Method("Reset", &SB::Reset)
        .Method("CheckCanCastSkill", [](SB& s) { return s.CheckCanCastSkill(); })
        .Method("ForceCooling", &SB::ForceCooling)
        .Field("PerfectHit", &SB::PerfectHit)
        .Field("IsEffecting", &SB::IsEffecting)
        .Field("dataTemplate", &SB::dataTemplate)
        .FieldRef("_skillCastTimer", &SB::_skillCastTimer)
        .FieldRef("_cdTimer", &SB::_cdTimer)
        .FieldRef("_effectTimer", &SB::_effectTimer)
        .Property("Caster", [](SB& s) { return AsCharacter(s.Caster); })
        .Property("Receiver", [](SB& s) { return AsCharacter(s.Receiver.get()); })
        .End();

    using BL = Skill::SkillBlock;
    // Inherits what was bound for SkillBase and binds no constructor of its own. The interrupt
    // test is spelled CanInterrupBySkill here and CanInterruptBySkill on Skill, and scripts have
    // to use each name as it is bound.
    r.Class<BL, SB>("SkillBlock")
        .Method("OnEvent", &BL::OnEvent)
        .Method("OnHoldUp", &BL::OnHoldUp)
        .Method("Interrupt", &BL::Interrupt)
        .Method("CanInterrupBySkill", &BL::CanInterrupBySkill)
        .Field("Index", &BL::Index)
        .Field("Template", &BL::Template)
        .PartProperty("Skill", [](BL& b) { return b.Skill_; })
        // A copy of the counts of this run; the block changes them only through its events.
        .Property("eventCount", [](BL& b) { return b.EventCount(); })
        .End();

    using S = Skill::Skill;
    // No base is named, so the cooldown members are bound a second time, now through Skill's own
    // functions.
    auto skill = r.Class<S>("Skill");
    CoolingMembers<S>(skill);
    skill.Constructor([](CharacterPtr caster, std::shared_ptr<StaticData::SkillTemplate> data) {
             // Tested ahead of Required, so a missing template is reported even when the caster is
             // nil as well.
             if (!data) throw Platform::ArgumentNullException("the template of a skill cannot be nil");
             // A skill built this way is held by the shared pointer returned to the script. Those
             // from SkillProcessor's GetSkill are weak handles, which do not keep the skill alive.
             return std::make_shared<S>(Required(std::move(caster), "the caster of a skill").get(), std::move(data));
         })
        .Method("Init", &S::Init)
        .Method("StartCD", &S::StartCD)
        .Method("CanInterruptBySkill", &S::CanInterruptBySkill)
        .Method("CheckCanCastSkill", &S::CheckCanCastSkill)
        .Method("CastSkill", &S::CastSkill)
        .Method("Cast", &S::Cast)
        .Method("Interrupt", &S::Interrupt)
        .Method("HoldUp", &S::HoldUp)
        .Method("OnEvent", &S::OnEvent)
        .Method("GetCondition", &S::GetCondition)
        .Method("AddEffect", [](S& s, std::shared_ptr<StaticData::EffectTemplate> data, CharacterPtr receiver,
                                CharacterPtr source, bool persistant, bool perfectHit) {
            // Nothing is returned, in contrast to AddEffect on EffectProcessor, so a script gets
            // no id from this form.
            s.AddEffect(data, receiver.get(), source.get(), persistant, perfectHit);
        })
        .FieldRef("_cdTimer", &S::_cdTimer)
        .Field("Effecting", &S::Effecting)
        .Field("PerfectHit", &S::PerfectHit)
        .Field("Template", &S::Template)
        .PartProperty("CurSkillBlock", &S::CurSkillBlock)
        .Property("Caster", [](S& s) { return AsCharacter(s.Caster); })
        .End();

    using P = Skill::SkillProcessor;
    // Where a callback may be left out, two overloads share a name: AddPassiveSkill(id, active)
    // and CreatePassiveSkill(id) pass {} in its place. Calls that yield skills go through Handle
    // or Handles, while GetAllPassiveSkillIDs returns ids and needs no wrapping.
    r.Class<P>("SkillProcessor")
        .Constructor([](CharacterPtr owner) {
            // A nil owner stops here with "the owner of a skill processor cannot be nil", before a
            // processor exists.
            return std::make_shared<P>(Required(std::move(owner), "the owner of a skill processor").get());
        })
        .Method("GetSkill", [](P& p, int id) { return Handle(p.GetSkill(id)); })
        .Method("AddPassiveSkill", [](P& p, int id, bool active) { p.AddPassiveSkill(id, active, {}); })
        .Method("AddPassiveSkill", &P::AddPassiveSkill)
        .Method("RemovePassiveSkill", &P::RemovePassiveSkill)
        .Method("HasPassiveSkill", &P::HasPassiveSkill)
        .Method("RefreshPassiveSkill", &P::RefreshPassiveSkill)
        .Method("Reset", &P::Reset)
        .Method("ClearSkill", &P::ClearSkill)
        .Method("ClearPassiveSkill", &P::ClearPassiveSkill)
        .Method("CreatePassiveSkill", [](P& p, int id) { return Handle(p.CreatePassiveSkill(id, {})); })
        .Method("CreatePassiveSkill", [](P& p, int id, const Skill::PassiveSkill::OnEffect& onEffect) {
            // A null result reaches the script as an empty handle, just as in the form without a
            // callback.
            return Handle(p.CreatePassiveSkill(id, onEffect));
        })
        .Method("GetAllSkills", [](P& p) { return Handles(p.GetAllSkills()); })
        .Method("GetAllPassiveSkills", [](P& p) { return Handles(p.GetAllPassiveSkills()); })
        .Method("GetAllPassiveSkillIDs", [](P& p) { return p.GetAllPassiveSkillIDs(); })
        .Method("RecoverSkillCooling", &P::RecoverSkillCooling)
        .Method("RestoreSkillCooling", &P::RestoreSkillCooling)
        .Method("RestorePassiveSkillCooling", &P::RestorePassiveSkillCooling)
        .Method("Tick", &P::Tick)
        .Method("InputSkillEvent", &P::InputSkillEvent)
        .Method("InputTrigger", &P::InputTrigger)
        .Method("OnHoldUp", &P::OnHoldUp)
        .Property("SkillOwner", [](P& p) { return AsCharacter(p.SkillOwner); })
        .End();
}

// Binds single buffs and the processor that holds them. Buffs travel as shared pointers in the
// OnBuffStarted and OnBuffFinished calls, not as the weak handles used for skills.
void RegisterBuffLua(Platform::Lua::Registrar& r) {
    using B = Skill::Buff;
    r.Class<B>("Buff")
        .Method("Start", &B::Start)
        .Method("Tick", &B::Tick)
        .Method("Finish", &B::Finish)
        .Method("TakeEffect", &B::TakeEffect)
        .Method("RefreshBuffToTime", &B::RefreshBuffToTime)
        .Method("OverlayIncrease", &B::OverlayIncrease)
        .Method("OverlayDecrease", &B::OverlayDecrease)
        .Method("IsStarted", &B::IsStarted)
        .Method("GetID", &B::GetID)
        .Method("GetUniqueID", &B::GetUniqueID)
        .Method("GetSourceID", &B::GetSourceID)
        .Method("GetCurrTime", &B::GetCurrTime)
        .Method("GetTotalTime", &B::GetTotalTime)
        .Method("GetOwner", [](B& b) { return AsCharacter(b.GetOwner()); })
        .Field("Template", &B::Template)
        .Field("OverlapNum", &B::OverlapNum)
        .End();

    using P = Skill::BuffProcessor;
    using Platform::Lua::ByteString;
    // The owner may be nil, both in the constructor and when the Owner property is assigned, and
    // is then stored or passed as null. HasBuff and RemoveBuff are wrapped in lambdas because both
    // have an overload for ids and one for categories, so a bare member pointer would be
    // ambiguous.
    r.Class<P>("BuffProcessor")
        .Constructor([](CharacterPtr owner) { return std::make_shared<P>(owner.get()); })
        .Method("AddBuff", [](P& p, int id, CharacterPtr source, float time) { return p.AddBuff(id, source.get(), time); })
        .Method("RestoreBuff", [](P& p, int id, float time, float currTime, int overlapNum) {
            // The null pointer stands for a buff restored without saved layers, the same call that
            // the longer form makes when its layers are nil.
            return p.RestoreBuff(id, time, currTime, overlapNum, nullptr);
        })
        // The saved status layers as the battle snapshot holds them: one encoded
        // RoleBattleBuffStatusData a layer (pb.encode("RoleBattleBuffStatusData", layer)).
        .Method("RestoreBuff", [](P& p, int id, float time, float currTime, int overlapNum,
                                  std::optional<std::vector<ByteString>> layers) {
            // Nil and an empty table differ: nil passes a null pointer, whereas an empty table
            // goes through the loop zero times and passes the address of an empty list.
            if (!layers) return p.RestoreBuff(id, time, currTime, overlapNum, nullptr);
            Skill::Buff::SavedLayers saved;
            for (size_t k = 0; k < layers->size(); ++k) {
                // Add appends an empty message, which the list owns, and the parse fills it in
                // place. The layers are all decoded before RestoreBuff is called, so a bad one
                // throws while the processor is still untouched.
                if (!saved.Add()->ParseFromString((*layers)[k].bytes)) {
                    // The index is raised by one to match Lua's counting: a failure at k = 2 is
                    // reported as layer 3.
                    throw Platform::ArgumentException("status layer " + std::to_string(k + 1) +
                                                      " is not an encoded RoleBattleBuffStatusData");
                }
            }
            // saved is a local, so the pointer is good for this call alone and must not be kept by
            // the receiver of it.
            return p.RestoreBuff(id, time, currTime, overlapNum, &saved);
        })
        .Method("HasBuff", [](P& p, int id) { return p.HasBuff(id); })
        .Method("RemoveBuff", [](P& p, int id, bool removeOne, bool isDispel) { p.RemoveBuff(id, removeOne, isDispel); })
        // A script number cannot tell a buff id from a category, so the category forms have names of their own.
        .Method("HasBuffOfCategory", [](P& p, int category) { return p.HasBuff(static_cast<Skill::BuffCategory>(category)); })
        .Method("RemoveBuffOfCategory", [](P& p, int category, bool removeOne, bool isDispel) {
            // The cast is what selects the category overload. Passing the plain int would compile
            // too, but would remove by buff id.
            p.RemoveBuff(static_cast<Skill::BuffCategory>(category), removeOne, isDispel);
        })
        .Method("RemoveAllBuff", &P::RemoveAllBuff)
        .Method("Tick", &P::Tick)
        .Method("GetAllBuffs", [](P& p) { return p.GetAllBuffs(); })
        .Method("OnDead", &P::OnDead)
        .Method("OnDestroy", &P::OnDestroy)
        .Method("Reset", &P::Reset)
        .Method("OnBuffStarted", [](P& p, std::shared_ptr<Skill::Buff> b) {
            // A nil buff is skipped instead of being passed on as null, and OnBuffFinished below
            // does the same. The shared pointer holds the buff for the length of the call.
            if (b) p.OnBuffStarted(b.get());
        })
        .Method("OnBuffFinished", [](P& p, std::shared_ptr<Skill::Buff> b) {
            if (b) p.OnBuffFinished(b.get());
        })
        .Method("PlayGfxGroup", &P::PlayGfxGroup)
        .Method("StopGfxGroup", &P::StopGfxGroup)
        .StaticMethod("GenerateUniqueID", &P::GenerateUniqueID)
        .StaticMethod("SetUniqueIDGenerator", &P::SetUniqueIDGenerator)
        .StaticMethod("GetUniqueIDGenerator", &P::GetUniqueIDGenerator)
        .Property("Owner", [](P& p) { return AsCharacter(p.Owner); }, [](P& p, CharacterPtr c) { p.Owner = c.get(); })
        .End();
}

// Binds passive skills with the events that trigger them. It has to run after
// RegisterSkillClassesLua, where SkillBase, the base named for PassiveSkill, is registered.
void RegisterPassiveSkillLua(Platform::Lua::Registrar& r) {
    // Events and conditions travel through the scripts as they are; the scripts make neither.
    using TE = Skill::TriggerEvent;
    r.Class<TE>("TriggerEvent")
        .Property("type", [](TE& e) { return e.type; })
        .Field("selfID", &TE::selfID)
        .Field("otherID", &TE::otherID)
        .End();
    r.Class<Skill::TriggerCondition>("TriggerCondition").End();

    using SB = Skill::SkillBase;
    using PS = Skill::PassiveSkill;
    // No constructor is bound. A script obtains passive skills from SkillProcessor, through
    // CreatePassiveSkill or GetAllPassiveSkills. Template is read by calling a function, while the
    // record of a SkillBase is the field dataTemplate.
    r.Class<PS, SB>("PassiveSkill")
        .Method("SetOnEffect", &PS::SetOnEffect)
        .Method("Init", &PS::Init)
        .Method("Tick", &PS::Tick)
        .Method("DoEffect", &PS::DoEffect)
        .Method("InputTrigger", &PS::InputTrigger)
        .Method("AddRef", &PS::AddRef)
        .Method("DecRef", &PS::DecRef)
        .Method("IsActive", &PS::IsActive)
        .Method("GetCondition", &PS::GetCondition)
        .Property("Template", [](PS& p) { return p.Template(); })
        .End();

    using U = Skill::PassiveSkillUtility;
    // Static functions through which scripts report combat happenings. Each lambda turns the
    // character into the raw pointer that the utility takes, and nil goes through as null.
    r.Class<U>("PassiveSkillUtility")
        .StaticMethod("InputComboTrigger", [](CharacterPtr c, int comboNum, Skill::ComboType comboType) {
            U::InputComboTrigger(c.get(), comboNum, comboType);
        })
        .StaticMethod("InputPerfectTrigger", [](CharacterPtr c) { U::InputPerfectTrigger(c.get()); })
        .StaticMethod("InputCastSkillTrigger", [](CharacterPtr c, int skillId) { U::InputCastSkillTrigger(c.get(), skillId); })
        .StaticMethod("InputDamageTrigger", [](CharacterPtr c, std::int64_t otherID, const Skill::DamageInfo& info) {
            // The other side is given as a 64-bit id and not as a character, so it can still name
            // an actor that has since gone.
            U::InputDamageTrigger(c.get(), otherID, info);
        })
        .StaticMethod("InputBeforHurtTrigger",
                      [](CharacterPtr c, const Skill::DamageInfo& info) { U::InputBeforHurtTrigger(c.get(), info); })
        .StaticMethod("InputHurtTrigger", [](CharacterPtr c, const Skill::DamageInfo& info) { U::InputHurtTrigger(c.get(), info); })
        .StaticMethod("InputDeadTrigger", [](CharacterPtr c, const Skill::DamageInfo& info) { U::InputDeadTrigger(c.get(), info); })
        .StaticMethod("InputKillTrigger", [](CharacterPtr c, std::int64_t otherID, const Skill::DamageInfo& info) {
            // A kill names the other side by id, whereas InputDeadTrigger above takes just the
            // character and the damage.
            U::InputKillTrigger(c.get(), otherID, info);
        })
        .StaticMethod("InputHealTrigger",
                      [](CharacterPtr c, std::int64_t otherID, float healNum) { U::InputHealTrigger(c.get(), otherID, healNum); })
        .End();
}

}  // namespace

// The order matters in two places: BattleStatistics is bound before BeginModule and so stays out
// of the Skill module, and the helper for SkillBase runs before the one for PassiveSkill.
void RegisterSkillsLua(Platform::Lua::Registrar& r) {
    using BS = BattleStatistics;
    r.Class<BS, VantorEngine::Singleton<BS>>("BattleStatistics")
        .Method("Init", &BS::Init)
        .Method("Reset", &BS::Reset)
        .Method("AddHostPlayerDamagePerfectRecord", &BS::AddHostPlayerDamagePerfectRecord)
        .Property("PerfectHitDamageCount", &BS::PerfectHitDamageCount, &BS::SetPerfectHitDamageCount)
        .Property("TotalDamageCount", &BS::TotalDamageCount, &BS::SetTotalDamageCount)
        .End();

    // What is registered from here to EndModule belongs to Skill. A new class of this module has
    // to go between the two calls.
    r.BeginModule("Skill");
    using Cache = Skill::CharacterAttributeCache;
    r.Class<Cache>("CharacterAttributeCache")
        .Constructor<>()
        .Method("GetVariableValue", &Cache::GetVariableValue)
        .Method("GetBuffIDs", [](Cache& c) { return c.GetBuffIDs(); })
        .End();

    using DI = Skill::DamageInfo;
    // The script name template is bound to template_, because template is a reserved word in C++
    // and cannot name a member. notTrigger is bound with a getter alone.
    r.Class<DI>("DamageInfo")
        .Constructor<>()
        .Field("casterId", &DI::casterId)
        .Field("receiverId", &DI::receiverId)
        .Field("damage", &DI::damage)
        .Field("perfectHit", &DI::perfectHit)
        .Field("attributeCache", &DI::attributeCache)
        .Field("casterType", &DI::casterType)
        .Field("template", &DI::template_)
        .StaticProperty("Empty", &DI::Empty)
        .Property("notTrigger", &DI::notTrigger)
        .Method("Clone", &DI::Clone)
        .End();

    RegisterSchemaEnum<Skill::AttributeType>(r);
    RegisterSchemaEnum<Skill::CharacterType>(r);
    RegisterSchemaEnum<Skill::ComboType>(r);
    RegisterSchemaEnum<Skill::BuffCategory>(r);
    // The values are listed by hand, unlike the four enums above, so a new camp stays unknown to
    // scripts until it gets a line here.
    r.Enum<Skill::CampType>("CampType")
        .Value("Self", Skill::CampType::Self)
        .Value("Npc", Skill::CampType::Npc)
        .Value("Monster", Skill::CampType::Monster)
        .Value("Camp1", Skill::CampType::Camp1)
        .Value("Camp2", Skill::CampType::Camp2)
        .Value("Camp3", Skill::CampType::Camp3)
        .End();
    RegisterEffectProcessorLua(r);
    RegisterSkillClassesLua(r);
    RegisterStatusLua(r);
    RegisterBuffLua(r);
    RegisterPassiveSkillLua(r);
    r.EndModule();
}

}  // namespace Client
