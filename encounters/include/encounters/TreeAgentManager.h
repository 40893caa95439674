#pragma once
// Runs the behaviour-tree agents of monsters and rooms. Until the agents land there are none:
// Init and Release only manage the two character-event subscriptions, and Remove keeps the
// agents it was asked to stop.
#include <memory>
#include <vector>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "engine/Singleton.h"

namespace Client {

class TreeAgentManager : public VantorEngine::Singleton<TreeAgentManager> {
public:
    void Init() { events_.Subscribe(); }
    void Tick(float deltaTime) {}
    void Release() { events_.Unsubscribe(); }
    // Unregisters and stops the agent of a destroyed character.
    void Remove(const std::shared_ptr<AIAgent>& agent) {
        if (!agent) return;
        agent->Active = false;
        removed_.push_back(agent);
    }
    const std::vector<std::shared_ptr<AIAgent>>& RemovedAgents() const { return removed_; }
    void ResetForTests() { removed_.clear(); }

private:
    friend class VantorEngine::Singleton<TreeAgentManager>;
    TreeAgentManager() = default;
    std::vector<std::shared_ptr<AIAgent>> removed_;
    void _OnCharacterDead(const std::any&) {}
    void _OnCharacterRevive(const std::any&) {}
    EventSubscriptions<TreeAgentManager> events_{this,
        {{EventType::Character_Dead, &TreeAgentManager::_OnCharacterDead},
         {EventType::Character_Revive, &TreeAgentManager::_OnCharacterRevive}}};
};

}  // namespace Client
