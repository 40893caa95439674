/*
 * Checks trigger conditions and feeds the results into an expression. ConditionVisitor takes a
 * number in the expression as an index into its container and replaces it with the result of that
 * condition's Check. The checks take their bounds from a template and compare them with a
 * character, a random draw or the shared combo counters. MakeTriggerCondition creates the
 * condition object for a type from a table.
 */
#include "skills/TriggerCondition.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "platform/Exception.h"
#include "platform/Random.h"
#include "skills/BuffProcessor.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/TriggerConditions.h"

VantorEngine::EvaluatorToken ConditionVisitor::GetToken(const VantorEngine::EvaluatorToken& token) {
    // With a container set, the number 2 means condition 2 and not the value 2. Without one,
    // tokens pass through unchanged.
    if (!_container || token.type != VantorEngine::TokenType::Number) return token;
    Client::Skill::TriggerCondition* condition = _container->GetCondition(token.GetInt());
    // The container has logged the bad index; the evaluator reports the expression and fails it.
    if (!condition) throw Platform::InvalidOperationException("condition index not found");
    return VantorEngine::EvaluatorToken(condition->Check(conditionParam, _container));
}

namespace Client::Skill {

namespace {

// Gives null for an unknown character and for other target kinds; the checks treat that as not
// met. The pointer owns nothing, so they use it at once and do not keep it.
Character::Character* Target(CheckTargetType checkTarget, const ConditionParameter& p) {
    std::int64_t id = 0;
    switch (checkTarget) {
        case CheckTargetType::Self: id = p.selfID; break;
        case CheckTargetType::Others: id = p.otherID; break;
        default: return nullptr;
    }
    return Character::CharacterManager::Instance().GetCharacter(id).get();
}

}  // namespace

bool BuffTriggerCondition::Check(const TemplateType& t, const ConditionParameter& p) {
    Character::Character* c = Target(t.checkTarget, p);
    return c && c->GetBuffProcessor()->HasBuff(t.buffID);
}

bool AttributeTriggerCondition::Check(const TemplateType& t, const ConditionParameter& p) {
    Character::Character* c = Target(t.checkTarget, p);
    if (!c) return false;
    const float value = c->GetVariableValue(t.attrType);
    // attrCent is a plain factor: an attribute of 200 with 0.3 and an attrNum of 10 gives a bound
    // of 70. Both attributes come from the same character.
    const float bound = c->GetVariableValue(t.attrCentType) * t.attrCent + t.attrNum;
    return SkillUtility::GetOperateResult(value, bound, t.operatorType);
}

bool ProbabilityTriggerCondition::Check(const TemplateType& t, const ConditionParameter&) {
    // Tested apart from the draw, because a draw of exactly 0 would satisfy 0 <= 0 and let an
    // impossible condition pass.
    if (t.probability <= 0.0f) return false;
    return Platform::Random::Range(0.0f, 1.0f) <= t.probability;
}

bool ComboTriggerCondition::Check(const TemplateType& t, const ConditionParameter&) {
    // The counters are static and belong to no character, so the parameter is not used. For
    // another combo type the comparison is made with 0.
    int counter = 0;
    if (t.comboType == ComboType::Perfect) {
        counter = Character::CharacterUtility::PerfectCombo;
    } else if (t.comboType == ComboType::Normal) {
        counter = Character::CharacterUtility::NormalCombo;
    }
    return SkillUtility::GetOperateResult(counter, t.comboNum, t.operatorType);
}

bool PassiveTriggerCondition::Check(const TemplateType& t, const ConditionParameter& p) {
    // A passive skill can only be asked of the character itself; other targets fail without a
    // lookup.
    if (t.checkTarget != CheckTargetType::Self) return false;
    Character::Character* c = Target(t.checkTarget, p);
    return c && c->GetSkillProcessor()->HasPassiveSkill(t.passiveID);
}

namespace {

struct ConditionRow {
    TriggerConditionType type;
    std::shared_ptr<TriggerCondition> (*make)();
};

// Gives each condition class a plain function of one signature, which is what lets the table below
// be constexpr.
template <class C>
std::shared_ptr<TriggerCondition> Make() {
    return std::make_shared<C>();
}

constexpr ConditionRow kConditions[] = {
    {TriggerConditionType::Buff, &Make<BuffTriggerCondition>},
    {TriggerConditionType::Attribute, &Make<AttributeTriggerCondition>},
    {TriggerConditionType::Probability, &Make<ProbabilityTriggerCondition>},
    {TriggerConditionType::Combo, &Make<ComboTriggerCondition>},
    {TriggerConditionType::PassiveSkill, &Make<PassiveTriggerCondition>},
};

}  // namespace

// Creates a new object at each call. A type without a row in kConditions gives null, so a new
// condition class has to be entered there.
std::shared_ptr<TriggerCondition> MakeTriggerCondition(TriggerConditionType type) {
    for (const ConditionRow& row : kConditions) {
        if (row.type == type) return row.make();
    }
    return nullptr;
}

}  // namespace Client::Skill
