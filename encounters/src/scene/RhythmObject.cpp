/*
 * Collects the particle systems and animations under a loaded resource, inactive ones included,
 * and puts them at a given time on request. Once the resource is unloaded the lists are empty, and
 * both calls do nothing.
 */
#include "encounters/scene/RhythmObject.h"

#include "RhythmDrive.h"

namespace VantorEngine {

void RhythmObject::OnResourceLoaded(Platform::GameObject* go) {
    _particleSystems.clear();
    _animations.clear();
    for (auto* ps : go->GetComponentsInChildren<Platform::ParticleSystem>(true)) _particleSystems.emplace_back(ps);
    for (auto* a : go->GetComponentsInChildren<Platform::Animation>(true)) _animations.emplace_back(a);
}

void RhythmObject::OnResourceUnloaded(Platform::GameObject*) {
    _particleSystems.clear();
    _animations.clear();
}

void RhythmObject::RhythmSimulate(float time, bool restart) {
    // Children are excluded because nested systems have their own list entries; including them
    // would advance those twice.
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get()) ps->Simulate(time, false, restart, false);
}

void RhythmObject::RhythmSample(float time) {
    for (const auto& handle : _animations)
        if (auto* a = handle.get()) Client::RhythmDrive::SampleLoops(*a, time);
}

}  // namespace VantorEngine
