/*
 * Hands the spawning, animating and destroying of transfer items to the TransferManager singleton
 * and keeps none itself. Items are found again by the id given at the spawn, so later calls must
 * use the same one. Only the spawn adds a step of its own, marking the returned item as passed or
 * not.
 */
#include "encounters/transfer/TransferInterface.h"

#include "encounters/ItemManagers.h"

namespace Client::Transfer {

void TransferInterface::SpawnTransferItem(const std::string& id, const std::string& path, bool passed,
                                          const Platform::Vector3& pos, const Platform::Vector3& euler) {
    // The grid registers the exit during the spawn; nothing there reads Passed.
    auto item = TransferManager::Instance().SpawnItem(id, path, pos, euler, false);
    item->Passed = passed;
}

void TransferInterface::DestroyStationItem(const std::string& id) { TransferManager::Instance().DestroyItem(id); }

void TransferInterface::PlayStationItemAnimation(const std::string& id, const std::string& animationName) {
    TransferManager::Instance().PlayItemAnimation(id, animationName);
}

void TransferInterface::DestroyAllTransferItems() { TransferManager::Instance().DestroyAllItems(); }

}  // namespace Client::Transfer
