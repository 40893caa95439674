#include "assets/launcher/UIWindow.h"

namespace Client::Launcher {

void UIWindow::Show() {
    SetActive(true);
    OnShow();
}

void UIWindow::Hide() {
    OnHide();
    SetActive(false);
}

void UIWindow::OnLoaded(Platform::GameObject* go) {
    if (!go) return;
    _canvas = go->GetComponent<Platform::Canvas>();
    _manifest = go->GetComponent<VantorEngine::Manifest>();
    OnInit();
}

void UIWindow::OnUnloaded(Platform::GameObject* go) {
    if (!go) return;
    OnRelease();
    _canvas = nullptr;
    _manifest = nullptr;
}

}  // namespace Client::Launcher
