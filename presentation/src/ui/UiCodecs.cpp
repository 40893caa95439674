/*
 * Registers how the presentation layer's UI components are written to JSON and read back. The
 * calls pair an encoder with a decoder that uses the same keys. The decoders written out here pass
 * the component's present value as the fallback, so a decoder starts from what the component
 * already holds.
 */
#include "presentation/ui/UiCodecs.h"

#include <stdexcept>

#include "platform/assets/TemplateCodec.h"
#include "platform/ui/UiCodecs.h"
#include "presentation/ui/Manifest.h"
#include "presentation/ui/UIPlaySound.h"
#include "presentation/ui/UIWidgets.h"

namespace VantorEngine {

using nlohmann::json;
using Platform::JsonField;
using Platform::TemplateReadContext;

void RegisterPresentationUiCodecs() {
    Manifest::RegisterTemplateCodec();
    Platform::TemplateCodec::Register<UIPlaySound>(
        [](const UIPlaySound& s, json& out) {
            out["trigger"] = static_cast<int>(s.trigger);
            out["Event"] = s.Event;
        },
        [](UIPlaySound& s, const json& in, const TemplateReadContext&) {
            const int trigger = JsonField(in, "trigger", static_cast<int>(s.trigger));
            // Checked as an int before the cast and before the first assignment, so a value such
            // as 5 throws with the component unchanged. A new enumerator above 4 needs this bound
            // raised, or templates encoded with it fail to read.
            if (trigger < 0 || trigger > 4) throw std::invalid_argument("UIPlaySound trigger is 0 to 4");
            s.trigger = static_cast<UIPlaySound::Trigger>(trigger);
            s.Event = JsonField(in, "Event", s.Event);
        });
    Platform::TemplateCodec::Register<UIRenderOrder>(
        [](const UIRenderOrder& r, json& out) {
            out["sortingLayerName"] = r.SortingLayerName();
            out["sortingOrder"] = r.SortingOrder();
        },
        [](UIRenderOrder& r, const json& in, const TemplateReadContext&) {
            r.SetSortingLayerName(JsonField(in, "sortingLayerName", r.SortingLayerName()));
            r.SetSortingOrder(JsonField(in, "sortingOrder", r.SortingOrder()));
        });
    Platform::TemplateCodec::Register<Billboard>(
        [](const Billboard& b, json& out) { out["Inverse"] = b.Inverse; },
        [](Billboard& b, const json& in, const TemplateReadContext&) { b.Inverse = JsonField(in, "Inverse", b.Inverse); });
    Platform::TemplateCodec::Register<SafeAreaPanel>(
        [](const SafeAreaPanel& p, json& out) { out["Simulate_X"] = p.Simulate_X; },
        [](SafeAreaPanel& p, const json& in, const TemplateReadContext&) {
            p.Simulate_X = JsonField(in, "Simulate_X", p.Simulate_X);
        });
    using UGUI::Extension::ToggleExtendControl;
    // Both directions go through the platform's toggle codec and add no keys of their own, so a
    // field added to ToggleExtendControl needs its own handling here or there.
    Platform::TemplateCodec::Register<ToggleExtendControl>(
        [](const ToggleExtendControl& t, json& out) { Platform::EncodeToggle(t, out); },
        [](ToggleExtendControl& t, const json& in, const TemplateReadContext&) { Platform::DecodeToggle(t, in); });
}

}  // namespace VantorEngine
