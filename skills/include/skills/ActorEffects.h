#pragma once
// The effect classes that act on the actors themselves: hit points and mana, tint, facing,
// skill cooldowns, immunity, sub-casters. Buffs, statuses, stuns, forced moves and summons land
// with the buffs, statuses, forced moves and monsters; until then those classes run their timers
// like any effect and act on nobody.
#include <memory>

#include "platform/Math.h"
#include "skills/Effect.h"

namespace Client::Skill {

class SubCaster;

class AddBuffEffect : public Effect {};
class ChangeStatusEffect : public Effect {};
class ChangeHpEffect : public Effect {};

class ChangeMpEffect : public Effect {
public:
    void _OnStart() override { _ChangeMp(); }
    void _OnInterval() override { _ChangeMp(); }

private:
    void _ChangeMp();
};

// Spawns one sub-caster for the source; the sub-caster lives on by its own rules.
class SubCasterEffect : public Effect {
public:
    void Recycle() override;
    void _OnStart() override;
    const std::shared_ptr<Client::Skill::SubCaster>& SubCaster() const { return _subCaster; }

private:
    std::shared_ptr<Client::Skill::SubCaster> _subCaster;
};

class BeatBackEffect : public Effect {};
class AutoMoveEffect : public Effect {};

// Breaks the sub-casters in its area, on every tick while it runs.
class BreakSubCasterEffect : public Effect {
public:
    void _OnStart() override { _Break(); }
    void _OnTick(float) override { _Break(); }

private:
    void _Break();
};

class CancelCollisionEffect : public Effect {};
class BlinkEffect : public Effect {};
class StunEffect : public Effect {};

class ImmuneNextDamageEffect : public Effect {
public:
    void _OnStart() override;
};

// Tints its receivers while it runs; the finish restores exactly the tinted ones.
class OverlayColorEffect : public Effect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void _OnStart() override;
    void _OnFinished() override;

private:
    CharacterList _receivers;
};

class RecoveryCoolingEffect : public Effect {
public:
    void _OnStart() override;
};

class RemoveBuffEffect : public Effect {};

// A half turn about the vertical axis, at start and on every interval.
class TurnaroundEffect : public Effect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void _OnStart() override { _Turn(); }
    void _OnInterval() override { _Turn(); }
    void _OnFinished() override { _receivers.clear(); }

private:
    void _Turn();
    CharacterList _receivers;
    static const Platform::Quaternion _turnQ;
};

class SummonEffect : public Effect {};

}  // namespace Client::Skill
