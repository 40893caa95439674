#pragma once
// What the rhythm pieces do alike: put looping animation states at a music time, and write
// one value into renderers' property overrides through a block shared by the caller's class.
#include <string_view>
#include <type_traits>

#include "platform/animation/Animation.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"

namespace Client::RhythmDrive {

// Every enabled looping state goes to `time`, then the animation is sampled.
inline void SampleLoops(Platform::Animation& animation, float time) {
    for (const auto& state : animation.states())
        if (state->enabled && state->wrapMode == Platform::WrapMode::Loop) state->time = time;
    animation.Sample();
}

// Reads the renderer's overrides into `block`, sets one value, writes them back.
template <class T>
void SetOverride(Platform::Renderer& renderer, Platform::MaterialPropertyBlock& block, std::string_view name, const T& value) {
    renderer.GetPropertyBlock(block);
    if constexpr (std::is_same_v<T, Platform::Color>) block.SetColor(name, value);
    else block.SetFloat(name, value);
    renderer.SetPropertyBlock(block);
}

}  // namespace Client::RhythmDrive
