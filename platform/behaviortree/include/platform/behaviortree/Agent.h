#pragma once
// The base of every class whose objects run trees. An agent holds the trees loaded for it, one
// of them current, and a bounded queue of named events that run at the start of its next step.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviortree/Convert.h"
#include "platform/behaviortree/Status.h"
#include "platform/behaviortree/Value.h"

namespace Platform::BehaviorTree {

class ClassInfo;

class Agent : public std::enable_shared_from_this<Agent> {
public:
    static constexpr size_t kMaxQueuedEvents = 64;
    static constexpr int kMaxStepsUntilDone = 10000;

    Agent();
    virtual ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // One step of the current tree: queued events first, then the main tree. Invalid without a
    // current tree. When the node being run unloads, swaps or reloads the current tree, or
    // destroys the agent (or drops the last other owner of a shared agent), the step stops
    // after that node, reports Running and writes nothing back.
    virtual Status Step();
    // Called after ReloadTrees has re-read this agent's trees.
    virtual void OnTreesReloaded() {}

    // Loads a tree (from the workspace cache or its file) for this agent. False, with one
    // error line, when it cannot be read or bound, or is written for another agent class.
    bool LoadTree(const std::string& name);
    void UnloadTree(const std::string& name);
    void UnloadTrees();
    // Re-reads every tree of this agent (and the trees they reference) from the files; the
    // current tree stays current and starts over.
    void ReloadTrees();
    // Reads one tree (and the trees it references) afresh from its file and holds it for this
    // agent, whether or not it held it before; a current tree of that name starts over. False
    // when it cannot be loaded (a tree already held keeps its last good form).
    bool ReloadTree(const std::string& name);
    // Makes a tree current, loading it first when this agent does not hold it; a different tree
    // than before starts from its beginning. False when it cannot be loaded.
    bool SetCurrentTree(const std::string& name);
    const std::string& CurrentTreeName() const;
    bool HasTree(const std::string& name) const;
    // Steps until the tree leaves Running, at most maxSteps times (then Running, with a warning).
    Status StepUntilDone(int maxSteps = kMaxStepsUntilDone);

    // Queues a named event for the handlers of the current tree.
    void FireEvent(const std::string& name) { QueueEvent(name, {}); }
    template <class A>
    void FireEvent(const std::string& name, const A& a) {
        QueueEvent(name, {detail::ToValue(a)});
    }
    template <class A, class B>
    void FireEvent(const std::string& name, const A& a, const B& b) {
        QueueEvent(name, {detail::ToValue(a), detail::ToValue(b)});
    }
    size_t QueuedEventCount() const;

    // The registered class of this object's dynamic type; null when it is not registered.
    const ClassInfo* Meta() const;

    struct Impl;
    // Asks the memory for what the next Step reads, a little before it: stage 0 the agent's
    // running state, stage 1 (once stage 0 has had time to arrive) the current tree and its
    // tasks. A hint only.
    void Prefetch(int stage) const;

private:
    void QueueEvent(const std::string& name, std::vector<Value> args);
    bool Hold(const std::string& name, bool fresh);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::BehaviorTree
