#pragma once
// The buffs on one character: whether a buff may be added (stun resistance, group priority,
// immunities), the overlap rule for a buff of a running id, the index of running buffs by id
// and by group, the immunity counts, the tick, removal, death and destruction, the restore of
// saved buffs, and the visual effects shared by the buffs of one gfx group.
#include <map>
#include <memory>
#include <vector>

#include "skills/Buff.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

class ISkillActor;

class BuffProcessor {
public:
    static constexpr int MaxUniqueID = 2147483647;

    struct GfxGroup {
        std::vector<UniqueGfxRef> createdGfxs;
        // How many running buffs share the group.
        int refNum = 0;
    };

    explicit BuffProcessor(ISkillActor* owner) : Owner(owner) {}
    ~BuffProcessor();
    BuffProcessor(const BuffProcessor&) = delete;
    BuffProcessor& operator=(const BuffProcessor&) = delete;

    bool AddBuff(int buffID, ISkillActor* source, float buffTime);
    bool RestoreBuff(int buffID, float buffTime, float buffCurrTime, int overlapNum,
                     const Buff::SavedLayers* buffStatusList);
    bool HasBuff(int buffID) const { return _buffIDMap.count(buffID) != 0; }
    // Equality with the category, not a mask test.
    bool HasBuff(BuffCategory category) const;
    void RemoveBuff(int buffID, bool removeOne, bool isDispel);
    void RemoveBuff(BuffCategory category, bool removeOne, bool isDispel);
    void RemoveAllBuff(bool isDispel);
    void Tick(float deltaTime);
    // Asks the memory for what Tick reads: stage 0 the list, stage 1 its first buff. A hint.
    void Prefetch(int stage) const;
    const std::vector<std::shared_ptr<Buff>>& GetAllBuffs() const { return _buffs; }
    void OnDead(bool isPlayer);
    void OnDestroy();
    void Reset();
    void OnBuffStarted(Buff* buff);
    void OnBuffFinished(Buff* buff);
    void PlayGfxGroup(int groupID);
    void StopGfxGroup(int groupID);
    const GfxGroup* FindGfxGroup(int groupID) const;
    bool IsImmuneToBuff(int buffID) const { return _ImmuneBuffIDMap.count(buffID) != 0; }

    static int GenerateUniqueID();
    static void SetUniqueIDGenerator(int value) { _uniqueIDGenerator = value; }
    static int GetUniqueIDGenerator() { return _uniqueIDGenerator; }
    static void ResetForTests() { _uniqueIDGenerator = 1; }

    ISkillActor* Owner;

private:
    std::shared_ptr<Buff> _AddBuffInternal(int buffID, ISkillActor* source, float buffTime, float buffCurrTime,
                                           bool ignoreOverlap);
    bool _AddBuffPreCheck(const StaticData::BuffTemplate& t) const;
    std::shared_ptr<Buff> _HandleBuffOverlap(const StaticData::BuffTemplate& t, float remaining);
    void _RemoveBuffs();
    // Calls `each` on the listed buffs by index, reaching the buffs added meanwhile except those
    // that wait for the next walk; `each` returns false to end the walk.
    template <class F>
    void _Walk(F each);

    static int _uniqueIDGenerator;
    // First, side by side: what every frame's tick reads.
    std::vector<std::shared_ptr<Buff>> _toRemoveBuffs;
    std::vector<std::shared_ptr<Buff>> _buffs;
    // The buff a walk is on, null outside the walks; how deep walks are nested.
    Buff* _walking = nullptr;
    int _walkDepth = 0;
    std::map<int, GfxGroup> _gfxGroupMap;
    std::map<int, Buff*> _buffGroupMap;
    std::map<int, Buff*> _buffIDMap;
    std::map<int, int> _ImmuneBuffIDMap;
    std::map<int, int> _ImmuneBuffGroupIDMap;
};

}  // namespace Client::Skill
