#pragma once
// The root of a piece of interface: how it is shown and which camera renders it. A root
// canvas's rectangle is the screen; an overlay canvas's pivot sits at the screen's centre, so
// its world points are screen pixels. Nothing is drawn.
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    // The camera that renders the canvas; null when none is set or it is gone.
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    // The camera pointer events on this canvas are seen through: none for an overlay canvas.
    Camera* eventCamera() const { return renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera(); }

    // Canvases with a higher order are drawn over lower ones.
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    // The outermost canvas above (or on) an object, or null.
    static Canvas* RootOf(const GameObject* go);
    // Lays every live root canvas out again (after the screen size changed).
    static void ForceUpdateCanvases();

    void OnEnable() override;

private:
    Handle<Camera> worldCamera_;
};

}  // namespace Platform
