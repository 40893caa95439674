/*
 * Tints the renderers under a loaded resource through property overrides, and plays or stops its
 * particle systems as one effect. The color is stored apart from the renderers, so one set before
 * loading is applied by OnResourceLoaded, and it outlives an unload.
 */
#include "encounters/scene/TintColorObject.h"

#include "RhythmDrive.h"

namespace Client {

namespace {

// One block for every tinted object: the renderers' overrides pass through it.
Platform::MaterialPropertyBlock& SharedBlock() {
    static auto* block = new Platform::MaterialPropertyBlock();
    return *block;
}

bool SameColor(const Platform::Color& a, const Platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void TintColorObject::SetTintColor(const Platform::Color& color) {
    // An unchanged color skips the pass over all renderers. This relies on the load path applying
    // the stored color itself.
    if (SameColor(color, _tintColor)) return;
    _tintColor = color;
    ApplyTint();
}

void TintColorObject::ApplyTint() {
    for (const auto& handle : _renderers)
        if (auto* r = handle.get()) RhythmDrive::SetOverride(*r, SharedBlock(), TintColorProperty, _tintColor);
}

void TintColorObject::OnResourceLoaded(Platform::GameObject* go) {
    RhythmObject::OnResourceLoaded(go);
    _renderers.clear();
    for (auto* r : go->GetComponentsInChildren<Platform::Renderer>(true)) _renderers.emplace_back(r);
    ApplyTint();
}

void TintColorObject::OnResourceUnloaded(Platform::GameObject* go) {
    RhythmObject::OnResourceUnloaded(go);
    _renderers.clear();
}

// One playing system is enough; with nothing loaded the answer is false.
bool TintColorGFX::IsPlaying() const {
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get(); ps && ps->isPlaying()) return true;
    return false;
}

void TintColorGFX::Play() {
    // Children are in the list themselves.
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get()) ps->Play(false);
}

void TintColorGFX::Stop(bool clear) {
    // Clearing removes living particles at once, while plain stopping lets them live out their
    // time.
    const auto behavior = clear ? Platform::ParticleSystemStopBehavior::StopEmittingAndClear
                                : Platform::ParticleSystemStopBehavior::StopEmitting;
    for (const auto& handle : _particleSystems)
        if (auto* ps = handle.get()) ps->Stop(false, behavior);
}

}  // namespace Client
