/*
 * Refers to an actor by ID and not by pointer, and finds it again through the manager that fits
 * the type held in the ID.
 */
#include "skills/SkillActorWrapper.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/ObjectIDGenerator.h"
#include "skills/ActorManagers.h"
#include "skills/BuffDummyActor.h"
#include "skills/SubCaster.h"

namespace Client::Skill {

std::shared_ptr<ISkillActor> SkillActorWrapper::GetSkillActor(std::int64_t actorID) {
    using Type = ObjectIDGenerator::ObjectType;
    switch (ObjectIDGenerator::GetTypeByID(actorID)) {
        case Type::Character:
            return Character::CharacterManager::Instance().GetCharacter(actorID);
        case Type::SubCaster:
            return SubCasterManager::Instance().GetSubCaster(actorID);
        case Type::BuffDummyActor:
            return BuffDummyActorManager::Instance().GetBuffDummyActor(actorID);
        // IDs of other types give null, so callers have to test the result.
        default:
            return nullptr;
    }
}

// A null actor is stored as -1.
void SkillActorWrapper::Reset(ISkillActor* actor) { SkillActorID = actor ? actor->GetID() : -1; }

}  // namespace Client::Skill
