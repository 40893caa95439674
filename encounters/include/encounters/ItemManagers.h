#pragma once
// The room item managers (drops, shop goods, NPCs, exits) and the grid they share. A shop good is
// a drop of its own kind: icons and the rest come from the drop, only the kind the grid reports
// differs.
#include "app/EventSubscriptions.h"
#include "encounters/drop/DropItem.h"
#include "encounters/interaction/InteractionManager.h"
#include "encounters/interaction/ItemManager.h"
#include "encounters/npc/NpcManager.h"
#include "encounters/transfer/TransferItem.h"
#include "engine/Singleton.h"

namespace Client {

namespace Commodity {
class CommodityItem : public Drop::DropItem {
public:
    Interaction::IteractionItemType GetIteractionItemType() const override {
        return Interaction::IteractionItemType::Commodity;
    }
};
}  // namespace Commodity

class DropManager : public ItemManager<Drop::DropItem>, public VantorEngine::Singleton<DropManager> {
    friend class VantorEngine::Singleton<DropManager>;
    DropManager() = default;

public:
    // Set by the scripts; the indicators point at treasure boxes only while it is at least 1.
    int RewardCount = 0;
    void ResetForTests() {
        ItemManager::ResetForTests();
        RewardCount = 0;
    }
};
class CommodityManager : public ItemManager<Commodity::CommodityItem>, public VantorEngine::Singleton<CommodityManager> {
    friend class VantorEngine::Singleton<CommodityManager>;
    CommodityManager() = default;
};
class TransferManager : public ItemManager<Transfer::TransferItem>, public VantorEngine::Singleton<TransferManager> {
    friend class VantorEngine::Singleton<TransferManager>;
    TransferManager() = default;
};

}  // namespace Client
