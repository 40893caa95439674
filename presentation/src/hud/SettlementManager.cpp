#include "presentation/hud/SettlementManager.h"

#include <memory>

#include "app/lua/ScriptNames.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "presentation/hud/HudSources.h"
#include "staticdata/DataClasses.h"

namespace Client::Settlement {

SettlementManager::SettlementManager() : _refreshKiller(ScriptNames::SettlementManager, ScriptNames::RefreshKiller) {}

void SettlementManager::OnCharacterDead(const std::any& data) {
    const auto* info = std::any_cast<std::shared_ptr<Character::DeadInfo>>(&data);
    if (!info || !*info) return;
    auto& characters = Character::CharacterManager::Instance();
    const auto& role = characters.Role();
    if (!role || (*info)->VictimId != role->ID) return;
    int killer = -1;
    if (auto character = characters.GetCharacter((*info)->KillerId)) {
        if (auto monster = Hud::Sources().MonsterTemplateOf(*character)) {
            killer = monster->ID;
            // A summon is reported as its owner's template.
            if (monster->ownerMonsterId != 0) killer = monster->ownerMonsterId;
        }
    }
    _refreshKiller.Call(killer);
}

}  // namespace Client::Settlement
