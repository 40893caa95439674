/*
 * Draws the image through a single shader pass, with a material that OnEnable builds anew each
 * time and without which the component disables itself.
 */
#include "presentation/post/InverseColor.h"

#include "PostShader.h"
#include "presentation/PresentationMessages.h"

namespace VantorEngine::ArtEffect {

void InverseColor::OnEnable() {
    auto shader = FindPostShader(_shader, Client::PresentationMessages::InverseColorShaderName);
    if (!shader) {
        SetEnabled(false);
        return;
    }
    _material = std::make_shared<Platform::Material>(shader);
}

void InverseColor::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                                 const std::shared_ptr<Platform::RenderTexture>& destination) {
    _material->SetTexture("_MainTex", source);
    Platform::Graphics::Blit(source, destination, _material.get(), 0);
    // Unbinds the source after the draw, so the material does not keep hold of this frame's
    // texture.
    _material->SetTexture("_MainTex", std::shared_ptr<Platform::RenderTexture>());
}

}  // namespace VantorEngine::ArtEffect
