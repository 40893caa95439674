#pragma once
// Resolves "My.<Attribute>" and "Other.<Attribute>" in status expressions to the attribute values
// of two actors named by id.
#include <cstdint>

#include "engine/TokenVisitor.h"
#include "skills/SkillActorWrapper.h"

namespace Client::Skill {

class StatusVisitor : public VantorEngine::ITokenVisitor {
public:
    StatusVisitor(std::int64_t myID, std::int64_t otherID);
    VantorEngine::EvaluatorToken GetToken(const VantorEngine::EvaluatorToken& token) override;

private:
    SkillActorWrapper _myActor;
    SkillActorWrapper _otherActor;
};

}  // namespace Client::Skill
