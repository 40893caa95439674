/*
 * Owns scene objects in numbered slots and runs their lifecycle. A handle pairs a slot with a
 * generation, and freeing a slot raises its generation, so old handles read as missing.
 * SyncComponent is the place that turns active and enabled flags into Awake, OnEnable and
 * OnDisable. Destruction is either immediate or queued until EndOfFrame. Callbacks may create or
 * destroy objects at any of these points, so the code holds handles across them and checks again
 * afterwards.
 */
#include "SceneRegistry.h"

#include <algorithm>

#include "../Guarded.h"
#include "SceneMessages.h"
#include "platform/EngineConsole.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace detail {

Object* LookupObject(std::uint32_t slot, std::uint32_t generation) {
    return SceneRegistry::Get().Lookup(slot, generation);
}

void ThrowMissingObject() { throw NullReferenceException(SceneMessages::MissingObject); }

}  // namespace detail

// A failure inside a destroy callback must not leave a half-destroyed hierarchy behind.
using detail::Guarded;

SceneRegistry& SceneRegistry::Get() {
    // Never deleted, so code that runs during static destruction can still resolve handles.
    static auto* registry = new SceneRegistry();
    return *registry;
}

// Takes ownership and gives the object its slot, generation and a new instance id. The most
// recently freed slot is reused first; its generation was already raised by Free.
void SceneRegistry::Place(std::unique_ptr<Object> obj) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    obj->slot_ = index;
    obj->generation_ = s.generation;
    obj->instanceId_ = nextInstanceId_++;
    s.object = std::move(obj);
}

void SceneRegistry::Free(Object* obj) {
    if (!obj || obj->slot_ >= slots_.size()) return;
    Slot& s = slots_[obj->slot_];
    if (s.object.get() != obj) return;
    std::uint32_t index = obj->slot_;
    // Bump first: destructors that look the object up already see it missing.
    ++s.generation;
    // On overflow the count skips 0, so a reused slot never gets generation 0.
    if (s.generation == 0) s.generation = 1;
    std::unique_ptr<Object> dying = std::move(s.object);
    dying.reset();
    // Returned only after the destructor has finished, so an object created inside it cannot land
    // in this slot. The index was copied earlier because obj is gone by now.
    freeSlots_.push_back(index);
}

// Builds an object together with its transform, taking two slots. The transform is wired by hand
// and no callback runs here.
GameObject* SceneRegistry::NewGameObject(std::string name, bool isTemplate) {
    GameObject* go = Adopt(std::unique_ptr<GameObject>(new GameObject()));
    go->name_ = std::move(name);
    go->isTemplate_ = isTemplate;
    auto transform = std::make_unique<Transform>();
    Transform* t = Adopt(std::move(transform));
    t->gameObject_ = go;
    t->type_ = &ComponentType::Of<Transform>();
    go->transform_ = t;
    go->components_.push_back(t);
    // Templates stay out of the root list, which keeps them out of scene searches and DestroyAll.
    if (!isTemplate) roots_.push_back(t);
    return go;
}

Component* SceneRegistry::AttachComponent(GameObject* go, std::unique_ptr<Component> component,
                                          const ComponentType& type) {
    // On refusal the component is destroyed along with its unique_ptr.
    if (!go || !component || go->isDestructionRunning()) return nullptr;
    Component* c = Adopt(std::move(component));
    c->gameObject_ = go;
    c->type_ = &type;
    go->components_.push_back(c);
    // These side lists hold handles and own nothing; entries of destroyed components stay until
    // Compact.
    if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.emplace_back(b);
    if (auto* col = dynamic_cast<Collider*>(c)) colliders_.emplace_back(col);
    Handle<Component> h(c);
    SyncComponent(c);
    // Its own Awake or OnEnable may have destroyed it (or its object).
    return h.get();
}

// Brings one component in line with its flags and can be called repeatedly. A disabled component
// on an active object still gets Awake, but OnEnable waits until it is enabled.
void SceneRegistry::SyncComponent(Component* c) {
    Handle<Component> h(c);
    GameObject* go = c->gameObject_;
    // Templates stay asleep: their components are data to copy, never live.
    if (!go || c->destroying_ || go->isTemplate_) return;
    bool active = go->activeInHierarchy();
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component, so the handle is checked before any member is
        // read again.
        if (!h) return;
        active = go->activeInHierarchy();
    }
    bool shouldBeLive = active && c->enabled_ && c->awoken_ && !go->destroying_;
    if (shouldBeLive && !c->live_) {
        // Set before the callback, so a nested sync from within OnEnable does not call it a second
        // time.
        c->live_ = true;
        c->OnEnable();
    } else if (!shouldBeLive && c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

// Lists parents before children. CloneRoot depends on this order.
void SceneRegistry::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectSubtree(child->gameObject_, out);
}

