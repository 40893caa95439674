/*
 * Finds a component of a given type on the game object that owns another component, through
 * GameObjectExtension in the editor and directly elsewhere; a null component or type gives
 * nullptr.
 */
#include "engine/ComponentExtension.h"

#include "engine/GameObjectExtension.h"
#include "engine/OS.h"

namespace VantorEngine {

Platform::Component* ComponentExtension::GetComponentEx(Platform::ComponentHandle component,
                                                         const Platform::ComponentType* type) {
    Platform::Component* c = component.get();
    if (!c || !type) return nullptr;
    if (OS::IsEditor()) return GameObjectExtension::GetComponentEx(c->gameObject(), type);
    return c->gameObject()->GetComponent(*type);
}

}  // namespace VantorEngine
