/*
 * Splits an expression into typed tokens for an evaluator. AnalysisTokens gathers runs of operator
 * or operand characters and hands each finished run to a flush method, which appends to _tokens.
 * Finished lists go into a process-wide cache shared by all Lexer objects, so a repeated text is
 * copied from there without a scan. A bad run is logged and thrown, which leaves the tokens found
 * so far in _tokens and nothing new in the cache.
 */
#include "engine/Lexer.h"

#include <array>
#include <list>
#include <unordered_map>

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {

// Two-character operators stand last, and the search runs from the end, so "<=" wins over "<".
constexpr std::array<std::string_view, 16> Operators = {"!", "(", ")", "+", "-", "*", "/", "%",
                                                         "<", ">", "<=", ">=", "==", "!=", "&&", "||"};

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Vertical tab and form feed are white but not separators, so the scan puts them into operator
// runs and Trim takes them out there.
bool IsWhite(char c) { return IsSeparator(c) || c == '\v' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperandChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '.'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The texts analysed last, most recently used first; once either bound is reached the least
// recently used texts go, so console lines and data cannot grow it without end.
class TokenCache {
public:
    const std::vector<EvaluatorToken>* Find(std::string_view text) {
        auto it = _index.find(text);
        if (it == _index.end()) return nullptr;
        // Splicing relinks the node without moving it, so the iterator held in the index stays
        // valid.
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->tokens;
    }

    void Add(std::string_view text, const std::vector<EvaluatorToken>& tokens) {
        const std::size_t cost = Cost(text, tokens);
        // A text too big for the whole budget is refused up front; otherwise the loop below would
        // empty the cache and still not make it fit.
        if (cost > Lexer::CacheByteLimit || _index.contains(text)) return;
        while (!_order.empty() && (_order.size() >= Lexer::CacheTextLimit || _bytes + cost > Lexer::CacheByteLimit)) {
            _bytes -= Cost(_order.back().text, _order.back().tokens);
            // The index entry must go before the list node, because its key views the text stored
            // in that node.
            _index.erase(_order.back().text);
            _order.pop_back();
        }
        _order.push_front(Entry{std::string(text), tokens});
        // The key has to view the stored copy, since the caller's text may be gone after this
        // call.
        _index.emplace(_order.front().text, _order.begin());
        _bytes += cost;
    }

    std::size_t Texts() const { return _order.size(); }
    std::size_t Bytes() const { return _bytes; }

private:
    struct Entry {
        std::string text;
        std::vector<EvaluatorToken> tokens;
    };
    static std::size_t Cost(std::string_view text, const std::vector<EvaluatorToken>& tokens) {
        // Counts the text and the token objects, not the list and index nodes or memory that
        // tokens may hold elsewhere. Eviction subtracts the same sum that was added, so _bytes
        // returns to 0 when the list is empty.
        return text.size() + tokens.size() * sizeof(EvaluatorToken);
    }

    std::list<Entry> _order;
    // Keys view the texts of their entries, which a list never moves.
    std::unordered_map<std::string_view, std::list<Entry>::iterator, TextHash, std::equal_to<>> _index;
    std::size_t _bytes = 0;
};

TokenCache& Cache() {
    static auto* cache = new TokenCache();
    return *cache;
}

int& Scans() {
    static int scans = 0;
    return scans;
}

[[noreturn]] void Fail(const char* format, std::string_view text) {
    std::string message = Platform::Format(format, text);
    Console::LogDesinerError(message);
    throw Platform::Exception(message);
}

}  // namespace

Lexer::Lexer() { _tokens.reserve(10); }

int Lexer::ScanCount() { return Scans(); }

std::size_t Lexer::CachedTexts() { return Cache().Texts(); }

std::size_t Lexer::CachedBytes() { return Cache().Bytes(); }

void Lexer::AnalysisTokens(std::string_view expression) {
    _tokens.clear();
    if (expression.empty()) return;
    TokenCache& cache = Cache();
    if (const auto* cached = cache.Find(expression)) {
        _tokens.insert(_tokens.end(), cached->begin(), cached->end());
        return;
    }
    // Counted before the scan starts, so a text that fails counts too, while cache hits and empty
    // texts do not.
    ++Scans();
    // Runs of operator and operand characters, as ranges of the expression; at most one is
    // open at a time.
    std::size_t opStart = 0, opLen = 0, valStart = 0, valLen = 0;
    auto flushOperators = [&] {
        if (opLen) FlushOperators(expression.substr(opStart, opLen));
        opLen = 0;
    };
    auto flushOperand = [&] {
        if (valLen) FlushOperand(expression.substr(valStart, valLen));
        valLen = 0;
    };
    for (std::size_t i = 0; i < expression.size(); ++i) {
        char c = expression[i];
        if (IsSeparator(c)) {
            flushOperators();
            flushOperand();
        } else if (IsOperandChar(c)) {
            // The other kind of run is closed before this one grows, which keeps the tokens in the
            // order of the text.
            flushOperators();
            if (valLen == 0) valStart = i;
            ++valLen;
        } else {
            flushOperand();
            if (opLen == 0) opStart = i;
            ++opLen;
        }
    }
    // The last run has no character after it to close it, so it is flushed here.
    flushOperators();
    flushOperand();
    // Reached only when no flush has thrown, so the cache holds just texts that were split to the
    // end.
    cache.Add(expression, _tokens);
}

void Lexer::FlushOperators(std::string_view run) {
    run = Trim(run);
    while (!run.empty()) {
        std::string_view match;
        // For "a>=-1" the run is ">=-": the backward search takes ">=" first, then "-" follows an
        // operator and becomes "@". The tokens are a, >=, @ and 1.
        for (auto it = Operators.rbegin(); it != Operators.rend(); ++it) {
            if (run.starts_with(*it)) {
                match = *it;
                break;
            }
        }
        // A lone "=" or "&" matches no entry and ends here; without the throw an empty match would
        // never shorten the run.
        if (match.empty()) Fail(Messages::LexerBadOperator, run);
        run = Trim(run.substr(match.size()));
        // A minus after nothing or after an operator other than ")" is the unary minus.
        if (match == "-" && (_tokens.empty() || (_tokens.back().type == TokenType::Operator && _tokens.back().token != ")")))
            match = "@";
        _tokens.emplace_back(TokenType::Operator, match);
    }
}

void Lexer::FlushOperand(std::string_view run) {
    run = Trim(run);
    if (run.empty()) return;
    // The match is exact, so "true" in lower case becomes a parameter.
    if (run == "True" || run == "False") {
        _tokens.emplace_back(TokenType::Bool, run);
    } else if (IsLetter(run.front()) || run.front() == '_') {
        // The first character alone picks the type: "x1" is a parameter, "1x" passes as a number,
        // and ".5" fails below.
        _tokens.emplace_back(TokenType::Parameter, run);
    } else if (IsDigit(run.front())) {
        _tokens.emplace_back(TokenType::Number, run);
    } else {
        Fail(Messages::LexerBadSymbol, run);
    }
}

}  // namespace VantorEngine
