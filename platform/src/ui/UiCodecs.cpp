/*
 * Maps UI components to and from JSON for templates. RegisterUiTemplateCodecs hands TemplateCodec
 * a writer and a reader for each component type, and the two must agree on key names. For plain
 * values the reader passes the component's current value as the fallback. Links to scene objects
 * go through the scene reference helpers, while sprites and textures are stored as reference
 * strings and resolved through the read context.
 */
#include "platform/ui/UiCodecs.h"

#include <stdexcept>
#include <string>

#include "platform/assets/TemplateCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform {

using nlohmann::json;

namespace {

// Writes into the same JSON object as the calling codec, so a Text, Image or RawImage codec must
// not use these two keys for anything else.
void WriteGraphic(const Graphic& g, json& out) {
    out["color"] = g.color;
    out["raycastTarget"] = g.raycastTarget;
}

void ReadGraphic(Graphic& g, const json& in) {
    g.color = JsonField(in, "color", g.color);
    g.raycastTarget = JsonField(in, "raycastTarget", g.raycastTarget);
}

}  // namespace

// This pair sits outside the unnamed namespace, so other source files can link to it.
void EncodeToggle(const Toggle& t, json& out) {
    out["isOn"] = t.isOn();
    out["interactable"] = t.interactable;
    WriteSceneRef(t, t.graphic, "graphic", out);
    WriteSceneRef(t, t.targetGraphic, "targetGraphic", out);
}

void DecodeToggle(Toggle& t, const json& in) {
    // Uses the setter that does not notify, so loading a template does not run the toggle's value
    // listeners.
    t.SetIsOnWithoutNotify(JsonField(in, "isOn", t.isOn()));
    t.interactable = JsonField(in, "interactable", t.interactable);
    ReadSceneRef(in, "graphic", t.graphic);
    ReadSceneRef(in, "targetGraphic", t.targetGraphic);
}

