#pragma once
// The scripts' entry points to the room's exits.
#include <string>

#include "platform/Math.h"

namespace Client::Transfer {

class TransferInterface {
public:
    // Placed where the scripts say, not by the grid.
    static void SpawnTransferItem(const std::string& id, const std::string& path, bool passed,
                                  const Platform::Vector3& pos, const Platform::Vector3& euler);
    static void DestroyStationItem(const std::string& id);
    static void PlayStationItemAnimation(const std::string& id, const std::string& animationName);
    static void DestroyAllTransferItems();
};

}  // namespace Client::Transfer
