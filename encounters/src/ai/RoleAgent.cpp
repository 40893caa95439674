/*
 * Lets trees show a speech bubble over the role and write test lines to the workspace log.
 */
#include "encounters/ai/RoleAgent.h"

#include "TalkBubble.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/EncountersMessages.h"
#include "platform/behaviortree/Workspace.h"

namespace Client {

void RoleAgent::Bubble(int32_t bubbleId) {
    // The role is looked up on each call; while there is none, the request is dropped.
    const auto& role = Character::CharacterManager::Instance().Role();
    if (role) ShowTalkBubble(role->ID, bubbleId);
}

void TestAgent::SayHi() { Platform::BehaviorTree::Workspace::LogWarning(EncountersMessages::kSayHi); }

void TestAgent::Say(const std::string& name) { Platform::BehaviorTree::Workspace::LogWarning(name); }

}  // namespace Client
