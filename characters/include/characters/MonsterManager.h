#pragma once
// Spawns every monster of a room (one by one, by spawn groups, as summons), places it on the
// room's strip, turns it toward the player, sets its walking speed from the tempo, gives
// monsters of the monster camp their tree agent, and keeps the registries the room scripts and
// trees query. Owns the hidden copy of the player that casts the elite face-off skills.
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "characters/Monster.h"
#include "characters/MonsterCellIndex.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "engine/SlotDictionary.h"
#include "platform/Math.h"

namespace StaticData {
struct SummonEffectTemplate;
struct SceneConfig;
}

namespace Client::Character {

class MonsterPool : public VantorEngine::Pool<std::shared_ptr<Monster>> {
public:
    MonsterPool() : Pool(20) {}

protected:
    std::shared_ptr<Monster> CreateItem() override { return std::make_shared<Monster>(); }
    void DestroyItem(std::shared_ptr<Monster>&) override {}
};

// Placement kind of a monster group's row.
enum class PositionType : int { Wolrd = 0, RelativeToRole = 1, Random = 2, RelativeToOwner = 3 };

class MonsterManager : public VantorEngine::Singleton<MonsterManager> {
public:
    using MonsterPtr = std::shared_ptr<Monster>;
    using MonsterList = std::vector<MonsterPtr>;
    // (kind, value) spawn slots of a room.
    using MonsterQueue = std::deque<std::pair<int, int>>;

    // Spawning. ownerId -1: no owner. Null when the template is missing or the owner is missing
    // or dead.
    MonsterPtr SpawnMonster(int monsterID, Platform::Vector3 pos, int groupid, std::int64_t ownerId,
                            bool limitedRange);
    // The shared result list, emptied by every call: callers copy it before the next one.
    const MonsterList& SpawnMonsterGroup(int groupid, std::int64_t ownerId, std::int64_t rootOwnerId);
    void SpawnSummonMonsters(const StaticData::SummonEffectTemplate& summonEffect, std::int64_t ownerId,
                             std::int64_t rootOwnerId);
    MonsterPtr GetMonster();
    void PutMonster(const MonsterPtr& monster);
    Platform::Vector3 GetRandomBornPos();

    // Removal.
    void OnCharacterDestroy(const MonsterPtr& monster);
    void OnCharacterDead(const MonsterPtr& monster) { _OnRemoveMonster(monster); }
    void DestroyMonster(const MonsterPtr& monster);
    void DestroyMonsterGroup(int groupId);
    void KillAllMonsters();
    void DestroyAllMonstersExceptNpc();
    void DestroyAllMonsters();

    // Room hooks.
    void OnEnterRoom(int roomId);
    void OnCompleteRoom(int /*roomId*/) { DestroyAllMonstersExceptNpc(); }
    void OnExitRoom(int /*roomId*/) { DestroyAllMonsters(); }

    // Queries: the live lists themselves.
    const MonsterList& GetAllMonster() const { return _monsterList; }
    const MonsterList& GetAllConsiderMonster() const { return _considerMonsterlist; }
    const MonsterList& GetAllBoss() const { return _bossList; }
    const MonsterList& GetAllSummon() const { return _summonList; }
    const MonsterList& GetAllInstanceMonster() const { return _instanceMonsters; }
    bool IsAllConsiderMonstersDead() const { return _considerMonsterlist.empty(); }
    bool IsMonsterGroupDead(int groupid) const { return !_groupId2Monsters.ContainsKey(groupid); }
    bool IsMonsterGroupAIFinished(int groupid) const;
    int GetMonsterCount(int templateId) const;
    MonsterPtr GetMonster(const Character* character) const;
    bool ContainsMonster(const MonsterPtr& monster) const;
    int BossCount() const { return static_cast<int>(_bossList.size()); }
    // True once a boss was spawned in this room and none is alive.
    bool IsBossDead() const;
    float BossHpRatio() const;
    MonsterPtr GetLeftNeresrMonster() const { return _NearestOnSide(-1.0f); }
    MonsterPtr GetRightNeresrMonster() const { return _NearestOnSide(1.0f); }
    bool HasMonstersNearSpecialPos(float posX);
    void ClearCacheTargetPos() {
        _cacheTargetPos.Clear();
        _cellsStale = true;
    }
    // Called by a character whose position was set, so the cell index follows its monster.
    void OnCharacterMoved(Character& character);

