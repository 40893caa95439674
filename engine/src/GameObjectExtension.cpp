/*
 * Wraps object and component calls so that a dead handle gives a null, a false or no action
 * instead of a crash. Lookups start from one object and may walk down its transform tree, depth
 * first with parents before children. Parent changes are passed on to TransformExtension.
 */
#include "engine/GameObjectExtension.h"

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "engine/TransformExtension.h"

namespace VantorEngine {

using Platform::Component;
using Platform::ComponentType;
using Platform::GameObject;

Component* GameObjectExtension::GetComponentEx(Platform::GameObjectHandle gameObject, const ComponentType* type) {
    GameObject* go = gameObject.get();
    if (!go || !type) return nullptr;
    // The editor looks the type up by its name, while a player build uses the type object itself.
    if (OS::IsEditor()) return go->GetComponent(type->name);
    return go->GetComponent(*type);
}

Component* GameObjectExtension::EditorSearchInChildren(GameObject* go, const ComponentType* type) {
    // The object itself is tried before its children, so the first match in depth-first order ends
    // the search.
    if (Component* own = GetComponentEx(go, type)) return own;
    for (Platform::Transform* child : go->transform()->children()) {
        if (Component* found = EditorSearchInChildren(child->gameObject(), type)) return found;
    }
    return nullptr;
}

namespace {

void CollectByTypeName(GameObject* go, std::string_view typeName, bool includeInactive,
                       std::vector<Component*>& results) {
    // An inactive object cuts off its whole subtree here, so active children below it are not
    // collected either.
    if (!includeInactive && !go->activeSelf()) return;
    // Adds at most one entry per object, behind whatever the caller's vector already holds.
    if (Component* c = go->GetComponent(typeName)) results.push_back(c);
    for (Platform::Transform* child : go->transform()->children())
        CollectByTypeName(child->gameObject(), typeName, includeInactive, results);
}

}  // namespace

void GameObjectExtension::GetComponentsInChildrenEx(Platform::GameObjectHandle gameObject, const ComponentType* type,
                                                    bool includeInactive, std::vector<Component*>* results) {
    // A null type turns into an empty name, which the overload below answers by leaving results
    // untouched.
    GetComponentsInChildrenEx(gameObject, type ? std::string_view(type->name) : std::string_view{}, includeInactive,
                              results);
}

void GameObjectExtension::GetComponentsInChildrenEx(Platform::GameObjectHandle gameObject, std::string_view typeName,
                                                    bool includeInactive, std::vector<Component*>* results) {
    GameObject* go = gameObject.get();
    if (!go || !results || typeName.empty()) return;
    CollectByTypeName(go, typeName, includeInactive, *results);
}

void GameObjectExtension::SetParentEx(Platform::GameObjectHandle gameObject, Platform::TransformHandle parent) {
    if (GameObject* go = gameObject.get()) TransformExtension::SetParentEx(go->transform(), parent);
}

void GameObjectExtension::SetActiveEx(Platform::GameObjectHandle gameObject, bool active) {
    GameObject* go = gameObject.get();
    // SetActive is skipped when the object already has the wanted state.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

bool GameObjectExtension::GetActiveSelfEx(Platform::GameObjectHandle gameObject) {
    if (GameObject* go = gameObject.get()) return go->activeSelf();
    // A dead handle also reads as inactive, so the log entry is what tells the two cases apart.
    Console::LogError(Messages::GetActiveSelfExNull);
    return false;
}

}  // namespace VantorEngine
