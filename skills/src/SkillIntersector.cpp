/*
 * Tests whether a receiver lies in a caster's effect area, seen from the side: x is the horizontal
 * distance, y the height, and z is not looked at. Intersects picks the test by area type, and both
 * sphere variants share InBall.
 */
#include "skills/SkillIntersector.h"

#include <cmath>

#include "skills/ISkillActor.h"

namespace Client::Skill {

bool SkillIntersector::Intersects(ISkillActor* caster, ISkillActor* receiver, EffectAreaType areaType, float radius,
                                  float range, float height) {
    switch (areaType) {
        case EffectAreaType::Circle:
            return IntersectsCircle(caster, receiver, radius, height);
        case EffectAreaType::Sector:
        case EffectAreaType::Rectangle:
            return IntersectsRectangle(caster, receiver, radius, height);
        // Answers before any position is read, so distance does not matter.
        case EffectAreaType::Infinity:
            return true;
        case EffectAreaType::Sphere:
            return IntersectsSphere(caster, receiver, radius, height);
        case EffectAreaType::SphereAbs:
            return IntersectsSphereAbs(caster, receiver, radius, height);
        default:
            return false;
    }
}

bool SkillIntersector::IntersectsCircle(ISkillActor* caster, ISkillActor* receiver, float radius, float height) {
    const Platform::Vector3 c = caster->GetActorPosition();
    const Platform::Vector3 r = receiver->GetActorPosition();
    // The level c.y + height must cut the receiver's body. With c.y 0, height 1 and a receiver 2
    // tall, its y may run from -1 to 1.
    if (r.y > c.y + height || r.y < c.y + height - receiver->GetActorHeight()) return false;
    return std::fabs(r.x - c.x) < caster->GetActorRadius() + radius + receiver->GetActorRadius();
}

bool SkillIntersector::IntersectsRectangle(ISkillActor* caster, ISkillActor* receiver, float radius, float height) {
    const Platform::Vector3 c = caster->GetActorPosition();
    const Platform::Vector3 r = receiver->GetActorPosition();
    // Here the body must overlap a band reaching height both above and below the caster's
    // position.
    if (r.y > c.y + height || r.y < c.y - height - receiver->GetActorHeight()) return false;
    const float dx = r.x - c.x;
    const float fx = (caster->GetActorRotation() * Platform::Vector3::forward()).x;
    const float touch = caster->GetActorRadius() + receiver->GetActorRadius();
    // The radius counts only on the side the caster faces; elsewhere the bodies must touch. With
    // both actor radii 0.5 and radius 3, a receiver 4 ahead is hit, one 1.5 behind is not.
    if (dx > 0 && fx > 0) return dx <= touch + radius;
    if (dx < 0 && fx < 0) return dx >= -(touch + radius);
    return std::fabs(dx) <= touch;
}

bool SkillIntersector::IntersectsSector(ISkillActor* caster, ISkillActor* receiver, float radius, float height) {
    return IntersectsRectangle(caster, receiver, radius, height);
}

namespace {

// Height and horizontal distance are tested separately, so the area is really a box and its
// corners count as hits.
bool InBall(ISkillActor* caster, ISkillActor* receiver, float reach, float height) {
    const Platform::Vector3 c = caster->GetActorPosition();
    const Platform::Vector3 r = receiver->GetActorPosition();
    const float centre = c.y + height;
    if (r.y > centre + reach || r.y + receiver->GetActorHeight() < centre - reach) return false;
    return std::fabs(r.x - c.x) < reach + receiver->GetActorRadius();
}

}  // namespace

bool SkillIntersector::IntersectsSphere(ISkillActor* caster, ISkillActor* receiver, float radius, float height) {
    // Reach is measured from the edge of the caster's body; SphereAbs measures it from the centre.
    return InBall(caster, receiver, caster->GetActorRadius() + radius, height);
}

bool SkillIntersector::IntersectsSphereAbs(ISkillActor* caster, ISkillActor* receiver, float radius, float height) {
    return InBall(caster, receiver, radius, height);
}

}  // namespace Client::Skill
