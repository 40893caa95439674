#pragma once
// The wrapper of one interface object: shows and hides it, and runs the show and hide hooks
// when its visibility changed.
#include "engine/Disposable.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

class UIControl : public Disposable {
public:
    explicit UIControl(Platform::GameObject* gameObject) : gameObject_(gameObject) {}
    ~UIControl() override = default;

    Platform::GameObject* gameObject() const { return gameObject_.get(); }
    // The object's own active flag; false when the object is missing.
    virtual bool IsVisible() const;
    // Sets the object's active flag; OnShow or OnHide runs only when the flag changed.
    virtual void SetVisible(bool visible);

protected:
    virtual void OnHide() {}
    virtual void OnShow() {}
    // Forgets the object.
    void _DoDispose(bool) override { gameObject_.Reset(); }

private:
    Platform::Handle<Platform::GameObject> gameObject_;
};

struct UIControlExtension {
    // Nothing for a missing control.
    static void SetVisibleEx(UIControl* control, bool visible) {
        if (control) control->SetVisible(visible);
    }
    // False for a missing control.
    static bool IsVisible(const UIControl* control) { return control && control->IsVisible(); }
};

}  // namespace VantorEngine
