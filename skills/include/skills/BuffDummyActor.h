#pragma once
// The stand-in source of a buff's effects once the buff's real source may be gone. Its state
// comes with the buffs; until then none exists, and this says only that it is a skill actor.
#include "skills/ISkillActor.h"

namespace Client::Skill {

class BuffDummyActor : public ISkillActor {};

}  // namespace Client::Skill
