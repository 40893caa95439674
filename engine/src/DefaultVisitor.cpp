/*
 * Resolves a named token to its value through a parameter map. A missing map or an unknown name is
 * logged for designers and then thrown, so the caller has to catch.
 */
#include "engine/DefaultVisitor.h"

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

EvaluatorToken DefaultVisitor::Lookup(const EvaluatorToken& token) const {
    if (!_parameterMap) {
        Console::LogDesinerError(Platform::Format(Messages::VisitorNoMap, token.ToString()));
        throw Platform::Exception("");
    }
    auto it = _parameterMap->find(token.token);
    if (it == _parameterMap->end()) {
        Console::LogDesinerError(Platform::Format(Messages::VisitorUnknownName, token.ToString()));
        throw Platform::Exception("");
    }
    EvaluatorToken result = EvaluatorToken::Empty;
    // A value of a type that SetTokenValue does not take leaves the result as the Empty token.
    result.SetTokenValue(it->second);
    return result;
}

}  // namespace VantorEngine
