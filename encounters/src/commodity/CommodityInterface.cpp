/*
 * Forwards commodity calls to the shared CommodityManager, which finds items by the id given when
 * they were spawned, and also offers a health change with a screen effect. It keeps no state of
 * its own.
 */
#include "encounters/commodity/CommodityInterface.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/ItemManagers.h"
#include "presentation/hud/ScreenEffectManager.h"

namespace Client::Commodity {

void CommodityInterface::SpawnCommodityItem(const std::string& id, const std::string& path,
                                            const Platform::Vector3& pos) {
    CommodityManager::Instance().SpawnItem(id, path, pos, 1.0f);
}

void CommodityInterface::SpawnCommodityItemIcon(const std::string& id, const std::string& path,
                                                const Platform::Vector3& pos, const std::string& icon) {
    // The icon goes to the item SpawnItem returns, so the spawn has to yield one.
    CommodityManager::Instance().SpawnItem(id, path, pos, 1.0f)->SetIcon(icon);
}

void CommodityInterface::SpawnCommodityCardItemIcon(const std::string& id, const std::string& path,
                                                    const Platform::Vector3& pos, const std::string& icon) {
    CommodityManager::Instance().SpawnItem(id, path, pos, 1.0f)->SetCardIcon(icon);
}

void CommodityInterface::DestroyCommodityItem(const std::string& id) { CommodityManager::Instance().DestroyItem(id); }

void CommodityInterface::DestroyAllCommodityItems() { CommodityManager::Instance().DestroyAllItems(); }

void CommodityInterface::PlayCommodityItemAnimation(const std::string& id, const std::string& animationName) {
    CommodityManager::Instance().PlayItemAnimation(id, animationName);
}

// The sign is passed on unchanged: 5 reaches ChangeHp as 5.0 and -5 as -5.0, so the caller decides
// between gain and loss. The screen effect is applied even when there is no role.
void CommodityInterface::CosumeHp(int changeNum) {
    const auto& role = Character::CharacterManager::Instance().Role();
    if (role) role->ChangeHp(static_cast<float>(changeNum));
    ScreenEffectManager::Instance().ApplyUIEffect(kEffectPath, 1.0f);
}

}  // namespace Client::Commodity
