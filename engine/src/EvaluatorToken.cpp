/*
 * Holds the typed value that the evaluator passes around: a kind, its source text and a number or
 * boolean. Token texts are interned in a process-wide set, so tokens can be copied and stored
 * after the expression they came from is gone. Construction parses numbers and booleans from text,
 * SetTokenValue takes a value from std::any, and the getters log and fall back to a default when
 * the kind does not fit.
 */
#include "engine/EvaluatorToken.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <climits>
#include <mutex>
#include <unordered_set>

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Whole text as a decimal float; 0 when it is not one.
float ParseNumber(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0;
    // Only digits, one point and an exponent: no hexadecimal, infinity or NaN spellings.
    char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!(first >= '0' && first <= '9') && first != '.') return 0;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text has to be used up and the value has to fit: "12abc" and "1e999" both give 0,
    // and so does "0x10", where parsing stops at the x.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

const char* TokenTypeName(TokenType type) {
    switch (type) {
        case TokenType::None: return "None";
        case TokenType::Operator: return "Operator";
        case TokenType::Parameter: return "Parameter";
        case TokenType::Number: return "Number";
        case TokenType::Bool: return "Bool";
    }
    return "None";
}

// Returns a view into the stored copy. Elements of an unordered_set keep their address when it
// rehashes, and nothing is erased here, so the view stays valid; in return, each distinct text
// occupies memory until the process ends.
std::string_view EvaluatorToken::InternText(std::string_view text) {
    if (text.empty()) return {};
    struct Hash {
        using is_transparent = void;
        // Together with is_transparent and std::equal_to<>, this lets find take a string_view
        // without building a std::string.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::mutex lock;
    // Not destroyed at exit, so tokens held by other static objects keep valid text during
    // shutdown.
    static auto* texts = new std::unordered_set<std::string, Hash, std::equal_to<>>();
    std::lock_guard<std::mutex> guard(lock);
    // Looked up first: a text already held costs no allocation.
    if (auto it = texts->find(text); it != texts->end()) return *it;
    return *texts->emplace(text).first;
}

EvaluatorToken::EvaluatorToken(TokenType tokenType, std::string_view tokenStr)
    : type(tokenType), token(InternText(tokenStr)) {
    if (type == TokenType::Number) {
        SetFloat(ParseNumber(tokenStr));
    } else if (type == TokenType::Bool) {
        // The spelling is exact: "true" or "TRUE" gives false.
        if (tokenStr == "True") SetBool(true);
        // "False" and anything else: false
    }
}

// Accepts bool, 32-bit int and float. An empty value or another type, double included, leaves the
// token as it was.
void EvaluatorToken::SetTokenValue(const std::any& value) {
    if (!value.has_value()) return;
    const std::type_info& held = value.type();
    if (held == typeid(bool)) {
        SetTokenValue(std::any_cast<bool>(value));
    } else if (held == typeid(std::int32_t)) {
        SetTokenValue(static_cast<int>(std::any_cast<std::int32_t>(value)));
    } else if (held == typeid(float)) {
        SetTokenValue(std::any_cast<float>(value));
    }
}

bool EvaluatorToken::GetBool() const {
    if (type == TokenType::Bool) return boolValue();
    Console::LogDesinerError(Platform::Format(Messages::TokenGetBoolWrongType, ToString()));
    return false;
}

float EvaluatorToken::GetFloat() const {
    if (type == TokenType::Number) return floatValue();
    Console::LogDesinerError(Platform::Format(Messages::TokenGetFloatWrongType, ToString()));
    return 0;
}

// On a token that is not a number, GetFloat logs and gives 0, so the result is 0.
int EvaluatorToken::GetInt() const {
    float value = GetFloat();
    // Out of range (and NaN) reads as the integer minimum, as the processor's own conversion does.
    if (!(value > static_cast<float>(INT_MIN) - 1.0f && value < static_cast<float>(INT_MAX))) return INT_MIN;
    // INT_MAX rounds up to 2147483648 as a float, so the strict comparison admits 2147483520 as
    // the largest float, which fits an int. The cast drops the fraction: 2.9 gives 2 and -2.9
    // gives -2.
    return static_cast<int>(value);
}

std::string EvaluatorToken::ToString() const {
    std::string value;
    if (type == TokenType::Number) {
        value = Platform::FloatToText(floatValue());
    } else if (type == TokenType::Bool) {
        value = Platform::BoolToText(boolValue());
    } else {
        value = std::string(token);
    }
    // A plus operator reads "<Operator, +>".
    return std::string("<") + TokenTypeName(type) + ", " + value + ">";
}

}  // namespace VantorEngine
