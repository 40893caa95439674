/*
 * Converts trees of game objects to JSON and back. Both directions look up a codec per component
 * by type name in one table, which fills itself with the built-in types on first use and grows
 * through RegisterType. Encoding recurses through NodeToJson; decoding creates a root and lets
 * BuildNode fill it and its children. While building, errors travel as exceptions, and FromJson
 * turns them into an error text and null after destroying the partial tree.
 */
#include "platform/assets/TemplateCodec.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "AssetMessages.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/JsonInput.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Light.h"

namespace Platform {

using nlohmann::json;

namespace detail {

// The array must have exactly `count` numbers. Values are written as they are checked, so a throw
// at the third element leaves the first two already in `out`. `what` completes the message
// "expected ...".
void ReadFloats(const json& j, float* out, size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) throw std::invalid_argument(std::string("expected ") + what);
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) throw std::invalid_argument(std::string("expected ") + what);
        out[i] = j[i].get<float>();
    }
}

}  // namespace detail

namespace {

// One table row with the component's C++ type erased. `add` stays null for the transform, which
// each node already has; BuildNode must not call it there.
struct Codec {
    const ComponentType* type = nullptr;
    TemplateCodec::Encoder encode;
    TemplateCodec::Decoder decode;
    Component* (*add)(GameObject&) = nullptr;
};

// Declared ahead because Table calls it, while its body needs the helpers further down.
void RegisterBuiltins(std::map<std::string, Codec, std::less<>>& table);

// The initializer runs once, on the first call, so types can be registered during static
// initialization; the table is never deleted and outlives static destruction. RegisterBuiltins
// receives the map as an argument because calling Table from inside its own initializer would
// re-enter it, which is undefined.
std::map<std::string, Codec, std::less<>>& Table() {
    static auto* table = [] {
        auto* t = new std::map<std::string, Codec, std::less<>>();
        RegisterBuiltins(*t);
        return t;
    }();
    return *table;
}

// Wraps typed callbacks in untyped ones. The static_cast is not checked at run time; it holds
// because the row is stored under the name of T and is looked up by the component's type name. The
// read context is dropped, so this form suits components without references to assets.
template <class T>
void Add(std::map<std::string, Codec, std::less<>>& table, std::function<void(const T&, json&)> encode,
         std::function<void(T&, const json&)> decode) {
    Codec c;
    c.type = &ComponentType::Of<T>();
    c.encode = [encode](const Component& comp, json& j) { encode(static_cast<const T&>(comp), j); };
    c.decode = [decode](Component& comp, const json& j, const TemplateReadContext&) { decode(static_cast<T&>(comp), j); };
    c.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    table[c.type->name] = std::move(c);
}

// Same wrapping as Add, but the decoder also gets the read context, which it needs to resolve
// references such as materials.
template <class T>
void AddWithContext(std::map<std::string, Codec, std::less<>>& table, std::function<void(const T&, json&)> encode,
                    std::function<void(T&, const json&, const TemplateReadContext&)> decode) {
    Codec c;
    c.type = &ComponentType::Of<T>();
    c.encode = [encode](const Component& comp, json& j) { encode(static_cast<const T&>(comp), j); };
    c.decode = [decode](Component& comp, const json& j, const TemplateReadContext& ctx) { decode(static_cast<T&>(comp), j, ctx); };
    c.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    table[c.type->name] = std::move(c);
}

// Wrap modes are stored by name, not number. The fallback is turned into its name and parsed back,
// so it takes the same route as a stored value; an unknown name throws.
WrapMode WrapField(const json& j, const char* key, WrapMode fallback) {
    const std::string name = JsonField(j, key, std::string(WrapModeName(fallback)));
    WrapMode mode;
    if (!ParseWrapMode(name, mode)) throw std::invalid_argument(std::string("unknown wrap mode ") + name);
    return mode;
}

// The part that all four renderer codecs share; each adds its own fields afterwards. One reference
// is written per material slot, in slot order, because the position is all that ties a material to
// its slot.
void EncodeRenderer(const Renderer& r, json& j) {
    json materials = json::array();
    for (const auto& m : r.sharedMaterials) materials.push_back(RefOf(m));
    j["materials"] = std::move(materials);
    j["sortingLayerName"] = r.sortingLayerName;
    j["sortingOrder"] = r.sortingOrder;
}

// Counterpart of EncodeRenderer. Materials are appended rather than assigned, so it is meant to
// run once on a newly added component.
void DecodeRenderer(Renderer& r, const json& j, const TemplateReadContext& ctx) {
    if (auto it = j.find("materials"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::invalid_argument("\"materials\" is no array");
        for (const json& m : *it) {
            if (!m.is_string()) throw std::invalid_argument("a material reference is no string");
            // An unresolved reference keeps its slot, empty.
            r.sharedMaterials.push_back(ctx.Resolve<Material>(m.get<std::string>()));
        }
    }
    // Here and in the decoders below, the component's current value is the fallback, so a field
    // left out of the JSON keeps the component's default.
    r.sortingLayerName = JsonField(j, "sortingLayerName", r.sortingLayerName);
    r.sortingOrder = JsonField(j, "sortingOrder", r.sortingOrder);
}

// Encoder and decoder of a type agree only through the key texts, so a key renamed on one side
// alone would be read back as its default without an error.
void RegisterRenderingAndAnimation(std::map<std::string, Codec, std::less<>>& table) {
    AddWithContext<Animation>(
        table,
        [](const Animation& a, json& j) {
            j["playAutomatically"] = a.playAutomatically;
            j["clip"] = a.clip;
            j["wrapMode"] = WrapModeName(a.wrapMode);
            json clips = json::array();
            for (const auto& s : a.states())
                clips.push_back({{"name", s->name}, {"length", s->length}, {"wrapMode", WrapModeName(s->wrapMode)},
                                 {"layer", s->layer}, {"speed", s->speed}});
            j["clips"] = std::move(clips);
        },
        [](Animation& a, const json& j, const TemplateReadContext&) {
            a.playAutomatically = JsonField(j, "playAutomatically", a.playAutomatically);
            a.clip = JsonField(j, "clip", a.clip);
            // Must be read before the clips, since a clip without its own "wrapMode" takes the one
            // of the component.
            a.wrapMode = WrapField(j, "wrapMode", a.wrapMode);
            if (auto it = j.find("clips"); it != j.end() && !it->is_null()) {
                if (!it->is_array()) throw std::invalid_argument("\"clips\" is no array");
                for (const json& c : *it) {
                    if (!c.is_object()) throw std::invalid_argument("a clip is no object");
                    // A clip without fields gets an empty name, length 1 and layer 0. Speed is no
                    // argument of AddClip, so it is set through the returned state before the next
                    // clip is added.
                    AnimationState& s = a.AddClip(JsonField(c, "name", std::string()), JsonField(c, "length", 1.0f),
                                                  WrapField(c, "wrapMode", a.wrapMode), JsonField(c, "layer", 0));
                    s.speed = JsonField(c, "speed", 1.0f);
                }
            }
        });
    AddWithContext<MeshRenderer>(
        table,
        [](const MeshRenderer& r, json& j) {
            EncodeRenderer(r, j);
            j["mesh"] = r.mesh;
        },
        [](MeshRenderer& r, const json& j, const TemplateReadContext& ctx) {
            DecodeRenderer(r, j, ctx);
            r.mesh = JsonField(j, "mesh", r.mesh);
        });
    // Has no fields beyond the shared renderer ones.
    AddWithContext<ParticleSystemRenderer>(
        table, [](const ParticleSystemRenderer& r, json& j) { EncodeRenderer(r, j); },
        [](ParticleSystemRenderer& r, const json& j, const TemplateReadContext& ctx) { DecodeRenderer(r, j, ctx); });
    AddWithContext<SkinnedMeshRenderer>(
        table,
        [](const SkinnedMeshRenderer& r, json& j) {
            EncodeRenderer(r, j);
            j["mesh"] = r.mesh;
            j["rootBone"] = r.rootBone;
            j["bones"] = r.bones;
        },
        [](SkinnedMeshRenderer& r, const json& j, const TemplateReadContext& ctx) {
            // The shared fields come first, then those of the skinned mesh; the order has no
            // effect on the result, as the keys do not overlap.
            DecodeRenderer(r, j, ctx);
            r.mesh = JsonField(j, "mesh", r.mesh);
            r.rootBone = JsonField(j, "rootBone", r.rootBone);
            r.bones = JsonField(j, "bones", r.bones);
        });
    AddWithContext<TrailRenderer>(
        table,
        [](const TrailRenderer& r, json& j) {
            EncodeRenderer(r, j);
            j["time"] = r.time;
            j["startWidth"] = r.startWidth;
            j["endWidth"] = r.endWidth;
            j["emitting"] = r.emitting;
        },
        [](TrailRenderer& r, const json& j, const TemplateReadContext& ctx) {
            DecodeRenderer(r, j, ctx);
            r.time = JsonField(j, "time", r.time);
            r.startWidth = JsonField(j, "startWidth", r.startWidth);
            r.endWidth = JsonField(j, "endWidth", r.endWidth);
            r.emitting = JsonField(j, "emitting", r.emitting);
        });
}

// Runs while the table is still being created, so it works on the map it is given and must not
// call Table, IsRegistered or RegisterType.
void RegisterBuiltins(std::map<std::string, Codec, std::less<>>& table) {
    RegisterRenderingAndAnimation(table);
    // The transform is the node's own; its decoder writes into the existing one.
    Codec transform;
    transform.type = &ComponentType::Of<Transform>();
    transform.encode = [](const Component& c, json& j) {
        const auto& t = static_cast<const Transform&>(c);
        j["localPosition"] = t.localPosition();
        j["localRotation"] = t.localRotation();
        j["localScale"] = t.localScale();
    };
    transform.decode = [](Component& c, const json& j, const TemplateReadContext&) {
        auto& t = static_cast<Transform&>(c);
        t.SetLocalPosition(JsonField(j, "localPosition", t.localPosition()));
        t.SetLocalRotation(JsonField(j, "localRotation", t.localRotation()));
        t.SetLocalScale(JsonField(j, "localScale", t.localScale()));
    };
    // The key is spelled out, as this row does not go through Add. It has to equal both the
    // component's type name, by which NodeToJson looks it up, and the text BuildNode compares
    // with.
    table["Transform"] = std::move(transform);

    Add<Camera>(
        table,
        [](const Camera& c, json& j) {
            j["rect"] = c.rect;
            j["fieldOfView"] = c.fieldOfView;
            j["nearClipPlane"] = c.nearClipPlane;
            j["farClipPlane"] = c.farClipPlane;
            j["orthographic"] = c.orthographic;
            j["orthographicSize"] = c.orthographicSize;
            j["depth"] = c.depth;
            j["cullingMask"] = c.cullingMask;
            j["backgroundColor"] = c.backgroundColor;
            j["isMainCamera"] = c.isMainCamera;
            j["allowMSAA"] = c.allowMSAA;
            // Written as a number, so the numeric values of the enum are part of the stored
            // format.
            j["clearFlags"] = static_cast<int>(c.clearFlags);
            j["allowHDR"] = c.allowHDR;
            j["useOcclusionCulling"] = c.useOcclusionCulling;
        },
        [](Camera& c, const json& j) {
            c.rect = JsonField(j, "rect", c.rect);
            c.fieldOfView = JsonField(j, "fieldOfView", c.fieldOfView);
            c.nearClipPlane = JsonField(j, "nearClipPlane", c.nearClipPlane);
            c.farClipPlane = JsonField(j, "farClipPlane", c.farClipPlane);
            c.orthographic = JsonField(j, "orthographic", c.orthographic);
            c.orthographicSize = JsonField(j, "orthographicSize", c.orthographicSize);
            c.depth = JsonField(j, "depth", c.depth);
            c.cullingMask = JsonField(j, "cullingMask", c.cullingMask);
            c.backgroundColor = JsonField(j, "backgroundColor", c.backgroundColor);
            c.isMainCamera = JsonField(j, "isMainCamera", c.isMainCamera);
            c.allowMSAA = JsonField(j, "allowMSAA", c.allowMSAA);
            int clear = JsonField(j, "clearFlags", static_cast<int>(c.clearFlags));
            // Tested before the cast: 1 to 4 pass, 0 and 5 throw. The fields set above stay
            // changed, which does no harm because the failure discards the whole template.
            if (clear < 1 || clear > 4) throw std::invalid_argument("clearFlags out of range");
            c.clearFlags = static_cast<CameraClearFlags>(clear);
            c.allowHDR = JsonField(j, "allowHDR", c.allowHDR);
            c.useOcclusionCulling = JsonField(j, "useOcclusionCulling", c.useOcclusionCulling);
        });
    Add<Light>(
        table,
        [](const Light& l, json& j) {
            // The key cannot be "type": the entry is one flat object, and "type" already holds the
            // component's type name by which BuildNode finds the decoder.
            j["lightType"] = static_cast<int>(l.type);
            j["color"] = l.color;
            j["intensity"] = l.intensity;
            j["range"] = l.range;
            j["cullingMask"] = l.cullingMask;
        },
        [](Light& l, const json& j) {
            int type = JsonField(j, "lightType", static_cast<int>(l.type));
            // The valid light types are 0 to 3; the test comes before the cast, as for the
            // camera's clear flags.
            if (type < 0 || type > 3) throw std::invalid_argument("lightType out of range");
            l.type = static_cast<LightType>(type);
            l.color = JsonField(j, "color", l.color);
            l.intensity = JsonField(j, "intensity", l.intensity);
            l.range = JsonField(j, "range", l.range);
            l.cullingMask = JsonField(j, "cullingMask", l.cullingMask);
        });
    Add<SphereCollider>(
        table,
        [](const SphereCollider& c, json& j) {
            j["isTrigger"] = c.isTrigger;
            j["center"] = c.center;
            j["radius"] = c.radius;
        },
        [](SphereCollider& c, const json& j) {
            c.isTrigger = JsonField(j, "isTrigger", c.isTrigger);
            c.center = JsonField(j, "center", c.center);
            c.radius = JsonField(j, "radius", c.radius);
        });
    Add<BoxCollider>(
        table,
        [](const BoxCollider& c, json& j) {
            j["isTrigger"] = c.isTrigger;
            j["center"] = c.center;
            j["size"] = c.size;
        },
        [](BoxCollider& c, const json& j) {
            c.isTrigger = JsonField(j, "isTrigger", c.isTrigger);
            c.center = JsonField(j, "center", c.center);
            c.size = JsonField(j, "size", c.size);
        });
    // Just these two fields are stored; whatever else a rigid body has keeps the value it was
    // created with.
    Add<Rigidbody>(
        table,
        [](const Rigidbody& b, json& j) {
            j["isKinematic"] = b.isKinematic;
            j["detectCollisions"] = b.detectCollisions;
        },
        [](Rigidbody& b, const json& j) {
            b.isKinematic = JsonField(j, "isKinematic", b.isKinematic);
            b.detectCollisions = JsonField(j, "detectCollisions", b.detectCollisions);
        });
    Add<CharacterJoint>(
        table, [](const CharacterJoint& c, json& j) { j["enableProjection"] = c.enableProjection; },
        [](CharacterJoint& c, const json& j) { c.enableProjection = JsonField(j, "enableProjection", c.enableProjection); });
}

// Writes a node before its children and recurses once per level. Components and children keep
// their order, so BuildNode recreates them in the same one.
json NodeToJson(const GameObject& go) {
    json node = json::object();
    node["name"] = go.name();
    node["active"] = go.activeSelf();
    node["layer"] = go.layer();
    json components = json::array();
    for (Component* c : go.components()) {
        auto it = Table().find(c->typeName());
        // A component without a codec is left out silently, so it is missing after a round trip;
        // its type has to be registered before encoding.
        if (it == Table().end()) continue;
        json entry = json::object();
        entry["type"] = c->typeName();
        // The transform gets no "enabled" entry, and BuildNode does not look for one.
        if (c != go.transform()) entry["enabled"] = c->enabled();
        // The encoder writes into the object that already holds "type" and "enabled", so it must
        // not use these two keys for its own fields.
        it->second.encode(*c, entry);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (Transform* child : go.transform()->children()) children.push_back(NodeToJson(*child->gameObject()));
    node["children"] = std::move(children);
    return node;
}

// Marks an error whose text is already complete. BuildNode passes it on unchanged, while other
// exceptions from a component get the component and node names put in front.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into `node` or the fallback itself, so callers pass static fallbacks rather
// than temporaries. A missing or null key gives the fallback. The type must match exactly, which
// is why numbers are not read through here.
const json& Member(const json& node, const char* key, json::value_t kind, const json& fallback) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return fallback;
    if (it->type() != kind) throw BuildError(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

// Fills a node that already exists and has its name. The depth is 1 for the root and grows by one
// per level; the limit bounds the recursion, and so the stack used, for a tree that FromJson gets
// directly and not as text.
void BuildNode(const json& node, GameObject* go, const TemplateReadContext& context, int depth) {
    if (depth > TemplateCodec::MaxJsonDepth) throw BuildError("the template is nested too deeply");
    static const json kNoList = json::array();
    static const json kTrue = true;
    static const json kZero = 0;
    go->SetActive(Member(node, "active", json::value_t::boolean, kTrue).get<bool>());
    // Not read through Member, because the JSON library keeps 5 as an unsigned and -1 as a signed
    // integer, and Member accepts a single exact type. Unlike there, a null layer is an error.
    const json& layer = node.contains("layer") ? node.at("layer") : kZero;
    if (!layer.is_number_integer()) throw BuildError("\"layer\" has the wrong type");
    // Checked as a 64-bit value before narrowing: 4294967296 cast straight to a 32-bit int would
    // become 0 and pass as a valid layer.
    const auto layerValue = layer.get<long long>();
    if (layerValue < 0 || layerValue > 31) throw BuildError("\"layer\" is out of range");
    go->SetLayer(static_cast<int>(layerValue));
    const json& components = Member(node, "components", json::value_t::array, kNoList);
    for (const json& entry : components) {
        if (!entry.is_object()) throw BuildError("a component entry is no object");
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) throw BuildError("a component entry has no type");
        const auto& typeName = typeIt->get_ref<const std::string&>();
        auto it = Table().find(typeName);
        // An unknown type is only warned about and skipped, so a template still loads without it;
        // a malformed entry, by contrast, fails the whole template.
        if (it == Table().end()) {
            EngineConsole::LogWarning(Format(AssetMessages::UnknownComponent, typeName, go->name()));
            continue;
        }
        // The name is tested first because the transform's row has no `add`; its decoder writes
        // into the transform the node was created with.
        Component* c = typeName == "Transform" ? go->transform() : it->second.add(*go);
        if (!c) throw BuildError("the component " + typeName + " cannot be added");
        try {
            // The flag is set before decoding, so a decoder runs on a component that already has
            // its final enabled state. A missing flag means enabled.
            if (c != go->transform()) c->SetEnabled(Member(entry, "enabled", json::value_t::boolean, kTrue).get<bool>());
            it->second.decode(*c, entry, context);
        } catch (const BuildError&) {
            // This handler has to stand before the one for std::exception, its base, or finished
            // texts would get the prefix as well.
            throw;
        } catch (const std::exception& e) {
            // Says where a decoder failed, for example "Camera of Hero: clearFlags out of range".
            throw BuildError(typeName + " of " + go->name() + ": " + e.what());
        }
    }
    // Children come after the components, so the node's own transform has its values before
    // anything is attached to it.
    const json& children = Member(node, "children", json::value_t::array, kNoList);
    for (const json& childNode : children) {
        if (!childNode.is_object()) throw BuildError("a child is no object");
        static const json kEmpty = "";
        GameObject* child =
            GameObject::CreateTemplate(Member(childNode, "name", json::value_t::string, kEmpty).get<std::string>());
        // Attached before it is filled, so when something below throws, the child already belongs
        // to the tree whose root FromJson destroys.
        child->transform()->SetParent(go->transform(), false);
        BuildNode(childNode, child, context, depth + 1);
    }
}

}  // namespace

// Goes through Table, so the built-ins are in place first and a registration under the same name
// replaces them. Only the address of `type` is kept, so it must live as long as the process uses
// the table.
void TemplateCodec::RegisterType(const ComponentType& type, Encoder encode, Decoder decode, Component* (*add)(GameObject&)) {
    Codec c;
    c.type = &type;
    c.encode = std::move(encode);
    c.decode = std::move(decode);
    c.add = add;
    Table()[type.name] = std::move(c);
}

// The map compares with std::less<>, so the view is looked up without building a std::string.
bool TemplateCodec::IsRegistered(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

json TemplateCodec::ToJson(const GameObject& root) { return NodeToJson(root); }

// Gives compact text without line breaks. The JSON library throws from dump when a string, such as
// a node name, is not valid UTF-8, and nothing here catches that.
std::string TemplateCodec::ToText(const GameObject& root) { return NodeToJson(root).dump(); }

// Returns either a complete tree or null with `error` set, never a partial one. The name is read
// here and not in BuildNode because creating the node requires it.
GameObject* TemplateCodec::FromJson(const json& tree, const TemplateReadContext& context, std::string& error) {
    if (!tree.is_object()) {
        error = "the template is no JSON object";
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        static const json kEmpty = "";
        root = GameObject::CreateTemplate(Member(tree, "name", json::value_t::string, kEmpty).get<std::string>());
        BuildNode(tree, root, context, 1);
        return root;
    } catch (const std::exception& e) {
        error = e.what();
        // The root is still null when its "name" has the wrong type, as that throws before
        // anything is created.
        if (root) Object::DestroyImmediate(root);
        return nullptr;
    }
}

// The payload decoders of the other asset kinds parse through this as well, so templates and
// payloads accept the same JSON.
bool TemplateCodec::ParseJson(std::string_view text, json& out, std::string& error) {
    return ParseJsonText(text, out, error);
}

// A parse failure and a build failure look alike to the caller: null, with the reason in `error`.
GameObject* TemplateCodec::FromText(std::string_view text, const TemplateReadContext& context, std::string& error) {
    json tree;
    if (!ParseJson(text, tree, error)) return nullptr;
    return FromJson(tree, context, error);
}

}  // namespace Platform
