#pragma once
// Sends a skill event to the skills of every character in its area.
#include "skills/Effect.h"

namespace Client::Skill {

class SkillEventEffect : public Effect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void Recycle() override;
    void _OnStart() override;
    void _OnInterval() override {}
    void _OnFinished() override {}

private:
    CharacterList _receivers;
};

}  // namespace Client::Skill
