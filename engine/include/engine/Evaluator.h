#pragma once
// Computes condition and value expressions ("My.Hp > 100 && Other.Stun == False"): numbers,
// booleans, names resolved by a token visitor, arithmetic, comparisons and logic. Always
// answers with a token: a Bool, a Number, or the empty token when the expression is empty or
// its computation fails (after a designer error naming the expression).
//
// Each evaluation has its own stacks, so a visitor may itself evaluate another expression.
// Evaluators are pooled; once warm an evaluation allocates nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/EvaluatorToken.h"
#include "engine/IRecyclable.h"
#include "engine/Lexer.h"
#include "engine/TokenVisitor.h"

namespace VantorEngine {

class DefaultVisitor;

class Evaluator : public IRecyclable {
public:
    Evaluator();

    // Null visitor: the shared default visitor, which knows no names.
    static EvaluatorToken Eval(std::string_view expression, ITokenVisitor* visitor = nullptr);

    void Recycle() override { _Clear(); }
    void Dispose() override { _Clear(); }

    static int _GetPriority(std::string_view op);

private:
    // What operands are resolved by: the visitor, or, when it is exactly the default visitor
    // class, its answer without a call through the interface for every operand.
    struct Operands {
        ITokenVisitor& visitor;
        const DefaultVisitor* plain;
        EvaluatorToken Get(const EvaluatorToken& token) const;
    };

    EvaluatorToken EvalExpression(std::string_view expression, ITokenVisitor* visitor);
    void _Calculate(const EvaluatorToken& op, const Operands& operands);
    EvaluatorToken PopOperand(const Operands& operands);
    EvaluatorToken PopOperator();
    void _Order(const std::vector<EvaluatorToken>& tokens);
    void _Clear() {
        _operandStack.clear();
        _operatorStack.clear();
    }
    static DefaultVisitor& _defaultVisitor();

    std::string _LastExpression;
    bool _hasLastExpression = false;
    Lexer _lexer;
    std::vector<EvaluatorToken> _operandStack;
    std::vector<EvaluatorToken> _operatorStack;
    // The last expression's operands and operators in the order they are computed.
    std::vector<EvaluatorToken> _program;
    bool _programEndsEmpty = false;
};

}  // namespace VantorEngine
