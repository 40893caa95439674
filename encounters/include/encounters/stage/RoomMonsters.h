#pragma once
// What the room entry points and the agents ask of the monster manager in plain values: the
// room hooks, counts, group commands and the per-frame cell cache.
#include <cstdint>
#include <utility>
#include <vector>

namespace Client::RoomMonsters {

// A spawn slot of a room's queue: (kind, monster id); kind 0 empty, 1 and 2 one monster (one
// kind per side), 3 a monster on each side.
using SpawnSlot = std::pair<int32_t, int32_t>;

// The per-frame cache of occupied target cells.
void ClearCacheTargetPos();
// Whether a live monster other than traps, breakables and NPCs stands at posX (cached per cell
// until the next ClearCacheTargetPos).
bool HasMonstersNearSpecialPos(float posX);
// Every live monster's move-speed base becomes moveSpeed / (60 / bpm).
void ChangeAllMonstersSpeedByBpm(float moveSpeed, float bpm);
void OnEnterRoom(int32_t roomId);
void OnCompleteRoom(int32_t roomId);
void OnExitRoom(int32_t roomId);
bool IsAllConsiderMonstersDead();

// Spawns the group with no owner.
void SpawnMonsterGroup(int32_t groupid);
void DestroyMonsterGroup(int32_t groupId);
bool IsMonsterGroupDead(int32_t groupid);
bool IsMonsterGroupAIFinished(int32_t groupid);
// Every monster of camp Monster kills itself, then the room's spawn agent is removed.
void KillAllMonsters();
// Monsters in the live list.
int32_t GetMonsterCount();
// Live monsters of one template.
int32_t MonsterCountOf(int32_t templateId);
int32_t BossCount();
bool IsBossDead();
float BossHpRatio();
// Stores a copy of the slots as the room's one queue.
void AddMonsterQueue(int32_t roomId, const std::vector<SpawnSlot>& slots);

}  // namespace Client::RoomMonsters
