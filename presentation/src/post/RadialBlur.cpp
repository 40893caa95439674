/*
 * Blurs the image around a centre point, using a material built once in Awake. If the shader is
 * missing there, the component switches itself off, and OnEnable does so again on later attempts
 * to enable it.
 */
#include "presentation/post/RadialBlur.h"

#include <string>

#include "PostShader.h"
#include "platform/EngineConsole.h"
#include "presentation/PresentationMessages.h"

namespace VantorEngine::ArtEffect {

namespace M = Client::PresentationMessages;

// Copies the four blur settings alone; the material is not shared, and a copy gets its own when
// its Awake runs.
RadialBlur::RadialBlur(const RadialBlur& other)
    : Component(other),
      ImageEffect(other),
      CenterX(other.CenterX),
      CenterY(other.CenterY),
      Strength(other.Strength),
      CenterR(other.CenterR) {}

void RadialBlur::Awake() {
    _paramId = Platform::Shader::PropertyToID("_Param");
    auto shader = FindPostShader(nullptr, M::RadialBlurShaderName);
    if (!shader) {
        SetEnabled(false);
        return;
    }
    _material = std::make_shared<Platform::Material>(shader);
    Platform::EngineConsole::Log(M::RadialBlurId + std::to_string(_paramId));
}

void RadialBlur::OnEnable() {
    // Its creation failed: there is nothing to blur with.
    if (!_material) SetEnabled(false);
}

void RadialBlur::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                               const std::shared_ptr<Platform::RenderTexture>& destination) {
    // Sent on every draw, so changed fields show in the next image. The shader receives the radius
    // value CenterR in z and Strength in w.
    _material->SetVector("_Param", Platform::Vector4(CenterX, CenterY, CenterR, Strength));
    Platform::Graphics::Blit(source, destination, _material.get());
}

}  // namespace VantorEngine::ArtEffect
