#pragma once
// The room item managers (drops, shop goods, NPCs, exits) and the grid they share. The drop and
// shop-goods items are only published here under their final names: they carry their kind for
// the grid and nothing more yet, and no script spawns them.
#include "app/EventSubscriptions.h"
#include "encounters/interaction/InteractionManager.h"
#include "encounters/interaction/ItemManager.h"
#include "encounters/npc/NpcManager.h"
#include "encounters/transfer/TransferItem.h"
#include "engine/Singleton.h"

namespace Client {

namespace Drop {
class DropItem : public Item {
public:
    Interaction::IteractionItemType GetIteractionItemType() const override { return Interaction::IteractionItemType::Drop; }
};
}  // namespace Drop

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
