#pragma once
// Null-safe operations on scene objects. An object that is absent or already destroyed makes
// each of them do nothing or return nothing; GetActiveSelfEx also logs an error line.
#include <string_view>
#include <vector>

#include "engine/OS.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

class GameObjectExtension {
public:
    // The object's T component, or a newly added one when it has none.
    template <class T>
    static T* AddComponentEx(Platform::GameObjectHandle gameObject) {
        Platform::GameObject* go = gameObject.get();
        if (!go) return nullptr;
        if (T* existing = GetComponentEx<T>(go)) return existing;
        return go->AddComponent<T>();
    }

    template <class T>
    static T* GetComponentEx(Platform::GameObjectHandle gameObject) {
        return dynamic_cast<T*>(GetComponentEx(gameObject, &Platform::ComponentType::Of<T>()));
    }

    // In the editor the lookup goes by the type's name, elsewhere by the type itself.
    static Platform::Component* GetComponentEx(Platform::GameObjectHandle gameObject,
                                               const Platform::ComponentType* type);

    // Outside the editor the engine's own search (active objects only); in the editor the
    // object's own T, else each child depth first, inactive ones included.
    template <class T>
    static T* GetComponentInChildrenEx(Platform::GameObjectHandle gameObject) {
        Platform::GameObject* go = gameObject.get();
        if (!go) return nullptr;
        if (!OS::IsEditor()) return go->GetComponentInChildren<T>();
        return dynamic_cast<T*>(EditorSearchInChildren(go, &Platform::ComponentType::Of<T>()));
    }

    // Appends the component of that type name of the object and of each descendant, pre-order.
    // Without includeInactive an object whose own flag is off is skipped with its subtree.
    static void GetComponentsInChildrenEx(Platform::GameObjectHandle gameObject, const Platform::ComponentType* type,
                                          bool includeInactive, std::vector<Platform::Component*>* results);
    static void GetComponentsInChildrenEx(Platform::GameObjectHandle gameObject, std::string_view typeName,
                                          bool includeInactive, std::vector<Platform::Component*>* results);

    // Re-parents the object's transform, keeping its world placement.
    static void SetParentEx(Platform::GameObjectHandle gameObject, Platform::TransformHandle parent);
    // Sets the own active flag only when it differs.
    static void SetActiveEx(Platform::GameObjectHandle gameObject, bool active);
    // The own active flag; false (with an error line) for a missing object.
    static bool GetActiveSelfEx(Platform::GameObjectHandle gameObject);

private:
    static Platform::Component* EditorSearchInChildren(Platform::GameObject* go, const Platform::ComponentType* type);
};

}  // namespace VantorEngine
