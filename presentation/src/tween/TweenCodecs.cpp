/*
 * Teaches the template system to store the tween, switch, text and list components as JSON. For
 * each component type RegisterTweenCodecs registers a pair of functions, a writer and a reader,
 * and the two must agree on key names. Readers pass the component's present value as the fallback,
 * so a template that names only some fields leaves the others as they were. Fields shared by all
 * tweens go through WriteBase and ReadBase, those shared by switches through WriteSwitcher and
 * ReadSwitcher, and malformed curves or handler lists throw std::invalid_argument.
 */
#include "presentation/tween/TweenCodecs.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/TemplateCodec.h"
#include "platform/ui/UiCodecs.h"
#include "presentation/tween/TweenSwitches.h"
#include "presentation/tween/Tweens.h"
#include "presentation/ui/CacheListControl.h"

namespace Tween {

using nlohmann::json;
using Platform::JsonField;
using Platform::TemplateCodec;
using Platform::TemplateReadContext;

namespace {

using CurvePtr = std::shared_ptr<Platform::AnimationCurve>;

// Serves both directions, so a name that is written can be read back. A mode added here works for
// reading and writing at once.
constexpr std::array<std::pair<const char*, Platform::WrapMode>, 5> kCurveWraps{{
    {"Default", Platform::WrapMode::Default},
    {"Once", Platform::WrapMode::Once},
    {"Loop", Platform::WrapMode::Loop},
    {"PingPong", Platform::WrapMode::PingPong},
    {"ClampForever", Platform::WrapMode::ClampForever},
}};

// A mode that is not in the table is written as Default, so it does not come back as itself.
const char* CurveWrapName(Platform::WrapMode mode) {
    for (const auto& [name, m] : kCurveWraps)
        if (m == mode) return name;
    return "Default";
}

// A missing or null entry gives the fallback. Anything else must be one of the table's names,
// spelled with the same case; a number is refused like an unknown name. The curve's key goes into
// the message, as in "animationCurveX: unknown wrap mode in preWrapMode".
Platform::WrapMode ReadCurveWrap(const json& in, const std::string& curve, const char* key, Platform::WrapMode fallback) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return fallback;
    if (it->is_string())
        for (const auto& [name, m] : kCurveWraps)
            if (it->get<std::string>() == name) return m;
    throw std::invalid_argument(curve + ": unknown wrap mode in " + key);
}

// A curve as its keys and wrap modes; a tween without a curve is null.
json CurveToJson(const CurvePtr& curve) {
    if (!curve) return nullptr;
    json keys = json::array();
    for (const Platform::Keyframe& k : curve->keys()) {
        json key = {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}};
        // Weights are written for weighted keys only. A key without them gets WeightedMode::None
        // on reading and keeps the weights its Keyframe was constructed with.
        if (k.weightedMode != Platform::WeightedMode::None) {
            key["weightedMode"] = static_cast<int>(k.weightedMode);
            key["inWeight"] = k.inWeight;
            key["outWeight"] = k.outWeight;
        }
        keys.push_back(std::move(key));
    }
    return {{"keys", std::move(keys)},
            {"preWrapMode", CurveWrapName(curve->preWrapMode())},
            {"postWrapMode", CurveWrapName(curve->postWrapMode())}};
}

// An absent curve keeps the tween's own; null means none.
void ReadCurve(const json& in, const char* key, CurvePtr& curve) {
    auto it = in.find(key);
    if (it == in.end()) return;
    if (it->is_null()) {
        curve = nullptr;
        return;
    }
    const std::string what = std::string(key) + ": ";
    if (!it->is_object()) throw std::invalid_argument(what + "a curve is an object with its keys");
    auto keys = it->find("keys");
    // An empty list passes this check and gives a curve without keys; a missing list does not.
    if (keys == it->end() || !keys->is_array()) throw std::invalid_argument(what + "a curve needs a list of keys");
    std::vector<Platform::Keyframe> frames;
    for (const json& k : *keys) {
        if (!k.is_object() || !k.contains("time") || !k.contains("value"))
            throw std::invalid_argument(what + "every curve key needs a time and a value");
        // Time and value are required, while tangents default to 0, so a key that leaves them out
        // is flat on both sides.
        Platform::Keyframe f(k.at("time").get<float>(), k.at("value").get<float>(), JsonField(k, "inTangent", 0.0f),
                             JsonField(k, "outTangent", 0.0f));
        f.weightedMode = Platform::ReadEnumField(k, "weightedMode", Platform::WeightedMode::None, 3);
        f.inWeight = JsonField(k, "inWeight", f.inWeight);
        f.outWeight = JsonField(k, "outWeight", f.outWeight);
        frames.push_back(f);
    }
    // The new curve is built apart and assigned last. If a key or wrap mode throws, the tween
    // still has its former curve, and another holder of that curve never sees it change.
    auto read = std::make_shared<Platform::AnimationCurve>(std::move(frames));
    // The fallback is the mode the new curve was constructed with, not the mode of the curve being
    // replaced.
    read->SetPreWrapMode(ReadCurveWrap(*it, key, "preWrapMode", read->preWrapMode()));
    read->SetPostWrapMode(ReadCurveWrap(*it, key, "postWrapMode", read->postWrapMode()));
    curve = std::move(read);
}

