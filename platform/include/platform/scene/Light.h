#pragma once
// A light source: plain data that the renderer would read.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color(1, 1, 1, 1);
    float intensity = 1.0f;
    float range = 10.0f;
    // Layers the light affects, one bit per layer.
    int cullingMask = -1;
};

}  // namespace Platform
