#pragma once
// A sub-caster: an actor a skill sends through the room to carry effects. Its state and movement
// come with the sub-casters themselves; until then none exists, and this says only that it is a
// skill actor.
#include "skills/ISkillActor.h"

namespace Client::Skill {

class SubCaster : public ISkillActor {};

}  // namespace Client::Skill
