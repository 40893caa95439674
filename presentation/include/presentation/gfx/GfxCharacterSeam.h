#pragma once
// What the effect timelines read of a game character without depending on its classes: its
// data template id. Defined beside the character.
namespace Client::Character {
class Character;
}

namespace Client {

// 0 for none.
int GfxCharacterDataID(const Character::Character* character);

}  // namespace Client
