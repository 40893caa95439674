#pragma once
// Small interface components: the event-trigger helper, the sorting of renderers, the
// billboard, the safe-area fit, the two-graphic toggle and the layer-type record.
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/math/Rect.h"
#include "platform/scene/Camera.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace VantorEngine::UI {

struct UIEventListener {
    // Takes the object's event trigger (adding one when it has none), appends an entry of
    // `eventID` whose listener is `action`, and returns the trigger; null without an object.
    static Platform::EventTrigger* AddListener(Platform::GameObject* go, Platform::EventTriggerType eventID,
                                               Platform::Delegate<void(Platform::PointerEventData&)> action);
};

}  // namespace VantorEngine::UI

namespace VantorEngine {

// Puts the renderers and particle systems of its object and its children (inactive ones too)
// into one sorting layer and order; reapplied on activation and on a change.
class UIRenderOrder : public Platform::Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    void OnEnable() override { Apply(); }
    void Apply();

private:
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
};

}  // namespace VantorEngine

// Keeps its object turned to the camera (the main camera unless one is set).
class Billboard : public Platform::Behaviour {
public:
    Platform::Camera* mainCamera() const { return mainCamera_.get(); }
    void SetMainCamera(Platform::Camera* camera) { mainCamera_ = camera; }
    bool Inverse = false;

    void Start() override;
    void Update() override;

private:
    Platform::Handle<Platform::Camera> mainCamera_;
};

struct SafeAreaUtils {
    // The platform's safe area: x, y out; width, height preset to the screen size. Nothing in
    // the system sets it.
    using GetSafeArea = std::function<void(float& x, float& y, float& width, float& height)>;
    static GetSafeArea delegateGetSafeArea;
    // The safe rectangle in pixels: the callback's, or the whole screen.
    static Platform::Rect Get();
};

// Fits its interface rectangle into the screen's safe area when it wakes.
class SafeAreaPanel : public Platform::Component {
public:
    Platform::RectTransform* target() const { return target_.get(); }
    bool Simulate_X = false;

    void Awake() override;
    void ApplySafeArea();

private:
    Platform::Handle<Platform::RectTransform> target_;
};

namespace UGUI::Extension {

// A toggle that shows its check mark's object when on and its background's when off.
class ToggleExtendControl : public Platform::Toggle {
public:
    void Start() override;
    void OnChanged(bool isOn);
};

}  // namespace UGUI::Extension

namespace Client {

// A plain record of interface layer types; nothing in the system reads it.
struct UILayerTypeData {
    std::vector<std::string> types;
};

}  // namespace Client
