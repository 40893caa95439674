/*
 * Finds the characters that monster agents act on, and reads or changes their position, facing and
 * hit points. LiveCharacter asks the registry at each call, while HeldCharacter keeps its answer.
 */
#include "AgentActors.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/HeldCharacter.h"
#include "platform/behaviortree/Workspace.h"

namespace Client {

Character::Character* LiveCharacter(int64_t id) {
    if (id == 0) return nullptr;
    // The registry holds the character for the length of the caller's step.
    return Character::CharacterManager::Instance().GetCharacter(id).get();
}

Character::Character* HeldCharacter::Get() const {
    if (_id == 0) return nullptr;
    const auto& characters = Character::CharacterManager::Instance();
    // The kept pointer is valid only while the registry's change count stands still. A null answer
    // is kept the same way, and _known forces the first lookup, whatever the count is.
    if (!_known || _changes != characters.RegistryChanges()) {
        _character = characters.FindCharacter(_id);
        _changes = characters.RegistryChanges();
        _known = true;
    }
    return _character;
}

Platform::Vector3 RolePosition() { return Character::CharacterManager::Instance().GetRolePostion(); }

void FaceYaw(Character::Character& c, float yawDegrees) {
    c.SetRotation(Platform::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
}

void PlaceAtX(Character::Character& c, float x) {
    Platform::Vector3 p = c.GetActorPosition();
    p.x = x;
    c.SetPosition(p);
}

float HpRatioOf(const Character::Character& c) {
    const auto& hp = c.characterData.Hp;
    // A missing or zero maximum ends as 0 before the division is reached.
    if (!hp || !hp->Max()) return 0.0f;
    const float max = hp->Max()->Value();
    return max > 0.0f ? hp->Value() / max : 0.0f;
}

int32_t RandomIndex(int32_t n) { return Platform::BehaviorTree::Workspace::Instance().GetRandom().Range(0, n); }

}  // namespace Client
