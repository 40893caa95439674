// The intake side of the fight on a character: hits, hit points and mana, death, the dead
// player's revive, and the player's fever.
#include <algorithm>
#include <any>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "characters/RoleBattleSaveManager.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "skills/SkillUtility.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

using Skill::AttributeType;
using Skill::DamageInfo;

// Built once on first use and shared by reference afterwards. It has a template, so code that
// reads the damage type works for a death without a hit.
const DamageInfo& Character::DeadDamageInfo() {
    static const DamageInfo info = [] {
        DamageInfo d;
        d.template_ = std::make_shared<StaticData::DamageEffectTemplate>();
        d.template_->damageType = Skill::DamageType::Bottom;
        return d;
    }();
    return info;
}

// Works out the hit, lets passives and immunities act, then applies it through ChangeHp. It writes
// receiverId and damage into the caller's record. False means the hit was refused and no hit
// points changed; true means it was applied, even if the amount was zero or negative.
bool Character::Damage(DamageInfo& info) {
    info.receiverId = ID;
    std::shared_ptr<Character> caster = CharacterManager::Instance().GetCharacter(info.casterId);
    const auto& t = info.template_;
    if (!t) {
        VantorEngine::Console::LogWarning(Messages::DamageWithoutTemplate, caster ? Messages::CharacterTypeName : "",
                                          "");
        // Every later step reads the record's template: the hit is refused unchanged.
        return false;
    }
    const auto& c = info.attributeCache;
    CharacterData& d = characterData;
    // Increase and decrease are added, not multiplied: 0.2 more and 0.5 less give 0.7.
    float ratio = (1.0f + c.GetVariableValue(AttributeType::DamageIncrease)) - d.DamageDecrease->Value();
    float element = 1.0f;
    if (t->damageAttribute == Skill::DamageAttribute::Normal || t->damageAttribute == Skill::DamageAttribute::Toxic ||
        t->damageAttribute == Skill::DamageAttribute::Fire) {
        // The attribute type is found by adding 20 to the damage attribute's value, so the two
        // enumerations must stay in step.
        element = 1.0f + c.GetVariableValue(static_cast<AttributeType>(20 + static_cast<int>(t->damageAttribute)));
    }
    if (info.perfectHit) ratio *= 1.0f + c.GetVariableValue(AttributeType::PerfectBonus);
    const float attack = c.GetVariableValue(AttributeType::Attack);
    const float defence = d.Defence->Value();
    // No lower bound: a defence above the attack makes the hit heal.
    const float base = (attack - defence) * t->ratio + t->addtion;
    // The floors of 0.01 keep both factors positive, so the sign comes from base alone. With
    // attack 100, defence 40, template ratio 1.5 and addtion 10, base is 100; a ratio of 0.7 and
    // an element of 1.2 then give 84.
    info.damage = std::max(element, 0.01f) * (std::max(ratio, 0.01f) * base);
    if (info.damage == 0.0f) {
        VantorEngine::Console::LogWarning(Messages::DamageIsZero, attack, defence, std::max(ratio, 0.01f));
    }
    const float hp = d.Hp->Value();
    // A non-lethal hit is cut to leave one hit point: 50 against 30 becomes 29. At one hit point
    // or less it becomes 0.
    if (t->notDeady && hp - info.damage <= 0.0f) info.damage = std::max(0.0f, hp - 1.0f);
    if (!t->notTriggerPassive) Skill::PassiveSkillUtility::InputBeforHurtTrigger(this, info);
    // The before-hurt passives have already run here, so the status is checked after them. A
    // blocked hit still lets the buff behind the status take effect, but costs no fever and plays
    // no hurt feedback.
    if (GetStatusFlag(FlagType::ImmuneDamage)) {
        auto status = _statusProcessor->GetLastStatusByFlag(FlagType::ImmuneDamage);
        if (status && status->OwnerBuff()) status->OwnerBuff()->TakeEffect();
        return false;
    }
    // This immunity is used up by the first hit that reaches it. A hit stopped by the status above
    // returns earlier and leaves it unspent.
    if (_immnueNextDamageTimer.IsNotExceed()) {
        _immnueNextDamageTimer.Exceed();
        return false;
    }
    if (caster) caster->DamageGenFever(info);
    HitLossFever();
    // Changes to hit points are signed, so a loss is passed as a negative number here and to
    // ChangeHp.
    CharacterUtility::CharacterBeforeDamage(this, caster.get(), -info.damage, info);
    // Death is handled inside this call, so the steps below may run on a character that has just
    // died.
    ChangeHp(-info.damage, info);
    if (!t->notTriggerPassive) Skill::PassiveSkillUtility::InputHurtTrigger(this, info);
    // A perfect hit without a sound of its own falls back to the ordinary one.
    if (info.perfectHit && !t->audioEventP.empty()) {
        PlayAudio(t->audioEventP.str());
    } else if (!t->audioEvent.empty()) {
        PlayAudio(t->audioEvent.str());
    }
    if (Model) Model->SetHurtMaterialColor(0.15f);
    if (AddStunStatus(t->stunTime, t->stunLevel, 0, 0.0f, false)) _PlayDamageAnim(info);
    return true;
}

