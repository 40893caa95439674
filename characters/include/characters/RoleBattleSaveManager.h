#pragma once
// Saves and restores the host player's battle state across rooms through the game server.
// Not yet doing its full job: the snapshot's contents come with the characters' battle
// state; until then UpdateBattleData keeps the received record and nothing restores it.
#include <memory>

#include "engine/Singleton.h"

class RoleBattleData;

namespace Client {

class RoleBattleSaveManager : public VantorEngine::Singleton<RoleBattleSaveManager> {
public:
    // Keeps the received snapshot as the pending one, replacing any earlier.
    void UpdateBattleData(const RoleBattleData& battleData);
    const RoleBattleData* PendingBattleData() const { return _pending.get(); }
    // Sends the host player's battle state to the server; the snapshot's contents come with the
    // battle state, so nothing is sent yet.
    void SaveBattleData() {}
    void ResetForTests() { _pending.reset(); }

private:
    friend class VantorEngine::Singleton<RoleBattleSaveManager>;
    RoleBattleSaveManager() = default;
    std::shared_ptr<RoleBattleData> _pending;
};

}  // namespace Client
