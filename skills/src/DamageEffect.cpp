/*
 * Finds the characters an effect reaches and damages them, each at most once per cooldown period.
 * Reset snapshots the source's attributes, _CreateDamageInfo puts that snapshot into the hit data,
 * and _effectedList remembers who was already hit until _OnTick clears it. Each hit may feed
 * passive skills, and a round that reached someone goes on to statistics, the skill event and the
 * QTE event.
 */
#include "skills/DamageEffect.h"

#include <algorithm>
#include <any>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/QTEManager.h"
#include "skills/BattleStatistics.h"
#include "skills/ISkillActor.h"
#include "skills/PassiveSkill.h"
#include "skills/SkillProcessor.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

void DamageEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                         std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    if (auto t = std::dynamic_pointer_cast<StaticData::DamageEffectTemplate>(effectData)) effectCD.Redefine(t->effectCD);
    // Read at reset, so hits carry the source's attributes as they were then, even if the source
    // changes or goes away later.
    _attrCache.Cache(source);
    _effectedList.clear();
}

void DamageEffect::Recycle() {
    _effectedList.clear();
    damageInfo = DamageInfo::Empty();
    Effect::Recycle();
}

void DamageEffect::_OnTick(float deltaTime) {
    // When the cooldown runs out the list is emptied, and characters already hit can be hit again.
    if (effectCD.Increase(deltaTime)) {
        _effectedList.clear();
        effectCD.Reset();
    }
}

DamageInfo DamageEffect::_CreateDamageInfo() {
    DamageInfo info;
    info.casterId = _rootSourceActor.SkillActorID;
    info.perfectHit = PerfectHit;
    info.attributeCache = _attrCache;
    auto source = Source();
    info.casterType = source ? source->GetCharacterType() : CharacterType::None;
    info.template_ = std::dynamic_pointer_cast<StaticData::DamageEffectTemplate>(effectData);
    return info;
}

void DamageEffect::_Damage() {
    // An owner that is gone or dead acts on nobody.
    auto owner = Owner();
    if (!owner || !owner->IsActive()) return;
    damageInfo = _CreateDamageInfo();
    CharacterList receivers;
    Collection(receivers, false);
    std::erase_if(receivers, [this](const std::shared_ptr<Character::Character>& c) {
        return std::find(_effectedList.begin(), _effectedList.end(), c) != _effectedList.end();
    });
    const auto& t = damageInfo.template_;
    auto rootSource = std::dynamic_pointer_cast<Character::Character>(RootSource());
    for (const auto& receiver : receivers) {
        // Each receiver gets its own copy, so a field that Damage changes in it reaches the
        // passive trigger but neither the next receiver nor the statistics below.
        DamageInfo copy = damageInfo;
        if (receiver->Damage(copy)) receiver->OnReceiveEffect(this);
        // Recorded even when Damage returns false, so a refused hit also waits for the cooldown.
        _effectedList.push_back(receiver);
        if (!(t && t->notTriggerPassive)) PassiveSkillUtility::InputDamageTrigger(rootSource.get(), receiver->ID, copy);
    }
    if (receivers.empty()) return;
    auto& manager = Character::CharacterManager::Instance();
    const bool qte = QTEManager::Instance().processing;
    auto source = Source();
    if (source && manager.IsHostPlayer(source->GetRootActor().get()) && !qte) {
        BattleStatistics::Instance().AddHostPlayerDamagePerfectRecord(damageInfo);
    }
    if (t && t->skillEventIdOnDamage > 0 && rootSource) rootSource->GetSkillProcessor()->InputSkillEvent(t->skillEventIdOnDamage);
    auto root = RootSource();
    if (root && !(t && t->donotTriggerQTE) && !qte && root->GetCampType() != CampType::Monster) {
        EventManager::Trigger(EventType::Character_DamageQTE, std::any(receivers));
    }
}

}  // namespace Client::Skill
