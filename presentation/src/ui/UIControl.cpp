/*
 * Shows or hides a control through its game object and calls OnShow or OnHide only when the active
 * flag really changed; without an object nothing happens.
 */
#include "presentation/ui/UIControl.h"

namespace VantorEngine {

bool UIControl::IsVisible() const {
    Platform::GameObject* go = gameObject_.get();
    return go && go->activeSelf();
}

void UIControl::SetVisible(bool visible) {
    Platform::GameObject* go = gameObject_.get();
    const bool was = go && go->activeSelf();
    if (go) go->SetActive(visible);
    const bool now = go && go->activeSelf();
    if (was == now) return;
    if (now) OnShow();
    else OnHide();
}

}  // namespace VantorEngine
