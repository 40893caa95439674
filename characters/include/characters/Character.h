#pragma once
// The character actor: the player and every monster. Its state, operations and tick come with
// the character actor itself; until then no character exists, and this says only that a
// character is a skill actor.
#include "skills/ISkillActor.h"

namespace Client::Character {

class Character : public Skill::ISkillActor {};

}  // namespace Client::Character
