/*
 * Implements game objects: their active state, component lookup, search by name and cloning.
 * Creation, attachment and callbacks are delegated to SceneRegistry, which owns the objects, so
 * the pointers here are borrowed. Cloning works in steps whose order matters: build an inactive
 * copy of the tree, remap its references, place it, restore the active flags and only then wake
 * it.
 */
#include <functional>
#include <typeinfo>

#include "SceneMessages.h"
#include "SceneRegistry.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"

namespace Platform {

GameObject* GameObject::Create(std::string name) { return SceneRegistry::Get().NewGameObject(std::move(name)); }

GameObject* GameObject::CreateTemplate(std::string name) {
    return SceneRegistry::Get().NewGameObject(std::move(name), true);
}

GameObject::~GameObject() = default;

// One inactive ancestor is enough to make an object inactive. An object whose transform is already
// detached from it during destruction counts as inactive too.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return transform_ != nullptr;
}

void GameObject::SetActive(bool value) {
    // Counts each call, even one that changes nothing.
    ++setActiveCalls_;
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Children are synced as well, because their effective state depends on this flag. During
    // destruction the registry switches the components off itself.
    if (!isDestructionRunning()) SceneRegistry::Get().SyncSubtree(this);
}

void GameObject::SetLayer(int layer) {
    // Layers 0 to 31 are accepted; 32 is logged and the old layer stays.
    if (layer < 0 || layer > 31) {
        EngineConsole::LogError(SceneMessages::BadLayer);
        return;
    }
    layer_ = layer;
}

bool GameObject::dontDestroyOnLoad() const {
    return transform_ && transform_->root()->gameObject()->dontDestroyOnLoad_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    return SceneRegistry::Get().AttachComponent(this, std::move(component), type);
}

// An exact type name wins over order: a component stored as "Collider" is chosen before an earlier
// SphereCollider. Without an exact match, "Collider" finds the SphereCollider by class.
Component* GameObject::GetComponent(std::string_view typeName) const {
    if (typeName.empty()) return nullptr;
    for (Component* c : components_)
        if (c->type_->name == typeName) return c;
    // Then by class, so a base class name finds a derived component.
    const ComponentType* type = ComponentType::Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    for (Component* c : components_)
        if (type.isInstance(c)) return c;
    return nullptr;
}