void SceneRegistry::SyncSubtree(GameObject* go) {
    // The list is gathered before the first callback, so changes to the hierarchy cannot disturb
    // the iteration.
    std::vector<GameObject*> objects;
    CollectSubtree(go, objects);
    std::vector<Handle<Component>> comps;
    for (GameObject* o : objects)
        for (Component* c : o->components_) comps.emplace_back(c);
    // Callbacks may change the hierarchy; every step re-checks what is still alive.
    for (auto& h : comps)
        if (Component* c = h.get()) SyncComponent(c);
}

void SceneRegistry::RemoveRoot(Transform* t) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it != roots_.end()) roots_.erase(it);
}

// Relinks a transform without running callbacks or checking for cycles; the caller must rule those
// out and sync afterwards.
void SceneRegistry::SetParentRaw(Transform* child, Transform* parent, int index) {
    SceneRegistry& r = Get();
    if (child->parent_) {
        auto& siblings = child->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    } else {
        r.RemoveRoot(child);
    }
    child->parent_ = parent;
    Transform::NotePlacementChange();
    // A template without a parent belongs to no list.
    if (!parent && child->gameObject_->isTemplate_) return;
    auto& list = parent ? parent->children_ : r.roots_;
    // A negative or too large index appends. The index counts after the child was removed: moving
    // A to 1 in A, B, C gives B, A, C.
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(child);
    else list.insert(list.begin() + index, child);
}

void SceneRegistry::DestroyNow(Object* obj) {
    // The flag stops a callback from starting the same destruction again.
    if (!obj || obj->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            EngineConsole::LogError(SceneMessages::DestroyTransform);
            return;
        }
        DestroyComponent(c);
    }
}

// Runs OnDisable if the component is live, then OnDestroy if it was ever awake, and then frees it.
// Each flag is cleared before its callback, so neither can run twice.
void SceneRegistry::DestroyComponent(Component* c) {
    Handle<Component> h(c);
    c->destroying_ = true;
    if (c->live_) {
        c->live_ = false;
        Guarded([&] { c->OnDisable(); });
    }
    if (h && c->awoken_) {
        c->awoken_ = false;
        Guarded([&] { c->OnDestroy(); });
    }
    if (!h) return;
    if (GameObject* go = c->gameObject_) {
        auto& list = go->components_;
        auto it = std::find(list.begin(), list.end(), c);
        // Removed from the owner before Free, so the object's list does not keep a dangling
        // pointer.
        if (it != list.end()) list.erase(it);
    }
    Free(c);
}

void SceneRegistry::DestroyGameObject(GameObject* go) {
    // Handles throughout: a callback may destroy an ancestor, which frees this subtree first.
    Handle<GameObject> self(go);
    std::vector<GameObject*> raw;
    CollectSubtree(go, raw);
    std::vector<Handle<GameObject>> objects(raw.begin(), raw.end());
    std::vector<Handle<Component>> comps;
    for (GameObject* o : raw) {
        // The whole subtree is marked before the first callback, so SyncComponent no longer wakes
        // any part of it.
        o->destroying_ = true;
        for (Component* c : o->components_) {
            c->destroying_ = true;
            comps.emplace_back(c);
        }
    }
    // Every OnDisable comes before the first OnDestroy, so no component in the subtree is still
    // live when the OnDestroy calls begin.
    for (auto& h : comps) {
        Component* c = h.get();
        if (c && c->live_) {
            c->live_ = false;
            Guarded([&] { c->OnDisable(); });
        }
    }
    for (auto& h : comps) {
        Component* c = h.get();
        if (c && c->awoken_) {
            c->awoken_ = false;
            Guarded([&] { c->OnDestroy(); });
        }
    }
    // A callback led to this object being freed already, so nothing of it may be touched.
    if (!self) return;
    // Objects under destruction refuse new parents, children and components, so the subtree
    // collected above is still the whole subtree.
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
    } else {
        RemoveRoot(t);
    }
    // Holders of the destroyed objects now read their own fallback positions.
    Transform::NotePlacementChange();
    for (auto& h : objects) {
        GameObject* o = h.get();
        if (!o) continue;
        // The transform is in this list too, which is why transform_ is cleared before the object
        // itself is freed.
        for (Component* c : o->components_) Free(c);
        o->components_.clear();
        o->transform_ = nullptr;
        Free(o);
    }
}

