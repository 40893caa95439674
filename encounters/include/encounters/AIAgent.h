#pragma once
// The behaviour-tree agent bound to a monster character. Until the agents land an agent runs no
// tree: it keeps its Active switch and the events fired at it, and never finishes.
#include <string>
#include <tuple>
#include <vector>

namespace Client {

class AIAgent {
public:
    virtual ~AIAgent() = default;
    bool Active = true;
    virtual bool IsFinished() const { return false; }
    virtual void FireEvent(const std::string& name, int a, int b) { firedEvents.emplace_back(name, a, b); }

    std::vector<std::tuple<std::string, int, int>> firedEvents;
};

}  // namespace Client
