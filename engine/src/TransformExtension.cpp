#include "engine/TransformExtension.h"

#include "engine/Console.h"
#include "engine/EngineMessages.h"

namespace VantorEngine {

using Platform::Component;
using Platform::Transform;

void TransformExtension::SetParentEx(Platform::TransformHandle transform, Platform::TransformHandle parent) {
    if (Transform* t = transform.get()) t->SetParent(parent.get());
}

void TransformExtension::DetachFromParentEx(Platform::TransformHandle transform) {
    if (Transform* t = transform.get()) {
        t->SetParent(nullptr);
        return;
    }
    Console::LogError(Messages::DetachFromParentExNull);
}

void TransformExtension::SetActiveEx(Platform::TransformHandle transform, bool value) {
    if (Transform* t = transform.get()) {
        t->gameObject()->SetActive(value);
        return;
    }
    Console::LogError(Messages::TransformSetActiveExNull, value);
}

bool TransformExtension::GetActiveEx(Platform::TransformHandle transform) {
    if (Transform* t = transform.get()) return t->gameObject()->activeSelf();
    Console::LogError(Messages::TransformGetActiveExNull);
    return false;
}

Component* TransformExtension::GetComponentEx(Platform::TransformHandle transform, std::string_view typeName) {
    Transform* t = transform.get();
    return t ? t->GetComponent(typeName) : nullptr;
}

Component* TransformExtension::GetComponentEx(Platform::TransformHandle transform, std::string_view typeName,
                                              std::string_view name) {
    Transform* t = transform.get();
    if (!t) return nullptr;
    Transform* target = t->Find(name);
    if (!target || typeName.empty()) return nullptr;
    return target->GetComponent(typeName);
}

namespace {

Transform* DeepFind(Transform* t, std::string_view name) {
    if (t->gameObject()->name() == name) return t;
    for (Transform* child : t->children()) {
        if (Transform* found = DeepFind(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Transform* TransformExtension::DeepFindEx(Platform::TransformHandle transform, std::string_view name) {
    Transform* t = transform.get();
    if (name.empty() || !t) return nullptr;
    return DeepFind(t, name);
}

}  // namespace VantorEngine
