/*
 * Runs the tutorial room: it adds tutorial views, a teacher character and role placement to the
 * room agent it derives from. SpawnTeachNpc must come first, since the actions and bubbles address
 * the teacher by the id stored there. The views go to TeachManager, and an event from that side
 * sets _hasCastProfessionalSkill, which Initialize clears.
 */
#include "encounters/ai/TeachRoomAgent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "../DecimalText.h"
#include "AgentActors.h"
#include "TalkBubble.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/EncountersMessages.h"
#include "encounters/teach/TeachManager.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "skills/CastSkillResult.h"

namespace Client {

namespace {

Teach::TeachManager& Bridge() { return Teach::TeachManager::Instance(); }

Character::Character* Role() { return Character::CharacterManager::Instance().Role().get(); }

// The cast to unsigned char matters, as tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Resets the teacher and the bubble memory before subscribing, so an event from this run cannot be
// wiped out by the reset.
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

void TeachRoomAgent::ShowMetronomeView() { Bridge().ShowMetronomeView(); }
void TeachRoomAgent::ShowMoveView() { Bridge().ShowMoveView(); }
void TeachRoomAgent::ShowRollView() { Bridge().ShowRollView(); }
void TeachRoomAgent::ShowAttackView() { Bridge().ShowAttackView(); }
void TeachRoomAgent::ShowSkillView() { Bridge().ShowSkillView(); }
void TeachRoomAgent::FadeIn() { Bridge().FadeIn(); }
void TeachRoomAgent::ShowCharactersAlone(bool visible) { Bridge().ShowCharactersAlone(visible); }

void TeachRoomAgent::SpawnTeachNpc(int32_t groupId) {
    // The first monster of the group becomes the teacher. When nothing usable spawns, the earlier
    // id stays.
    const auto& spawned = Character::MonsterManager::Instance().SpawnMonsterGroup(groupId, -1, -1);
    if (spawned.empty() || !spawned.front() || !spawned.front()->Character) return;
    _npcMonsterId = spawned.front()->Character->ID;
}

TeachRoomAgent::Status TeachRoomAgent::TeachNpcAction(const std::string& name, const std::string& param1,
                                                      const std::string&, const std::string&) {
    // Once the teacher is gone the tree is no longer addressing it.
    Character::Character* npc = LiveCharacter(_npcMonsterId);
    // Success lets a tree go on with its steps when the teacher has died or never spawned.
    if (!npc) return Status::Success;
    // Only the given name is lowered, so the constants it is compared with have to be lower case
    // to match.
    const std::string action = Lower(name);
    if (action == EncountersMessages::kTeachCastSkill) {
        // The parameter must be a skill number as a whole; otherwise the action is logged and
        // fails without a cast.
        const auto skillId = WholeDecimal(param1);
        if (!skillId) {
            VantorEngine::Console::LogWarning(Platform::Format(EncountersMessages::kTeachBadSkillId, param1));
            return Status::Failure;
        }
        return npc->CastSkill(*skillId, false) == Skill::CastSkillResult::Success ? Status::Success : Status::Failure;
    }
    // Right means smaller x here, as in IsRoleAtRightSideOf, so it takes yaw -90. An unknown
    // action falls through to Success.
    if (action == EncountersMessages::kTeachFaceToRight) FaceYaw(*npc, -90.0f);
    else if (action == EncountersMessages::kTeachFaceToLeft) FaceYaw(*npc, 90.0f);
    return Status::Success;
}

void TeachRoomAgent::TeachNpcBubble(int32_t bubbleId) {
    Character::Character* npc = LiveCharacter(_npcMonsterId);
    if (!npc) return;
    const float now = Platform::Time::time();
    // Holds back the same bubble for five seconds, so a tree may ask on every tick. Shown at
    // second 10, it is dropped at 12 and shown again at 15. Another id appears at once, and only
    // the last one is remembered.
    if (bubbleId == _lastBubbleId && now - _lastBubbleTime < 5.0f) return;
    // Nothing is recorded while the scripts offer no bubble, so the first one shown counts.
    if (!ShowTalkBubble(npc->ID, bubbleId)) return;
    _lastBubbleId = bubbleId;
    _lastBubbleTime = now;
}

// Without a role the distance is the largest float, so a test for nearness fails. The monster
// agents return 0 in that case.
float TeachRoomAgent::GetDist2Role(float posX) {
    Character::Character* role = Role();
    return role ? std::fabs(role->GetActorPosition().x - posX) : std::numeric_limits<float>::max();
}

bool TeachRoomAgent::IsRoleAtRightSideOf(float posX) {
    Character::Character* role = Role();
    return role && role->GetActorPosition().x < posX;
}

// Moves the role at once to the given x; without a role nothing happens.
void TeachRoomAgent::SetRolePos(float posX) {
    if (Character::Character* role = Role()) PlaceAtX(*role, posX);
}

}  // namespace Client