void RegisterUiTemplateCodecs() {
    // The canvas's camera is a scene object outside the template; the window sets it.
    TemplateCodec::Register<Canvas>(
        [](const Canvas& c, json& out) {
            out["sortingOrder"] = c.sortingOrder;
            // Stored as the enum's number, so reordering RenderMode would change the meaning of
            // templates already written.
            out["renderMode"] = static_cast<int>(c.renderMode);
        },
        [](Canvas& c, const json& in, const TemplateReadContext&) {
            c.sortingOrder = JsonField(in, "sortingOrder", c.sortingOrder);
            c.renderMode = ReadEnumField(in, "renderMode", c.renderMode, 2);
        });
    TemplateCodec::Register<RectTransform>(
        [](const RectTransform& r, json& out) {
            out["anchorMin"] = r.anchorMin();
            out["anchorMax"] = r.anchorMax();
            out["pivot"] = r.pivot();
            // The key holds the three-component position, so depth survives a round trip; the
            // reader uses the matching 3D setter.
            out["anchoredPosition"] = r.anchoredPosition3D();
            out["sizeDelta"] = r.sizeDelta();
        },
        [](RectTransform& r, const json& in, const TemplateReadContext&) {
            // Each setter recomputes the layout from all stored fields, so the intermediate
            // positions are temporary and the last call leaves the final one. Children that
            // already exist are updated each time.
            r.SetAnchorMin(JsonField(in, "anchorMin", r.anchorMin()));
            r.SetAnchorMax(JsonField(in, "anchorMax", r.anchorMax()));
            r.SetPivot(JsonField(in, "pivot", r.pivot()));
            r.SetAnchoredPosition3D(JsonField(in, "anchoredPosition", r.anchoredPosition3D()));
            r.SetSizeDelta(JsonField(in, "sizeDelta", r.sizeDelta()));
        });
    TemplateCodec::Register<Text>(
        [](const Text& t, json& out) {
            out["text"] = t.text();
            out["fontSize"] = t.fontSize;
            WriteGraphic(t, out);
        },
        [](Text& t, const json& in, const TemplateReadContext&) {
            // Clones start with no writes counted, so this one stays with the template.
            t.SetText(JsonField(in, "text", t.text()));
            t.fontSize = JsonField(in, "fontSize", t.fontSize);
            ReadGraphic(t, in);
        });
    TemplateCodec::Register<Button>([](const Button& b, json& out) { out["interactable"] = b.interactable; },
                                    [](Button& b, const json& in, const TemplateReadContext&) {
                                        b.interactable = JsonField(in, "interactable", b.interactable);
                                    });
    TemplateCodec::Register<Image>(
        [](const Image& i, json& out) {
            // This is the Image's own field, separate from the value the RectTransform codec
            // writes under the same key.
            out["sizeDelta"] = i.sizeDelta;
            out["fillAmount"] = i.fillAmount();
            out["sprite"] = RefOf(i.sprite);
            WriteGraphic(i, out);
        },
        [](Image& i, const json& in, const TemplateReadContext& ctx) {
            i.sizeDelta = JsonField(in, "sizeDelta", i.sizeDelta);
            i.SetFillAmount(JsonField(in, "fillAmount", i.fillAmount()));
            // The current sprite is not kept as a fallback: the field is assigned whatever the
            // context resolves.
            i.sprite = ctx.Resolve<Sprite>(JsonField(in, "sprite", std::string()));
            ReadGraphic(i, in);
        });
    TemplateCodec::Register<RawImage>(
        [](const RawImage& i, json& out) {
            out["texture"] = RefOf(i.texture);
            WriteGraphic(i, out);
        },
        [](RawImage& i, const json& in, const TemplateReadContext& ctx) {
            i.texture = ctx.Resolve<Texture2D>(JsonField(in, "texture", std::string()));
            ReadGraphic(i, in);
        });
    // Decoding needs no context, so a lambda adapts DecodeToggle to the reader signature.
    TemplateCodec::Register<Toggle>(EncodeToggle,
                                    [](Toggle& t, const json& in, const TemplateReadContext&) { DecodeToggle(t, in); });
    TemplateCodec::Register<EventTrigger>(
        [](const EventTrigger& e, json& out) {
            json ids = json::array();
            // Only the event ids are saved, in order and with duplicates. The rest of an entry is
            // not written, so an entry read back starts with an empty second member.
            for (const auto& entry : e.triggers) ids.push_back(static_cast<int>(entry.eventID));
            out["triggers"] = std::move(ids);
        },
        [](EventTrigger& e, const json& in, const TemplateReadContext&) {
            auto it = in.find("triggers");
            // A missing list is accepted and leaves the triggers alone, while a value of another
            // type is an error.
            if (it == in.end()) return;
            if (!it->is_array()) throw std::invalid_argument("triggers must be a list of event ids");
            for (const auto& id : *it) {
                // A fraction such as 2.5 or a string such as "3" becomes nullopt and is rejected
                // below, as are -1 and 17. Entries ahead of a bad one have already been added when
                // the exception is thrown.
                const auto value = id.is_number_integer() ? JsonInteger<int>(id) : std::nullopt;
                if (!value || *value < 0 || *value > 16) throw std::invalid_argument("an event id is 0 to 16");
                // Appends to the existing triggers and does not clear them first.
                e.triggers.push_back(EventTrigger::Entry{static_cast<EventTriggerType>(*value), {}});
            }
        });
    TemplateCodec::Register<ScrollRect>(
        [](const ScrollRect& s, json& out) {
            // Only the settings and the two links are stored. A drag in progress and the value
            // listeners are not part of a template.
            WriteSceneRef(s, s.content, "content", out);
            WriteSceneRef(s, s.viewport, "viewport", out);
            out["horizontal"] = s.horizontal;
            out["vertical"] = s.vertical;
            out["movementType"] = static_cast<int>(s.movementType);
        },
        [](ScrollRect& s, const json& in, const TemplateReadContext&) {
            ReadSceneRef(in, "content", s.content);
            ReadSceneRef(in, "viewport", s.viewport);
            s.horizontal = JsonField(in, "horizontal", s.horizontal);
            s.vertical = JsonField(in, "vertical", s.vertical);
            s.movementType = ReadEnumField(in, "movementType", s.movementType, 2);
        });
}

}  // namespace Platform
