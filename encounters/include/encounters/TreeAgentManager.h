#pragma once
// Runs the behaviour-tree agents of monsters and rooms. Until the agents land there are none:
// Init and Release only manage the two character-event subscriptions.
#include "app/EventSubscriptions.h"
#include "engine/Singleton.h"

namespace Client {

class TreeAgentManager : public VantorEngine::Singleton<TreeAgentManager> {
public:
    void Init() { events_.Subscribe(); }
    void Tick(float deltaTime) {}
    void Release() { events_.Unsubscribe(); }

private:
    friend class VantorEngine::Singleton<TreeAgentManager>;
    TreeAgentManager() = default;
    void _OnCharacterDead(const std::any&) {}
    void _OnCharacterRevive(const std::any&) {}
    EventSubscriptions<TreeAgentManager> events_{this,
        {{EventType::Character_Dead, &TreeAgentManager::_OnCharacterDead},
         {EventType::Character_Revive, &TreeAgentManager::_OnCharacterRevive}}};
};

}  // namespace Client