// A damage type outside the three cases leaves gfx at 0: the face still changes, but no effect is
// played.
void Character::_PlayDamageAnim(const DamageInfo& info) {
    if (!info.template_ || !Model) return;
    int gfx = 0;
    switch (info.template_->damageType) {
        case Skill::DamageType::Top: gfx = damageTopGfxID(); break;
        case Skill::DamageType::Middle: gfx = damageMiddleGfxID(); break;
        case Skill::DamageType::Bottom: gfx = damageBottomGfxID(); break;
        default: break;
    }
    Model->ChangeFace(characterData.hurtFaceID, 0.3f, FaceManager::FaceLevel::ACTION, false);
    if (gfx > 0) Model->PlayGfx(gfx, GfxPlayMode::StopSame);
}

// Hit points and mana.
void Character::ChangeHp(float changeNum, const DamageInfo& info) {
    characterData.Hp->SetValue(characterData.Hp->Value() + changeNum);
    _OnHpChanged(changeNum, info);
}

void Character::ChangeHp(float changeNum) { ChangeHp(changeNum, DamageInfo::Empty()); }

// Death is handled before the health change is announced, so listeners to the change already find
// the character dead. They receive changeNum as it was requested.
void Character::_OnHpChanged(float changeNum, const DamageInfo& info) {
    if (characterData.Hp->Value() <= 0.0f) {
        _FSMDead(info);
        _Dead(info);
    }
    std::shared_ptr<Character> caster = CharacterManager::Instance().GetCharacter(info.casterId);
    CharacterUtility::CharacterHealthChanged(this, caster.get(), changeNum, info);
    OnHpChanged.Raise(changeNum);
}

void Character::ChangeMp(float changeNum) {
    characterData.Mp->SetValue(characterData.Mp->Value() + changeNum);
    _OnMpChanged(changeNum);
}

void Character::_OnMpChanged(float changeNum) { OnMpChanged.Raise(changeNum); }

// Takes away exactly the current hit points through ChangeHp, so the immunities and hurt passives
// in Damage do not apply.
void Character::Suicide() { ChangeHp(-characterData.Hp->Value(), DeadDamageInfo()); }

void Character::SetImmnueNextDamage(float time) {
    const float remain = _immnueNextDamageTimer.IsExceed() ? 0.0f : _immnueNextDamageTimer.Remain();
    // The longer protection wins: with 2 left, a request for 1 is ignored and a request for 3
    // replaces it.
    if (time > remain) _immnueNextDamageTimer.Redefine(time);
}

// Death.
void Character::_Dead(const DamageInfo& info) {
    if (_isDead) return;
    StopAllMoveHelper();
    std::shared_ptr<Character> killer = CharacterManager::Instance().GetCharacter(info.casterId);
    OnDead.Raise(this);
    // The same record is refilled at each death, so a listener that keeps it will see later
    // values.
    _deadInfo->KillerId = info.casterId;
    _deadInfo->VictimId = ID;
    // A death caused by a listener of this event is refused by the bus as a recursive trigger
    // and goes unannounced.
    EventManager::Trigger(EventType::Character_Dead, std::any(_deadInfo));
    Skill::PassiveSkillUtility::InputDeadTrigger(this, info);
    if (killer) Skill::PassiveSkillUtility::InputKillTrigger(killer.get(), ID, info);
    if (Model) Model->ChangeFace(characterData.deadFaceID, 3.0f, FaceManager::FaceLevel::ACTION, false);
    _buffProcessor->OnDead(IsPlayer());
    _statusProcessor->OnDead(IsPlayer());
    if (Model) Model->ActiveShadow(false);
    // Set before _CheckFeverFinish, which reads it to end a fever that still has points left. The
    // events and passives above run while the flag is still false.
    _isDead = true;
    _CheckFeverFinish();
    _MakeSummonersToDeath();
}

