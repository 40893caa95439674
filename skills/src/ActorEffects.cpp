#include "skills/ActorEffects.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "skills/ActorManagers.h"
#include "skills/EffectProcessor.h"
#include "skills/SkillMessages.h"
#include "skills/SkillProcessor.h"
#include "skills/SubCaster.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {

namespace SD = StaticData;
using Client::Character::Character;

template <class T>
const T* DataOf(const std::shared_ptr<SD::EffectTemplate>& data) {
    return dynamic_cast<const T*>(data.get());
}

// The pass most members share: the receivers the record selects, each acted on in order and
// told of the effect when the action answers true.
template <class Act>
void ActOnReceivers(Effect& effect, Effect::CharacterList& receivers, bool ignoreSkillInvisible, Act act) {
    effect.Collection(receivers, ignoreSkillInvisible);
    for (size_t i = 0; i < receivers.size(); ++i) {
        const std::shared_ptr<Character> receiver = receivers[i];
        if (receiver && act(*receiver)) receiver->OnReceiveEffect(&effect);
    }
}

}  // namespace

// ChangeMp.
void ChangeMpEffect::_ChangeMp() {
    const auto* t = DataOf<SD::ChangeMpEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        c.ChangeMp(c.GetVariableValue(AttributeType::MaxMp) * t->ratio + t->addtion);
        return true;
    });
}

// SubCaster.
void SubCasterEffect::_OnStart() {
    auto t = std::dynamic_pointer_cast<SD::SubCasterEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> source = Source();
    if (!source) {
        VantorEngine::Console::LogDesinerError(Messages::SubCasterNoSource);
        return;
    }
    if (!t) return;
    _subCaster = SubCasterManager::Instance().Spawn();
    _subCaster->Reset(RootSource().get(), Owner().get(), source.get(), nullptr, std::move(t), PerfectHit);
    _subCaster->Start();
}

void SubCasterEffect::Recycle() {
    _subCaster = nullptr;
    Effect::Recycle();
}

// BreakSubCaster.
void BreakSubCasterEffect::_Break() {
    const auto* t = DataOf<SD::BreakSubCasterEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> owner = Owner();
    if (!t || !owner) return;
    std::vector<std::shared_ptr<SubCaster>> subCasters;
    SubCasterManager::Instance().Collection(subCasters, owner.get(), t->areaType, t->radius, t->range, t->height,
                                            t->targetType, t->characterType);
    for (const auto& s : subCasters)
        if (s->Break(t->triggerCollideEffect, t->triggerFinishEffect)) s->OnReceiveEffect(this);
    if (subCasters.empty()) return;
    if (t->skillEventIdOnBreak > 0) {
        if (auto root = std::dynamic_pointer_cast<Character>(RootSource())) {
            if (SkillProcessor* p = root->GetSkillProcessor()) p->InputSkillEvent(t->skillEventIdOnBreak);
        }
    }
    if (t->effectsOnBreak) {
        // Copied: the record may lose its last other holder while the effects act.
        const auto effects = *t->effectsOnBreak;
        for (const auto& e : effects)
            if (EffectProcessor* p = owner->GetEffectProcessor()) p->AddEffect(e, nullptr, Source().get(), false, PerfectHit);
    }
}

// ImmuneNextDamage.
void ImmuneNextDamageEffect::_OnStart() {
    const auto* t = DataOf<SD::ImmuneNextDamageEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        c.SetImmnueNextDamage(t->lastTime);
        return true;
    });
}

// OverlayColor.
void OverlayColorEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                               std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    _receivers.clear();
}

void OverlayColorEffect::_OnStart() {
    const auto* t = DataOf<SD::OverlayColorEffectTemplate>(effectData);
    if (!t) return;
    ActOnReceivers(*this, _receivers, false, [t](Character& c) {
        if (c.Model) c.Model->SetOverlayColor(t->color);
        return true;
    });
}

void OverlayColorEffect::_OnFinished() {
    for (const auto& c : _receivers)
        if (c && c->Model) c->Model->SetDefaultMaterialColor();
}

// RecoveryCooling.
void RecoveryCoolingEffect::_OnStart() {
    const auto* t = DataOf<SD::RecoveryCoolingEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> owner = Owner();
    if (!t) return;
    CharacterList receivers;
    Collection(receivers, false);
    // Kept as the game has it: everyone the area admits recovers, whatever the condition
    // expression says; those that pass it come first.
    Client::Character::CharacterManager::Instance().Collection(receivers, owner.get(), t->areaType, t->radius, t->range,
                                                       t->height, t->targetType, t->characterType, false);
    for (size_t i = 0; i < receivers.size(); ++i) {
        const std::shared_ptr<Character> c = receivers[i];
        c->RecoverSkillCooling(t->time, t->timeRatio);
        c->OnReceiveEffect(this);
    }
}

// Turnaround.
const Platform::Quaternion TurnaroundEffect::_turnQ = Platform::Quaternion::Euler(0, 180, 0);

void TurnaroundEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                             std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    _receivers.clear();
}

void TurnaroundEffect::_Turn() {
    _receivers.clear();
    Collection(_receivers, false);
    for (size_t i = 0; i < _receivers.size(); ++i) {
        const std::shared_ptr<Character> c = _receivers[i];
        c->SetRotation(_turnQ * c->GetRotation());
    }
}

}  // namespace Client::Skill
