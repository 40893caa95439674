#include "characters/RoleBattleSaveManager.h"

#include "protocol/battle.pb.h"

namespace Client {

void RoleBattleSaveManager::UpdateBattleData(const RoleBattleData& battleData) {
    _pending = std::make_shared<RoleBattleData>(battleData);
}

}  // namespace Client
