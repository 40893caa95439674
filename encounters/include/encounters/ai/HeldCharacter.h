#pragma once
// An actor a monster agent holds by id. Its trees ask for the character many times a step, so
// the look-up by id is kept until the character registry next changes; the answer is always
// the one a fresh look-up would give: the registered character of the id, or null.
#include <cstdint>

namespace Client {

namespace Character {
class Character;
}

class HeldCharacter {
public:
    void Hold(int64_t id) {
        _id = id;
        _known = false;
    }
    int64_t Id() const { return _id; }
    Character::Character* Get() const;

private:
    int64_t _id = 0;
    mutable Character::Character* _character = nullptr;
    mutable uint64_t _changes = 0;
    mutable bool _known = false;
};

}  // namespace Client
