#pragma once
// The player's role runs "role/BTRoleCommon" on this agent: its tree hears of buffs and items
// the role gains and can make the role speak. TestAgent is a minimal agent for trying trees.
#include <any>
#include <cstdint>
#include <string>

#include "encounters/AIAgent.h"
#include "platform/behaviortree/Agent.h"

namespace Client {

class RoleAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    void Initialize(const std::any&) override {}
    void UnInitilize() override {}
    // The scripts' speech bubble over the role, when the scripts offer one.
    void Bubble(int32_t bubbleId);
};

class TestAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    int32_t p1 = 0;
    void Initialize(const std::any&) override {}
    void UnInitilize() override {}
    void SayHi();
    // Not offered to trees.
    void Say(const std::string& name);
};

}  // namespace Client
