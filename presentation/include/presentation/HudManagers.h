#pragma once
// The off-screen indicators and the settlement bridge. Until they land nothing is computed or
// told to the scripts; Init and Release manage their event subscriptions.
#include "app/EventSubscriptions.h"
#include "engine/Singleton.h"

namespace Client::Indication {

class IndicationManager : public VantorEngine::Singleton<IndicationManager> {
public:
    void Init() { events_.Subscribe(); }
    void Tick(float deltaTime) {}
    void Release() { events_.Unsubscribe(); }

private:
    friend class VantorEngine::Singleton<IndicationManager>;
    IndicationManager() = default;
    void _OnRoomEvent(const std::any&) {}
    EventSubscriptions<IndicationManager> events_{this,
        {{EventType::Enter_Room, &IndicationManager::_OnRoomEvent},
         {EventType::Exit_Room, &IndicationManager::_OnRoomEvent}}};
};

}  // namespace Client::Indication

namespace Client::Settlement {

class SettlementManager : public VantorEngine::Singleton<SettlementManager> {
public:
    void Init() { events_.Subscribe(); }
    void Release() { events_.Unsubscribe(); }

private:
    friend class VantorEngine::Singleton<SettlementManager>;
    SettlementManager() = default;
    void _OnCharacterDead(const std::any&) {}
    EventSubscriptions<SettlementManager> events_{this,
        {{EventType::Character_Dead, &SettlementManager::_OnCharacterDead}}};
};

}  // namespace Client::Settlement
