/*
 * Holds the running effects of a caster: AddEffect creates and starts them, Tick drives them and
 * gives the ended ones back to RecyclableManager. An effect may add or stop others from inside its
 * own hooks, so Tick and StopEffect walk by index and hold the current effect by shared_ptr.
 * _generation tells Tick that the whole list was cleared under it.
 */
#include "skills/EffectProcessor.h"

#include <cstddef>

#include "engine/RecyclableManager.h"
#include "platform/Prefetch.h"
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
    // Joins the list only after Start, so effects that Start itself adds here stand ahead of it.
    _tickingEffects.push_back(effect);
    return effect->GetUniqueID();
}

void EffectProcessor::Prefetch(int stage) const { Platform::PrefetchFirst(_tickingEffects, stage); }

void EffectProcessor::Tick(float deltaTime) {
    const std::uint64_t generation = _generation;
    // By index, each effect's successor taken before it acts: one added while the last is ticked
    // waits for the next tick.
    for (size_t i = 0; i < _tickingEffects.size();) {
        const bool last = i + 1 == _tickingEffects.size();
        std::shared_ptr<Effect> effect = _tickingEffects[i];
        const bool running = effect->Tick(deltaTime);
        // The effect's own doings stopped every effect of this processor: the walk is over.
        if (generation != _generation) return;
        if (running) {
            ++i;
        } else {
            // The index stays as it is, because the next effect has moved into this place.
            _tickingEffects.erase(_tickingEffects.begin() + static_cast<std::ptrdiff_t>(i));
            VantorEngine::RecyclableManager::Instance().Recycle(effect);
        }
        if (last) return;
    }
}

void EffectProcessor::StopEffect(int effectUniqueID) {
    // By index: a stopped effect's doings may add effects here.
    for (size_t i = 0; i < _tickingEffects.size(); ++i) {
        if (_tickingEffects[i]->GetUniqueID() != effectUniqueID) continue;
        std::shared_ptr<Effect> effect = _tickingEffects[i];
        effect->Finish();
        // The effect is left in the list; Tick removes and recycles it once it reports that it no
        // longer runs.
        effect->Stop();
    }
}

void EffectProcessor::_Clear(bool finish) {
    // Counter and list change before any effect is touched, so a Tick in progress ends, and
    // effects added by Finish or Stop land in the new list and survive.
    ++_generation;
    std::vector<std::shared_ptr<Effect>> effects;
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
