#pragma once
// Hits the receivers its record selects, each at most once per effectCD seconds, with a hit
// record that carries the source's attributes as they were when the effect was set up.
#include <memory>

#include "skills/CharacterAttributeCache.h"
#include "skills/DamageInfo.h"
#include "skills/Effect.h"

namespace Client::Skill {

class DamageEffect : public Effect {
public:
    void Recycle() override;
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void _OnStart() override { _Damage(); }
    void _OnTick(float deltaTime) override;
    void _OnInterval() override { _Damage(); }
    void _OnFinished() override {}

    // The record of the latest pass.
    DamageInfo damageInfo;
    const CharacterList& EffectedList() const { return _effectedList; }

private:
    DamageInfo _CreateDamageInfo();
    void _Damage();

    VantorEngine::Timer effectCD;
    CharacterList _effectedList;
    CharacterAttributeCache _attrCache;
};

}  // namespace Client::Skill
