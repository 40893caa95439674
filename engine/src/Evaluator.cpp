/*
 * Evaluates small expressions of numbers, booleans, named parameters and operators. Eval borrows
 * an evaluator from the recycling pool, turns a failure into a log line and an Empty result, and
 * gives the evaluator back. EvalExpression has the lexer split the text, _Order bring the tokens
 * into postfix order, and then runs that program on an operand stack, with _Calculate applying one
 * operator at a time. The program is kept with its text, so evaluating the same text again on the
 * same evaluator skips the analysis. Parameters are resolved when they are popped, not when the
 * program is built, so a kept program sees current values.
 */
#include "engine/Evaluator.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "engine/DefaultVisitor.h"
#include "engine/RecyclableManager.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {

// Logs the detail and throws the same text; when it is reached through Eval, a second line follows
// that names the whole expression.
[[noreturn]] void Fail(std::string message) {
    Console::LogDesinerError(message);
    throw Platform::Exception(message);
}

// An operator text as one number, so that it is told apart by a switch rather than by string
// compares: operators are one or two characters (the length is part of the number); any
// longer text gives 0.
constexpr std::uint32_t Code(std::string_view text) {
    // "<=" gives 2 * 65536 + 61 * 256 + 60 = 146748, while "<" alone gives 65536 + 60 = 65596. An
    // empty text falls through to 0, like a long one.
    if (text.size() == 1) return 1u << 16 | static_cast<unsigned char>(text[0]);
    if (text.size() == 2)
        return 2u << 16 | static_cast<unsigned char>(text[1]) << 8 | static_cast<unsigned char>(text[0]);
    return 0;
}

// `text` is an operator of one or two characters, which its number tells apart exactly.
bool Is(const EvaluatorToken& t, std::string_view text) { return Code(t.token) == Code(text); }

}  // namespace

Evaluator::Evaluator() {
    _operandStack.reserve(16);
    _operatorStack.reserve(16);
    _program.reserve(16);
}

DefaultVisitor& Evaluator::_defaultVisitor() {
    static DefaultVisitor* visitor = new DefaultVisitor(nullptr);
    return *visitor;
}

// A higher number binds tighter. "&&" and "||" share 5, so they group from left to right: "a || b
// && c" is taken as (a || b) && c. "(" falls to 0, below the listed operators, which keeps them
// from popping it off the stack in _Order.
int Evaluator::_GetPriority(std::string_view op) {
    switch (Code(op)) {
        case Code("!"):
        case Code("@"): return 10;
        case Code("*"):
        case Code("/"):
        case Code("%"): return 9;
        case Code("+"):
        case Code("-"): return 8;
        case Code("<"):
        case Code(">"):
        case Code("<="):
        case Code(">="): return 7;
        case Code("=="):
        case Code("!="): return 6;
        case Code("&&"):
        case Code("||"): return 5;
        default: return 0;
    }
}

// Exceptions do not leave the evaluation: the caller gets Empty and has to tell a failure from a
// real result by the token's type.
EvaluatorToken Evaluator::Eval(std::string_view expression, ITokenVisitor* visitor) {
    std::shared_ptr<Evaluator> evaluator = RecyclableManager::Instance().Reuse<Evaluator>();
    EvaluatorToken result = EvaluatorToken::Empty;
    try {
        result = evaluator->EvalExpression(expression, visitor);
    } catch (const std::exception& e) {
        Console::LogDesinerError(std::string(Messages::EvaluatorFailedHead) + std::string(expression) +
                                 Messages::EvaluatorFailedTail + Platform::ExceptionMessage(e));
        result = EvaluatorToken::Empty;
    } catch (...) {
        // A visitor may fail with anything; the evaluation still ends empty and the evaluator
        // still goes back to its pool.
        Console::LogDesinerError(std::string(Messages::EvaluatorFailedHead) + std::string(expression) +
                                 Messages::EvaluatorFailedTail + "unknown exception");
        result = EvaluatorToken::Empty;
    }
    // Reached after success and failure alike, because both handlers fall through to here instead
    // of returning.
    RecyclableManager::Instance().Recycle(std::move(evaluator));
    return result;
}

