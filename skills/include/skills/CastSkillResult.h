/*
 * Numbered outcomes of one skill cast.
 */
#pragma once

namespace Client::Skill {

// Compare with Success itself: Cooling through Effecting are nonzero too.
enum class CastSkillResult : int { Failed = 0, Success = 1, Cooling = 2, MP = 3, Stun = 4, Effecting = 5 };

}  // namespace Client::Skill