void Character::_MakeSummonersToDeath() {
    if (!_summoners) return;
    // A summon's suicide may take it off the list, so the walk is over a copy.
    const std::list<std::shared_ptr<ISummoner>> summoners = *_summoners;
    for (const auto& summoner : summoners) {
        if (!summoner) continue;
        // Each summon loses its owner whether or not it dies, so those that do not follow the
        // owner into death carry on without one.
        summoner->SetOwner(nullptr);
        if (summoner->SuicideWhenOwnerDead()) summoner->Suicide();
    }
    _summoners->clear();
}

// Revive.
void Character::TryRevive(bool revive, int type) {
    // Checks the request and hands it to the state machine; hit points, fever and buffs are
    // restored in Revive.
    if (!_isDead) return;
    if (!revive) {
        _FSMGiveUpRevive();
        return;
    }
    // A type without a record would leave the revive half done: the lookup reports it and the
    // player stays a zombie.
    if (!StaticData::TemplateManager::Instance().GetTemplate<StaticData::CharacterReviveTemplate>(type, true)) return;
    _FSMRevive(type);
}

void Character::Revive(int type) {
    if (!_isDead) return;
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::CharacterReviveTemplate>(type, true);
    if (!t) return;
    _isDead = false;
    // Hit points are added to the current value, while fever on the next line is overwritten. With
    // a maximum of 200 and a ratio of 0.5, 100 is added.
    ChangeHp(characterData.Hp->Max()->Value() * t->hpRecoverRatio, DamageInfo::Empty());
    characterData.Fever->SetValue(characterData.Fever->Max()->Value() * t->feverRecoverRatio);
    RecoverSkillCooling(0.0f, 1.0f);
    if (t->buffs) {
        for (const auto& b : *t->buffs) {
            if (b) _buffProcessor->AddBuff(b->buffId, this, b->time);
        }
    }
    EventManager::Trigger(EventType::Character_Revive, std::any(shared_from_this()));
    // Runs after the fever value is set, so a recover ratio of 1 can start a fever at once.
    CheckFeverStart();
    RoleBattleSaveManager::Instance().SaveBattleData();
    if (CharacterManager::Instance().Role().get() == this) Skill::SkillUtility::FixHostPlayerPosition();
}

// Fever.
void Character::DamageGenFever(const DamageInfo& info) {
    // The gain follows the template's ratio, not the damage dealt: a FeverGen of 5 and a ratio of
    // 1.5 give 7.5. Nothing is gained during a fever.
    if (!IsPlayer() || IsFevering) return;
    const float ratio = info.template_ ? info.template_->ratio : 0.0f;
    characterData.Fever->SetValue(characterData.Fever->Value() + characterData.FeverGen->Value() * ratio);
    CheckFeverStart();
}

// Applies outside a fever as well, where it only slows the build-up; during one it can bring the
// end.
void Character::HitLossFever() {
    if (!IsPlayer()) return;
    characterData.Fever->SetValue(characterData.Fever->Value() - characterData.FeverHitLoss->Value());
    _CheckFeverFinish();
}

void Character::_TickFever(float delta) {
    if (!IsPlayer()) return;
    // The loss scales with delta, so a FeverLoss of 2 over 0.5 takes 1 point.
    characterData.Fever->SetValue(characterData.Fever->Value() - characterData.FeverLoss->Value() * delta);
    _CheckFeverFinish();
}

void Character::CheckFeverStart() {
    if (!IsPlayer() || IsFevering) return;
    const float max = characterData.Fever->Max()->Value();
    // A maximum of zero or less is refused, since an empty bar would otherwise count as full.
    if (max <= 0.0f || characterData.Fever->Value() < max) return;
    // Set before the notification and the buff, so a nested call from either returns at the guard.
    // Without a config the fever still starts, but without its buff.
    IsFevering = true;
    CharacterUtility::FeverStatusChanged(this, true, 0);
    if (auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::FeverConfig>(true)) {
        _buffProcessor->AddBuff(config->feverBuffID, this, -1.0f);
    }
}

void Character::_CheckFeverFinish() {
    if (!IsPlayer() || !IsFevering) return;
    // A fever ends on death, on disposal or when its points run out. Death and disposal end it
    // whatever is left.
    if (!_isDead && !_isDisposed && characterData.Fever->Value() > 0.0f) return;
    IsFevering = false;
    CharacterUtility::FeverStatusChanged(this, false, 0);
    if (auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::FeverConfig>(true)) {
        _buffProcessor->RemoveBuff(config->feverBuffID, false, false);
    }
}

}  // namespace Client::Character
