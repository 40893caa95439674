#pragma once
// The five condition classes. Each reads a record of its own class; with a missing record or
// one of another class it answers false.
#include "skills/TriggerCondition.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {
class Character;
}

namespace Client::Skill {

template <class Template>
class TriggerConditionOf : public TriggerCondition {
public:
    using TemplateType = Template;
    bool Check(const ConditionParameter& conditionParam, IConditionContainer*) final {
        const auto* own = dynamic_cast<const Template*>(template_.get());
        return own && Check(*own, conditionParam);
    }

protected:
    virtual bool Check(const Template& t, const ConditionParameter& conditionParam) = 0;
};

class BuffTriggerCondition : public TriggerConditionOf<StaticData::BuffTriggerConditionTemplate> {
protected:
    bool Check(const TemplateType& t, const ConditionParameter& p) override;
};

class AttributeTriggerCondition : public TriggerConditionOf<StaticData::AttributeTriggerConditionTemplate> {
protected:
    bool Check(const TemplateType& t, const ConditionParameter& p) override;
};

class ProbabilityTriggerCondition : public TriggerConditionOf<StaticData::ProbabilityTriggerConditionTemplate> {
protected:
    bool Check(const TemplateType& t, const ConditionParameter& p) override;
};

class ComboTriggerCondition : public TriggerConditionOf<StaticData::ComboTriggerConditionTemplate> {
protected:
    bool Check(const TemplateType& t, const ConditionParameter& p) override;
};

class PassiveTriggerCondition : public TriggerConditionOf<StaticData::PassiveTriggerConditionTemplate> {
protected:
    bool Check(const TemplateType& t, const ConditionParameter& p) override;
};

// A new condition of the class that the type names, holding no record yet; null for a type
// without a class.
std::shared_ptr<TriggerCondition> MakeTriggerCondition(TriggerConditionType type);

}  // namespace Client::Skill
