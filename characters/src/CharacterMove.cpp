// A character's forced moves: knock-backs, auto moves, blinks and corrective moves, and the
// fitting of moves against hostile bosses on the 2-unit grid of the battle lane.
#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "engine/Console.h"
#include "platform/Exception.h"
#include "skills/ActorEffects.h"
#include "skills/MoveHelper.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

using Skill::AutoMoveType;

namespace {

// Traps, breakables and NPCs are never move targets nor detected enemies.
Skill::CharacterType MoveTargetFilter(Skill::CharacterType type) {
    return static_cast<Skill::CharacterType>(static_cast<int>(type) & ~(4 | 64 | 128));
}

}  // namespace

void Character::ForceMove(const Platform::Vector3& targetPos, float time) {
    // The speed divides by the time: without a positive one the move would jump to infinity.
    if (!(time > 0.0f)) {
        VantorEngine::Console::LogWarning(Messages::ForceMoveNoTime, time, targetPos.ToString());
        return;
    }
    const Platform::Vector3 offset = targetPos - GetActorPosition();
    _moveHelperController->Add(std::fabs(offset.x / time), offset.normalized(), 0.0f, time, AutoMoveType::FixPosition,
                               false, false, 0, 0, false);
}

// With fitBossPos only the x distance counts, and it may be changed so that the character lands
// beside a boss while y and z stay as they are; without it pos is taken whole.
bool Character::Blink(const Platform::Vector3& pos, bool fitBossPos) {
    if (GetStatusFlag(FlagType::CantBlink)) return false;
    if (!fitBossPos) {
        SetPosition(pos);
        return true;
    }
    const Platform::Vector3 here = GetActorPosition();
    const float fit = _GetFitDistance(pos.x - here.x);
    // Zero refuses the blink: the wanted x distance is almost nothing, or the edge chosen for it
    // lies behind the character or right where it stands.
    if (fit == 0.0f) return false;
    SetPosition({here.x + fit, here.y, here.z});
    return true;
}

// The stun comes first and decides: if that status is refused, no knock-back starts. A null
// effect, another kind of effect or a template of another type throws, but only once the
// CantBeatBack flag has been ruled out.
bool Character::DoBeatBack(Skill::Effect* effect) {
    if (GetStatusFlag(FlagType::CantBeatBack)) return false;
    auto t = effect && dynamic_cast<Skill::BeatBackEffect*>(effect)
                 ? std::dynamic_pointer_cast<StaticData::BeatBackEffectTemplate>(effect->EffectData())
                 : nullptr;
    if (!t) throw Platform::InvalidOperationException(Messages::BeatBackWrongEffect);
    if (!AddStunStatus(t->effectTime, t->stunLevel, 0, 0.0f, false)) return false;
    const auto owner = effect->Owner();
    const float ownerX = owner ? owner->GetActorPosition().x : GetActorPosition().x;
    // Pushes away from the owner along x: a character at 5 hit by an owner at 3 goes toward +x,
    // one at 1 toward -x.
    const Platform::Vector3 direction = Platform::Vector3(GetActorPosition().x - ownerX, 0.0f, 0.0f).normalized();
    _moveHelperController->Add(t->startSpeed, direction, t->acceleration, t->effectTime, AutoMoveType::BeatBack, false,
                               false, 0, 0, false);
    return true;
}

