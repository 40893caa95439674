#pragma once
// Null-safe operations on transforms. A missing (absent or destroyed) transform makes each do
// nothing or return nothing; DetachFromParentEx, SetActiveEx and GetActiveEx log error lines.
#include <string_view>

#include "platform/scene/GameObject.h"

namespace VantorEngine {

class TransformExtension {
public:
    // Re-parents under `parent` (missing: the scene root), keeping the world placement.
    static void SetParentEx(Platform::TransformHandle transform, Platform::TransformHandle parent);
    // Moves to the scene root, keeping the world placement.
    static void DetachFromParentEx(Platform::TransformHandle transform);
    // Sets the scene object's own active flag, also when it already has that value.
    static void SetActiveEx(Platform::TransformHandle transform, bool value);
    static bool GetActiveEx(Platform::TransformHandle transform);
    static Platform::Component* GetComponentEx(Platform::TransformHandle transform, std::string_view typeName);
    // The component of that type name on the descendant at the relative path `name` ("a/b").
    static Platform::Component* GetComponentEx(Platform::TransformHandle transform, std::string_view typeName,
                                               std::string_view name);
    // Depth-first, pre-order search of the transform and its descendants for an exact name.
    static Platform::Transform* DeepFindEx(Platform::TransformHandle transform, std::string_view name);
};

}  // namespace VantorEngine
