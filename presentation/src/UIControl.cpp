/*
 * Switches a control's game object on or off and calls OnShow or OnHide only when its own active
 * flag changes.
 */
#include "presentation/UIControl.h"

namespace Client {

bool UIControl::IsVisible() const {
    Platform::GameObject* go = gameObject_.get();
    return go && go->activeSelf();
}

void UIControl::SetVisible(bool visible) {
    Platform::GameObject* go = gameObject_.get();
    if (!go) return;
    const bool was = go->activeSelf();
    go->SetActive(visible);
    if (was == visible) return;
    if (visible) OnShow();
    else OnHide();
}

}  // namespace Client