// Stores the settings, not the run: the current factor, direction and finish callbacks are left
// out. Enums go out as plain integers, so renumbering Method or Style would change the meaning of
// stored templates.
void WriteBase(const TweenBase& t, json& out) {
    out["animationCurve"] = CurveToJson(t.animationCurve);
    out["method"] = static_cast<int>(t.method);
    out["style"] = static_cast<int>(t.style);
    out["ignoreTimeScale"] = t.ignoreTimeScale;
    out["delay"] = t.delay;
    out["duration"] = t.duration;
    out["steeperCurves"] = t.steeperCurves;
    out["tweenGroup"] = t.tweenGroup;
}

void ReadBase(TweenBase& t, const json& in) {
    // The limits 5 and 2 fit the six methods that Ease handles and the three styles that Step
    // tells apart, counted from zero. A new method or style needs its limit raised as well.
    t.method = Platform::ReadEnumField(in, "method", t.method, 5);
    t.style = Platform::ReadEnumField(in, "style", t.style, 2);
    t.ignoreTimeScale = JsonField(in, "ignoreTimeScale", t.ignoreTimeScale);
    t.delay = JsonField(in, "delay", t.delay);
    t.duration = JsonField(in, "duration", t.duration);
    t.steeperCurves = JsonField(in, "steeperCurves", t.steeperCurves);
    t.tweenGroup = JsonField(in, "tweenGroup", t.tweenGroup);
    // Unlike the fields above, a null here has an effect: it removes the curve, and Sample then
    // passes the eased factor straight to OnUpdate.
    ReadCurve(in, "animationCurve", t.animationCurve);
}

// A tween whose own fields are `from`, `to` (and `worldSpace` when it has one).
template <class T>
void RegisterFromTo() {
    // The optional parts are picked at compile time from the type itself, so a tween that gains a
    // worldSpace field is stored with it without a change here. A field of any other name needs
    // its own handling in both functions.
    TemplateCodec::Register<T>(
        [](const T& t, json& out) {
            WriteBase(t, out);
            out["from"] = t.from;
            out["to"] = t.to;
            if constexpr (requires { t.worldSpace; }) out["worldSpace"] = t.worldSpace;
            // Tweens with a curve per axis store these two beside the base animationCurve, which
            // WriteBase has already put out.
            if constexpr (std::is_base_of_v<AxisCurveTween, T>) {
                out["animationCurveX"] = CurveToJson(t.animationCurveX);
                out["animationCurveY"] = CurveToJson(t.animationCurveY);
            }
        },
        [](T& t, const json& in, const TemplateReadContext&) {
            ReadBase(t, in);
            t.from = JsonField(in, "from", t.from);
            t.to = JsonField(in, "to", t.to);
            if constexpr (requires { t.worldSpace; }) t.worldSpace = JsonField(in, "worldSpace", t.worldSpace);
            if constexpr (std::is_base_of_v<AxisCurveTween, T>) {
                ReadCurve(in, "animationCurveX", t.animationCurveX);
                ReadCurve(in, "animationCurveY", t.animationCurveY);
            }
        });
}

// References are written relative to the switch that holds them. The tweens found by Play and the
// finish handlers are runtime state and are not stored.
void WriteSwitcher(const TweenSwitcher& s, json& out) {
    Platform::WriteSceneRef(s, s.Root, "Root", out);
    out["Trigger"] = static_cast<int>(s.Trigger);
    out["IsTrigger"] = s.IsTrigger;
    out["IsForward"] = s.IsForward;
    Platform::WriteSceneRef(s, s.PlayFinishTween, "PlayFinishTween", out);
}

// The references read here are resolved later, through Get with the switch as the starting point.
// A switch without a Root takes its own object in Awake.
void ReadSwitcher(TweenSwitcher& s, const json& in) {
    Platform::ReadSceneRef(in, "Root", s.Root);
    s.Trigger = Platform::ReadEnumField(in, "Trigger", s.Trigger, 10);
    s.IsTrigger = JsonField(in, "IsTrigger", s.IsTrigger);
    s.IsForward = JsonField(in, "IsForward", s.IsForward);
    Platform::ReadSceneRef(in, "PlayFinishTween", s.PlayFinishTween);
}

}  // namespace

