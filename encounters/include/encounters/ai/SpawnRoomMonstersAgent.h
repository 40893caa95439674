#pragma once
// The agent of a room's spawn tree and of the scripts' plot trees: beat and counter properties
// for the tree, and queries and commands of the monster manager, the stage values, the role
// and the host application.
#include <any>
#include <cstdint>
#include <string>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "encounters/stage/StageEnums.h"
#include "platform/behaviortree/Agent.h"

namespace Client {

class SpawnRoomMonstersAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    // Kept across pool reuse: a reused agent starts with what its last tree left.
    int32_t BeatCount = 0;
    int32_t Counter_0 = 0;
    int32_t Counter_1 = 0;
    int32_t Counter_2 = 0;
    int32_t Counter_3 = 0;
    int32_t Counter_4 = 0;
    int32_t LastBeatCount = 0;

    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void OnBeatCountChanged(const std::any& data);

    void SpawnMonsterGroup(int32_t groupid);
    void DestroyMonsterGroup(int32_t groupId);
    bool IsMonsterGroupDead(int32_t groupid);
    bool IsMonsterGroupAIFinished(int32_t groupid);
    // Called from the room's own tree this removes the calling runner during its step.
    void KillAllMonsters();
    int32_t GetMonsterCount();
    int32_t BossCount();
    bool IsBossDead();
    float BossHpRatio();
    int32_t GetStage();
    int32_t GetRound();
    int32_t GetMaxRound();
    void ShowRole(bool visible);
    void AddDataStatisticsReport(const std::string& action, const std::string& parasKey, const std::string& parasValue);
    void LogBool(bool value);
    void LogInteger(int32_t value);
    void LogJudgeType(JudgeType value);
    void LogSingle(float value);

private:
    EventSubscriptions<SpawnRoomMonstersAgent> beat_{
        this, {{EventType::BeatCount_Change, &SpawnRoomMonstersAgent::OnBeatCountChanged}}};
};

}  // namespace Client
