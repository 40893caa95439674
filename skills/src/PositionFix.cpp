// The position fixes of SkillUtility: characters stand on multiples of the move step along x.
#include <cmath>
#include <limits>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "engine/Console.h"
#include "skills/SkillMessages.h"
#include "skills/SkillUtility.h"

namespace Client::Skill {

namespace {

// -197 has each bit set except those of 196, so this mask is the exact complement of
// kUnfixedTypes. Change the two together.
constexpr auto kMovableMask = static_cast<CharacterType>(-197);
constexpr int kUnfixedTypes = 196;  // Trap | Breakable | Npc
constexpr float kFixTime = 0.2f;

// The nearest step; a half step goes to the even one.
float NearestStep(float x) { return SkillUtility::MoveStep * std::nearbyint(x / SkillUtility::MoveStep); }

}  // namespace

// fmod gives the distance past the last multiple, so both ends of the range count as on a step.
// With a step of 2, 4.0005 leaves 0.0005 and 3.9995 leaves 1.9995, and both pass.
bool SkillUtility::_IsOnMoveStep(float posX) {
    const float r = std::fmod(std::fabs(posX), MoveStep);
    return r > 1.999f || r < 0.001f;
}

void SkillUtility::FixHostPlayerPosition() {
    const auto& role = Character::CharacterManager::Instance().Role();
    if (!role) return;
    const Platform::Vector3 p = role->GetPosition();
    // The player is placed directly, without flags or a forced move, and only x changes.
    role->SetPosition({NearestStep(p.x), p.y, p.z});
}

void SkillUtility::FixMonsterPosition(Character::Character* character) {
    if (!character) return;
    auto& manager = Character::CharacterManager::Instance();
    // With no host player role is null. The character then takes the second branch, where
    // _FixTargetPostion returns on the null center.
    Character::Character* role = manager.Role().get();
    if (character == role) {
        // Fixing an enemy re-enters through its flag handler, so the list is this call's own.
        std::vector<std::shared_ptr<Character::Character>> enemies;
        manager.Collection(enemies, role, EffectAreaType::Circle, 2.0f, 0.0f, 0.0f, EffectTargetType::Enemy,
                           kMovableMask, false);
        for (const auto& enemy : enemies) _FixTargetPostion(role, enemy.get());
    } else if ((static_cast<int>(character->GetCharacterType()) & kUnfixedTypes) == 0) {
        _FixTargetPostion(role, character);
    }
}

void SkillUtility::FixPosition(Character::Character* center, Character::Character* target) {
    if (target && !_IsOnMoveStep(target->GetPosition().x)) _FixTargetPosByMoveStep(center, target);
}

void SkillUtility::_FixTargetPostion(Character::Character* center, Character::Character* target) {
    if (!center || !target) return;
    const float d = std::fabs(target->GetPosition().x - center->GetPosition().x);
    // A target is left alone only if it is both about two units away and clear of the two radii.
    // With radii of 1.8 each, a distance of 3 is still fixed, because 3 is less than 3.6.
    if (d > 1.999f && d > center->GetActorRadius() + target->GetActorRadius()) return;
    _FixTargetPosByMoveStep(center, target);
}

void SkillUtility::_FixTargetPosByMoveStep(Character::Character* center, Character::Character* target) {
    // The center may be null for the host player, who snaps to the nearest step; other targets
    // need it.
    if (!target || target->IgnoreFixPos()) return;
    const Platform::Vector3 p = target->GetPosition();
    float fixedX = 0.0f;
    if (Character::CharacterManager::Instance().IsHostPlayer(target)) {
        fixedX = NearestStep(p.x);
    } else {
        if (!center || center->IsAutoMoving()) return;
        const float centerX = center->GetPosition().x;
        const float e = p.x - centerX;
        const float s = center->GetActorRadius() + target->GetActorRadius();
        const bool onLeft = e <= std::numeric_limits<float>::denorm_min();
        float x = p.x;
        if (s - std::fabs(e) > 0.0f) x = onLeft ? centerX - s : centerX + s;
        // Rounding goes away from the center, so the step chosen cannot push the target back into
        // the overlap. With a step of 2, the center at 4, the target at 4.5 and radii adding up to
        // 1.2, x becomes 5.2 and the target lands on 6.
        fixedX = MoveStep * (onLeft ? std::floor(x / MoveStep) : std::ceil(x / MoveStep));
        // Reached, for example, when both stand on the same step and their radii add up to 0.
        // Equal positions count as left, so the target goes one step further left.
        if (std::fabs(fixedX - centerX) <= 0.001f) {
            VantorEngine::Console::LogError(Messages::FixOnCenter);
            fixedX -= MoveStep;
        }
    }
    // The three flags last exactly as long as the forced move, so that automatic moves, knock-back
    // and blinks do not compete with it. Earlier movement is stopped before the new move begins.
    target->AddFlagStatus(FlagType::CantAutoMove, kFixTime, 0.0f, false);
    target->AddFlagStatus(FlagType::CantBeatBack, kFixTime, 0.0f, false);
    target->AddFlagStatus(FlagType::CantBlink, kFixTime, 0.0f, false);
    target->StopAllMoveHelper();
    target->ForceMove({fixedX, p.y, p.z}, kFixTime);
}

}  // namespace Client::Skill
