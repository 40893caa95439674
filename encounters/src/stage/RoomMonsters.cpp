/*
 * Offers the MonsterManager singleton's room, group and boss operations as free functions that
 * keep no state of their own. A call goes straight through to the manager, so its rules and
 * effects apply unchanged.
 */
#include "encounters/stage/RoomMonsters.h"

#include "characters/MonsterManager.h"

namespace Client::RoomMonsters {

namespace {

// Asks for the singleton on each call instead of caching a reference, so no manager is created
// before one is first needed.
Character::MonsterManager& Monsters() { return Character::MonsterManager::Instance(); }

}  // namespace

void ClearCacheTargetPos() { Monsters().ClearCacheTargetPos(); }
bool HasMonstersNearSpecialPos(float posX) { return Monsters().HasMonstersNearSpecialPos(posX); }
void ChangeAllMonstersSpeedByBpm(float moveSpeed, float bpm) { Monsters().ChangeAllMonstersSpeedByBpm(moveSpeed, bpm); }
void OnEnterRoom(int32_t roomId) { Monsters().OnEnterRoom(roomId); }
void OnCompleteRoom(int32_t roomId) { Monsters().OnCompleteRoom(roomId); }
void OnExitRoom(int32_t roomId) { Monsters().OnExitRoom(roomId); }
bool IsAllConsiderMonstersDead() { return Monsters().IsAllConsiderMonstersDead(); }

// The last two arguments are fixed at -1; callers who need other values have to go to the manager
// directly.
void SpawnMonsterGroup(int32_t groupid) { Monsters().SpawnMonsterGroup(groupid, -1, -1); }
void DestroyMonsterGroup(int32_t groupId) { Monsters().DestroyMonsterGroup(groupId); }
bool IsMonsterGroupDead(int32_t groupid) { return Monsters().IsMonsterGroupDead(groupid); }
bool IsMonsterGroupAIFinished(int32_t groupid) { return Monsters().IsMonsterGroupAIFinished(groupid); }
void KillAllMonsters() { Monsters().KillAllMonsters(); }
// Counts the manager's whole list across templates, whereas MonsterCountOf narrows the count to
// one template.
int32_t GetMonsterCount() { return static_cast<int32_t>(Monsters().GetAllMonster().size()); }
int32_t MonsterCountOf(int32_t templateId) { return Monsters().GetMonsterCount(templateId); }
int32_t BossCount() { return Monsters().BossCount(); }
bool IsBossDead() { return Monsters().IsBossDead(); }
float BossHpRatio() { return Monsters().BossHpRatio(); }
void AddMonsterQueue(int32_t roomId, const std::vector<SpawnSlot>& slots) { Monsters().AddMonsterQueue(roomId, slots); }

}  // namespace Client::RoomMonsters