// Only queues the object; it stays usable, and its callbacks run in EndOfFrame.
void SceneRegistry::RequestDestroy(Object* obj) {
    if (!obj || obj->isDestroying()) return;
    if (dynamic_cast<Transform*>(obj)) {
        EngineConsole::LogError(SceneMessages::DestroyTransform);
        return;
    }
    obj->pendingDestroy_ = true;
    pending_.emplace_back(obj);
}

void SceneRegistry::EndOfFrame() {
    // Destroys requested by destroy callbacks run in the same pass.
    while (!pending_.empty()) {
        // The queue is moved out first, because callbacks may add to pending_ during the loop. A
        // queued child whose parent went earlier in the batch reads as missing and is skipped.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& h : batch)
            if (Object* o = h.get()) DestroyNow(o);
    }
    Compact();
    ++endOfFrames_;
}

void SceneRegistry::Compact() {
    std::erase_if(behaviours_, [](const Handle<Behaviour>& h) { return !h; });
    std::erase_if(colliders_, [](const Handle<Collider>& h) { return !h; });
}

// Destroys root by root with the usual callbacks. Queued requests are dropped first. Roots marked
// to survive loading are not spared.
void SceneRegistry::DestroyAll() {
    pending_.clear();
    // Roots made by destroy callbacks are destroyed too.
    while (!roots_.empty()) {
        Handle<GameObject> first(roots_.front()->gameObject_);
        DestroyNow(first.get());
        if (first) {
            // Still there: its destruction was already under way higher up the stack.
            break;
        }
    }
    Compact();
}

// Empties the registry without OnDisable or OnDestroy; only destructors run. Raised generations
// make old handles stale, while the instance id counter goes on.
void SceneRegistry::Reset() {
    for (Slot& s : slots_) {
        if (s.object) {
            ++s.generation;
            if (s.generation == 0) s.generation = 1;
        }
    }
    // Destructors run after every handle already reads as missing.
    std::vector<std::unique_ptr<Object>> dying;
    freeSlots_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].object) dying.push_back(std::move(slots_[i].object));
        // Filled from the highest index down: three slots give 2, 1, 0, so slot 0 is reused first.
        freeSlots_.push_back(static_cast<std::uint32_t>(slots_.size() - 1 - i));
    }
    roots_.clear();
    behaviours_.clear();
    colliders_.clear();
    pending_.clear();
    dying.clear();
}

// Live here means not yet destroyed: disabled behaviours and those on templates are included. The
// result is a copy, so callers can loop over it while callbacks change the scene.
std::vector<Handle<Behaviour>> SceneRegistry::LiveBehaviours() {
    std::vector<Handle<Behaviour>> out;
    out.reserve(behaviours_.size());
    for (auto& h : behaviours_)
        if (h) out.push_back(h);
    return out;
}

std::vector<Handle<Collider>> SceneRegistry::LiveColliders() {
    std::vector<Handle<Collider>> out;
    out.reserve(colliders_.size());
    for (auto& h : colliders_)
        if (h) out.push_back(h);
    return out;
}

// Counts occupied slots, components included, so an empty game object adds two.
int SceneRegistry::LiveCount() const {
    return static_cast<int>(slots_.size() - freeSlots_.size());
}

// ---- Object ----

Object::~Object() = default;

void Object::Destroy(Object* obj) { SceneRegistry::Get().RequestDestroy(obj); }
void Object::DestroyImmediate(Object* obj) { SceneRegistry::Get().DestroyNow(obj); }

void Object::DontDestroyOnLoad(Object* obj) { SceneRegistry::Get().MarkDontDestroyOnLoad(obj); }

void SceneRegistry::MarkDontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go || !go->transform_) return;
    // Marks the root of the hierarchy, so a call on a child or its component covers the whole
    // tree.
    go->transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

// ---- Scene ----

std::vector<Transform*> Scene::roots() { return SceneRegistry::Get().roots(); }
int Scene::objectCount() { return SceneRegistry::Get().LiveCount(); }
std::vector<Handle<Behaviour>> Scene::behaviours() { return SceneRegistry::Get().LiveBehaviours(); }
std::vector<Handle<Collider>> Scene::colliders() { return SceneRegistry::Get().LiveColliders(); }
void Scene::EndOfFrame() { SceneRegistry::Get().EndOfFrame(); }
long long Scene::endOfFrameCount() { return SceneRegistry::Get().EndOfFrames(); }
void Scene::DestroyAll() { SceneRegistry::Get().DestroyAll(); }
void Scene::ResetForTests() { SceneRegistry::Get().Reset(); }

}  // namespace Platform
