#pragma once
// The effect classes that act on characters (buffs, statuses, hit points and mana, sub-casters,
// forced moves, summons). Their rules land with the buffs, statuses, sub-casters and forced
// moves; until then each runs its timers like any effect and acts on nobody.
#include "skills/Effect.h"

namespace Client::Skill {

class AddBuffEffect : public Effect {};
class ChangeStatusEffect : public Effect {};
class ChangeHpEffect : public Effect {};
class ChangeMpEffect : public Effect {};
class SubCasterEffect : public Effect {};
class BeatBackEffect : public Effect {};
class AutoMoveEffect : public Effect {};
class BreakSubCasterEffect : public Effect {};
class CancelCollisionEffect : public Effect {};
class BlinkEffect : public Effect {};
class StunEffect : public Effect {};
class ImmuneNextDamageEffect : public Effect {};
class OverlayColorEffect : public Effect {};
class RecoveryCoolingEffect : public Effect {};
class RemoveBuffEffect : public Effect {};
class TurnaroundEffect : public Effect {};
class SummonEffect : public Effect {};

}  // namespace Client::Skill
