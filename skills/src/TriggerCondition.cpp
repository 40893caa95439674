#include "skills/TriggerCondition.h"

#include "platform/Exception.h"

VantorEngine::EvaluatorToken ConditionVisitor::GetToken(const VantorEngine::EvaluatorToken& token) {
    if (!_container || token.type != VantorEngine::TokenType::Number) return token;
    Client::Skill::TriggerCondition* condition = _container->GetCondition(token.GetInt());
    // The container has logged the bad index; the evaluator reports the expression and fails it.
    if (!condition) throw Platform::InvalidOperationException("condition index not found");
    return VantorEngine::EvaluatorToken(condition->Check(conditionParam, _container));
}
