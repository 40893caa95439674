#pragma once
// Whether a receiver lies in a caster's area. The fight runs along x: distances count on x only,
// y gives a height band, z is ignored.
#include "staticdata/Enums.h"

namespace Client::Skill {

class ISkillActor;

class SkillIntersector {
public:
    // `range` is taken by the signature and read by no area.
    static bool Intersects(ISkillActor* caster, ISkillActor* receiver, EffectAreaType areaType, float radius, float range,
                           float height);
    // Strict: a receiver exactly at the touching distance plus radius is outside.
    static bool IntersectsCircle(ISkillActor* caster, ISkillActor* receiver, float radius, float height);
    // Reaches radius beyond the touching distance in the facing direction, only the touching
    // distance behind; inclusive.
    static bool IntersectsRectangle(ISkillActor* caster, ISkillActor* receiver, float radius, float height);
    // The rectangle test.
    static bool IntersectsSector(ISkillActor* caster, ISkillActor* receiver, float radius, float height);
    // Centred at the caster's height above its feet, reaching the caster's radius plus radius.
    static bool IntersectsSphere(ISkillActor* caster, ISkillActor* receiver, float radius, float height);
    // As the sphere, without the caster's radius.
    static bool IntersectsSphereAbs(ISkillActor* caster, ISkillActor* receiver, float radius, float height);
};

}  // namespace Client::Skill
