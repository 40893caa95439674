/*
 * When the role held by CharacterManager dies, tells a script which monster template killed it.
 */
#include "presentation/hud/SettlementManager.h"

#include <memory>

#include "app/lua/ScriptNames.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/MonsterManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Settlement {

SettlementManager::SettlementManager() : _refreshKiller(ScriptNames::SettlementManager, ScriptNames::RefreshKiller) {}

void SettlementManager::OnCharacterDead(const std::any& data) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such an event is ignored.
    const auto* info = std::any_cast<std::shared_ptr<Character::DeadInfo>>(&data);
    if (!info || !*info) return;
    auto& characters = Character::CharacterManager::Instance();
    const auto& role = characters.Role();
    if (!role || (*info)->VictimId != role->ID) return;
    // Stays -1 when the killer is not found, is no monster or has no template; the script is
    // called all the same.
    int killer = -1;
    if (auto character = characters.GetCharacter((*info)->KillerId)) {
        auto monster = Character::MonsterManager::Instance().GetMonster(character.get());
        if (monster && monster->Template) {
            killer = monster->Template->ID;
            // A summon is reported as its owner's template.
            if (monster->Template->ownerMonsterId != 0) killer = monster->Template->ownerMonsterId;
        }
    }
    _refreshKiller.Call(killer);
}

}  // namespace Client::Settlement
