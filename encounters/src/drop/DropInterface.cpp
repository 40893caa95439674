/*
 * Gives callers one static entry point for drops and passes the work on to the drop manager, the
 * per-user drop record and the interaction grid. Drops are addressed by the id used at spawn, and
 * the icon variants set up the item that the spawn returns.
 */
#include "encounters/drop/DropInterface.h"

#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"

namespace Client::Drop {

namespace {
// The icon may be set before the model has loaded: DropItem then keeps it and shows it from a
// later Tick.
std::shared_ptr<DropItem> SpawnWithIcon(const std::string& id, const std::string& path, const std::string& icon, bool card) {
    auto item = DropManager::Instance().SpawnItem(id, path, 1.0f);
    if (card) item->SetCardIcon(icon);
    else item->SetIcon(icon);
    return item;
}
}  // namespace

void DropInterface::SpawnFlyDropItemIcon(const std::string& id, const std::string& path, const std::string& icon,
                                         const Platform::Vector3& startPos, float offsetY, float time, float waittime) {
    SpawnWithIcon(id, path, icon, false)->SetUpFlight(startPos, offsetY, time, waittime);
}

void DropInterface::SpawnFlyDropCardItemIcon(const std::string& id, const std::string& path, const std::string& icon,
                                             const Platform::Vector3& startPos, float offsetY, float time,
                                             float waittime) {
    SpawnWithIcon(id, path, icon, true)->SetUpFlight(startPos, offsetY, time, waittime);
}

void DropInterface::SpawnDropItemIcon(const std::string& id, const std::string& path, const std::string& icon) {
    SpawnWithIcon(id, path, icon, false);
}

void DropInterface::SpawnDropCardItemIcon(const std::string& id, const std::string& path, const std::string& icon) {
    SpawnWithIcon(id, path, icon, true);
}

void DropInterface::SpawnDropItem(const std::string& id, const std::string& path, float scale) {
    DropManager::Instance().SpawnItem(id, path, scale);
}

void DropInterface::SpawnDropItemAtPos(const std::string& id, const std::string& path, const Platform::Vector3& pos,
                                       float scale) {
    DropManager::Instance().SpawnItem(id, path, pos, scale);
}

void DropInterface::DestroyDropItem(const std::string& id) { DropManager::Instance().DestroyItem(id); }

void DropInterface::DestroyAllDropItems() { DropManager::Instance().DestroyAllItems(); }

void DropInterface::PlayDropItemAnimation(const std::string& id, const std::string& animationName) {
    DropManager::Instance().PlayItemAnimation(id, animationName);
}

void DropInterface::PlayDropItemAnimationQueued(const std::string& id, const std::string& animationName) {
    DropManager::Instance().PlayItemAnimationQueued(id, animationName);
}

// Swaps the remembered drop cells for those of this user, so it belongs before the user's first
// room.
void DropInterface::OnLoginFinish(const std::string& userName) { DropLocalConfig::Instance().OnLoginFinish(userName); }

void DropInterface::SetRewardCount(int count) { DropManager::Instance().RewardCount = count; }

// Asks the interaction grid, not the drop manager; the answer is also false when the scene has no
// usable cell length.
bool DropInterface::HasEmptyGrid() { return Interaction::InteractionManager::Instance().HasEmptyGrid(); }

}  // namespace Client::Drop
