#pragma once
// The base of everything the interface shows (images, raw images, texts): a colour and
// whether pointer events may pick it. Live graphics under a canvas are what the event system's
// ray cast sees.
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Platform {

class Graphic : public Component {
public:
    Color color = Color(1, 1, 1, 1);
    // Pointer events see only graphics that are ray-cast targets.
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;

    // The live graphics, in the order they became live.
    static std::vector<Graphic*> Live();

protected:
    Graphic() = default;
    explicit Graphic(const Color& initial) : color(initial) {}
    Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}
};

}  // namespace Platform