// The one place where an operand gets its value. plain is set when the visitor is exactly a
// DefaultVisitor and lets Resolve be called directly instead of GetToken.
inline EvaluatorToken Evaluator::Operands::Get(const EvaluatorToken& token) const {
    return plain ? plain->Resolve(token) : visitor.GetToken(token);
}

EvaluatorToken Evaluator::EvalExpression(std::string_view expression, ITokenVisitor* visitor) {
    if (expression.empty()) return EvaluatorToken::Empty;
    ITokenVisitor& chosen = visitor ? *visitor : _defaultVisitor();
    // typeid compares the exact dynamic type, so a class derived from DefaultVisitor still goes
    // through GetToken and keeps its own override.
    const Operands v{chosen, typeid(chosen) == typeid(DefaultVisitor) ? static_cast<const DefaultVisitor*>(&chosen) : nullptr};
    _Clear();
    if (!_hasLastExpression || expression != _LastExpression) {
        // A failed analysis leaves no last expression, so the next evaluation analyses again.
        _hasLastExpression = false;
        _lexer.AnalysisTokens(expression);
        _Order(_lexer.GetTokens());
        // Stored after _Order has succeeded, so that _LastExpression and _program describe the
        // same text whenever _hasLastExpression is true.
        _LastExpression.assign(expression);
        _hasLastExpression = true;
    }
    for (const EvaluatorToken& step : _program) {
        if (step.type != TokenType::Operator) {
            // Pushed unresolved; PopOperand or the final Get asks the visitor for the value.
            _operandStack.push_back(step);
        } else {
            _Calculate(step, v);
        }
    }
    // Thrown after the steps before the stray ")" have run, so an error in one of those is
    // reported first. The flag is kept along with the program, and a repeated text fails the same
    // way.
    if (_programEndsEmpty) throw Platform::InvalidOperationException(Messages::EvaluatorStackEmpty);
    if (_operandStack.empty()) return EvaluatorToken::Empty;
    EvaluatorToken top = _operandStack.back();
    _operandStack.pop_back();
    // An expression that is a single parameter has passed no operator, so its value is looked up
    // here.
    return v.Get(top);
}

// Operator precedence depends on the tokens alone, so the order in which operands are pushed
// and operators applied is found once per text; a ")" that finds no operator ends the order
// where the evaluation then fails.
void Evaluator::_Order(const std::vector<EvaluatorToken>& tokens) {
    _program.clear();
    _programEndsEmpty = false;
    _operatorStack.clear();
    for (const EvaluatorToken& token : tokens) {
        if (token.type != TokenType::Operator) {
            // Operands keep their order and go straight to the program; operators wait on the
            // stack until something of lower or equal priority, a ")" or the end releases them. "1
            // + 2 * 3" becomes 1 2 3 * +, and "(1 + 2) * 3" becomes 1 2 + 3 *.
            _program.push_back(token);
        } else if (Is(token, "(")) {
            _operatorStack.push_back(token);
        } else if (Is(token, ")")) {
            if (_operatorStack.empty()) {
                _programEndsEmpty = true;
                break;
            }
            EvaluatorToken op = PopOperator();
            // Releases the operators back to the matching "(", which is itself dropped. If the
            // stack runs out first, the ")" is accepted as if a "(" stood at the start: "1 + 2)"
            // gives 1 2 +.
            while (!Is(op, "(")) {
                _program.push_back(op);
                if (_operatorStack.empty()) break;
                op = PopOperator();
            }
        } else {
            int priority = _GetPriority(token.token);
            // Equal priority also pops, which makes binary operators group to the left: "8 - 3 -
            // 2" becomes 8 3 - 2 -, that is 3 and not 7.
            while (!_operatorStack.empty() && _GetPriority(_operatorStack.back().token) >= priority)
                _program.push_back(PopOperator());
            _operatorStack.push_back(token);
        }
    }
    // A "(" that was not closed is still on the stack and lands in the program, where _Calculate
    // rejects it as a bad operator.
    if (!_programEndsEmpty) {
        while (!_operatorStack.empty()) _program.push_back(PopOperator());
    }
    _operatorStack.clear();
}

EvaluatorToken Evaluator::PopOperator() {
    if (_operatorStack.empty()) throw Platform::InvalidOperationException(Messages::EvaluatorStackEmpty);
    EvaluatorToken op = _operatorStack.back();
    _operatorStack.pop_back();
    return op;
}

