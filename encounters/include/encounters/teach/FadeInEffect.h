#pragma once
// Fades its camera's picture in over five seconds from its creation: each frame's image is drawn
// through "Hidden/FadeIn" with the elapsed share of the five seconds. A new fade needs a new
// component.
#include <memory>

#include "engine/Timer.h"
#include "platform/Behaviour.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"

namespace Client::Teach {

class FadeInEffect : public Platform::Behaviour, public Platform::ImageEffect {
public:
    static constexpr float kFadeTime = 5.0f;

    FadeInEffect() = default;
    // A copy (a clone's) fades anew.
    FadeInEffect(const FadeInEffect& other) : Behaviour(other), ImageEffect(other) {}

    void Update() override;
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;
    void OnDestroy() override { _material.reset(); }

    // 0 at creation, 1 from five seconds on.
    float FadeValue() const { return _timer.CurrentNormalized(); }
    const Platform::Material* material() const { return _material.get(); }

private:
    bool _initialised = false;
    std::shared_ptr<Platform::Material> _material;
    VantorEngine::Timer _timer{kFadeTime};
};

// Lets scene templates carry the component.
void RegisterFadeInEffectCodec();

}  // namespace Client::Teach
