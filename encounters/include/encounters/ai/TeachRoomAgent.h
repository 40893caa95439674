#pragma once
// The agent of the tutorial stage's room trees: everything of the room agent, two free values,
// the teacher NPC and its speech history, and whether the player has cast the profession skill.
#include <cstdint>
#include <string>

#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "platform/behaviortree/Status.h"

namespace Client {

class TeachRoomAgent : public SpawnRoomMonstersAgent {
public:
    using Status = Platform::BehaviorTree::Status;

    float param_0 = 0;
    float param_1 = 0;

    // The room agent's set-up, then a fresh tutorial state and the profession-skill event.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void OnCastProfessionalSkill(const std::any& data);
    bool HasCastProfessionalSkill() const { return _hasCastProfessionalSkill; }

    // The tutorial bridge's views and extra camera.
    void ShowMetronomeView();
    void ShowMoveView();
    void ShowRollView();
    void ShowAttackView();
    void ShowSkillView();
    void FadeIn();
    void ShowCharactersAlone(bool visible);

    // The first monster of the group becomes the teacher; an empty group keeps the last one.
    void SpawnTeachNpc(int32_t groupId);
    // "castskill" (param1 the skill id), "facetoright", "facetoleft", in any letter case; any
    // other name, or no teacher, succeeds doing nothing.
    Status TeachNpcAction(const std::string& name, const std::string& param1, const std::string& param2,
                          const std::string& param3);
    // The same bubble is not shown again within 5 s of game time.
    void TeachNpcBubble(int32_t bubbleId);
    // The largest float without a role.
    float GetDist2Role(float posX);
    bool IsRoleAtRightSideOf(float posX);
    void SetRolePos(float posX);

    // The teacher NPC's actor id (0: none), kept until the next Initialize.
    int64_t NpcMonsterId() const { return _npcMonsterId; }
    int32_t LastBubbleId() const { return _lastBubbleId; }
    float LastBubbleTime() const { return _lastBubbleTime; }

protected:
    int64_t _npcMonsterId = 0;
    int32_t _lastBubbleId = 0;
    float _lastBubbleTime = 0;
    bool _hasCastProfessionalSkill = false;

private:
    EventSubscriptions<TeachRoomAgent> teach_{
        this, {{EventType::Teach_CastProfessionalSkill, &TeachRoomAgent::OnCastProfessionalSkill}}};
};

}  // namespace Client
