#pragma once
// The agent of the tutorial stage's room trees: everything of the room agent, two free values,
// the teacher NPC and its speech history, and whether the player has cast the profession skill.
#include <cstdint>

#include "encounters/ai/SpawnRoomMonstersAgent.h"

namespace Client {

class TeachRoomAgent : public SpawnRoomMonstersAgent {
public:
    float param_0 = 0;
    float param_1 = 0;

    // The room agent's set-up, then a fresh tutorial state and the profession-skill event.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void OnCastProfessionalSkill(const std::any& data);
    bool HasCastProfessionalSkill() const { return _hasCastProfessionalSkill; }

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
