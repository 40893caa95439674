#pragma once
// One timed application of a buff record to an owner on behalf of a source: releases its
// effect list into the owner's effect processor with a snapshot of the source (a buff dummy
// actor) as their source, holds one layer of statuses per stack and the record's passive
// skills, and takes all of it back when it ends. Pooled; made, stacked and removed only by the
// owner's BuffProcessor. A character owner's model shows its start and finish visual effects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/IRecyclable.h"
#include "engine/Timer.h"
#include "google/protobuf/repeated_ptr_field.h"
#include "presentation/gfx/UniqueGfx.h"
#include "skills/EffectContainer.h"

class RoleBattleBuffStatusData;

namespace StaticData {
struct BuffTemplate;
struct BuffGfxTemplate;
}  // namespace StaticData

namespace Client::Skill {

class BuffDummyActor;
class BuffProcessor;
class ISkillActor;
class Status;

class Buff : public VantorEngine::IRecyclable {
    // First, side by side: what every frame's tick reads, so a buff costs few cache lines.
    bool _started = false;
    // Set by the processor for a buff added while it walks its buffs: added during the walk, and
    // added by a buff that was itself added during it (that one waits for the next walk).
    bool _addedInWalk = false;
    bool _waitsForNextWalk = false;
    VantorEngine::Timer _effectTimer;
    ISkillActor* _owner = nullptr;
    EffectContainer _effectContainer;
    EffectContainer::EffectList _triggeredEffect;
    std::vector<UniqueGfxRef> _needFinishStopGfx;

public:
    using StatusLayer = std::vector<std::shared_ptr<Status>>;
    using SavedLayers = google::protobuf::RepeatedPtrField<RoleBattleBuffStatusData>;

    Buff();
    ~Buff() override;
    void Recycle() override { Reset(); }
    void Dispose() override { Reset(); }

    // False only for a null record.
    bool Init(BuffProcessor* processor, ISkillActor* owner, ISkillActor* source,
              std::shared_ptr<StaticData::BuffTemplate> buffTemplate, float buffTime, float buffCurrTime,
              int uniqueID, int overlay);
    void Start(bool isRestore);
    void Restore(int overlapNum, const SavedLayers* buffStatusList);
    void Tick(float deltaTime);
    void Finish(bool isDispel);
    void TakeEffect();
    void RefreshBuffToTime(float time);
    void OverlayIncrease(float time);
    void OverlayDecrease(bool isDispel);
    void _RestoreStatus(const SavedLayers* buffStatusList);
    void Reset();

    bool IsStarted() const { return _started; }
    int GetID() const;
    int GetUniqueID() const { return _uniqueID; }
    ISkillActor* GetOwner() const { return _owner; }
    std::int64_t GetSourceID() const;
    float GetCurrTime() const;
    float GetTotalTime() const;
    // One entry per stack layer, oldest first; null for a record without statuses.
    const std::vector<std::unique_ptr<StatusLayer>>& GetCreateStatusList() const { return _createStatusList; }

    std::shared_ptr<StaticData::BuffTemplate> Template;
    int OverlapNum = 0;
    std::shared_ptr<BuffDummyActor> SourceDummyActor;

    // A buff visual effect made on the actor and played with force (none without an actor).
    static UniqueGfxRef PlayActorGfx(IGfxActor* actor, const StaticData::BuffGfxTemplate& gfx);
    // Hands an effect a buff made back to the effect manager, unless it was handed out again.
    static void FinishGfx(const UniqueGfxRef& gfx);
    // The start effects that play until the buff ends.
    const std::vector<UniqueGfxRef>& NeedFinishStopGfx() const { return _needFinishStopGfx; }

private:
    friend class BuffProcessor;
    void _CreateStatus();
    void _RemoveStatus();
    void _ProcessEffect(int effectListID);
    void _AddPassiveSkill();
    void _RemovePassiveSkill();
    void _PlayGfx(const std::vector<std::shared_ptr<StaticData::BuffGfxTemplate>>* templates, bool needFinishStop);
    void _StopNeedFinishStopGfx();
    void _TickNeedStopGfx();

    std::vector<int> _createEffectList;
    BuffProcessor* _processor = nullptr;
    std::vector<std::unique_ptr<StatusLayer>> _createStatusList;
    int _uniqueID = 0;
};

}  // namespace Client::Skill
