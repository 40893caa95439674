/*
 * Replaces parameters written as owner.attribute in an expression with numbers read from one of
 * two skill actors. The constructor stores both ids in wrappers, and GetToken asks the matching
 * wrapper for its actor at each call. Names that cannot be resolved are logged and thrown by Fail.
 */
#include "skills/StatusVisitor.h"

#include <string>

#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "skills/ISkillActor.h"
#include "skills/SkillMessages.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

StatusVisitor::StatusVisitor(std::int64_t myID, std::int64_t otherID) {
    _myActor.Reset(myID);
    _otherActor.Reset(otherID);
}

namespace {

[[noreturn]] void Fail(const char* format, const std::string& token) {
    VantorEngine::Console::LogDesinerError(Platform::Format(format, token));
    throw Platform::InvalidOperationException(Platform::Format(format, token));
}

}  // namespace

VantorEngine::EvaluatorToken StatusVisitor::GetToken(const VantorEngine::EvaluatorToken& token) {
    if (token.type != VantorEngine::TokenType::Parameter) return token;
    const std::string text = token.ToString();
    const std::string_view name = token.token;
    // The first dot splits the name: "My.X" gives the owner "My" and the attribute "X", while in
    // "My.X.Y" the attribute looked up is "X.Y".
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) Fail(Messages::StatusBadToken, text);
    int32_t attr = 0;
    if (!StaticData::EnumTraits<AttributeType>::Info().ValueOf(name.substr(dot + 1), attr)) {
        Fail(Messages::StatusBadAttribute, text);
    }
    const std::string_view owner = name.substr(0, dot);
    const SkillActorWrapper* wrapper = owner == "My" ? &_myActor : owner == "Other" ? &_otherActor : nullptr;
    if (!wrapper) Fail(Messages::StatusBadOwner, text);
    std::shared_ptr<ISkillActor> actor = wrapper->SkillActor();
    // A missing actor is no error in the expression, so it is logged and read as zero instead of
    // going through Fail.
    if (!actor) {
        VantorEngine::Console::LogDesinerError(Platform::Format(Messages::StatusActorNotFound, text));
        return VantorEngine::EvaluatorToken(0.0f);
    }
    return VantorEngine::EvaluatorToken(actor->GetVariableValue(static_cast<AttributeType>(attr)));
}

}  // namespace Client::Skill
