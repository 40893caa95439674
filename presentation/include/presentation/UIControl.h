#pragma once
// The wrapper of one interface object. Until the interface toolkit lands it only shows and
// hides its object and runs the show and hide hooks on a change.
#include "engine/Disposable.h"
#include "platform/scene/GameObject.h"

namespace Client {

class UIControl : public VantorEngine::Disposable {
public:
    explicit UIControl(Platform::GameObject* gameObject) : gameObject_(gameObject) {}
    ~UIControl() override = default;

    Platform::GameObject* gameObject() const { return gameObject_.get(); }
    // The object's own active flag; false when the object is gone.
    bool IsVisible() const;
    // Sets the object's active flag; OnShow or OnHide runs only when the visibility changed.
    void SetVisible(bool visible);

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    void _DoDispose(bool) override {}

private:
    Platform::Handle<Platform::GameObject> gameObject_;
};

struct UIControlExtension {
    // SetVisible that does nothing for a missing control.
    static void SetVisibleEx(UIControl* control, bool visible) {
        if (control) control->SetVisible(visible);
    }
};

}  // namespace Client
