#pragma once
// Idle runners, one pool per agent kind. A runner a pool destroys is cleared, made inactive
// and loses its agent object, but is never freed under whoever still holds it.
#include <array>
#include <memory>

#include "encounters/AIAgent.h"
#include "engine/Pool.h"

namespace Client {

class AIAgentPool : public VantorEngine::Pool<std::shared_ptr<AIAgent>> {
public:
    explicit AIAgentPool(int maxSize) : Pool(maxSize) {}

protected:
    void DestroyItem(std::shared_ptr<AIAgent>& item) override;
    std::shared_ptr<AIAgent> CreateItem() override { return std::make_shared<AIAgent>(); }
};

class AllAIAgentPool {
public:
    // How many idle runners each kind keeps, by AIAgentType.
    static constexpr std::array<int, kAIAgentTypeCount> MaxAgentCount = {1, 10, 1, 1};
    static constexpr int MaxMonsterAgent = 10;
    static constexpr int MaxSpawnMonsterAgent = 1;

    AllAIAgentPool();
    std::shared_ptr<AIAgent> Use(AIAgentType type);
    // Back to the pool of its AgentType.
    void Recycle(const std::shared_ptr<AIAgent>& agent);
    void Destroy(AIAgentType type);
    void Destroy();
    AIAgentPool& Pool(AIAgentType type) { return *_pools[static_cast<size_t>(type)]; }

private:
    std::array<std::unique_ptr<AIAgentPool>, kAIAgentTypeCount> _pools;
};

}  // namespace Client
