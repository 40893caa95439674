#pragma once
// The static facade through which the scripts pass the tempo, each beat, each judgement on the
// tutorial stage and the entry into, completion of and exit from a room. It creates and
// removes the role, room-spawn and plot agents and spreads beats and room changes over the bus.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "encounters/AIAgent.h"
#include "encounters/stage/StageEnums.h"
#include "engine/Routine.h"

namespace Client {

class AIInterface {
public:
    static std::shared_ptr<AIAgent> SpawnMonsterAgent;
    static std::shared_ptr<AIAgent> PlotAgent;
    static float Bpm;
    static int32_t TeachStageID;
    static int32_t BeatCount;
    // An inactive runner made at start; nothing uses it.
    static std::shared_ptr<AIAgent> InplaceAgent;

    // For the scripts.
    static bool IsTeachStage();
    static float GetBpm() { return Bpm; }
    // Raises when there is no scene config (after Bpm is set).
    static void ChangeBpm(float bpm);
    static void OnBeatCountChanged(int32_t beatCount);
    static void OnMetronomeJudged(int32_t beat, int32_t type);
    // Raise when there is no role; entry also when the room has no template.
    static void OnEnterRoom(int32_t stageId, int32_t roomId, bool isPassed);
    static void OnCompleteRoom(int32_t stageId, int32_t roomId);
    static void OnExitRoom(int32_t stageId, int32_t roomId, bool isPassed);
    static void RemoveSpawnMonsterAgent();
    static bool HasNoMoreMonsters();
    static void OnRoleAddItem(int32_t itemType, int32_t itemId);
    static void CreatePlotAgent(const std::string& path);
    static bool IsPlotAgentFinished();
    static void DestroyPlotAgent();
    // Lane rooms: the tree at `path` (of a GenMonsterQueueAgent) builds the room's spawn queue,
    // run to its end at once, and files it under the room.
    static void BuildMonsterQueue(int32_t roomId, const std::string& path);
    // The kinds of the room's filed queue, in order; empty when none was filed.
    static std::vector<int32_t> GetMonsterQueue(int32_t roomId);
    // The room's spawn agent becomes a SpawnMonsterAgent over a copy of the room's filed queue,
    // with the room's MaxAliveMonsterCount; false when no queue was filed for it.
    static bool CreateSpawnQueueAgent(int32_t roomId, const std::string& path);
    // Slots still queued on the room's spawn-queue agent; 0 without one.
    static int32_t GetSpawnQueueCount();
    // A monster of no group at x, run on a CommonMonsterAgent over the tree at `path`; its
    // character id, 0 when it could not be spawned.
    static int64_t SpawnLaneMonster(int32_t monsterId, float x, const std::string& path);

    // For the system.
    static void StartSpawnAi(int32_t stageId, int32_t roomId, bool isPassed, RoomType roomType);
    static void CreateSpawnMonsterAgent(const std::string& path);
    // Waits 0.5 s of game time, then CreateSpawnMonsterAgent; nothing starts it.
    static VantorEngine::Routine EnableSpawnMonsterAgent(std::string path);
    static void OnCharacterAddBuff(const std::any& data);

    // Whether the buff handler is subscribed (from room entry to room exit).
    static bool InRoom();
    // Start values, no agents held, handler unsubscribed.
    static void ResetForTests();
};

}  // namespace Client
