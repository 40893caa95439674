#pragma once
// A component of an interface template or scene piece that names its parts: objects by key
// (`Items`), text fields to localise (`I18NTexts`, read by scripts) and the animations and
// particle systems that follow the music (`RhythmCluster`). Code asks `GetItem<T>`, scripts
// `GetItem`.
//
// In a template an item names a part by its path below the manifest's object ("" for that
// object), with a component type name to take that component instead of the object; or an
// asset by reference. Clones find their own parts.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/assets/Asset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneRef.h"
#include "platform/ui/Text.h"

namespace VantorEngine {

// What an item names: a scene object or component, or an asset.
class ManifestValue {
public:
    ManifestValue() = default;
    ManifestValue(Platform::Object* object) : object_(object) {}
    ManifestValue(std::shared_ptr<Platform::Asset> asset) : asset_(std::move(asset)) {}
    // A part of the template: the object at `path`, or its component of `component` type.
    static ManifestValue AtPath(std::string path, std::string component = {});

    // The scene object or component; null for an asset, a missing part or a part gone.
    Platform::Object* Resolve(const Platform::Component* owner) const;
    const std::shared_ptr<Platform::Asset>& asset() const { return asset_; }
    // The type a designer sees: the component's type name, "GameObject", or the asset's kind.
    std::string TypeName(const Platform::Component* owner) const;

    const std::string& path() const { return path_; }
    const std::string& component() const { return component_; }
    bool byPath() const { return byPath_; }
    void Remap(const Platform::CloneMap& map) { map.Remap(object_); }

private:
    mutable Platform::Handle<Platform::Object> object_;
    std::shared_ptr<Platform::Asset> asset_;
    std::string path_;
    std::string component_;
    bool byPath_ = false;
};

class Manifest : public Platform::Component {
public:
    struct Item {
        std::string Key;
        ManifestValue Value;
    };
    struct I18NText {
        std::string Key;
        Platform::SceneRef<Platform::Text> Value;
    };
    struct Rhythm {
        std::vector<Platform::SceneRef<Platform::Animation>> Animations;
        std::vector<Platform::SceneRef<Platform::ParticleSystem>> ParticleSystems;
    };

    Manifest() = default;
    // The tables are copied; the lookup is filled again when the copy wakes.
    Manifest(const Manifest& other);

    std::vector<Item> Items;
    std::vector<I18NText> I18NTexts;
    Rhythm RhythmCluster;

    // Fills the lookup from `Items` again.
    void Awake() override;
    void RemapReferences(const Platform::CloneMap& map) override;

    // The scene object or component of the key; null when absent (or the key names an asset).
    Platform::Object* GetItem(std::string_view key);
    // The value of the key when it is a T (an object, a component or an asset class); else null.
    template <class T>
    auto GetItem(std::string_view key) {
        const Entry* e = Lookup(key);
        if constexpr (std::is_base_of_v<Platform::Asset, T>) {
            return e ? std::dynamic_pointer_cast<T>(e->asset) : std::shared_ptr<T>();
        } else {
            return e ? dynamic_cast<T*>(e->object.get()) : static_cast<T*>(nullptr);
        }
    }

    // The text component of a localised key, or null.
    Platform::Text* GetI18NText(std::string_view key) const;
    // The live animation components and particle systems of the rhythm cluster.
    std::vector<Platform::Animation*> RhythmAnimations() const;
    std::vector<Platform::ParticleSystem*> RhythmParticleSystems() const;

    // The designer's action: the skeleton of a Lua window script from the items.
    std::string _GenLuaCode() const;

    // Registers the manifest's template codec (once, from the entry object's start-up).
    static void RegisterTemplateCodec();

private:
    struct Entry {
        std::string key;
        Platform::Handle<Platform::Object> object;
        std::shared_ptr<Platform::Asset> asset;
    };
    void Fill();
    const Entry* Lookup(std::string_view key);

    std::vector<Entry> map_;
};

// The generator behind the designer's action on a manifest.
struct ManifestContexMenu {
    // Logs "GenLuaCode:" and the generated lines, and returns them; on a list whose members
    // differ in type, logs the error line and returns "". Path items resolve below `owner`.
    static std::string GenLuaCode(const std::vector<Manifest::Item>& items, const Platform::Component* owner = nullptr);
};

}  // namespace VantorEngine
