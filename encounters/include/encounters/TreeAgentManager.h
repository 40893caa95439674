#pragma once
// Sets the behaviour-tree runtime up, keeps the ordered list of live runners, pools them by
// kind, steps each live runner once per frame, and switches them all off while the player's
// role is dead.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "encounters/ai/AIAgentPool.h"
#include "encounters/ai/MyFileManager.h"
#include "engine/Singleton.h"

namespace Client {

class TreeAgentManager : public VantorEngine::Singleton<TreeAgentManager> {
public:
    void Init();
    void Release();
    // Steps every live runner in list order; runners added during the pass are stepped in it.
    void Tick(float deltaTime);

    // A runner of kind agentType running treename on an agent object of class T initialised
    // with arg, appended to the live list. Never null: a tree that does not load leaves the
    // runner listed without a current tree.
    template <class T>
    std::shared_ptr<AIAgent> Add(AIAgentType agentType, const std::string& treename, const std::any& arg) {
        std::shared_ptr<AIAgent> agent = pool.Use(agentType);
        agent->AgentType = agentType;
        agent->Init<T>(arg);
        agent->SetTree(treename);
        agents.push_back(agent);
        return agent;
    }
    // A runner whose tree has been run to its end; not listed, and never returned to a pool.
    template <class T>
    std::shared_ptr<AIAgent> Excute(AIAgentType agentType, const std::string& treename, const std::any& arg) {
        std::shared_ptr<AIAgent> agent = pool.Use(agentType);
        agent->Init<T>(arg);
        agent->SetTree(treename);
        agent->Excute();
        return agent;
    }
    // Clears a live runner, unlists it and returns it to its pool; others are ignored.
    void Remove(const std::shared_ptr<AIAgent>& agent);
    void Enable();
    void Disable();

    // Bus handlers: the role's death disables every runner, its revival enables them.
    void OnCharacterDead(const std::any& data);
    void OnCharacterRevive(const std::any& data);

    const std::vector<std::shared_ptr<AIAgent>>& Agents() const { return agents; }
    bool IsLive(const std::shared_ptr<AIAgent>& agent) const;
    AllAIAgentPool& Pools() { return pool; }
    // The installed tree reader, present between Init and Release.
    MyFileManager* FileManager() const { return fileManger.get(); }
    bool Inited() const { return _inited; }
    // The tree folder Init chose.
    static std::string TreeFolder();

    // The local time in ticks (100 ns since the year 1) that seeds the runtime's random source.
    // The wall clock's local time unless pinned (the headless runner pins it for determinism).
    static int64_t LocalTimeTicks();
    static void SetLocalTimeSource(std::function<int64_t()> source);

    // Back to a fresh manager: runners and pools gone, reader and subscriptions dropped.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<TreeAgentManager>;
    TreeAgentManager() = default;
    void _Drop();

    std::unique_ptr<MyFileManager> fileManger;
    std::vector<std::shared_ptr<AIAgent>> agents;
    AllAIAgentPool pool;
    bool _inited = false;
    bool _subscribed = false;
    EventSubscriptions<TreeAgentManager> events_{this,
        {{EventType::Character_Dead, &TreeAgentManager::OnCharacterDead},
         {EventType::Character_Revive, &TreeAgentManager::OnCharacterRevive}}};
};

}  // namespace Client
