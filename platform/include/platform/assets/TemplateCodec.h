#pragma once
// The one codec between object templates and JSON, used by bundles, built-in resources and
// the bundle packer.
//
// A node is an object:
//   {"name": "Root", "active": true, "layer": 0,
//    "components": [{"type": "Transform", "localPosition": [0,0,0],
//                    "localRotation": [0,0,0,1], "localScale": [1,1,1]},
//                   {"type": "Camera", "enabled": true, "fieldOfView": 60, ...}],
//    "children": [ <node>, ... ]}
// Every key may be missing (defaults as for a new object). The Transform entry, when present,
// sets the node's own transform; every other entry adds a component of its "type".
//
// Component classes take part by registering a codec under their type name (the class name
// without namespaces, as ComponentType names it):
//
//   TemplateCodec::Register<MyRenderer>(
//       [](const MyRenderer& c, nlohmann::json& out) { out["material"] = RefOf(c.material); },
//       [](MyRenderer& c, const nlohmann::json& in, const TemplateReadContext& ctx) {
//           c.material = ctx.Resolve<Material>(in.value("material", std::string()));
//       });
//
// The encoder writes the component's own fields (the codec adds "type" and "enabled"); the
// decoder reads them into a component freshly added to a template object (no Awake runs).
// Field access may use the math conversions of JsonMath.h; a decoder signals bad input by
// throwing (any std::exception), which fails the whole template with its message.
// Register from the owning module's start-up code (static registrars in static libraries get
// dropped by the linker); registering a type name again replaces its codec. Registration is
// not thread-safe: do it on the main thread before templates are read.
//
// An entry whose type has no codec is left out with a warning, so templates stay readable by
// builds that lack a component class.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/JsonMath.h"
#include "platform/scene/GameObject.h"

namespace Platform {

// What a decoder may ask while reading: references to other assets. A reference is
// "bundle.ab/asset" (an asset of a loaded bundle, typically a dependency) or a bare asset
// name (an asset of the bundle being read). It resolves to null when the bundle is not
// loaded, the asset is missing, or the reference is empty.
class TemplateReadContext {
public:
    using Resolver = std::function<std::shared_ptr<Asset>(const std::string& reference)>;
    TemplateReadContext() = default;
    explicit TemplateReadContext(Resolver resolver) : resolver_(std::move(resolver)) {}

    std::shared_ptr<Asset> Resolve(const std::string& reference) const {
        return reference.empty() || !resolver_ ? nullptr : resolver_(reference);
    }
    template <class T>
    std::shared_ptr<T> Resolve(const std::string& reference) const {
        return AssetCast<T>(Resolve(reference));
    }

private:
    Resolver resolver_;
};

// The reference to write for an asset field: "bundle/asset", or "" for none or for an asset
// that came from no bundle.
inline std::string RefOf(const std::shared_ptr<Asset>& asset) { return asset ? asset->reference() : std::string(); }

class TemplateCodec {
public:
    // Deepest nesting of a template, counted in JSON levels of the whole text; deeper input
    // is refused before it is built.
    static constexpr int MaxJsonDepth = Platform::MaxJsonDepth;

    using Encoder = std::function<void(const Component&, nlohmann::json&)>;
    using Decoder = std::function<void(Component&, const nlohmann::json&, const TemplateReadContext&)>;

    template <class T>
    static void Register(std::function<void(const T&, nlohmann::json&)> encode,
                         std::function<void(T&, const nlohmann::json&, const TemplateReadContext&)> decode) {
        RegisterType(
            ComponentType::Of<T>(), [encode](const Component& c, nlohmann::json& j) { encode(static_cast<const T&>(c), j); },
            [decode](Component& c, const nlohmann::json& j, const TemplateReadContext& ctx) {
                decode(static_cast<T&>(c), j, ctx);
            },
            [](GameObject& go) -> Component* { return go.AddComponent<T>(); });
    }
    static bool IsRegistered(std::string_view typeName);

    // The tree below and including `root`.
    static nlohmann::json ToJson(const GameObject& root);
    static std::string ToText(const GameObject& root);

    // A new template tree (GameObject::CreateTemplate), or null with `error` set. Nothing is
    // left behind on failure.
    static GameObject* FromJson(const nlohmann::json& tree, const TemplateReadContext& context, std::string& error);
    // The same from JSON text, refusing text nested deeper than MaxJsonDepth.
    static GameObject* FromText(std::string_view text, const TemplateReadContext& context, std::string& error);

    // Parses JSON text with the depth limit; false with `error` set on bad text.
    static bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

private:
    static void RegisterType(const ComponentType& type, Encoder encode, Decoder decode, Component* (*add)(GameObject&));
};

}  // namespace Platform
