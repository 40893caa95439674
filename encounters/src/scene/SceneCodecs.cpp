/*
 * Registers the codecs that write scene components to JSON and read them back. References to scene
 * parts are written as paths relative to the owning component, and are read back as path
 * references that get their owner only later, on use. The path readers take a missing or null
 * field as empty and throw std::invalid_argument on a wrong type. RegisterSceneCodecs is the entry
 * point and also calls the registrations that live with the fade-in effect and the light map data.
 */
#include "encounters/scene/SceneCodecs.h"

#include <stdexcept>
#include <string>

#include "encounters/scene/SceneCloudSpawner.h"
#include "encounters/scene/SceneLight.h"
#include "encounters/scene/SceneModuleManifest.h"
#include "encounters/teach/FadeInEffect.h"
#include "platform/assets/TemplateCodec.h"

namespace Client {

using nlohmann::json;
using Platform::JsonField;
using Platform::SceneRef;

namespace {

// A reference without a path from the owner becomes JSON null, which RefAt reads back as an empty
// reference.
template <class T>
json PathOf(const SceneRef<T>& ref, const Platform::Component& owner) {
    std::string path;
    return ref.PathFrom(&owner, path) ? json(path) : json();
}

template <class T>
json PathsOf(const std::vector<SceneRef<T>>& refs, const Platform::Component& owner) {
    json list = json::array();
    for (const auto& r : refs) {
        std::string path;
        // A part outside the owner's tree cannot be written; it keeps its slot, empty.
        list.push_back(r.PathFrom(&owner, path) ? json(path) : json());
    }
    return list;
}

// The key goes into the exception text, so a bad template names its faulty field. AtPath is given
// no owner here, so a path that leads nowhere does not show at this point.
template <class T>
SceneRef<T> RefAt(const json& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a path text");
    return SceneRef<T>::AtPath(it->get<std::string>());
}

// Null entries become empty references, so positions survive a round trip: ["a", null, "b"] gives
// three references with the middle one empty.
template <class T>
std::vector<SceneRef<T>> RefsAt(const json& in, const char* key) {
    std::vector<SceneRef<T>> out;
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return out;
    if (!it->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" must be a list of paths");
    for (const json& p : *it) {
        if (p.is_null()) out.emplace_back();
        else if (p.is_string()) out.push_back(SceneRef<T>::AtPath(p.get<std::string>()));
        else throw std::invalid_argument(std::string("an entry of \"") + key + "\" is no path text");
    }
    return out;
}

void RegisterManifest() {
    using ClientArt::RhythmGroup;
    using ClientArt::SceneModuleManifest;
    // The first function writes and the second reads. They share key names only by spelling, so a
    // key renamed in one must be renamed in the other.
    Platform::TemplateCodec::Register<SceneModuleManifest>(
        [](const SceneModuleManifest& m, json& out) {
            const ClientArt::CrossGround& g = m.CrossGround;
            out["crossGround"] = {{"None", PathOf(g.None, m)}, {"Up", PathOf(g.Up, m)}, {"Down", PathOf(g.Down, m)},
                                  {"UpDown", PathOf(g.UpDown, m)}};
            json groups = json::array();
            for (const RhythmGroup& r : m.RhythmGroups)
                groups.push_back({{"IsEnabled", r.IsEnabled}, {"Key", r.Key}, {"Animations", PathsOf(r.Animations, m)},
                                  {"ParticleSystems", PathsOf(r.ParticleSystems, m)},
                                  {"RendererRoot", PathOf(r.RendererRoot, m)}});
            out["rhythmGroups"] = std::move(groups);
        },
        [](SceneModuleManifest& m, const json& in, const Platform::TemplateReadContext&) {
            // Without this key the manifest's four references stay as they are. When the object is
            // present all four are assigned, and one it does not mention becomes empty.
            if (auto it = in.find("crossGround"); it != in.end() && !it->is_null()) {
                if (!it->is_object()) throw std::invalid_argument("\"crossGround\" must be an object");
                m.CrossGround.None = RefAt<Platform::GameObject>(*it, "None");
                m.CrossGround.Up = RefAt<Platform::GameObject>(*it, "Up");
                m.CrossGround.Down = RefAt<Platform::GameObject>(*it, "Down");
                m.CrossGround.UpDown = RefAt<Platform::GameObject>(*it, "UpDown");
            }
            auto it = in.find("rhythmGroups");
            if (it == in.end() || it->is_null()) return;
            if (!it->is_array()) throw std::invalid_argument("\"rhythmGroups\" must be a list");
            for (const json& g : *it) {
                if (!g.is_object()) throw std::invalid_argument("a rhythm group must be an object");
                // A fresh record supplies the defaults: a group without "IsEnabled" or "Key" keeps
                // the initial values of RhythmGroup.
                RhythmGroup r;
                r.IsEnabled = JsonField(g, "IsEnabled", r.IsEnabled);
                r.Key = JsonField(g, "Key", r.Key);
                r.Animations = RefsAt<Platform::Animation>(g, "Animations");
                r.ParticleSystems = RefsAt<Platform::ParticleSystem>(g, "ParticleSystems");
                r.RendererRoot = RefAt<Platform::GameObject>(g, "RendererRoot");
                // Groups are appended in file order to those the manifest already holds. That
                // order decides which group wins when two share a key, since Awake indexes the
                // first.
                m.RhythmGroups.push_back(std::move(r));
            }
        });
}

void RegisterCloudSpawner() {
    Platform::TemplateCodec::Register<SceneCloudSpawner>(
        [](const SceneCloudSpawner& s, json& out) {
            out["StartXPos"] = s.StartXPos;
            out["EndXPos"] = s.EndXPos;
            out["Speed"] = s.Speed;
            out["Transforms"] = PathsOf(s.Transforms, s);
        },
        [](SceneCloudSpawner& s, const json& in, const Platform::TemplateReadContext&) {
            // A missing number keeps the component's current value, whereas a missing "Transforms"
            // empties the list, because the result of RefsAt is assigned outright.
            s.StartXPos = JsonField(in, "StartXPos", s.StartXPos);
            s.EndXPos = JsonField(in, "EndXPos", s.EndXPos);
            s.Speed = JsonField(in, "Speed", s.Speed);
            s.Transforms = RefsAt<Platform::Transform>(in, "Transforms");
        });
}

}  // namespace

void RegisterSceneCodecs() {
    RegisterManifest();
    RegisterCloudSpawner();
    Teach::RegisterFadeInEffectCodec();
    Scene::LightMapData::RegisterDataCodec();
}

}  // namespace Client
