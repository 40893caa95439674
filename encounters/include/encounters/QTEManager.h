#pragma once
// The beat-timed face-off between the role and an elite monster. A qualifying hit freezes both
// facing each other and pauses every tree agent; the next beat shows the duel, a stop (the
// scripts' verdict or a death) shows the result on the following beat, and the beat after that
// hands control back once the elite is gone.
#include <any>
#include <cstdint>
#include <memory>

#include "app/EventSubscriptions.h"
#include "engine/Singleton.h"

namespace Client {

namespace Character {
class Character;
}

class QTEAgent;

class QTEManager : public VantorEngine::Singleton<QTEManager> {
public:
    void Init();
    void Release();
    bool IsProcessing() const { return processing; }
    // Orders the end of the running face-off; ignored outside one and once a stop is pending.
    void Stop(bool bWin);

    // Bus handlers.
    void OnBeatCountChanged(const std::any& data);
    void OnCharacterDead(const std::any& data);
    void OnCharacterQTEDamage(const std::any& data);
    void OnEnterRoom(const std::any& data);

    // Whether the character stands on a grid point of the room's x axis.
    static bool _IsOnGridPoint(Character::Character& character);

    // True while a face-off is being processed (the damage effect reads it).
    bool processing = false;

    // The running presenter and the elite's actor id (0 when none).
    const std::shared_ptr<QTEAgent>& Agent() const { return _agent; }
    std::int64_t EliteId() const { return _eliteMonster; }

    // Idle again, with any running presenter released and the subscriptions dropped.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<QTEManager>;
    QTEManager() = default;

    // Both actors visible to skills and free to move and turn again.
    void _FreeActors();
    void _Finish();
    void _Clear();

    int _beatCount = 0;
    bool _willstop = false;
    bool _win = false;
    std::int64_t _eliteMonster = 0;
    std::shared_ptr<QTEAgent> _agent;
    bool _subscribed = false;
    // Data faults already reported (each once).
    unsigned _reported = 0;
    EventSubscriptions<QTEManager> events_{this,
        {{EventType::BeatCount_Change, &QTEManager::OnBeatCountChanged},
         {EventType::Character_Dead, &QTEManager::OnCharacterDead},
         {EventType::Character_DamageQTE, &QTEManager::OnCharacterQTEDamage},
         {EventType::Enter_Room, &QTEManager::OnEnterRoom}}};
};

}  // namespace Client
