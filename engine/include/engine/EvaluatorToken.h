#pragma once
// The tokens of the condition-expression language: operators, variable names, numbers and
// booleans. Tokens are small trivially copyable values; their text points into a process-wide
// store of token texts, so copying a token never allocates.
#include <any>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace VantorEngine {

enum class TokenType : std::int32_t {
    None = 0,
    Operator = 1,
    Parameter = 2,
    Number = 3,
    Bool = 4,
};

const char* TokenTypeName(TokenType type);

struct EvaluatorToken {
    TokenType type = TokenType::None;
    // The text as it stood in the expression; empty for tokens made from a value.
    std::string_view token;

    // The empty token: kind None, no text, value 0. The result of every failed evaluation.
    static const EvaluatorToken Empty;

    EvaluatorToken() = default;
    // A Number text reads as a decimal float ("." point, optional exponent; 0 when it does not
    // read as one), "True"/"False" as a Bool; other kinds keep value 0.
    EvaluatorToken(TokenType tokenType, std::string_view tokenStr);
    explicit EvaluatorToken(float tokenFloat) : type(TokenType::Number) { SetFloat(tokenFloat); }
    explicit EvaluatorToken(double tokenFloat) : EvaluatorToken(static_cast<float>(tokenFloat)) {}
    explicit EvaluatorToken(int tokenInt) : EvaluatorToken(static_cast<float>(tokenInt)) {}
    explicit EvaluatorToken(bool tokenBool) : type(TokenType::Bool) { SetBool(tokenBool); }

    // Turn the token into a Bool or a Number with the value; the text stays.
    void SetTokenValue(bool value) {
        type = TokenType::Bool;
        SetBool(value);
    }
    void SetTokenValue(int value) { SetTokenValue(static_cast<float>(value)); }
    void SetTokenValue(float value) {
        type = TokenType::Number;
        SetFloat(value);
    }
    // By the exact type held: bool, int32 or float; anything else (or nothing) leaves the
    // token as it was.
    void SetTokenValue(const std::any& value);

    // The raw value cell read either way (the bool is its first byte).
    float floatValue() const { return std::bit_cast<float>(_valueStruct); }
    bool boolValue() const { return (_valueStruct & 0xFFu) != 0; }

    // Value of a Bool / Number token; any other kind logs a designer error and gives false / 0.
    bool GetBool() const;
    float GetFloat() const;
    // GetFloat truncated toward zero.
    int GetInt() const;

    // "<Kind, value>": the shortest float text for a Number, True/False for a Bool, else the text.
    std::string ToString() const;

    // The stored copy of a token text; the same text always gives the same view.
    static std::string_view InternText(std::string_view text);

private:
    void SetFloat(float value) { _valueStruct = std::bit_cast<std::uint32_t>(value); }
    void SetBool(bool value) { _valueStruct = (_valueStruct & ~0xFFu) | (value ? 1u : 0u); }

    std::uint32_t _valueStruct = 0;
};

inline const EvaluatorToken EvaluatorToken::Empty{};

}  // namespace VantorEngine
