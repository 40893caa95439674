/*
 * Maps text keys to scene objects and assets so that other code can fetch them by name. A value
 * holds a direct object, an asset or a path that is resolved against the owning component; Fill
 * turns the item list into the table that lookups read. The same items also feed a generator of
 * Lua code, which writes one getItem call per name or numbered group, and a template codec that
 * exchanges the component's contents with JSON.
 */
#include "presentation/ui/Manifest.h"

#include <cctype>
#include <stdexcept>

#include "engine/Console.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/ui/Button.h"
#include "presentation/ui/UiMessages.h"

namespace VantorEngine {

using nlohmann::json;
using Platform::GameObject;
using Platform::Object;

ManifestValue ManifestValue::AtPath(std::string path, std::string component) {
    ManifestValue v;
    v.path_ = std::move(path);
    v.component_ = std::move(component);
    v.byPath_ = true;
    return v;
}

// A direct object wins. Otherwise the path is searched from the owner's transform and the hit is
// kept in object_, so later calls skip the search. A miss caches nothing, so the next call
// searches again.
Object* ManifestValue::Resolve(const Platform::Component* owner) const {
    if (Object* o = object_.get()) return o;
    if (!byPath_ || !owner || !owner->transform()) return nullptr;
    // An empty path stands for the owner's own object, and an empty component name for the
    // GameObject rather than one of its components. Path "" with component "Button" therefore
    // looks for a Button on the owner itself.
    Platform::Transform* t = path_.empty() ? owner->transform() : owner->transform()->Find(path_);
    if (!t) return nullptr;
    Object* found = component_.empty() ? static_cast<Object*>(t->gameObject()) : t->gameObject()->GetComponent(component_);
    object_ = found;
    return found;
}

// An asset is named by its kind, a component by its type and any other object as "GameObject"; an
// unresolved value gives an empty text. GenLuaCode compares these names to check that a numbered
// group is uniform.
std::string ManifestValue::TypeName(const Platform::Component* owner) const {
    if (asset_) return Platform::AssetKindName(asset_->kind()) ? Platform::AssetKindName(asset_->kind()) : "";
    Object* o = Resolve(owner);
    if (!o) return "";
    if (auto* c = dynamic_cast<Platform::Component*>(o)) return c->typeName();
    return "GameObject";
}

// map_ is left out of the copy because its entries refer to what the source resolved. The copy
// starts with an empty table, and its first lookup or Awake fills it from its own items.
Manifest::Manifest(const Manifest& other)
    : Component(other), Items(other.Items), I18NTexts(other.I18NTexts), RhythmCluster(other.RhythmCluster) {}

void Manifest::Awake() { Fill(); }

// Has to run before the table is filled: map_ is not remapped here, so an earlier fill would keep
// the objects it resolved then.
void Manifest::RemapReferences(const Platform::CloneMap& map) {
    for (Item& item : Items) item.Value.Remap(map);
    for (I18NText& text : I18NTexts) text.Value.Remap(map);
    for (auto& a : RhythmCluster.Animations) a.Remap(map);
    for (auto& p : RhythmCluster.ParticleSystems) p.Remap(map);
}

// Rebuilds the table from scratch, checking each key against those already taken. Keys a, b, a, c
// leave entries for a (the first one) and b; c is not reached.
void Manifest::Fill() {
    map_.clear();
    for (const Item& item : Items) {
        for (const Entry& e : map_) {
            if (e.key != item.Key) continue;
            // Content error: the fill stops here, and what came before stays reachable.
            Console::LogDesinerError(Platform::Format(UiMessages::DuplicateKey, item.Key));
            return;
        }
        // Resolution happens now, not at lookup. A path that finds nothing is stored as a null
        // object, and GetItem returns null for that key until the next Fill.
        map_.push_back(Entry{item.Key, item.Value.Resolve(this), item.Value.asset()});
    }
}

const Manifest::Entry* Manifest::Lookup(std::string_view key) {
    // Covers lookups made before Awake. The returned entry points into map_, so it is valid only
    // until the next Fill.
    if (map_.empty()) Fill();
    for (const Entry& e : map_)
        if (e.key == key) return &e;
    return nullptr;
}

Object* Manifest::GetItem(std::string_view key) {
    const Entry* e = Lookup(key);
    return e ? e->object.get() : nullptr;
}

// Searches the list itself, not map_, and resolves against this component on each call. The first
// entry with the key decides, even when its reference resolves to null.
Platform::Text* Manifest::GetI18NText(std::string_view key) const {
    for (const I18NText& t : I18NTexts)
        if (t.Key == key) return t.Value.Get(this);
    return nullptr;
}

// References that resolve to nothing are skipped, so the result may be shorter than the configured
// list and positions in the two need not match.
std::vector<Platform::Animation*> Manifest::RhythmAnimations() const {
    std::vector<Platform::Animation*> out;
    for (const auto& a : RhythmCluster.Animations)
        if (auto* p = a.Get(this)) out.push_back(p);
    return out;
}

std::vector<Platform::ParticleSystem*> Manifest::RhythmParticleSystems() const {
    std::vector<Platform::ParticleSystem*> out;
    for (const auto& ps : RhythmCluster.ParticleSystems)
        if (auto* p = ps.Get(this)) out.push_back(p);
    return out;
}

std::string Manifest::_GenLuaCode() const { return ManifestContexMenu::GenLuaCode(Items, this); }

namespace {

// A leading digit passes because the generated names put an underscore before the key: 2d becomes
// self._2d. The cast to unsigned char is needed since isalnum is undefined for negative char
// values.
bool IsLuaNamePart(const std::string& s) {
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Text inside a double-quoted Lua string.
std::string Quoted(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// For target self._ok, name ok and an empty arg this gives self._ok.onClick:AddListener(function()
// self:_onokClicked() end). Numbered groups pass i as arg, so one handler learns which button was
// clicked.
std::string ClickLine(const std::string& target, const std::string& name, const std::string& arg) {
    return Platform::Format("{0}.onClick:AddListener(function() self:_on{1}Clicked({2}) end)", target, name, arg);
}

}  // namespace

// Sorts the items by the last character of their key: a digit puts the item in a numbered group,
// anything else makes it a single name. Singles are written first, then one Lua loop per group.
// The text is both logged and returned; a group of mixed types ends the run with an empty result.
std::string ManifestContexMenu::GenLuaCode(const std::vector<Manifest::Item>& items, const Platform::Component* owner) {
    struct Single {
        std::string key;
        bool button;
    };
    struct List {
        std::string name;
        int count = 0;
        std::string type;
        bool button = false;
    };
    std::vector<Single> singles;
    std::vector<List> lists;
    for (const Manifest::Item& item : items) {
        const std::string& key = item.Key;
        // Also keeps key.back() below valid, which needs at least one character.
        if (key.empty()) continue;
        if (!IsLuaNamePart(key)) {
            Platform::EngineConsole::LogError(Platform::Format(UiMessages::NotALuaName, key));
            continue;
        }
        const bool button = dynamic_cast<Platform::Button*>(item.Value.Resolve(owner)) != nullptr;
        if (!std::isdigit(static_cast<unsigned char>(key.back()))) {
            singles.push_back({key, button});
            continue;
        }
        // One digit is cut, so icon1 and icon2 both join the group icon.
        const std::string name = key.substr(0, key.size() - 1);
        const std::string type = item.Value.TypeName(owner);
        List* list = nullptr;
        for (List& l : lists)
            if (l.name == name) list = &l;
        if (!list) {
            // The group takes its type and button flag from its first item. The pointer into lists
            // holds only until the next push_back, which is why the group is looked up afresh for
            // each item.
            lists.push_back({name, 0, type, button});
            list = &lists.back();
        } else if (list->type != type) {
            Platform::EngineConsole::LogError(UiMessages::DifferentType + name);
            return "";
        }
        // The count serves as the upper bound of the generated loop, so the keys of a group must
        // run from 1 without gaps, up to 9. With icon1 and icon2 the loop runs from 1 to 2.
        ++list->count;
    }
    std::vector<std::string> lines;
    for (const Single& s : singles) {
        const std::string self = Platform::Format("self._{0}", s.key);
        lines.push_back(Platform::Format("{0} = self:getItem(\"{1}\")", self, Quoted(s.key)));
        if (s.button) lines.push_back(ClickLine(self, s.key, ""));
    }
    for (const List& l : lists) {
        // The Lua braces go in as an argument because braces in the format text mark placeholders.
        // The group icon becomes the table self._icons.
        lines.push_back(Platform::Format("self._{0}s = {1}", l.name, "{ }"));
        lines.push_back(Platform::Format("for i = 1, {0} do", l.count));
        const std::string member = "\t" + Platform::Format("self._{0}s[i]", l.name);
        // For the group icon this writes self._icons[i] = self:getItem("icon"..i), which rebuilds
        // the original keys at run time.
        lines.push_back(Platform::Format("{0} = self:getItem({1})", member, Platform::Format("\"{0}\"..i", Quoted(l.name))));
        if (l.button) lines.push_back(ClickLine(member, l.name, "i"));
        lines.push_back("end");
    }
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    Platform::EngineConsole::Log(Platform::Format(UiMessages::GenLuaCode, text));
    return text;
}

// The JSON has three parts: items, i18nTexts and rhythm. Reading treats each as optional, whether
// absent or null, and throws invalid_argument on a wrong shape. It appends to the component's
// lists without clearing them, so it expects a fresh component.
void Manifest::RegisterTemplateCodec() {
    auto readPath = [](const json& entry, const char* what) {
        if (!entry.is_object()) throw std::invalid_argument(std::string("a Manifest ") + what + " must be an object");
        return Platform::JsonField(entry, "path", std::string());
    };
    Platform::TemplateCodec::Register<Manifest>(
        [](const Manifest& m, json& out) {
            json items = json::array();
            for (const auto& item : m.Items) {
                json e = {{"key", item.Key}};
                if (item.Value.asset()) e["asset"] = Platform::RefOf(item.Value.asset());
                else if (item.Value.byPath()) {
                    e["path"] = item.Value.path();
                    if (!item.Value.component().empty()) e["component"] = item.Value.component();
                }
                items.push_back(std::move(e));
            }
            out["items"] = std::move(items);
            json texts = json::array();
            for (const auto& t : m.I18NTexts) {
                std::string path;
                json e = {{"key", t.Key}};
                if (t.Value.PathFrom(&m, path)) e["path"] = path;
                texts.push_back(std::move(e));
            }
            out["i18nTexts"] = std::move(texts);
            auto paths = [&m](const auto& refs) {
                json list = json::array();
                for (const auto& r : refs) {
                    std::string path;
                    // A reference with no path from this component is dropped from the list,
                    // whereas a text above keeps its key and merely lacks the path.
                    if (r.PathFrom(&m, path)) list.push_back(path);
                }
                return list;
            };
            out["rhythm"] = {{"animations", paths(m.RhythmCluster.Animations)},
                             {"particleSystems", paths(m.RhythmCluster.ParticleSystems)}};
        },
        [readPath](Manifest& m, const json& in, const Platform::TemplateReadContext& ctx) {
            // Returns null for an absent or null list, which callers take as nothing to read. The
            // pointer refers into the input and is not a copy.
            auto list = [&in](const char* key) -> const json* {
                auto it = in.find(key);
                if (it == in.end() || it->is_null()) return nullptr;
                if (!it->is_array()) throw std::invalid_argument(std::string("Manifest ") + key + " must be a list");
                return &*it;
            };
            auto textKey = [](const json& entry) {
                if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string())
                    throw std::invalid_argument("a Manifest item needs a text key");
                return entry["key"].get<std::string>();
            };
            if (const json* items = list("items")) {
                for (const auto& entry : *items) {
                    std::string key = textKey(entry);
                    // The presence of an asset field decides the kind of value; path and component
                    // are then not read.
                    if (entry.contains("asset")) {
                        m.Items.push_back({key, ManifestValue(ctx.Resolve(Platform::JsonField(entry, "asset", std::string())))});
                    } else {
                        m.Items.push_back({key, ManifestValue::AtPath(readPath(entry, "item"),
                                                                      Platform::JsonField(entry, "component", std::string()))});
                    }
                }
            }
            if (const json* texts = list("i18nTexts")) {
                for (const auto& entry : *texts) {
                    std::string key = textKey(entry);
                    m.I18NTexts.push_back({key, Platform::SceneRef<Platform::Text>::AtPath(readPath(entry, "text"))});
                }
            }
            auto it = in.find("rhythm");
            if (it == in.end() || it->is_null()) return;
            if (!it->is_object()) throw std::invalid_argument("Manifest rhythm must be an object");
            auto paths = [&](const char* key, auto& out) {
                auto p = it->find(key);
                if (p == it->end()) return;
                // Unlike the outer parts, a null here is not taken as absent: it is no array, so
                // it throws.
                if (!p->is_array()) throw std::invalid_argument(std::string("Manifest rhythm ") + key + " must be a list");
                for (const auto& path : *p) {
                    if (!path.is_string()) throw std::invalid_argument("a Manifest rhythm entry is a path text");
                    // The reference type comes from the vector passed in, so one lambda serves
                    // both lists. front() is only named inside decltype and never evaluated, so an
                    // empty vector is fine.
                    out.push_back(std::remove_reference_t<decltype(out.front())>::AtPath(path.get<std::string>()));
                }
            };
            paths("animations", m.RhythmCluster.Animations);
            paths("particleSystems", m.RhythmCluster.ParticleSystems);
        });
}

}  // namespace VantorEngine
