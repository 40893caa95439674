#pragma once
// What the monster agents share of the characters they act on: actors held by id and resolved
// at each use, the role's position, facing along x, hit-point ratio and random list entries.
#include <cstdint>

#include "platform/Math.h"

namespace Client {

namespace Character {
class Character;
}

// The live character of an actor id; null for 0 or a character that is gone.
Character::Character* LiveCharacter(int64_t id);
// The role's actor position; the origin without a role.
Platform::Vector3 RolePosition();
// Turns the character about the vertical axis only.
void FaceYaw(Character::Character& c, float yawDegrees);
// Moves the character to x, keeping its y and z.
void PlaceAtX(Character::Character& c, float x);
// Current over maximum hit points; 0 without a maximum.
float HpRatioOf(const Character::Character& c);
// A uniformly drawn index into a list of n entries from the trees' random source; 0 for an
// empty list.
int32_t RandomIndex(int32_t n);

}  // namespace Client
