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
    EvaluatorToken EvalExpression(std::string_view expression, ITokenVisitor* visitor);
    void _Calculate(const EvaluatorToken& op, ITokenVisitor& visitor);
    EvaluatorToken PopOperand(ITokenVisitor& visitor);
    EvaluatorToken PopOperator();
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
};

}  // namespace VantorEngine
