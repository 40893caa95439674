#include "skills/EffectProcessor.h"

#include "engine/RecyclableManager.h"
#include "skills/Effect.h"
#include "skills/SkillUtility.h"

namespace Client::Skill {

EffectProcessor::~EffectProcessor() = default;

int EffectProcessor::AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                               ISkillActor* source, bool persistant, bool perfectHit) {
    if (!effectData) return -1;
    std::shared_ptr<Effect> effect =
        SkillUtility::CreateEffect(effectData, EffectCaster, receiver, source, persistant, perfectHit);
    if (!effect) return -1;
    effect->Start();
    _tickingEffects.push_back(effect);
    return effect->GetUniqueID();
}

void EffectProcessor::Tick(float deltaTime) {
    const std::uint64_t generation = _generation;
    for (auto it = _tickingEffects.begin(); it != _tickingEffects.end();) {
        auto next = std::next(it);
        std::shared_ptr<Effect> effect = *it;
        const bool running = effect->Tick(deltaTime);
        // The effect's own doings stopped every effect of this processor: the walk is over.
        if (generation != _generation) return;
        if (!running) {
            _tickingEffects.erase(it);
            VantorEngine::RecyclableManager::Instance().Recycle(effect);
        }
        it = next;
    }
}

void EffectProcessor::StopEffect(int effectUniqueID) {
    for (const auto& effect : _tickingEffects) {
        if (effect->GetUniqueID() != effectUniqueID) continue;
        effect->Finish();
        effect->Stop();
    }
}

void EffectProcessor::_Clear(bool finish) {
    ++_generation;
    std::list<std::shared_ptr<Effect>> effects;
    effects.swap(_tickingEffects);
    for (const auto& effect : effects) {
        if (finish) effect->Finish();
        effect->Stop();
        VantorEngine::RecyclableManager::Instance().Recycle(effect);
    }
}

void EffectProcessor::StopAllEffect() { _Clear(true); }

void EffectProcessor::Reset() { _Clear(false); }

void EffectProcessor::OnDrawGizmo() {
    for (const auto& effect : _tickingEffects) effect->OnDrawGizmo();
}

}  // namespace Client::Skill
