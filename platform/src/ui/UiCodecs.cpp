#include "platform/ui/UiCodecs.h"

#include "platform/assets/TemplateCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {

using nlohmann::json;

void RegisterUiTemplateCodecs() {
    // The canvas's camera is a scene object outside the template; the window sets it.
    TemplateCodec::Register<Canvas>([](const Canvas& c, json& out) { out["sortingOrder"] = c.sortingOrder; },
                                    [](Canvas& c, const json& in, const TemplateReadContext&) {
                                        c.sortingOrder = JsonField(in, "sortingOrder", c.sortingOrder);
                                    });
    TemplateCodec::Register<Text>(
        [](const Text& t, json& out) {
            out["text"] = t.text();
            out["fontSize"] = t.fontSize;
            out["color"] = t.color;
        },
        [](Text& t, const json& in, const TemplateReadContext&) {
            // Clones start with no writes counted, so this one stays with the template.
            t.SetText(JsonField(in, "text", t.text()));
            t.fontSize = JsonField(in, "fontSize", t.fontSize);
            t.color = JsonField(in, "color", t.color);
        });
    TemplateCodec::Register<Button>([](const Button& b, json& out) { out["interactable"] = b.interactable; },
                                    [](Button& b, const json& in, const TemplateReadContext&) {
                                        b.interactable = JsonField(in, "interactable", b.interactable);
                                    });
    TemplateCodec::Register<Image>(
        [](const Image& i, json& out) {
            out["sizeDelta"] = i.sizeDelta;
            out["color"] = i.color;
        },
        [](Image& i, const json& in, const TemplateReadContext&) {
            i.sizeDelta = JsonField(in, "sizeDelta", i.sizeDelta);
            i.color = JsonField(in, "color", i.color);
        });
}

}  // namespace Platform
