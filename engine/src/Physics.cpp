#include "engine/Physics.h"

#include "platform/physics/Physics.h"

namespace VantorEngine {

std::unordered_map<int, std::shared_ptr<CustomHitInfo>>& Physics::_infos() {
    static auto* infos = new std::unordered_map<int, std::shared_ptr<CustomHitInfo>>();
    return *infos;
}

void Physics::RegisterCustomHitInfo(Platform::GameObjectHandle go, std::int32_t id, std::int32_t type,
                                    std::int32_t param) {
    Platform::GameObject* obj = go.get();
    if (!obj) return;
    auto& entry = _infos()[obj->GetInstanceID()];
    if (!entry) entry = std::make_shared<CustomHitInfo>();
    entry->Reset(id, type, param);
}

void Physics::UnregisterCustomHitInfo(Platform::GameObjectHandle go) {
    if (Platform::GameObject* obj = go.get()) _infos().erase(obj->GetInstanceID());
}

bool Physics::RaycastCustomHitInfo(const Platform::Ray& ray, float maxDistance, int layerMask, bool withParent,
                                   std::shared_ptr<CustomHitInfo>& info) {
    info.reset();
    Platform::RaycastHit hit;
    if (!Platform::Physics::Raycast(ray, hit, maxDistance, layerMask)) return false;
    Platform::Transform* t = hit.transform();
    if (!t) return false;
    auto& infos = _infos();
    if (auto it = infos.find(t->gameObject()->GetInstanceID()); it != infos.end()) {
        info = it->second;
        return true;
    }
    // Only the direct parent: colliders on a child of a tagged object report the object.
    if (withParent && t->parent()) {
        if (auto it = infos.find(t->parent()->gameObject()->GetInstanceID()); it != infos.end()) {
            info = it->second;
            return true;
        }
    }
    return false;
}

}  // namespace VantorEngine
