#include "encounters/ai/TeachRoomAgent.h"

namespace Client {

void TeachRoomAgent::Initialize(const std::any& arg) {
    SpawnRoomMonstersAgent::Initialize(arg);
    _npcMonsterId = 0;
    _lastBubbleId = 0;
    _lastBubbleTime = 0;
    _hasCastProfessionalSkill = false;
    teach_.Subscribe();
}

void TeachRoomAgent::UnInitilize() {
    SpawnRoomMonstersAgent::UnInitilize();
    teach_.Unsubscribe();
}

// Raised without a payload by the tutorial bridge.
void TeachRoomAgent::OnCastProfessionalSkill(const std::any&) { _hasCastProfessionalSkill = true; }

}  // namespace Client
