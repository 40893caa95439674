/*
 * Keeps one agent pool per agent type, each sized from MaxAgentCount, and routes use, recycling
 * and destruction to it.
 */
#include "encounters/ai/AIAgentPool.h"

namespace Client {

void AIAgentPool::DestroyItem(std::shared_ptr<AIAgent>& item) {
    if (!item) return;
    // Clear unloads the tree through the agent object, so it has to run before DropAgent.
    item->Clear();
    item->DropAgent();
    item->Active = false;
}

AllAIAgentPool::AllAIAgentPool() {
    for (size_t i = 0; i < _pools.size(); ++i) _pools[i] = std::make_unique<AIAgentPool>(MaxAgentCount[i]);
}

std::shared_ptr<AIAgent> AllAIAgentPool::Use(AIAgentType type) { return Pool(type).Use(); }

void AllAIAgentPool::Recycle(const std::shared_ptr<AIAgent>& agent) {
    if (agent) Pool(agent->AgentType).Recycle(agent);
}

void AllAIAgentPool::Destroy(AIAgentType type) { Pool(type).Destroy(); }

void AllAIAgentPool::Destroy() {
    for (auto& p : _pools) p->Destroy();
}

}  // namespace Client
