#pragma once
// What skills, effects and buffs act on: a character, a sub-caster or a buff dummy actor.
// Actors are owned by their pools and registries through shared pointers; anything that keeps
// one across frames keeps its id (SkillActorWrapper) or a shared pointer and tests IsActive().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "skills/CampType.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

class BuffProcessor;
class Effect;
class EffectProcessor;
class SkillBase;
class StatusProcessor;

class ISkillActor : public std::enable_shared_from_this<ISkillActor> {
public:
    virtual ~ISkillActor() = default;

    // The actor on whose behalf this one acts (itself for a character); null when it is gone.
    virtual std::shared_ptr<ISkillActor> GetRootActor() = 0;
    virtual std::int64_t GetID() = 0;
    virtual float GetVariableValue(AttributeType attrType) = 0;
    virtual CampType GetCampType() = 0;
    virtual Platform::Vector3 GetActorPosition() = 0;
    virtual Platform::Quaternion GetActorRotation() = 0;
    virtual float GetActorRadius() = 0;
    virtual float GetActorHeight() = 0;
    virtual void OnSkillCast(SkillBase* skill) = 0;
    // Null for actors without one; callers test before use.
    virtual EffectProcessor* GetEffectProcessor() = 0;
    virtual void OnReceiveEffect(Effect* effect) = 0;
    virtual bool IsSkillInvisible() = 0;
    virtual bool IsActive() = 0;
    virtual BuffProcessor* GetBuffProcessor() = 0;
    virtual StatusProcessor* GetStatusProcessor() = 0;
    virtual CharacterType GetCharacterType() = 0;
    // The actor's buff ids; a character refills one list it owns on every call, so callers copy
    // what they keep.
    virtual const std::vector<int>& GetBuffIDs() = 0;
    virtual void PlayAudio(const std::string& sfxName) = 0;
};

}  // namespace Client::Skill
