/*
 * Mirrors the global fog settings in a component: OnEnable switches fog on and reads the current
 * values into the fields, and the setters write a value through to RenderSettings when it differs
 * from the field.
 */
#include "presentation/post/Fog.h"

namespace VantorEngine::ArtEffect {

using Platform::RenderSettings;

void Fog::SetColor(const Platform::Color& value) {
    // Compares with the cached field, not with RenderSettings itself, so setting an unchanged
    // value leaves the global one alone.
    if (value.r == _color.r && value.g == _color.g && value.b == _color.b && value.a == _color.a) return;
    _color = value;
    RenderSettings::fogColor() = value;
}

void Fog::SetMode(int value) {
    if (value == _mode) return;
    _mode = value;
    RenderSettings::fogMode() = static_cast<Platform::FogMode>(value);
}

void Fog::SetStart(float value) {
    if (value == _start) return;
    _start = value;
    RenderSettings::fogStartDistance() = value;
}

void Fog::SetEnd(float value) {
    if (value == _end) return;
    _end = value;
    RenderSettings::fogEndDistance() = value;
}

void Fog::SetDensity(float value) {
    if (value == _density) return;
    _density = value;
    RenderSettings::fogDensity() = value;
}

void Fog::OnEnable() {
    RenderSettings::fog() = true;
    // Reads rather than writes: the scene's fog values win over whatever the fields held before
    // enabling.
    _color = RenderSettings::fogColor();
    _mode = static_cast<int>(RenderSettings::fogMode());
    _start = RenderSettings::fogStartDistance();
    _end = RenderSettings::fogEndDistance();
    _density = RenderSettings::fogDensity();
}

// Only the switch is turned off; colour, mode, distances and density keep their last values.
void Fog::OnDisable() { RenderSettings::fog() = false; }

}  // namespace VantorEngine::ArtEffect
