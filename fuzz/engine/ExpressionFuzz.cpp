// Condition texts through the lexer and the evaluator. Beyond not crashing: the tokens, written
// out again with a space between each, lex to the same tokens; a second evaluation, served from
// the lexer's cache, gives the first one's answer; and every answer is a Bool, a Number or the
// empty token.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/Evaluator.h"
#include "engine/Lexer.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

using namespace VantorEngine;

namespace {

struct Lexed {
    bool ok = false;
    std::vector<std::pair<TokenType, std::string>> tokens;
};

Lexed Lex(std::string_view text) {
    Lexed out;
    Lexer lexer;
    try {
        lexer.AnalysisTokens(text);
        out.ok = true;
    } catch (const Platform::Exception&) {
    }
    for (const EvaluatorToken& t : lexer.GetTokens()) out.tokens.emplace_back(t.type, std::string(t.token));
    return out;
}

std::string Spell(const Lexed& lexed) {
    std::string text;
    for (const auto& [type, token] : lexed.tokens) {
        if (!text.empty()) text += ' ';
        // The unary minus is written as a minus; its place makes it unary again.
        text += token == "@" ? "-" : token;
    }
    return text;
}

bool SameAnswer(const EvaluatorToken& a, const EvaluatorToken& b) {
    if (a.type != b.type) return false;
    if (a.type == TokenType::Bool) return a.boolValue() == b.boolValue();
    if (a.type != TokenType::Number) return true;
    const float x = a.floatValue(), y = b.floatValue();
    return std::memcmp(&x, &y, sizeof x) == 0 || (x != x && y != y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const Lexed first = Lex(text);
    if (first.ok) {
        const Lexed again = Lex(Spell(first));
        Fuzz::Check(again.ok && again.tokens == first.tokens, "the spelled-out tokens lex differently", Spell(first));
    }

    const EvaluatorToken answer = Evaluator::Eval(text);
    Fuzz::Check(answer.type == TokenType::Bool || answer.type == TokenType::Number || answer.type == TokenType::None,
                "an evaluation answered with an operator or a name");
    Fuzz::Check(SameAnswer(answer, Evaluator::Eval(text)), "a cached evaluation answers differently");
    return 0;
}
