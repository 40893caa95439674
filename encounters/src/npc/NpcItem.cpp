#include "encounters/npc/NpcItem.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/MonsterManager.h"
#include "encounters/AIAgent.h"
#include "encounters/EncountersMessages.h"

namespace Client::Npc {

namespace {

std::shared_ptr<Character::Character> Live(int64_t id) {
    return id == 0 ? nullptr : Character::CharacterManager::Instance().GetCharacter(id);
}

}  // namespace

void NpcItem::Init(int monsterId, const std::string& path) {
    if (monsterId == 0) {
        Item::Init(path);
        return;
    }
    // A re-spawn of a live NPC lets its earlier monster go first.
    _DestroyModel();
    auto monster = Character::MonsterManager::Instance().SpawnMonster(monsterId, Platform::Vector3(), -1, -1, true);
    if (!monster || !monster->Character) return;
    _monsterActorId = monster->Character->ID;
    _model = monster->Character->Model;
}

void NpcItem::_DestroyModel() {
    if (_monsterActorId == 0) return Item::_DestroyModel();
    // The monster manager owns the monster's model; a room exit may have destroyed it already.
    if (auto character = Live(_monsterActorId)) {
        auto& monsters = Character::MonsterManager::Instance();
        if (auto monster = monsters.GetMonster(character.get())) monsters.DestroyMonster(monster);
    }
    _monsterActorId = 0;
    _model.reset();
}

void NpcItem::OnInteraction() {
    auto character = Live(_monsterActorId);
    if (character && character->agent) character->agent->FireEvent(EncountersMessages::kInteractionTask);
}

void NpcItem::Destroy() {
    if (IsDisposed()) return;
    LeftGridCount = RightGridCount = 0;
    NpcType = NpcItemType::None;
    Face2RoleAngleLimit = 0;
    _interactive = true;
    _lastAngle = FLT_MAX;
    Item::Destroy();
}

void NpcItem::Tick(float deltaTime) {
    // A backing monster that died or went with the room takes its model back to the pool, so
    // the NPC lets go of it at once.
    if (_monsterActorId != 0 && !Live(_monsterActorId)) {
        _monsterActorId = 0;
        _model.reset();
    }
    Item::Tick(deltaTime);
    auto& characters = Character::CharacterManager::Instance();
    if (!(Face2RoleAngleLimit > 0) || !characters.Role()) return;
    const Platform::Vector3 d = characters.GetRolePostion() - GetPosition();
    const Platform::Vector3 forward(0, 0, 1);
    // The role standing on the NPC leaves it facing forward.
    float a = d.sqrMagnitude() > 0 ? std::min(Platform::Vector3::Angle(d, forward), Face2RoleAngleLimit) : 0.0f;
    if (Platform::Vector3::Cross(d, forward).y > 0) a = -a;
    if (a == _lastAngle) return;
    _lastAngle = a;
    SetRotation(Platform::Vector3(0, a, 0));
}

}  // namespace Client::Npc
