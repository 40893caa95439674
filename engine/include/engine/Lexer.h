#pragma once
// Cuts a condition expression into tokens. Each distinct text is scanned once per process;
// later analyses copy the cached tokens (main thread only, like every evaluation).
#include <string>
#include <string_view>
#include <vector>

#include "engine/EvaluatorToken.h"

namespace VantorEngine {

class Lexer {
public:
    Lexer();

    // Replaces the token list with the tokens of the expression. Throws Platform::Exception
    // (after a designer error) on a sequence that is no operator or an operand that starts
    // wrongly; the list then keeps the tokens made before the failure and nothing is cached.
    void AnalysisTokens(std::string_view expression);

    // Valid until the next analysis.
    const std::vector<EvaluatorToken>& GetTokens() const { return _tokens; }

    // Texts scanned (not served from the cache) since the process started.
    static int ScanCount();

private:
    void FlushOperators(std::string_view run);
    void FlushOperand(std::string_view run);

    std::vector<EvaluatorToken> _tokens;
};

}  // namespace VantorEngine