    const std::shared_ptr<Character>& Role() const;
    Platform::Vector3 GetRolePostion() const;
    bool IsRoleAlive() const;
    Platform::Vector3 GetCharacterPos(std::int64_t id) const;
    Platform::Vector3 GetOwnerPos(std::int64_t ownerId) const;

    // Speed and stun control.
    void ChangeAllMonstersSpeedByBpm(float MoveSpeed, float bpm);
    void StunFinishAllMonsters();
    void CastEliteSkill(int skillid);
    const std::shared_ptr<Character>& Elite() const { return _elite; }

    // Spawn-slot queues; a second queue for a room replaces the first.
    void AddMonsterQueue(int roomId, const std::vector<std::pair<int, int>>& elements);
    const MonsterQueue* GetMonsterQueue(int roomId) const { return _monsterqueues.Find(roomId); }
    MonsterQueue* GetMonsterQueue(int roomId) { return _monsterqueues.Find(roomId); }
    void ClearData() { _monsterqueues.Clear(); }

    // Stubs the trees call; they answer exactly this.
    void Tick(float) {}
    void ScaleAllMonstersSpeed(float) {}
    void StopAllMonsterMove() {}
    int GetViewMonsterCount() const { return 0; }
    MonsterPtr GetNearestMonster() const { return nullptr; }

    // Grid helpers: away from zero to a whole number; the cell of a position.
    static float GetNormalX(float v);
    static int GetGridIndex(const Platform::Vector3& pos);

    MonsterPool& Pool() { return _monsterPool; }
    // Every record unbound from its character and forgotten, pool and queues empty.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<MonsterManager>;
    MonsterManager() = default;

    void _OnRemoveMonster(const MonsterPtr& monster);
    // The nearest live monster of the monster camp at or beyond the role's x: -1 left, 1 right.
    MonsterPtr _NearestOnSide(float side) const;
    void _DestroyElite();
    void _ClearRegistries();
    static float _GridLength(const StaticData::SceneConfig* scene);
    static int _GridStep(float gridLength);

    using GroupMap = VantorEngine::SlotDictionary<int, MonsterList>;

    MonsterList _instanceMonsters;
    MonsterList _monsterList;
    MonsterList _considerMonsterlist;
    MonsterList _bossList;
    MonsterList _summonList;
    GroupMap _groupId2Monsters;
    GroupMap _templateId2Monsters;
    MonsterList _toDestroy;
    VantorEngine::SlotDictionary<int, MonsterQueue> _monsterqueues;
    // Occupied or not, by cell, for this frame's questions.
    CellAnswers _cacheTargetPos;
    // The scene config's grid length for those questions, read again on each room entry: a
    // weakly cached config would be loaded afresh at every read. 0 until read.
    float _cacheGridLength = 0.0f;
    // Answers the cache misses without scanning every monster. Moves through the character
    // keep it current; the first miss after each clear re-reads every live monster's x, which
    // also catches models moved some other way, unless no transform changed since the last read.
    MonsterCellIndex _cells;
    bool _cellsStale = true;
    // The transforms' placement count at the last re-read (none yet while `_cellsRead` is false).
    std::uint64_t _cellsReadAt = 0;
    bool _cellsRead = false;
    std::vector<int> _tempindex;
    std::vector<int> _tempMonsterindex;
    MonsterList _tempMonsters;
    std::shared_ptr<Character> _elite;
    MonsterPool _monsterPool;
    // Bosses spawned since the room was entered.
    int _bossesSpawned = 0;
};

}  // namespace Client::Character
