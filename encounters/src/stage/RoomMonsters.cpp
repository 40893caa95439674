#include "encounters/stage/RoomMonsters.h"

#include "encounters/stage/AIInterface.h"

namespace Client::RoomMonsters {

// No monster manager yet: an empty room.
void ClearCacheTargetPos() {}
void ChangeAllMonstersSpeedByBpm(float, float) {}
void OnEnterRoom(int32_t) {}
void OnCompleteRoom(int32_t) {}
void OnExitRoom(int32_t) {}
bool IsAllConsiderMonstersDead() { return true; }

void SpawnMonsterGroup(int32_t) {}
void DestroyMonsterGroup(int32_t) {}
bool IsMonsterGroupDead(int32_t) { return true; }
bool IsMonsterGroupAIFinished(int32_t) { return true; }
void KillAllMonsters() { AIInterface::RemoveSpawnMonsterAgent(); }
int32_t GetMonsterCount() { return 0; }
int32_t BossCount() { return 0; }
bool IsBossDead() { return false; }
float BossHpRatio() { return 0.0f; }
void AddMonsterQueue(int32_t, const std::vector<SpawnSlot>&) {}

}  // namespace Client::RoomMonsters
