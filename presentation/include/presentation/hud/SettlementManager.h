#pragma once
// Tells the scripts' settlement screen which monster killed the player: the killer's monster
// template id (a summon reports its owner's), -1 when the killer is unknown.
#include <any>

#include "app/EventSubscriptions.h"
#include "app/lua/ScriptCall.h"
#include "engine/Singleton.h"

namespace Client::Settlement {

class SettlementManager : public VantorEngine::Singleton<SettlementManager> {
public:
    void Init() { events_.Subscribe(); }
    void Release() { events_.Unsubscribe(); }
    void OnCharacterDead(const std::any& data);
    void ResetForTests() {
        events_.Unsubscribe();
        _refreshKiller.Forget();
    }

private:
    friend class VantorEngine::Singleton<SettlementManager>;
    SettlementManager();
    // The table and its "refreshKiller", looked up once found and kept.
    ScriptCall _refreshKiller;
    EventSubscriptions<SettlementManager> events_{this,
        {{EventType::Character_Dead, &SettlementManager::OnCharacterDead}}};
};

}  // namespace Client::Settlement
