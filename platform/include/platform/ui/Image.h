#pragma once
// A picture in the interface: its colour and its laid-out size (width, height); nothing is
// drawn.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Platform {

class Image : public Component {
public:
    // The laid-out width (x) and height (y), in interface units.
    Vector2 sizeDelta = Vector2(100, 100);
    Color color = Color(1, 1, 1, 1);
};

}  // namespace Platform
