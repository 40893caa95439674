#include "platform/scene/Camera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform {

Camera* Camera::main() {
    for (Transform* root : Scene::roots()) {
        for (Camera* c : root->gameObject()->GetComponentsInChildren<Camera>()) {
            if (c->isMainCamera && c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

}  // namespace Platform
