#pragma once
// The host player's battle state kept on the game server between stages: a snapshot of the
// role's saved buffs and statuses, its running cooldowns and its hit points and fever as
// fractions of their maxima, sent at every revive and when the scripts ask; a snapshot the
// server hands back is kept until the scripts restore it onto whatever character is the role
// then, once.
#include <memory>
#include <string>

#include "engine/Singleton.h"

class RoleBattleData;

namespace Client {

class NetManager;

namespace Character {
class Character;
}

class RoleBattleSaveManager : public VantorEngine::Singleton<RoleBattleSaveManager> {
public:
    // Sends the role's snapshot to the game server (the game's session).
    void SaveBattleData();
    void SaveBattleData(NetManager& net);
    // The role's snapshot as it stands; empty lists and no attribute record without a role.
    std::shared_ptr<RoleBattleData> TakeSnapshot() const;

    // Keeps the received snapshot as the one to restore, replacing any earlier.
    void UpdateBattleData(const RoleBattleData& battleData);
    // The same from the serialised message (the scripts' form); unreadable bytes keep the earlier
    // snapshot and say so.
    bool UpdateBattleData(const std::string& serialized);
    // Applies the kept snapshot to the role once and forgets it.
    void RestoreBattleData();
    const RoleBattleData* PendingBattleData() const { return _battleData.get(); }

    void ResetForTests() { _battleData.reset(); }

private:
    friend class VantorEngine::Singleton<RoleBattleSaveManager>;
    RoleBattleSaveManager() = default;
    static void _Restore(Character::Character& role, const RoleBattleData& data);

    std::shared_ptr<RoleBattleData> _battleData;
};

}  // namespace Client
