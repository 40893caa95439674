/*
 * Offers a room's behaviour tree its spawning, killing and counting of monsters, along with stage
 * queries, role visibility, reports and log output. Most methods pass straight to RoomMonsters or
 * StageUtility, so the room's state lives there and the agent itself only follows the beat.
 * Initialize and UnInitilize frame the beat subscription, and TeachRoomAgent calls both from its
 * own versions.
 */
#include "encounters/ai/SpawnRoomMonstersAgent.h"

#include "../Payload.h"
#include "app/SystemApi.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/EncountersMessages.h"
#include "encounters/stage/RoomMonsters.h"
#include "encounters/stage/StageUtility.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/behaviortree/Registry.h"

namespace Client {

namespace Msg = EncountersMessages;

// The payload is ignored, so any argument will do. BeatCount is not set here and changes only with
// the first beat event.
void SpawnRoomMonstersAgent::Initialize(const std::any&) { beat_.Subscribe(); }

void SpawnRoomMonstersAgent::UnInitilize() { beat_.Unsubscribe(); }

// A payload of another type is reported and leaves the last count in place.
void SpawnRoomMonstersAgent::OnBeatCountChanged(const std::any& data) {
    auto* count = PayloadAs<int>(data);
    if (!count) return WrongPayload("SpawnRoomMonstersAgent.OnBeatCountChanged", data);
    BeatCount = *count;
}

// Groups are addressed by id alone, and the same id serves to spawn, query and destroy.
void SpawnRoomMonstersAgent::SpawnMonsterGroup(int32_t groupid) { RoomMonsters::SpawnMonsterGroup(groupid); }
void SpawnRoomMonstersAgent::DestroyMonsterGroup(int32_t groupId) { RoomMonsters::DestroyMonsterGroup(groupId); }
bool SpawnRoomMonstersAgent::IsMonsterGroupDead(int32_t groupid) { return RoomMonsters::IsMonsterGroupDead(groupid); }
bool SpawnRoomMonstersAgent::IsMonsterGroupAIFinished(int32_t groupid) {
    return RoomMonsters::IsMonsterGroupAIFinished(groupid);
}
void SpawnRoomMonstersAgent::KillAllMonsters() { RoomMonsters::KillAllMonsters(); }
int32_t SpawnRoomMonstersAgent::GetMonsterCount() { return RoomMonsters::GetMonsterCount(); }
int32_t SpawnRoomMonstersAgent::BossCount() { return RoomMonsters::BossCount(); }
bool SpawnRoomMonstersAgent::IsBossDead() { return RoomMonsters::IsBossDead(); }
float SpawnRoomMonstersAgent::BossHpRatio() { return RoomMonsters::BossHpRatio(); }
// Read from the shared stage state on each call, so a tree sees a new round without being
// initialized again.
int32_t SpawnRoomMonstersAgent::GetStage() { return StageUtility::Instance().CurStage; }
int32_t SpawnRoomMonstersAgent::GetRound() { return StageUtility::Instance().CurRound; }
int32_t SpawnRoomMonstersAgent::GetMaxRound() { return StageUtility::Instance().MaxRound; }

void SpawnRoomMonstersAgent::ShowRole(bool visible) {
    const auto& role = Character::CharacterManager::Instance().Role();
    // Visibility is the reverse of stealth: ShowRole(false) turns stealth on. Nothing is
    // remembered for a role that appears later.
    if (role) role->SetStealth(!visible);
}

void SpawnRoomMonstersAgent::AddDataStatisticsReport(const std::string& action, const std::string& parasKey,
                                                     const std::string& parasValue) {
    DataStatistics::AddReport(action, parasKey, parasValue);
}

// One method per type, as the tree calls them by name with a typed value; the results go to the
// engine console as warnings.
void SpawnRoomMonstersAgent::LogBool(bool value) {
    Platform::EngineConsole::LogWarning(Platform::Format(Msg::kLogBool, value));
}
void SpawnRoomMonstersAgent::LogInteger(int32_t value) {
    Platform::EngineConsole::LogWarning(Platform::Format(Msg::kLogInteger, value));
}
void SpawnRoomMonstersAgent::LogJudgeType(JudgeType value) {
    Platform::EngineConsole::LogWarning(
        Platform::Format(Msg::kLogJudgeType, Platform::BehaviorTree::Registry::Instance().EnumName(value)));
}
void SpawnRoomMonstersAgent::LogSingle(float value) {
    Platform::EngineConsole::LogWarning(Platform::Format(Msg::kLogSingle, value));
}

}  // namespace Client