// Searches depth first, starting with this object. Unless inactive objects are included, an
// inactive one cuts off its whole subtree.
Component* GameObject::GetComponentInChildren(const ComponentType& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (Transform* child : transform_->children()) {
        if (Component* c = child->gameObject()->GetComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

// Appends to the list without clearing it, which lets the recursion gather into one vector,
// parents before children.
void GameObject::GetComponentsInChildren(const ComponentType& type, bool includeInactive,
                                         std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (Component* c : components_)
        if (type.isInstance(c)) out.push_back(c);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren(type, includeInactive, out);
}

namespace {

GameObject* FindActiveByName(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    // Checking the object's own flag is enough here, since the walk starts at a root and never
    // goes below an inactive object.
    if (!go->activeSelf()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* child : t->children())
        if (GameObject* found = FindActiveByName(child, name)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    // Templates are not in the root list, so a search by name does not reach them.
    auto roots = SceneRegistry::Get().roots();
    if (name.find('/') == std::string_view::npos) {
        for (Transform* root : roots)
            if (GameObject* found = FindActiveByName(root, name)) return found;
        return nullptr;
    }
    // "/A/B/C" splits into the root name "A" and the rest "B/C". "/A" leaves no rest and so
    // matches roots only, unlike a plain "A", which is also looked for among the children.
    if (name.front() == '/') name.remove_prefix(1);
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    for (Transform* root : roots) {
        if (root->gameObject()->name() != first) continue;
        Transform* t = rest.empty() ? root : root->Find(rest);
        // When this root has no active match, the loop goes on, as several roots may share a name.
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

namespace {

// Copies one object and then its children. The copy comes from Create, so cloning a template gives
// an ordinary scene object.
GameObject* CloneTree(const GameObject* src, Transform* parent, std::vector<GameObject*>& made, CloneMap& map) {
    SceneRegistry& r = SceneRegistry::Get();
    GameObject* copy = GameObject::Create(src->name());
    // Added before the children, which puts the list in the same parent-first order as
    // CollectSubtree; CloneRoot pairs the two by index.
    made.push_back(copy);
    map.Add(src, copy);
    map.Add(src->transform(), copy->transform());
    // Inactive until the whole tree exists, so Awake sees finished siblings and children.
    SceneRegistry::SetActiveRaw(copy, false);
    copy->SetLayer(src->layer());
    Transform* t = copy->transform();
    if (parent) SceneRegistry::SetParentRaw(t, parent);
    t->SetLocalPosition(src->transform()->localPosition());
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    for (Component* c : src->components()) {
        // The new object already has its own transform, and its values were copied above.
        if (c == src->transform()) continue;
        const ComponentType& type = c->type();
        // A component attached under a base-class descriptor cannot be copied through it
        // without slicing; it is left out like any other uncopyable component.
        if (!type.clone || typeid(*c) != *type.info) {
            EngineConsole::LogWarning(Format(SceneMessages::NotCloneable, type.name, src->name()));
            continue;
        }
        std::unique_ptr<Component> dup(type.clone(*c));
        // The copy is inactive, so attaching does not call Awake yet.
        map.Add(c, r.AttachComponent(copy, std::move(dup), type));
    }
    for (Transform* child : src->transform()->children()) CloneTree(child->gameObject(), t, made, map);
    return copy;
}

GameObject* CloneRoot(const GameObject* original, Transform* parent, bool keepWorld) {
    if (!original || original->isDestructionRunning()) return nullptr;
    std::vector<GameObject*> made;
    CloneMap map;
    GameObject* copy = CloneTree(original, nullptr, made, map);
    // Needs the complete map, since a component may refer to an object that was cloned after it.
    // It also runs before any Awake, so callbacks see references into the copy.
    for (GameObject* g : made)
        for (Component* c : g->components()) c->RemapReferences(map);
    // Taken before the copy is parented: a parent inside the original would put the copy
    // into the original's subtree and shift every flag after it.
    std::vector<GameObject*> sources;
    SceneRegistry::CollectSubtree(const_cast<GameObject*>(original), sources);
    Transform* t = copy->transform();
    const Transform* ot = original->transform();
    if (parent && !parent->gameObject()->isDestructionRunning()) {
        SceneRegistry::SetParentRaw(t, parent);
        // Without keepWorld the copied local placement now applies relative to the new parent.
        // With it, position and rotation are restored, but the scale stays local.
        if (keepWorld) {
            t->SetPosition(ot->position());
            t->SetRotation(ot->rotation());
        }
    } else {
        // With no parent, or one being destroyed, the copy becomes a root at the original's world
        // position; its local values alone would ignore the original's parents.
        t->SetPosition(ot->position());
        t->SetRotation(ot->rotation());
    }
    // Restore the copied flags top down; this wakes the tree in one pass.
    std::vector<Handle<GameObject>> handles(made.begin(), made.end());
    for (size_t i = 0; i < handles.size() && i < sources.size(); ++i) {
        if (GameObject* g = handles[i].get()) SceneRegistry::SetActiveRaw(g, sources[i]->activeSelf());
    }
    Handle<GameObject> root(copy);
    // Awake and OnEnable run here and may destroy the copy, so the result is read back through the
    // handle and can be null.
    if (root) SceneRegistry::Get().SyncSubtree(copy);
    return root.get();
}

}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original) { return CloneRoot(original, nullptr, true); }

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return CloneRoot(original, parent, worldPositionStays);
}

}  // namespace Platform
