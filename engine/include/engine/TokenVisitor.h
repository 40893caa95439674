#pragma once
// What the evaluator asks before it computes with an operand: the token to use in its place.
#include "engine/EvaluatorToken.h"

namespace VantorEngine {

class ITokenVisitor {
public:
    virtual ~ITokenVisitor() = default;
    // Called for every operand about to be computed with (expression tokens and intermediate
    // results alike) and for the final result. A Parameter must come back as a Number or a
    // Bool; a visitor may throw to fail the evaluation.
    virtual EvaluatorToken GetToken(const EvaluatorToken& token) = 0;
};

}  // namespace VantorEngine
