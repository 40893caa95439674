#pragma once
// Runs the effects an actor casts: each added effect has acted (_OnStart) when AddEffect
// returns, is ticked once a frame in order of addition and goes back to its pool when it ends.
#include <cstdint>
#include <memory>
#include <vector>

namespace StaticData {
struct EffectTemplate;
}

namespace Client::Skill {

class Effect;
class ISkillActor;

class EffectProcessor {
public:
    explicit EffectProcessor(ISkillActor* caster) : EffectCaster(caster) {}
    ~EffectProcessor();
    EffectProcessor(const EffectProcessor&) = delete;
    EffectProcessor& operator=(const EffectProcessor&) = delete;

    // The new effect's unique id, or -1 for no record.
    int AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                  ISkillActor* source, bool persistant, bool perfectHit);
    void Tick(float deltaTime);
    // Finishes and stops the listed effects of the id; the next Tick recycles them.
    void StopEffect(int effectUniqueID);
    void StopAllEffect();
    void Reset();
    void OnDrawGizmo();

    const std::vector<std::shared_ptr<Effect>>& TickingEffects() const { return _tickingEffects; }
    // Asks the memory for what Tick reads: stage 0 the list, stage 1 its first effect. A hint.
    void Prefetch(int stage) const;
    ISkillActor* EffectCaster;

private:
    void _Clear(bool finish);
    std::vector<std::shared_ptr<Effect>> _tickingEffects;
    // Changes whenever the list is emptied, so a walk in progress knows its nodes are gone.
    std::uint64_t _generation = 0;
};

}  // namespace Client::Skill
