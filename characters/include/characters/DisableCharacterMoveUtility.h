#pragma once
// Pins a character in place (the face-off QTE): four endless flag statuses block free moves,
// auto moves, knock-backs and blinks until the character is released.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Client::Skill {
class Status;
}

namespace Client::Character {
class Character;
}

namespace Client {

class DisableCharacterMoveUtility {
public:
    // True pins (again: the earlier four statuses are replaced), false releases.
    static void Enable(Character::Character* character, bool enable);
    // The statuses that pin the character, or null when it is not pinned.
    static const std::vector<std::shared_ptr<Skill::Status>>* PinnedStatuses(std::int64_t characterId);
    static void ResetForTests() { _character2status.clear(); }

private:
    static void _OnCharacterDestroy(Character::Character* character);
    // By character id; an entry goes with its character's life, so a reused character starts
    // unpinned.
    static std::map<std::int64_t, std::vector<std::shared_ptr<Skill::Status>>> _character2status;
};

}  // namespace Client
