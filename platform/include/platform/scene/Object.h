#pragma once
// The base of everything in the scene (scene objects and their components), and the checked
// handle through which anything is held across frames.
//
// Objects live in one registry of slots. A handle names a slot and the generation the object
// had there; once the object is destroyed the slot's generation moves on, so every handle to
// it reads as missing (null) from then on and never reaches freed memory.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/Exception.h"

namespace Platform {

class Object;

namespace detail {
inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
// The live object in `slot` when it still has `generation`, else null.
Object* LookupObject(std::uint32_t slot, std::uint32_t generation);
[[noreturn]] void ThrowMissingObject();
}  // namespace detail

class Object {
public:
    virtual ~Object();

    // Unique for the whole run and never reused; never 0.
    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;

    // Destroys the object at the end of the current frame (a scene object together with its
    // children); until then it stays fully alive.
    static void Destroy(Object* obj);
    // Destroys the object now.
    static void DestroyImmediate(Object* obj);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // True between a deferred Destroy and the end of the frame, and during destruction.
    bool isDestroying() const { return pendingDestroy_ || destroying_; }
    // True only while its destruction is running (its disable and destroy callbacks).
    bool isDestructionRunning() const { return destroying_; }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

protected:
    Object() = default;
    // A copy is a new object: identity and destruction state are never copied.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

private:
    friend class SceneRegistry;
    std::uint32_t slot_ = detail::kNoSlot;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
};

// A generation-checked reference to a scene object or component. Made from a live pointer (or
// null); get() gives the object while it lives and null after it was destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) {
        if (p) {
            slot_ = p->handleSlot();
            generation_ = p->handleGeneration();
        }
    }
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (slot_ == detail::kNoSlot) return nullptr;
        return static_cast<T*>(detail::LookupObject(slot_, generation_));
    }
    // The object, or a NullReferenceException when it is missing.
    T* operator->() const {
        T* p = get();
        if (!p) detail::ThrowMissingObject();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }
    void Reset() { slot_ = detail::kNoSlot, generation_ = 0; }

    // The same object (two missing handles of different objects still differ).
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    // Compares like the engine's null test: a destroyed object equals null.
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Handle;
    std::uint32_t slot_ = detail::kNoSlot;
    std::uint32_t generation_ = 0;
};

}  // namespace Platform
