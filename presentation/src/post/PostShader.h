#pragma once
// Shader lookup for the post effects.
#include <memory>
#include <string>

#include "platform/render/Shader.h"

namespace VantorEngine::ArtEffect {

// `preset` when set, else the shader of that name from the shader bundle; a missing one is
// logged as an engine error.
std::shared_ptr<Platform::Shader> FindPostShader(const std::shared_ptr<Platform::Shader>& preset, const std::string& name);

}  // namespace VantorEngine::ArtEffect
