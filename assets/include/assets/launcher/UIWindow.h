#pragma once
// A window built from a built-in interface template: its canvas, its manifest, and the hooks
// a window runs when it is made, released, shown and hidden.
#include <string_view>

#include "assets/launcher/BuiltinResourceOject.h"
#include "platform/ui/Canvas.h"
#include "presentation/ui/Manifest.h"

namespace Client::Launcher {

class UIWindow : public BuiltinResourceOject {
public:
    void Show();
    void Hide();

    // The manifest's item of that key; null when the window has no manifest.
    template <class T>
    T* GetItem(std::string_view key) const {
        VantorEngine::Manifest* manifest = _manifest.get();
        return manifest ? manifest->GetItem<T>(key) : nullptr;
    }
    Platform::Canvas* canvas() const { return _canvas.get(); }

protected:
    void OnLoaded(Platform::GameObject* go) override;
    void OnUnloaded(Platform::GameObject* go) override;
    virtual void OnInit() {}
    virtual void OnRelease() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<VantorEngine::Manifest> _manifest;
};

}  // namespace Client::Launcher
