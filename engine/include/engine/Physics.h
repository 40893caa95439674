#pragma once
// The registry of custom hit information: scene objects tagged by scripts, keyed by instance
// id, and a ray cast that reports which tagged object it hit.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/CustomHitInfo.h"
#include "platform/math/Ray.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

class Physics {
public:
    // Creates or overwrites the entry of a live object; nothing for a missing one.
    static void RegisterCustomHitInfo(Platform::GameObjectHandle go, std::int32_t id, std::int32_t type,
                                      std::int32_t param = 0);
    // Removes the entry of a live object; an entry already handed out stays valid for its holder.
    static void UnregisterCustomHitInfo(Platform::GameObjectHandle go);
    // Casts against the engine's colliders, nearest hit first. True with `info` set when the hit
    // object has an entry, or with `withParent` when its direct parent has one.
    static bool RaycastCustomHitInfo(const Platform::Ray& ray, float maxDistance, int layerMask, bool withParent,
                                     std::shared_ptr<CustomHitInfo>& info);

    static std::size_t Count() { return _infos().size(); }
    static void ResetForTests() { _infos().clear(); }

private:
    // Entries outlive their objects until unregistered (instance ids are never reused).
    static std::unordered_map<int, std::shared_ptr<CustomHitInfo>>& _infos();
};

}  // namespace VantorEngine
