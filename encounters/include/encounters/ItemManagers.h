#pragma once
// The room item managers (drops, shop goods, NPCs, exits). Until items land there are none to
// tick; the NPC and interaction managers only manage their room-event subscriptions.
#include "app/EventSubscriptions.h"
#include "engine/Singleton.h"

namespace Client {

template <class T>
class ItemManager {
public:
    void Tick(float deltaTime) {}
};

struct DropItem {};
struct CommodityItem {};
struct NpcItem {};
struct TransferItem {};

class DropManager : public ItemManager<DropItem>, public VantorEngine::Singleton<DropManager> {
    friend class VantorEngine::Singleton<DropManager>;
    DropManager() = default;
};
class CommodityManager : public ItemManager<CommodityItem>, public VantorEngine::Singleton<CommodityManager> {
    friend class VantorEngine::Singleton<CommodityManager>;
    CommodityManager() = default;
};
class TransferManager : public ItemManager<TransferItem>, public VantorEngine::Singleton<TransferManager> {
    friend class VantorEngine::Singleton<TransferManager>;
    TransferManager() = default;
};

class NpcManager : public ItemManager<NpcItem>, public VantorEngine::Singleton<NpcManager> {
public:
    void Init() { events_.Subscribe(); }
    void Release() { events_.Unsubscribe(); }

private:
    friend class VantorEngine::Singleton<NpcManager>;
    NpcManager() = default;
    void _OnRoomEvent(const std::any&) {}
    EventSubscriptions<NpcManager> events_{this,
        {{EventType::Enter_Room, &NpcManager::_OnRoomEvent},
         {EventType::Complete_Room, &NpcManager::_OnRoomEvent},
         {EventType::Exit_Room, &NpcManager::_OnRoomEvent}}};
};

class InteractionManager : public VantorEngine::Singleton<InteractionManager> {
public:
    void Init() { events_.Subscribe(); }
    void Tick(float deltaTime) {}
    void Release() { events_.Unsubscribe(); }

private:
    friend class VantorEngine::Singleton<InteractionManager>;
    InteractionManager() = default;
    void _OnEvent(const std::any&) {}
    EventSubscriptions<InteractionManager> events_{this,
        {{EventType::InteractionItem_Add, &InteractionManager::_OnEvent},
         {EventType::InteractionItem_Remove, &InteractionManager::_OnEvent},
         {EventType::Enter_Room, &InteractionManager::_OnEvent},
         {EventType::Exit_Room, &InteractionManager::_OnEvent}}};
};

}  // namespace Client
