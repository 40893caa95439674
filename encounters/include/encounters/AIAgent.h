#pragma once
// One behaviour-tree runner: the tree agent object of one agent class, the tree it runs, whether
// it is stepped and the status of its last step. Runners are pooled per kind and shared: the
// live list, the pools, a character and the room entry points may hold the same runner.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/Status.h"

namespace Client {

// The pool a runner belongs to.
enum class AIAgentType : int32_t { SpawnMonster = 0, Monster = 1, Role = 2, TeachRoom = 3 };
constexpr int kAIAgentTypeCount = 4;

// What every agent class offers its runner: set up from the creator's argument each time the
// runner leaves its pool, and undone each time the runner is cleared.
class AIInit {
public:
    virtual ~AIInit() = default;
    virtual void Initialize(const std::any& arg) = 0;
    virtual void UnInitilize() = 0;
    // Asks the memory for what the agent's members will read of its actors in its next step:
    // stage 0 first, each later stage once the one before has had time to arrive. A hint only.
    virtual void PrefetchActors(int) const {}
};

class AIAgent {
public:
    using Status = Platform::BehaviorTree::Status;

    // Whether the per-frame pass steps it.
    bool Active = false;
    AIAgentType AgentType = AIAgentType::SpawnMonster;

    // Makes treename current: the same name as before is read again from its file, another one
    // replaces the held tree. Sets Active. False when the tree cannot be loaded.
    bool SetTree(const std::string& treename);
    // One step while active and running.
    void Update();
    // Asks the memory for what the next Update reads, in kPrefetchStages stages, each issued
    // once the one before has had time to arrive: the runner, its agent object, then the
    // agent's running state and actors. A hint only.
    static constexpr int kPrefetchStages = 4;
    void Prefetch(int stage) const;
    // Steps until the tree leaves running (bounded by the runtime's step cap).
    void Excute();
    // Undoes the agent object's set-up, unloads the tree and sets the status back to running.
    void Clear();
    // Clear, then drop the agent object.
    void Cleanup();
    bool IsFinished() const { return _status != Status::Running; }
    Status GetStatus() const { return _status; }
    const std::string& TreeName() const { return _treename; }

    // Gives the runner an agent object of class T (a kept one of another class is replaced)
    // and initialises it with arg.
    template <class T>
    void Init(const std::any& arg) {
        static_assert(std::is_base_of_v<Platform::BehaviorTree::Agent, T> && std::is_base_of_v<AIInit, T>,
                      "agent classes derive from the runtime's Agent and AIInit");
        if (!_agent || typeid(*_agent) != typeid(T)) {
            auto made = std::make_shared<T>();
            _init = made.get();
            _agent = std::move(made);
        }
        _init->Initialize(arg);
    }

    // Hands a named event with its parameters to the agent's trees; nothing without an agent.
    void FireEvent(const std::string& eventName) {
        if (_agent) _agent->FireEvent(eventName);
    }
    template <class A>
    void FireEvent(const std::string& eventName, const A& a) {
        if (_agent) _agent->FireEvent(eventName, a);
    }
    template <class A, class B>
    void FireEvent(const std::string& eventName, const A& a, const B& b) {
        if (_agent) _agent->FireEvent(eventName, a, b);
    }

    // The agent object, or null.
    Platform::BehaviorTree::Agent* GetAgent() const { return _agent.get(); }
    template <class T>
    T* GetAgent() const {
        return dynamic_cast<T*>(_agent.get());
    }
    // Drops the agent object (after a Clear).
    void DropAgent() {
        _agent.reset();
        _init = nullptr;
    }

private:
    std::string _treename;
    std::shared_ptr<Platform::BehaviorTree::Agent> _agent;
    AIInit* _init = nullptr;  // the same object as _agent
    Status _status = Status::Running;
    // Bumped by Clear: a step during which the runner was cleared stores no result.
    uint64_t _generation = 0;
};

}  // namespace Client
