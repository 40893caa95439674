#pragma once
// The scripts' entry points to the room's drops.
#include <string>

#include "platform/Math.h"

namespace Client::Drop {

class DropInterface {
public:
    // Placed by the grid, shown with the icon texture at `icon`; the fly forms then fly from
    // startPos to that place.
    static void SpawnFlyDropItemIcon(const std::string& id, const std::string& path, const std::string& icon,
                                     const Platform::Vector3& startPos, float offsetY, float time, float waittime);
    static void SpawnFlyDropCardItemIcon(const std::string& id, const std::string& path, const std::string& icon,
                                         const Platform::Vector3& startPos, float offsetY, float time, float waittime);
    static void SpawnDropItemIcon(const std::string& id, const std::string& path, const std::string& icon);
    static void SpawnDropCardItemIcon(const std::string& id, const std::string& path, const std::string& icon);
    // Placed by the grid.
    static void SpawnDropItem(const std::string& id, const std::string& path, float scale);
    // Stays at pos; its cell is the cell of pos.
    static void SpawnDropItemAtPos(const std::string& id, const std::string& path, const Platform::Vector3& pos, float scale);
    static void DestroyDropItem(const std::string& id);
    static void DestroyAllDropItems();
    static void PlayDropItemAnimation(const std::string& id, const std::string& animationName);
    static void PlayDropItemAnimationQueued(const std::string& id, const std::string& animationName);
    static void OnLoginFinish(const std::string& userName);
    static void SetRewardCount(int count);
    static bool HasEmptyGrid();
};

}  // namespace Client::Drop
