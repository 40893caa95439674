/*
 * Drives a cluster's animations, particle systems and renderers from one accumulated pass time.
 * SetRhythms fills the three lists from either kind of manifest, Reset puts everything at an
 * absolute time, and Tick then moves it on by a delta. The parts are held through handles that are
 * tested at each use, so a part that is gone is skipped.
 */
#include "encounters/scene/ClusterRhythm.h"

#include "RhythmDrive.h"
#include "encounters/scene/AnimationHelp.h"
#include "presentation/ui/Manifest.h"

namespace Client {

namespace {

// One block for every cluster: the renderers' overrides pass through it.
Platform::MaterialPropertyBlock& SharedBlock() {
    static auto* block = new Platform::MaterialPropertyBlock();
    return *block;
}

}  // namespace

// All groups are merged into the same three lists, so their keys play no part here. A null
// manifest leaves the cluster empty.
void ClusterRhythm::SetRhythms(const ClientArt::SceneModuleManifest* manifest) {
    Clear();
    if (!manifest) return;
    for (const ClientArt::RhythmGroup& group : manifest->RhythmGroups) {
        for (const auto& a : group.Animations) AddAnimation(a.Get(manifest));
        for (const auto& ps : group.ParticleSystems) AddParticleSystem(ps.Get(manifest));
        AddRenderers(group.RendererRoot.Get(manifest));
    }
}

// This kind of manifest supplies no renderers, so after this overload SetPassTime has nothing to
// write to.
void ClusterRhythm::SetRhythms(const VantorEngine::Manifest* manifest) {
    Clear();
    if (!manifest) return;
    for (Platform::Animation* a : manifest->RhythmAnimations()) AddAnimation(a);
    for (Platform::ParticleSystem* ps : manifest->RhythmParticleSystems()) AddParticleSystem(ps);
}

void ClusterRhythm::AddAnimation(Platform::Animation* animation) {
    // Only a clip that has its own state can be put at a time.
    if (animation && !animation->clip.empty() && AnimationHelp::GetAnimationState(animation, animation->clip))
        _animations.emplace_back(animation);
}

void ClusterRhythm::AddParticleSystem(Platform::ParticleSystem* ps) {
    if (!ps) return;
    ps->Stop();
    _particleSystems.emplace_back(ps);
}

void ClusterRhythm::AddRenderers(Platform::GameObject* root) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<Platform::Renderer>(true)) _renderers.emplace_back(r);
}

void ClusterRhythm::Clear() {
    _animations.clear();
    _particleSystems.clear();
    _renderers.clear();
    _passTime = 0;
}

// Counts the stored handles, including those whose object has since gone.
int ClusterRhythm::GetCount() const {
    return static_cast<int>(_animations.size() + _particleSystems.size() + _renderers.size());
}

void ClusterRhythm::SampleAnimations() {
    for (const auto& handle : _animations)
        if (auto* a = handle.get()) RhythmDrive::SampleLoops(*a, _passTime);
}

void ClusterRhythm::SetPassTime() {
    for (const auto& handle : _renderers)
        if (auto* r = handle.get()) RhythmDrive::SetOverride(*r, SharedBlock(), PassTimeProperty, _passTime);
}

void ClusterRhythm::Reset(float passTime) {
    _passTime = passTime;
    SampleAnimations();
    // Here the particles restart and run the full passTime, while Tick adds only its delta. After
    // Reset(2) and Tick(0.5) the loops are sampled at 2.5 and the particles have run 2 and then
    // 0.5.
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get()) ps->Simulate(passTime, true, true);
    for (const auto& handle : _renderers)
        if (auto* r = handle.get()) r->SetEnabled(true);
    SetPassTime();
}

void ClusterRhythm::Tick(float deltaTime) {
    _passTime += deltaTime;
    SampleAnimations();
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get()) ps->Simulate(deltaTime, true, false);
    SetPassTime();
}

}  // namespace Client
