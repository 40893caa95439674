#pragma once
// Scene objects: a name, an own active flag, a layer, a transform and further components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Platform {

class GameObject final : public Object {
public:
    // A new active root object with a transform.
    static GameObject* Create(std::string name = "New Game Object");
    // An object template: a scene object outside the scene. It is no root, `Find` does not see
    // it, its components never wake and are never ticked; `Instantiate` makes live copies.
    // Bundles and built-in resources make these; children added to it are templates too.
    static GameObject* CreateTemplate(std::string name);
    // The first active object of that name (depth first over the roots), or with a path
    // "root/child/grandchild" the object at that path; null when none.
    static GameObject* Find(std::string_view name);
    // A copy of `original` and its subtree: names, flags, layers, local poses and the data of
    // every copyable component, with fresh ids. The copy's root sits at the scene root with
    // the original's world pose.
    static GameObject* Instantiate(const GameObject* original);
    // The same under `parent`; `worldPositionStays` keeps the original's world pose, else its
    // local pose is copied relative to `parent`.
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // How many times SetActive was called on this object, redundant calls included; lets
    // diagnostics and tests see writes that changed nothing.
    int setActiveCalls() const { return setActiveCalls_; }
    int layer() const { return layer_; }
    // Layers are 0..31; other values are refused with an error line.
    void SetLayer(int layer);
    bool dontDestroyOnLoad() const;
    // True for object templates (see CreateTemplate).
    bool isTemplate() const { return isTemplate_; }

    // Adds a component; null while the object's destruction runs. Awake and OnEnable run at
    // once when the object is active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent needs a component class other than Transform");
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...), ComponentType::Of<T>()));
    }
    // Takes an already constructed component (its exact class given by `type`).
    Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    Component* GetComponent(const ComponentType& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Depth first, pre-order, over this object and its descendants; objects not active in
    // the hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(ComponentType::Of<T>(), includeInactive));
    }
    Component* GetComponentInChildren(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        GetComponentsInChildren(ComponentType::Of<T>(), includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    void GetComponentsInChildren(const ComponentType& type, bool includeInactive, std::vector<Component*>& out) const;
    // This object, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // All components in order; the transform is first.
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class SceneRegistry;
    GameObject() = default;

    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    bool isTemplate_ = false;
    int layer_ = 0;
    int setActiveCalls_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

using GameObjectHandle = Handle<GameObject>;
using TransformHandle = Handle<Transform>;
using ComponentHandle = Handle<Component>;

}  // namespace Platform
