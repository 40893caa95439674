#pragma once
// Rhythm objects that can be tinted ("_TintColor" through the renderers' property overrides,
// so no material is copied), and the effect form that also plays its particle systems.
#include <vector>

#include "encounters/scene/RhythmObject.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace Client {

class TintColorObject : public VantorEngine::RhythmObject {
public:
    static constexpr const char* TintColorProperty = "_TintColor";

    const Platform::Color& GetTintColor() const { return _tintColor; }
    // Nothing when the colour equals the stored tint; else stores and applies it.
    void SetTintColor(const Platform::Color& color);

    const std::vector<Platform::Handle<Platform::Renderer>>& renderers() const { return _renderers; }

protected:
    void OnResourceLoaded(Platform::GameObject* go) override;
    void OnResourceUnloaded(Platform::GameObject* go) override;

private:
    void ApplyTint();
    Platform::Color _tintColor = Platform::Color(1, 1, 1, 1);
    std::vector<Platform::Handle<Platform::Renderer>> _renderers;
};

class TintColorGFX : public TintColorObject {
public:
    // Any of its particle systems plays.
    bool IsPlaying() const;
    void Play();
    // All stop emitting (children untouched); `clear` also removes the particles emitted.
    void Stop(bool clear);
};

}  // namespace Client
