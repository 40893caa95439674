/*
 * Draws the camera image through the fade-in shader, with a value taken from a timer that Update
 * advances by the frame time. The shader is looked up at the first rendered image, and if it is
 * missing the image is passed through unchanged.
 */
#include "encounters/teach/FadeInEffect.h"

#include "assets/ResourceTools.h"
#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Time.h"
#include "platform/assets/TemplateCodec.h"

namespace Client::Teach {

namespace M = EncountersMessages;

void FadeInEffect::Update() { _timer.Increase(Platform::Time::deltaTime()); }

void FadeInEffect::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                                 const std::shared_ptr<Platform::RenderTexture>& destination) {
    if (!_initialised) {
        // Set before the lookup, so a missing shader is searched for and warned about once, not on
        // every frame.
        _initialised = true;
        if (auto shader = VantorEngine::ResourceTools::GetShader(M::kFadeInShader)) {
            _material = std::make_shared<Platform::Material>(shader);
            VantorEngine::Console::Log(M::kFadeInInit);
        } else {
            VantorEngine::Console::LogWarning(M::kFadeInNoShader);
        }
    }
    if (!_material) {
        // The copy is still needed without a material, or the destination would receive no image.
        Platform::Graphics::Blit(source, destination);
        return;
    }
    const float value = FadeValue();
    _material->SetTexture(M::kFadeInMainTex, source);
    _material->SetFloat(M::kFadeInValue, value);
    VantorEngine::Console::Log(M::kFadeInRender, value);
    Platform::Graphics::Blit(source, destination, _material.get());
}

void RegisterFadeInEffectCodec() {
    // Both callbacks are empty: templates neither store nor restore anything of this effect.
    Platform::TemplateCodec::Register<FadeInEffect>([](const FadeInEffect&, nlohmann::json&) {},
                                                    [](FadeInEffect&, const nlohmann::json&, const Platform::TemplateReadContext&) {});
}

}  // namespace Client::Teach
