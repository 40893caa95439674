#pragma once
// The root of a piece of interface: which camera renders it. Nothing is drawn.
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace Platform {

class Canvas : public Component {
public:
    // The camera that renders the canvas; null when none is set or it is gone.
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    // Canvases with a higher order are drawn over lower ones.
    int sortingOrder = 0;

private:
    Handle<Camera> worldCamera_;
};

}  // namespace Platform
