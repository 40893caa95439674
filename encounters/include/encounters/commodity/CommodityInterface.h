#pragma once
// The scripts' entry points to a shop room's goods, and the shop's price taken in health.
#include <string>

#include "platform/Math.h"

namespace Client::Commodity {

class CommodityInterface {
public:
    static constexpr const char* kEffectPath = "prefab/ui/screeneffect/ui_screen.ab";

    // Goods stand where the scripts put them; the grid only records their cell.
    static void SpawnCommodityItem(const std::string& id, const std::string& path, const Platform::Vector3& pos);
    // The same, shown with the icon texture at `icon`.
    static void SpawnCommodityItemIcon(const std::string& id, const std::string& path, const Platform::Vector3& pos,
                                       const std::string& icon);
    static void SpawnCommodityCardItemIcon(const std::string& id, const std::string& path, const Platform::Vector3& pos,
                                           const std::string& icon);
    static void DestroyCommodityItem(const std::string& id);
    static void DestroyAllCommodityItems();
    static void PlayCommodityItemAnimation(const std::string& id, const std::string& animationName);
    // Shows the screen effect on every call, also for 0, so the player sees the price taken.
    static void CosumeHp(int changeNum);
};

}  // namespace Client::Commodity
