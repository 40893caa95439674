#pragma once
// Null-safe lookup of a component beside another one.
#include "platform/scene/GameObject.h"

namespace VantorEngine {

class ComponentExtension {
public:
    // A component of `type` on the same scene object; nothing for a missing component or type.
    static Platform::Component* GetComponentEx(Platform::ComponentHandle component, const Platform::ComponentType* type);
};

}  // namespace VantorEngine
