#pragma once
// A blur away from a point of the screen, driven by skill effects through the camera rig.
#include <memory>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace VantorEngine::ArtEffect {

class RadialBlur : public Platform::Component, public Platform::ImageEffect {
public:
    RadialBlur() = default;
    RadialBlur(const RadialBlur& other);

    // The centre in screen space, 0 to 1.
    float CenterX = 0.5f;
    float CenterY = 0.5f;
    float Strength = 0.1f;
    float CenterR = 2.0f;

    // Null when its shader was missing at creation; such a component stays disabled.
    const Platform::Material* material() const { return _material.get(); }
    int paramId() const { return _paramId; }

    void Awake() override;
    void OnEnable() override;
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

private:
    int _paramId = 0;
    std::shared_ptr<Platform::Material> _material;
};

}  // namespace VantorEngine::ArtEffect
