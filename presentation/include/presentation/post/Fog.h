#pragma once
// A scene's fog as a component: enabling it switches the engine's global fog on and takes its
// settings over; each property writes through to the global fog when its value changes.
#include "platform/RenderSettings.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace VantorEngine::ArtEffect {

class Fog : public Platform::Component {
public:
    const Platform::Color& color() const { return _color; }
    void SetColor(const Platform::Color& value);
    int mode() const { return _mode; }
    void SetMode(int value);
    float start() const { return _start; }
    void SetStart(float value);
    float end() const { return _end; }
    void SetEnd(float value);
    float density() const { return _density; }
    void SetDensity(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Color _color = Platform::Color(0.5f, 0.5f, 0.5f, 1);
    // The engine's fog mode number (1 linear).
    int _mode = 1;
    float _start = 10;
    float _end = 50;
    float _density = 0.5f;
};

}  // namespace VantorEngine::ArtEffect
