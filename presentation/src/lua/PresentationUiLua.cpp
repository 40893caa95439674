/*
 * Registers the interface components and their helpers in four functions, which differ in the
 * table they fill. RegisterPresentationUiEngineLua writes to the module open at the call and puts
 * the event listener in a nested UI table; RegisterPresentationUiLua puts the image classes into a
 * UI table; the other two add to whatever module is open. Each module opened here is closed again
 * in the same function, so the caller's module is still the open one afterwards.
 */
#include "presentation/lua/PresentationLua.h"
#include "presentation/ui/Manifest.h"
#include "presentation/ui/UIControl.h"
#include "presentation/ui/UIImage.h"
#include "presentation/ui/UIPlaySound.h"
#include "presentation/ui/UIWidgets.h"

namespace Client {

using Platform::GameObject;

void RegisterPresentationUiEngineLua(Platform::Lua::Registrar& r) {
    using VantorEngine::Manifest;
    r.Class<Manifest, Platform::Component>("Manifest")
        .Method("GetItem", [](Manifest& m, const std::string& key) { return m.GetItem(key); })
        .Method("GetI18NText", [](const Manifest& m, const std::string& key) { return m.GetI18NText(key); })
        .Method("_GenLuaCode", &Manifest::_GenLuaCode)
        .End();

    using VantorEngine::UIControl;
    // Scripts build a control around a game object; Dispose goes through a lambda that takes no
    // further argument.
    r.Class<UIControl>("UIControl")
        .Constructor<GameObject*>()
        .Property("gameObject", &UIControl::gameObject)
        .Method("IsVisible", &UIControl::IsVisible)
        .Method("SetVisible", &UIControl::SetVisible)
        .Method("Dispose", [](UIControl& c) { c.Dispose(); })
        .End();
    // These take the control as an ordinary first argument and by pointer, so a script writes
    // UIControlExtension.SetVisibleEx(c, true) instead of calling a method on the control.
    r.StaticLib("UIControlExtension")
        .Function("SetVisibleEx", [](UIControl* c, bool visible) { VantorEngine::UIControlExtension::SetVisibleEx(c, visible); })
        .Function("IsVisible", [](const UIControl* c) { return VantorEngine::UIControlExtension::IsVisible(c); })
        .End();

    using VantorEngine::UIPlaySound;
    // The trigger is its number (PointerClick 0 .. Disable 4).
    r.Class<UIPlaySound, Platform::Component>("UIPlaySound")
        .Field("trigger", &UIPlaySound::trigger)
        .Field("Event", &UIPlaySound::Event)
        .End();

    using VantorEngine::UIRenderOrder;
    r.Class<UIRenderOrder, Platform::Component>("UIRenderOrder")
        .Property("SortingLayerName", [](const UIRenderOrder& o) { return o.SortingLayerName(); },
                  [](UIRenderOrder& o, const std::string& n) { o.SetSortingLayerName(n); })
        .Property("SortingOrder", &UIRenderOrder::SortingOrder, &UIRenderOrder::SetSortingOrder)
        .End();

    // A nested table, so scripts reach the listener as UI.UIEventListener within the caller's
    // module.
    r.BeginModule("UI");
    r.StaticLib("UIEventListener")
        .Function("AddListener",
                  [](GameObject* go, Platform::EventTriggerType id, Platform::Delegate<void(Platform::PointerEventData&)> action) {
                      // The delegate was taken by value, so it is moved on rather than copied a
                      // second time; the result of AddListener goes back to the script.
                      return VantorEngine::UI::UIEventListener::AddListener(go, id, std::move(action));
                  })
        .End();
    r.EndModule();
}

void RegisterPresentationUiLua(Platform::Lua::Registrar& r) {
    // The image classes and their extension libraries share this UI table, which is closed at the
    // end of the function.
    r.BeginModule("UI");
    using UI::UIImage;
    using UI::UIRawImage;
    r.Class<UIImage>("UIImage")
        .Constructor<Platform::Image*>()
        .Constant("SPLIT", std::string(UIImage::SPLIT))
        .Constant("BLANK", std::string(UIImage::BLANK))
        .Property("Enabled", &UIImage::Enabled, &UIImage::SetEnabled)
        .Property("SpriteLocalPath", [](const UIImage& i) { return i.SpriteLocalPath(); },
                  [](UIImage& i, const std::string& p) { i.SetSpriteLocalPath(p); })
        .Property("SpriteName", [](const UIImage& i) { return i.SpriteName(); },
                  [](UIImage& i, const std::string& n) { i.SetSpriteName(n); })
        .Method("Load", &UIImage::Load)
        .Method("GetResourceItem", [](const UIImage& i) { return i.GetResourceItem(); })
        .Method("Clear", &UIImage::Clear)
        .Method("Dispose", &UIImage::Dispose)
        .End();
    // Load has two forms: with the path alone a null handler is passed on, with a delegate the
    // second one applies.
    r.Class<UIRawImage>("UIRawImage")
        .Constructor<Platform::RawImage*>()
        .Property("Enabled", &UIRawImage::Enabled, &UIRawImage::SetEnabled)
        .Method("Load", [](UIRawImage& i, const std::string& path) { i.Load(path, nullptr); })
        .Method("Load", [](UIRawImage& i, const std::string& path, Platform::Delegate<void(Platform::RawImage*)> handler) {
            // The wrapper holds its own copy of the delegate, so it remains valid if the handler
            // runs after this lambda has returned and its parameter is gone.
            i.Load(path, [handler](Platform::RawImage* raw) { handler(raw); });
        })
        .Method("GetResourceItem", [](const UIRawImage& i) { return i.GetResourceItem(); })
        .Method("Clear", &UIRawImage::Clear)
        .Method("Dispose", &UIRawImage::Dispose)
        .End();
    r.StaticLib("UIImageExtension")
        .Function("DisposeEx", &UI::UIImageExtension::DisposeEx)
        .Function("LoadEx", &UI::UIImageExtension::LoadEx)
        .Function("ClearEx", &UI::UIImageExtension::ClearEx)
        .End();
    r.StaticLib("UIRawImageExtension")
        .Function("DisposeEx", &UI::UIRawImageExtension::DisposeEx)
        .Function("LoadEx", &UI::UIRawImageExtension::LoadEx)
        .Function("ClearEx", &UI::UIRawImageExtension::ClearEx)
        .End();
    r.EndModule();
}

// Opens no module, so Billboard and the safe area types go where the caller stands.
void RegisterPresentationUiGlobalLua(Platform::Lua::Registrar& r) {
    r.Class<Billboard, Platform::Behaviour>("Billboard")
        .Property("mainCamera", &Billboard::mainCamera, &Billboard::SetMainCamera)
        .Field("Inverse", &Billboard::Inverse)
        .End();
    r.Class<SafeAreaPanel, Platform::Component>("SafeAreaPanel")
        .Property("target", &SafeAreaPanel::target)
        .Field("Simulate_X", &SafeAreaPanel::Simulate_X)
        .Method("ApplySafeArea", &SafeAreaPanel::ApplySafeArea)
        .End();
    r.StaticLib("SafeAreaUtils").Function("Get", &SafeAreaUtils::Get).End();
}

// The toggle's C++ namespace does not show in Lua: without a BeginModule here it is registered
// directly in the caller's module.
void RegisterPresentationUiExtensionLua(Platform::Lua::Registrar& r) {
    using UGUI::Extension::ToggleExtendControl;
    r.Class<ToggleExtendControl, Platform::Toggle>("ToggleExtendControl")
        .Method("OnChanged", &ToggleExtendControl::OnChanged)
        .End();
}

}  // namespace Client
