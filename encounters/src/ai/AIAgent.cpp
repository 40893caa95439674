#include "encounters/AIAgent.h"

#include "platform/Prefetch.h"

namespace Client {

bool AIAgent::SetTree(const std::string& treename) {
    if (!_agent) return false;
    if (!_treename.empty() && _treename == treename) {
        Active = true;
        // A clear unloaded it, and the runtime's cache may hold an older form: read the file.
        _agent->ReloadTree(treename);
        return _agent->SetCurrentTree(treename);
    }
    if (!_treename.empty()) _agent->UnloadTree(_treename);
    _treename = treename;
    Active = true;
    if (!_agent->LoadTree(treename)) return false;
    return _agent->SetCurrentTree(treename);
}

void AIAgent::Update() {
    if (!Active || _status != Status::Running || !_agent) return;
    // The tree may clear or destroy this runner's agent object in its own step.
    std::shared_ptr<Platform::BehaviorTree::Agent> keep = _agent;
    const uint64_t generation = _generation;
    Status s = keep->Step();
    if (generation == _generation) _status = s;
}

void AIAgent::Prefetch(int stage) const {
    // The agent object's size is its class's; its first two lines hold the runtime's part and
    // the members declared first.
    constexpr size_t kAgentBytes = 128;
    if (stage == 0) return Platform::PrefetchLines(this, sizeof(*this));
    if (!_agent) return;
    if (stage == 1) return Platform::PrefetchLines(_agent.get(), kAgentBytes);
    _agent->Prefetch(stage - 2);
    _init->PrefetchActors(stage - 2);
}

void AIAgent::Excute() {
    if (!_agent) return;
    std::shared_ptr<Platform::BehaviorTree::Agent> keep = _agent;
    const uint64_t generation = _generation;
    while (_status == Status::Running) {
        Status s = keep->StepUntilDone();
        if (generation != _generation) return;
        _status = s;
        if (s == Status::Running) return;  // the step cap was reached (logged by the runtime)
    }
}

void AIAgent::Clear() {
    ++_generation;
    _status = Status::Running;
    if (!_agent) return;
    _init->UnInitilize();
    _agent->UnloadTree(_treename);
}

void AIAgent::Cleanup() {
    Clear();
    DropAgent();
}

}  // namespace Client