// Running out of operands, as in "1 +", surfaces here as an exception when the operator asks for
// its second one.
inline EvaluatorToken Evaluator::PopOperand(const Operands& operands) {
    if (_operandStack.empty()) throw Platform::InvalidOperationException(Messages::EvaluatorStackEmpty);
    EvaluatorToken operand = _operandStack.back();
    _operandStack.pop_back();
    return operands.Get(operand);
}

void Evaluator::_Calculate(const EvaluatorToken& op, const Operands& visitor) {
    if (op.type != TokenType::Operator) Fail(Platform::Format(Messages::EvaluatorOperatorKind, op.ToString()));
    // Operands are not converted: a Bool where a Number is expected ends the evaluation.
    auto require = [&op](const EvaluatorToken& operand, TokenType kind) {
        if (operand.type != kind) Fail(Platform::Format(Messages::EvaluatorOperandKind, op.ToString(), operand.ToString()));
    };
    const std::uint32_t code = Code(op.token);

    // The unary operators take one operand and are handled before the binary path, which pops two.
    // "@" negates a number.
    if (code == Code("!") || code == Code("@")) {
        EvaluatorToken operand = PopOperand(visitor);
        if (code == Code("!")) {
            require(operand, TokenType::Bool);
            _operandStack.emplace_back(!operand.boolValue());
        } else {
            require(operand, TokenType::Number);
            _operandStack.emplace_back(-operand.floatValue());
        }
        return;
    }

    enum class Group { Logical, Equality, Comparison, Arithmetic };
    Group group;
    // The group is settled before anything is popped, so an unknown operator is reported as such
    // and not as a missing operand.
    switch (code) {
        case Code("&&"): case Code("||"): group = Group::Logical; break;
        case Code("=="): case Code("!="): group = Group::Equality; break;
        case Code("<"): case Code("<="): case Code(">"): case Code(">="): group = Group::Comparison; break;
        case Code("+"): case Code("-"): case Code("*"): case Code("/"): case Code("%"): group = Group::Arithmetic; break;
        default: Fail(Platform::Format(Messages::EvaluatorBadOperator, op.ToString()));
    }

    // Right first, then left; both are always resolved (no short cut).
    EvaluatorToken right = PopOperand(visitor);
    EvaluatorToken left = PopOperand(visitor);

    if (group == Group::Logical) {
        require(left, TokenType::Bool);
        require(right, TokenType::Bool);
        bool l = left.boolValue(), r = right.boolValue();
        _operandStack.emplace_back(code == Code("&&") ? (l && r) : (l || r));
        return;
    }
    if (group == Group::Equality) {
        if (left.type != right.type) Fail(Platform::Format(Messages::EvaluatorKindsDiffer, op.ToString()));
        bool equal = code == Code("==");
        bool result = false;
        if (left.type == TokenType::Bool) {
            // Comparing with equal flips the answer for "!=": for true != true the inner
            // comparison is true, equal is false, and the result is false.
            result = (left.boolValue() == right.boolValue()) == equal;
        } else if (left.type == TokenType::Number) {
            result = (left.floatValue() == right.floatValue()) == equal;
        }
        _operandStack.emplace_back(result);
        return;
    }
    require(left, TokenType::Number);
    require(right, TokenType::Number);
    float l = left.floatValue(), r = right.floatValue();
    if (group == Group::Comparison) {
        // The group leaves four operators, so the last branch can only be ">=".
        bool result = code == Code("<") ? l < r : code == Code("<=") ? l <= r : code == Code(">") ? l > r : l >= r;
        _operandStack.emplace_back(result);
        return;
    }
    float result;
    switch (code) {
        case Code("+"): result = l + r; break;
        case Code("-"): result = l - r; break;
        case Code("*"): result = l * r; break;
        // Division by zero gives 0 instead of infinity or NaN, and the remainder below follows the
        // same rule.
        case Code("/"): result = r == 0 ? 0.0f : l / r; break;
        // "%" works on floats and takes the sign of the left operand: -7 % 3 is -1, and 5.5 % 2 is
        // 1.5.
        default: result = r == 0 ? 0.0f : std::fmod(l, r); break;
    }
    _operandStack.emplace_back(result);
}

}  // namespace VantorEngine
