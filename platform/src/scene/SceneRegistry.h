#pragma once
// The scene's private state: the slot table that owns every object, the root order, the
// behaviour and collider lists and the destroys waiting for the end of the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace Platform {

class SceneRegistry {
public:
    static SceneRegistry& Get();

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    Object* Lookup(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object.get() : nullptr;
    }

    // Takes ownership and gives the object its slot, generation and instance id.
    template <class T>
    T* Adopt(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        Place(std::unique_ptr<Object>(std::move(obj)));
        return raw;
    }
    void Free(Object* obj);

    GameObject* NewGameObject(std::string name, bool isTemplate = false);
    Component* AttachComponent(GameObject* go, std::unique_ptr<Component> component, const ComponentType& type);

    // Brings every component of the subtree in line with its object's state: Awake on first
    // activation, OnEnable / OnDisable as it becomes live or stops being live.
    void SyncSubtree(GameObject* go);
    void SyncComponent(Component* c);

    void DestroyNow(Object* obj);
    void MarkDontDestroyOnLoad(Object* obj);
    void RequestDestroy(Object* obj);
    void EndOfFrame();
    void DestroyAll();
    void Reset();

    std::vector<Transform*>& roots() { return roots_; }
    void RemoveRoot(Transform* t);
    std::vector<Handle<Behaviour>> LiveBehaviours();
    std::vector<Handle<Collider>> LiveColliders();
    int LiveCount() const;
    long long EndOfFrames() const { return endOfFrames_; }

    static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    static void SetParentRaw(Transform* child, Transform* parent, int index = -1);
    // Sets the flag without callbacks; the caller syncs the subtree afterwards.
    static void SetActiveRaw(GameObject* go, bool active) { go->activeSelf_ = active; }

private:
    SceneRegistry() = default;
    void Place(std::unique_ptr<Object> obj);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void Compact();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int nextInstanceId_ = 1;
    std::vector<Transform*> roots_;
    std::vector<Handle<Behaviour>> behaviours_;
    std::vector<Handle<Collider>> colliders_;
    std::vector<Handle<Object>> pending_;
    long long endOfFrames_ = 0;
};

}  // namespace Platform