// Moves toward the nearest target when the template sets a target type, else along the template's
// own direction. True means that the effect was accepted, which includes the case where the target
// is already close and no move is added.
bool Character::DoAutoMove(Skill::Effect* effect) {
    if (GetStatusFlag(FlagType::CantAutoMove)) return false;
    auto t = effect && dynamic_cast<Skill::AutoMoveEffect*>(effect)
                 ? std::dynamic_pointer_cast<StaticData::AutoMoveEffectTemplate>(effect->EffectData())
                 : nullptr;
    if (!t) throw Platform::InvalidOperationException(Messages::AutoMoveWrongEffect);
    const float time = t->effectTime;
    if (time <= 0.0f) return false;
    const Skill::CharacterType filter = MoveTargetFilter(t->moveTargetCharacterType);
    auto& manager = CharacterManager::Instance();
    const float x = GetActorPosition().x;
    const auto add = [&](float speed, const Platform::Vector3& direction, float acceleration) {
        _moveHelperController->Add(speed, direction, acceleration, time, AutoMoveType::AutoMove, t->enableCollide,
                                   t->stopOnCollide, t->skillEventIdOnCollide, t->skillEventIdOnFinish, t->ignoreFixPos);
        return true;
    };

    if (t->moveTargetType != Skill::EffectTargetType::None) {
        auto target = manager.GetNearestOne(this, t->moveTargetArea, t->moveTargetRadius, t->moveTargetRange,
                                            t->moveTargetHeight, t->moveTargetType, filter, false);
        if (!target) return false;
        const Platform::Vector3 point(target->GetActorPosition().x, 0.0f, 0.0f);
        const float radii = GetActorRadius() + target->GetActorRadius();
        const float dx = point.x - x;
        if (t->detectEnemy && std::fabs(dx) + radii < t->detectDistance) return false;
        LookAt(point);
        // The gap between the two bodies counts here, not the distance of their centres. The
        // character has already been turned to the target.
        if (std::fabs(dx) - radii <= 2.0f) return true;
        const float h = dx > 0.0f ? dx - radii : dx + radii;
        // Truncated toward zero to whole steps.
        const float d = h - std::fmod(h, Skill::SkillUtility::MoveStep);
        return add(std::fabs(d / time), Platform::Vector3(d, 0.0f, 0.0f).normalized(), 0.0f);
    }

    const Platform::Vector3 direction = (_rotation * t->direction).normalized();
    float speed = t->startSpeed;
    float acceleration = t->acceleration;
    if (t->detectEnemy) {
        if (manager.GetNearestOne(this, Skill::EffectAreaType::Sector, t->detectDistance, 0.5f, 0.0f,
                                  Skill::EffectTargetType::Enemy, filter, false)) {
            return false;
        }
    } else if (t->fitBoosPos) {
        const float planned = speed * time + acceleration * time * time / 2.0f;
        const float fit = _GetFitDistance(direction.x * planned);
        if (fit == 0.0f) return false;
        // The fitted distance in the same time, arriving with the same speed.
        const float f = std::fabs(fit);
        // Worked example: speed 10, acceleration 0 and time 1 plan 10 units. If the fit is 12, the
        // end speed stays 10, the acceleration becomes 2 * (10 - 12) = -4 and the start speed 12 +
        // 2 = 14, which covers 14 - 2 = 12 units and ends at 10.
        const float endSpeed = speed + acceleration * time;
        acceleration = 2.0f * (endSpeed * time - f) / (time * time);
        speed = f / time - acceleration * time / 2.0f;
    }
    return add(speed, direction, acceleration);
}

// Turns a wanted signed x distance into one meant to end clear of hostile bosses. A free distance
// comes back unchanged, a blocked one goes to an edge of the joined spans, and 0 means that there
// is no move to make.
float Character::_GetFitDistance(float moveDistance) {
    if (-0.00001f < moveDistance && moveDistance < 0.00001f) return 0.0f;
    // A member used as scratch space; it is emptied again on the way out so that no entries remain
    // between calls.
    _nearNeedFitCharacter.clear();
    CharacterManager::Instance().Collection(_nearNeedFitCharacter, this, Skill::EffectTargetType::Enemy,
                                            Skill::CharacterType::Boss, false);
    const float x = GetActorPosition().x;
    const float radius = GetActorRadius();
    struct Span {
        float lo;
        float hi;
    };
    const auto spanOf = [&](Character& boss) {
        const float dx = boss.GetActorPosition().x - x;
        const float r = boss.GetActorRadius() + radius;
        // Rounds outward to even numbers: dx 7 with radii of 1.5 together covers 5.5 to 8.5, which
        // widens to 4 to 10.
        return Span{2.0f * std::floor((dx - r) / 2.0f), 2.0f * std::ceil((dx + r) / 2.0f)};
    };
    float a = std::numeric_limits<float>::infinity();
    float b = -std::numeric_limits<float>::infinity();
    bool blocked = false;
    for (const auto& boss : _nearNeedFitCharacter) {
        const Span s = spanOf(*boss);
        if (s.lo < moveDistance && moveDistance < s.hi) {
            blocked = true;
            a = std::min(a, s.lo);
            b = std::max(b, s.hi);
        }
    }
    if (!blocked) {
        _nearNeedFitCharacter.clear();
        return moveDistance;
    }
    // One pass only: spans chained in another order may stay outside.
    for (const auto& boss : _nearNeedFitCharacter) {
        const Span s = spanOf(*boss);
        // A span that overlaps or touches an edge pushes it outward: with 4 to 10 blocked, a span
        // from 8 to 14 moves b to 14.
        if (s.lo < a && a <= s.hi) a = s.lo;
        if (s.lo <= b && b < s.hi) b = s.hi;
    }
    _nearNeedFitCharacter.clear();
    const float mid = (a + b) / 2.0f;
    // Picks the edge nearer to the wanted distance: between 4 and 10 the middle is 7, so 6 goes to
    // 4 and 8 to 10. For negative moves the near edge is b, so between -10 and -4 a move of -6
    // goes to -4 and one of -8 to -10.
    const bool nearEdge = std::fabs(moveDistance) < std::fabs(mid);
    const bool positive = moveDistance > 0.0f;
    const float result = nearEdge == positive ? a : b;
    // An edge at zero or behind the character is no move: 0.5 in a span from -2 to 4 picks -2 and
    // yields 0.
    return result * moveDistance <= 0.0f ? 0.0f : result;
}

void Character::StopAllMoveHelper() { _moveHelperController->StopAll(); }

bool Character::IsAutoMoving() const { return _moveHelperController->IsMoving(); }

bool Character::IgnoreFixPos() const {
    const auto& t = DataTemplate();
    return (t && t->IgnoreFixPosition) || _moveHelperController->IgnoreFixPos();
}

}  // namespace Client::Character
