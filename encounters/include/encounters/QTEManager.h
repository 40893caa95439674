#pragma once
// The beat-timed face-off. Until it lands no face-off ever runs: Init and Release only manage
// its event subscriptions.
#include "app/EventSubscriptions.h"
#include "engine/Singleton.h"

namespace Client {

class QTEManager : public VantorEngine::Singleton<QTEManager> {
public:
    void Init() { events_.Subscribe(); }
    void Release() { events_.Unsubscribe(); }
    // True while a face-off is being processed.
    bool processing = false;

private:
    friend class VantorEngine::Singleton<QTEManager>;
    QTEManager() = default;
    void _OnEvent(const std::any&) {}
    EventSubscriptions<QTEManager> events_{this,
        {{EventType::BeatCount_Change, &QTEManager::_OnEvent},
         {EventType::Character_Dead, &QTEManager::_OnEvent},
         {EventType::Character_DamageQTE, &QTEManager::_OnEvent},
         {EventType::Enter_Room, &QTEManager::_OnEvent}}};
};

}  // namespace Client
