/*
 * Decides whether an event that took place satisfies a trigger's template. Reset fills in the ids
 * and the damage or combo data, and Check tests the template's fixed filters before its optional
 * expression. During evaluation the event serves as the visitor itself: GetToken turns parameters
 * into the event's number or into attributes, with _rules deciding where "My" and "Other" are
 * read.
 */
#include "skills/TriggerEvent.h"

#include <string>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "engine/Console.h"
#include "engine/Evaluator.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "skills/SkillMessages.h"
#include "skills/SkillUtility.h"

namespace Client::Skill {

namespace {

// Being marked noreturn, it lets GetToken end in a call to it without a value to return.
[[noreturn]] void Fail(const char* format, const VantorEngine::EvaluatorToken& token) {
    const std::string text = Platform::Format(format, token.ToString());
    VantorEngine::Console::LogDesinerError(text);
    throw Platform::InvalidOperationException(text);
}

// A comparison that the record switches off with the operator None passes.
template <class T>
bool Compares(T value, T bound, OperatorType op) {
    return op == OperatorType::None || SkillUtility::GetOperateResult(value, bound, op);
}

}  // namespace

// With ids 7 and 7, Self passes and Others fails; with 7 and 8 it is the other way round. Another
// source value accepts both.
bool PassesDamageSource(DamageSource source, std::int64_t selfID, std::int64_t otherID) {
    switch (source) {
        case DamageSource::Self: return selfID == otherID;
        case DamageSource::Others: return selfID != otherID;
        default: return true;
    }
}

VantorEngine::EvaluatorToken ExpressionTriggerEvent::GetToken(const VantorEngine::EvaluatorToken& token) {
    if (token.type != VantorEngine::TokenType::Parameter) return token;
    const std::string_view name = token.token;
    // Compared before the search for a dot, since a number name without one would otherwise be
    // reported as a bad token.
    if (name == _rules.number) return VantorEngine::EvaluatorToken(Number());
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) Fail(Messages::StatusBadToken, token);
    int32_t attr = 0;
    if (!StaticData::EnumTraits<AttributeType>::Info().ValueOf(name.substr(dot + 1), attr)) {
        Fail(Messages::StatusBadAttribute, token);
    }
    const std::string_view ownerName = name.substr(0, dot);
    // An owner that the event's rules leave at None ends in the same error as a misspelled one.
    const Owner owner = ownerName == "My" ? _rules.my : ownerName == "Other" ? _rules.other : Owner::None;
    const auto attribute = static_cast<AttributeType>(attr);
    switch (owner) {
        case Owner::Snapshot:
            // Read from the attributes cached with the hit, not from the live character, so no
            // character lookup is needed. Events whose rules use Snapshot must provide a Hit().
            return VantorEngine::EvaluatorToken(Hit()->attributeCache.GetVariableValue(attribute));
        case Owner::Self:
        case Owner::Other: {
            const std::int64_t id = owner == Owner::Self ? selfID : otherID;
            auto character = Character::CharacterManager::Instance().GetCharacter(id);
            // Stricter than StatusVisitor, which reads a missing actor as zero: here the
            // evaluation is broken off.
            if (!character) Fail(Messages::StatusActorNotFound, token);
            return VantorEngine::EvaluatorToken(character->GetVariableValue(attribute));
        }
        default:
            Fail(Messages::StatusBadOwner, token);
    }
}

bool ExpressionTriggerEvent::CheckExpression(const StaticData::NullableString& expression) {
    // A template without an expression sets no further condition and passes.
    if (expression.empty()) return true;
    const auto result = VantorEngine::Evaluator::Eval(expression.str(), this);
    // Only a Bool result can pass: an expression that yields the number 1 counts as not met.
    return result.type == VantorEngine::TokenType::Bool && result.boolValue();
}

void KillTriggerEvent::Reset(std::int64_t self, std::int64_t other, const DamageInfo& info) {
    TriggerEvent::Reset(self, other);
    damageInfo = info;
}

void DeadTriggerEvent::Reset(std::int64_t self, std::int64_t other, const DamageInfo& info) {
    TriggerEvent::Reset(self, other);
    damageInfo = info;
}

void ComboTriggerEvent::Reset(std::int64_t self, int num, ComboType kind) {
    // A combo involves no second character, so the other id is set to -1.
    TriggerEvent::Reset(self, -1);
    comboNum = num;
    comboType = kind;
}

bool ComboTriggerEvent::Check(const TemplateType& t) {
    if (t.comboType != comboType) return false;
    // The expression comes last and is evaluated only if the comparison passed, so a bad name in
    // it is reported only then.
    return Compares(comboNum, t.comboNum, t.operatorType) && CheckExpression(t.expression);
}

bool DamageTriggerEvent::Check(const TemplateType& t) {
    return Compares(damageInfo.damage, t.damage, t.operatorType) && CheckExpression(t.expression);
}

bool HurtTriggerEvent::Check(const TemplateType& t) {
    return PassesDamageSource(t.damageSource, selfID, otherID) && Compares(damageInfo.damage, t.damage, t.operatorType) &&
           CheckExpression(t.expression);
}

bool BeforeHurtTriggerEvent::Check(const TemplateType& t) {
    // The character must exist even if the template does not ask for a fatal hit.
    auto character = Character::CharacterManager::Instance().GetCharacter(selfID);
    if (!character) return false;
    if (!PassesDamageSource(t.damageSource, selfID, otherID)) return false;
    if (!Compares(damageInfo.damage, t.damage, t.operatorType)) return false;
    // Damage equal to the remaining Hp is fatal: at 30 Hp a hit of 30 passes and one of 29 does
    // not.
    if (t.isFatal && !(character->characterData.Hp->Value() <= damageInfo.damage)) return false;
    return CheckExpression(t.expression);
}

bool HealTriggerEvent::Check(const TemplateType& t) {
    return Compares(healNum, t.healNum, t.operatorType) && CheckExpression(t.expression);
}

}  // namespace Client::Skill
