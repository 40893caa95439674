/*
 * Implements the component type registry, the parts of Component and Behaviour that do not need
 * the registry's internals, and the map used while cloning. Types are stored once and looked up by
 * short name. Components forward their name to the game object they sit on, and a change of the
 * enabled flag goes to SceneRegistry, which runs the callbacks. A detached behaviour keeps its
 * name and survival flag in fields of its own.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>

#include "SceneRegistry.h"
#include "platform/Behaviour.h"

namespace Platform {

namespace {

struct TypeTable {
    // Handed-out references and the pointers in byName rely on this: a deque does not move its
    // elements on push_back, as a vector would.
    std::deque<ComponentType> types;  // stable addresses
    std::map<std::string, const ComponentType*, std::less<>> byName;
};

TypeTable& Types() {
    static auto* table = new TypeTable();
    return *table;
}

}  // namespace

std::string ComponentType::ShortName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : info.name();
    // The demangler allocates with malloc, so free is the matching call; it accepts null after a
    // failed demangling.
    std::free(demangled);
    // Drop namespaces and enclosing classes outside template arguments.
    size_t start = 0;
    int depth = 0;
    // "Game::Pool<Game::Ball>" becomes "Pool<Game::Ball>": the first "::" moves the start, while
    // the one inside the angle brackets is at depth 1 and is skipped.
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

const ComponentType& ComponentType::Register(ComponentType type) {
    TypeTable& t = Types();
    t.types.push_back(std::move(type));
    const ComponentType& stored = t.types.back();
    t.byName.emplace(stored.name, &stored);  // the first class of a name keeps it
    return stored;
}

// Other classes are found only once Register has stored them; until then the result is null.
const ComponentType* ComponentType::Find(std::string_view name) {
    // The engine's own classes are known before anyone asks for them.
    static const bool builtins = [] {
        ComponentType::Of<Component>();
        ComponentType::Of<Transform>();
        ComponentType::Of<Behaviour>();
        ComponentType::Of<Collider>();
        ComponentType::Of<SphereCollider>();
        ComponentType::Of<BoxCollider>();
        return true;
    }();
    (void)builtins;
    TypeTable& t = Types();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

// ---- Component ----

Component::Component() = default;
// Only the base part and the enabled flag are copied. The owner, the type and the awake state
// belong to the original; AttachComponent gives the copy its own.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (dynamic_cast<Transform*>(this)) return;  // a transform is always enabled
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Must stay last: the callbacks it runs may destroy this component. While detached only the
    // flag changes, and AttachComponent applies it later.
    if (gameObject_) SceneRegistry::Get().SyncComponent(this);
}

Component* Component::GetComponent(std::string_view typeName) const {
    return gameObject_ ? gameObject_->GetComponent(typeName) : nullptr;
}

// ---- Behaviour ----

const std::string& Behaviour::objectName() const {
    return gameObject() ? gameObject()->name() : detachedName_;
}

void Behaviour::SetObjectName(std::string name) {
    if (gameObject()) gameObject()->SetName(std::move(name));
    else detachedName_ = std::move(name);
}

bool Behaviour::dontDestroyOnLoad() const {
    if (!gameObject()) return detachedDontDestroy_;
    // The flag is kept on the root object, so moving this object under another root can change the
    // answer.
    return gameObject()->transform()->root()->gameObject()->dontDestroyOnLoad();
}

void Behaviour::DontDestroyOnLoad() {
    if (gameObject()) Object::DontDestroyOnLoad(this);
    else detachedDontDestroy_ = true;
}

}  // namespace Platform

namespace Platform {

void CloneMap::Add(const Object* original, Object* copy) {
    // The first copy recorded for an original stays. A null copy is skipped, as when
    // AttachComponent returns null for a component that destroyed itself.
    if (original && copy) pairs_.emplace(original, copy);
}

// Null means that the object was not recorded as part of the cloned tree.
Object* CloneMap::Find(const Object* original) const {
    auto it = pairs_.find(original);
    return it == pairs_.end() ? nullptr : it->second;
}

}  // namespace Platform
