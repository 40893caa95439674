#pragma once
// Conditions on a pair of characters, combined by a container's condition expression: each
// number in the expression stands for the result of the container's condition at that index.
// The condition classes are in TriggerConditions.h; SkillUtility::CreateCondition makes them.
#include <cstdint>
#include <memory>

#include "engine/TokenVisitor.h"

namespace StaticData {
struct TriggerConditionTemplate;
}

namespace Client::Skill {

struct ConditionParameter {
    std::int64_t selfID = 0;
    std::int64_t otherID = 0;
};

class IConditionContainer;

class TriggerCondition {
public:
    virtual ~TriggerCondition() = default;
    virtual bool Check(const ConditionParameter& conditionParam, IConditionContainer* triggerable) { return false; }
    std::shared_ptr<StaticData::TriggerConditionTemplate> template_;
};

class IConditionContainer {
public:
    virtual ~IConditionContainer() = default;
    // Null when there is none (the container logs its own designer error).
    virtual TriggerCondition* GetCondition(int index) = 0;
};

}  // namespace Client::Skill

// Turns each number of a condition expression into the container's condition result for the
// current pair of ids.
class ConditionVisitor : public VantorEngine::ITokenVisitor {
public:
    ConditionVisitor(Client::Skill::IConditionContainer* container, Client::Skill::ConditionParameter param)
        : conditionParam(param), _container(container) {}
    VantorEngine::EvaluatorToken GetToken(const VantorEngine::EvaluatorToken& token) override;

    Client::Skill::ConditionParameter conditionParam;

private:
    Client::Skill::IConditionContainer* _container;
};
