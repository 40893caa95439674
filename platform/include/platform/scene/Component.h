#pragma once
// Components: the parts a scene object is made of. Each has an enabled flag and the life-cycle
// hooks the engine calls: Awake once when its object is first active, OnEnable / OnDisable as
// it becomes live or stops being live (enabled and active in the hierarchy), and OnDestroy
// when it is destroyed after having woken.
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/Object.h"

namespace Platform {

class Component;
class GameObject;
class Transform;

// Pairs each object of a cloned tree (scene objects and components) with its copy, so a copy's
// references into its own tree can be moved onto the copy's parts.
class CloneMap {
public:
    void Add(const Object* original, Object* copy);
    // The copy of `original`, or null when it lies outside the cloned tree.
    Object* Find(const Object* original) const;
    // Moves a handle that names an object of the cloned tree onto its copy; others stay.
    template <class H>
    void Remap(H& handle) const {
        if (auto* p = handle.get())
            if (Object* copy = Find(p)) handle = static_cast<decltype(p)>(copy);
    }

private:
    std::unordered_map<const Object*, Object*> pairs_;
};

// What the engine knows of a component class: its short name (for lookups by type name), an
// instance test that honours inheritance, and how to copy one for a clone.
struct ComponentType {
    std::string name;
    const std::type_info* info = nullptr;
    bool (*isInstance)(const Component*) = nullptr;
    // Null when the class cannot be copied.
    Component* (*clone)(const Component&) = nullptr;

    // The descriptor of T, registered under its name on first use. The name is T's class
    // name without namespaces ("Transform", "SphereCollider").
    template <class T>
    static const ComponentType& Of();
    // A registered descriptor by name, or null.
    static const ComponentType* Find(std::string_view name);

    static std::string ShortName(const std::type_info& info);
    static const ComponentType& Register(ComponentType type);
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the scene object it sits on.
    const std::string& name() const override;
    void SetName(std::string name) override;

    const ComponentType& type() const { return *type_; }
    const std::string& typeName() const { return type_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, woken and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on a clone's copy before anything in the copy wakes: references to objects of
    // the cloned tree are to be moved onto their copies (the copy constructor keeps the
    // original's).
    virtual void RemapReferences(const CloneMap&) {}

protected:
    Component();
    // Copies the component's data, not its place: a copy belongs to no object until attached.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class SceneRegistry;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
};

namespace detail {

template <class T>
ComponentType MakeComponentType() {
    ComponentType t;
    t.name = ComponentType::ShortName(typeid(T));
    t.info = &typeid(T);
    t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        t.clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    return t;
}

}  // namespace detail

template <class T>
const ComponentType& ComponentType::Of() {
    static const ComponentType& type = Register(detail::MakeComponentType<T>());
    return type;
}

}  // namespace Platform
