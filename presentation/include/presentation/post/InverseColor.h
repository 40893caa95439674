#pragma once
// Inverts the colours of the interface camera's frame (switched by a skill effect).
#include <memory>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace VantorEngine::ArtEffect {

class InverseColor : public Platform::Component, public Platform::ImageEffect {
public:
    InverseColor() = default;
    InverseColor(const InverseColor& other) : Component(other), ImageEffect(other), _shader(other._shader) {}

    // When null, "Hidden/InverseColor" is looked up.
    std::shared_ptr<Platform::Shader> _shader;

    // Made on enable, destroyed on disable.
    const Platform::Material* material() const { return _material.get(); }

    void OnEnable() override;
    void OnDisable() override { _material.reset(); }
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

private:
    std::shared_ptr<Platform::Material> _material;
};

}  // namespace VantorEngine::ArtEffect
