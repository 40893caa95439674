#pragma once
// Bloom on the game camera: bright parts of the frame are blurred through a pyramid of
// half-size textures and added back. Its settings come from a static-data template chosen by
// id, applied on the first render after the id changed or the component was enabled.
#include <array>
#include <memory>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace VantorEngine::ArtEffect {

class Bloom : public Platform::Component, public Platform::ImageEffect {
public:
    static constexpr int kMaxIterations = 16;

    Bloom() = default;
    // A copy has its own material once enabled, and no pyramid.
    Bloom(const Bloom& other);

    float _threshold = 0.8f;
    float _softKnee = 0.5f;
    float _radius = 2.5f;
    float _intensity = 0.8f;
    bool _antiFlicker = true;
    // Set by the camera rig when it added or configured the component.
    bool runAdd = false;
    int _shaderBloomTemplateID = 0;
    bool _shaderBloomTemplateChanged = false;
    // When null, the bloom shader is looked up by name.
    std::shared_ptr<Platform::Shader> _shader;

    // The threshold in gamma space (never below 0), and converted to linear.
    float thresholdGamma() const;
    void SetThresholdGamma(float value) { _threshold = value; }
    float thresholdLinear() const;
    void SetThresholdLinear(float value);
    float softKnee() const { return _softKnee; }
    void SetSoftKnee(float value) { _softKnee = value; }
    float radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }
    float intensity() const;
    void SetIntensity(float value) { _intensity = value; }
    bool antiFlicker() const { return _antiFlicker; }
    void SetAntiFlicker(bool value) { _antiFlicker = value; }

    // Null while disabled.
    const Platform::Material* material() const { return _material.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender() override;
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

private:
    std::shared_ptr<Platform::Material> _material;
    std::array<std::shared_ptr<Platform::RenderTexture>, kMaxIterations> _blurBuffer1;
    std::array<std::shared_ptr<Platform::RenderTexture>, kMaxIterations> _blurBuffer2;
};

}  // namespace VantorEngine::ArtEffect
