/*
 * Gives gfx code a character's data ID, or 0 for null.
 */
#include "characters/Character.h"
#include "presentation/gfx/GfxCharacterSeam.h"

namespace Client {

int GfxCharacterDataID(const Character::Character* character) { return character ? character->characterData.ID() : 0; }

}  // namespace Client