void RegisterTweenCodecs() {
    // Written out by hand because of target, a scene reference that RegisterFromTo does not
    // handle.
    TemplateCodec::Register<TweenActive>(
        [](const TweenActive& t, json& out) {
            WriteBase(t, out);
            Platform::WriteSceneRef(t, t.target, "target", out);
            out["from"] = t.from;
            out["to"] = t.to;
            out["worldSpace"] = t.worldSpace;
        },
        [](TweenActive& t, const json& in, const TemplateReadContext&) {
            ReadBase(t, in);
            Platform::ReadSceneRef(in, "target", t.target);
            t.from = JsonField(in, "from", t.from);
            t.to = JsonField(in, "to", t.to);
            t.worldSpace = JsonField(in, "worldSpace", t.worldSpace);
        });
    // Has no from or to: the only outcome of this tween is that its target goes away.
    TemplateCodec::Register<TweenDestroy>(
        [](const TweenDestroy& t, json& out) {
            WriteBase(t, out);
            Platform::WriteSceneRef(t, t.target, "target", out);
            out["worldSpace"] = t.worldSpace;
        },
        [](TweenDestroy& t, const json& in, const TemplateReadContext&) {
            ReadBase(t, in);
            Platform::ReadSceneRef(in, "target", t.target);
            t.worldSpace = JsonField(in, "worldSpace", t.worldSpace);
        });
    RegisterFromTo<TweenFillAmount>();
    RegisterFromTo<TweenNumberText>();
    RegisterFromTo<TweenPosition>();
    RegisterFromTo<TweenCurrentPosition>();
    RegisterFromTo<TweenAxisPosition>();
    TemplateCodec::Register<GroupSwitcher>(
        [](const GroupSwitcher& s, json& out) {
            WriteSwitcher(s, out);
            out["GroupID"] = s.GroupID;
        },
        [](GroupSwitcher& s, const json& in, const TemplateReadContext&) {
            ReadSwitcher(s, in);
            s.GroupID = JsonField(in, "GroupID", s.GroupID);
        });
    TemplateCodec::Register<EventTransfer>(
        [](const EventTransfer& e, json& out) {
            out["Trigger"] = static_cast<int>(e.Trigger);
            json handlers = json::array();
            for (const auto& h : e.IUIEventHandlers) {
                std::string path;
                // A handler for which no path from this component can be made is left out of the
                // list, so the stored list may be shorter than the live one.
                if (h.PathFrom(&e, path)) handlers.push_back(path);
            }
            out["IUIEventHandlers"] = std::move(handlers);
        },
        [](EventTransfer& e, const json& in, const TemplateReadContext&) {
            e.Trigger = Platform::ReadEnumField(in, "Trigger", e.Trigger, 10);
            auto it = in.find("IUIEventHandlers");
            // Absent and null both leave the handler list as it is; any other value that is not an
            // array is an error.
            if (it == in.end() || it->is_null()) return;
            if (!it->is_array()) throw std::invalid_argument("IUIEventHandlers must be a list of paths");
            for (const auto& p : *it) {
                if (!p.is_string()) throw std::invalid_argument("IUIEventHandlers must be a list of paths");
                // Only the path is kept at this point. The switch behind it is looked up when the
                // event fires, so it need not exist yet while the template is being read.
                e.IUIEventHandlers.push_back(Platform::SceneRef<GroupSwitcher>::AtPath(p.get<std::string>()));
            }
        });
    // Either reference may be missing from the template: Start then looks for a tween or a group
    // switch on the same object.
    TemplateCodec::Register<TweenFinishTrigger>(
        [](const TweenFinishTrigger& t, json& out) {
            Platform::WriteSceneRef(t, t.After, "After", out);
            Platform::WriteSceneRef(t, t.Trigger, "Trigger", out);
        },
        [](TweenFinishTrigger& t, const json& in, const TemplateReadContext&) {
            Platform::ReadSceneRef(in, "After", t.After);
            Platform::ReadSceneRef(in, "Trigger", t.Trigger);
        });
    TemplateCodec::Register<TextEx>(
        [](const TextEx& t, json& out) {
            out["text"] = t.text();
            out["fontSize"] = t.fontSize;
            out["color"] = t.color;
        },
        [](TextEx& t, const json& in, const TemplateReadContext&) {
            // The qualified call goes past TextEx::SetText on purpose. That one would notify the
            // text change handlers and fix its list of them from whatever components the object
            // has at this moment.
            t.Platform::Text::SetText(JsonField(in, "text", t.text()));
            t.fontSize = JsonField(in, "fontSize", t.fontSize);
            t.color = JsonField(in, "color", t.color);
        });
    TemplateCodec::Register<CacheListControl>(
        [](const CacheListControl& c, json& out) {
            // The key is "template" while the field is cellTemplate, since template is a reserved
            // word in C++.
            Platform::WriteSceneRef(c, c.cellTemplate, "template", out);
            Platform::WriteSceneRef(c, c.content, "content", out);
            Platform::WriteSceneRef(c, c.viewport, "viewport", out);
            // The vertical flag is not stored, because the list derives it from this one. The cell
            // count and the refresh callback are not stored either; they come from Init or Resize
            // at run time.
            out["horizontal"] = c.horizontal;
            out["size"] = c.size;
            out["cellPerLine"] = c.cellPerLine;
        },
        [](CacheListControl& c, const json& in, const TemplateReadContext&) {
            Platform::ReadSceneRef(in, "template", c.cellTemplate);
            Platform::ReadSceneRef(in, "content", c.content);
            Platform::ReadSceneRef(in, "viewport", c.viewport);
            c.horizontal = JsonField(in, "horizontal", c.horizontal);
            c.size = JsonField(in, "size", c.size);
            c.cellPerLine = JsonField(in, "cellPerLine", c.cellPerLine);
        });
}

}  // namespace Tween
