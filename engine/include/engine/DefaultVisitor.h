#pragma once
// The general token visitor: resolves names from a map of names to values. The evaluator's
// shared default visitor is made without a map, so it refuses every name.
#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/TokenVisitor.h"

namespace VantorEngine {

// Values may hold a bool, an int32 or a float; anything else resolves to the empty token.
using ParameterMap = std::map<std::string, std::any, std::less<>>;

class DefaultVisitor : public ITokenVisitor {
public:
    // Keeps the map by reference (it may be null) and reads it at every lookup.
    explicit DefaultVisitor(const ParameterMap* parameterMap = nullptr) : _parameterMap(parameterMap) {}

    EvaluatorToken GetToken(const EvaluatorToken& token) override { return Resolve(token); }

    // GetToken without the call through the interface: the evaluator uses it when it knows
    // its visitor is exactly this class. Anything but a name comes back as it is.
    EvaluatorToken Resolve(const EvaluatorToken& token) const {
        if (token.type != TokenType::Parameter) return token;
        return Lookup(token);
    }

private:
    EvaluatorToken Lookup(const EvaluatorToken& name) const;

    const ParameterMap* _parameterMap;
};

}  // namespace VantorEngine
