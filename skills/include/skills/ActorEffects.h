#pragma once
// The effect classes that act on the actors themselves: their buffs, statuses, hit points and
// mana, position, facing and tint, their skill cooldowns, or that spawn new actors (sub-casters,
// summoned monsters) and break sub-casters.
#include <memory>

#include "platform/Math.h"
#include "skills/Effect.h"

namespace StaticData {
struct AutoMoveEffectTemplate;
struct ChangeStatusEffectTemplate;
}  // namespace StaticData

namespace Client::Skill {

class SubCaster;

// Effects that keep the receivers of their last pass and empty the list at every reset.
class ReceiversEffect : public Effect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;

protected:
    CharacterList _receivers;
};

class AddBuffEffect : public ReceiversEffect {
public:
    void _OnStart() override { _AddBuff(); }
    void _OnInterval() override { _AddBuff(); }

private:
    void _AddBuff();
};

// An attribute status for the effect's own time, saved with the battle state.
class ChangeStatusEffect : public ReceiversEffect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void _OnStart() override;
    const std::shared_ptr<StaticData::ChangeStatusEffectTemplate>& Template() const { return _template; }

private:
    std::shared_ptr<StaticData::ChangeStatusEffectTemplate> _template;
};

// Heals (through the healing rate, firing the heal trigger first) or hurts.
class ChangeHpEffect : public Effect {
public:
    void _OnStart() override { _ChangeHp(); }
    void _OnInterval() override { _ChangeHp(); }

private:
    void _ChangeHp();
};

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

class BeatBackEffect : public ReceiversEffect {
public:
    void _OnStart() override;
};

// Asks every receiver to move; one skill event for the root source when anyone did.
class AutoMoveEffect : public ReceiversEffect {
public:
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    void _OnStart() override;

private:
    std::shared_ptr<StaticData::AutoMoveEffectTemplate> _effectTemplate;
};

// Breaks the sub-casters in its area, on every tick while it runs.
class BreakSubCasterEffect : public Effect {
public:
    void _OnStart() override { _Break(); }
    void _OnTick(float) override { _Break(); }

private:
    void _Break();
};

class CancelCollisionEffect : public Effect {
public:
    void _OnStart() override;
};

// Moves the root owner next to the owner or to the nearest target.
class BlinkEffect : public Effect {
public:
    void _OnStart() override { _Blink(); }
    void _OnInterval() override { _Blink(); }

private:
    void _Blink();
};

class StunEffect : public Effect {
public:
    void _OnStart() override;
};

class ImmuneNextDamageEffect : public Effect {
public:
    void _OnStart() override;
};

// Tints its receivers while it runs; the finish (also of a stopped effect) restores exactly the
// tinted ones. Kept as the game has it: the processor's reset only stops, and leaves the tint.
class OverlayColorEffect : public ReceiversEffect {
public:
    void _OnStart() override;
    void _OnFinished() override;
};

class RecoveryCoolingEffect : public Effect {
public:
    void _OnStart() override;
};

// By buff id, then by category.
class RemoveBuffEffect : public Effect {
public:
    void _OnStart() override;
};

// A half turn about the vertical axis, at start and on every interval.
class TurnaroundEffect : public ReceiversEffect {
public:
    void _OnStart() override { _Turn(); }
    void _OnInterval() override { _Turn(); }
    void _OnFinished() override { _receivers.clear(); }

private:
    void _Turn();
    static const Platform::Quaternion _turnQ;
};

// The record's monster group, summoned for the owner and its root.
class SummonEffect : public Effect {
public:
    void _OnStart() override;
};

}  // namespace Client::Skill
