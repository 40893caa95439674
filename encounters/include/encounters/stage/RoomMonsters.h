#pragma once
// What the room entry points and the room trees ask of the monster manager, in one place.
// The monster manager has not landed yet: until it does there are no monsters, so every query
// answers as for an empty room and every command acts on nothing.
#include <cstdint>

namespace Client::RoomMonsters {

// The per-frame cache of occupied target cells.
void ClearCacheTargetPos();
// Every live monster's move-speed base becomes moveSpeed / (60 / bpm).
void ChangeAllMonstersSpeedByBpm(float moveSpeed, float bpm);
void OnEnterRoom(int32_t roomId);
void OnCompleteRoom(int32_t roomId);
void OnExitRoom(int32_t roomId);
bool IsAllConsiderMonstersDead();

void SpawnMonsterGroup(int32_t groupid);
void DestroyMonsterGroup(int32_t groupId);
bool IsMonsterGroupDead(int32_t groupid);
bool IsMonsterGroupAIFinished(int32_t groupid);
// Every monster of camp Monster kills itself, then the room's spawn agent is removed.
void KillAllMonsters();
int32_t GetMonsterCount();
int32_t BossCount();
bool IsBossDead();
float BossHpRatio();

}  // namespace Client::RoomMonsters
