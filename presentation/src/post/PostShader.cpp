/*
 * Picks the shader for a post effect, returning null after logging when the lookup by name fails,
 * so callers must test the result before they build a material.
 */
#include "PostShader.h"

#include "assets/ResourceTools.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "presentation/PresentationMessages.h"

namespace VantorEngine::ArtEffect {

std::shared_ptr<Platform::Shader> FindPostShader(const std::shared_ptr<Platform::Shader>& preset, const std::string& name) {
    if (preset) return preset;
    auto shader = ResourceTools::GetShader(name);
    if (!shader) Platform::EngineConsole::LogError(Platform::Format(Client::PresentationMessages::ShaderNotFound, name));
    return shader;
}

}  // namespace VantorEngine::ArtEffect
