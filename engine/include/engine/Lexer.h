#pragma once
// Cuts a condition expression into tokens. The tokens of recently analysed texts are cached:
// a text still in the cache is not scanned again, one that was evicted is (main thread only,
// like every evaluation).
#include <cstddef>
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

    // The cache's bounds: texts kept, and bytes of their texts and tokens. A text that
    // alone passes the byte bound is never cached.
    static constexpr std::size_t CacheTextLimit = 4096;
    static constexpr std::size_t CacheByteLimit = std::size_t{4} << 20;
    static std::size_t CachedTexts();
    static std::size_t CachedBytes();

private:
    void FlushOperators(std::string_view run);
    void FlushOperand(std::string_view run);

    std::vector<EvaluatorToken> _tokens;
};

}  // namespace VantorEngine
