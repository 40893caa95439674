/*
 * Holds a character in place by giving it four flag statuses, against auto moves, moves,
 * knock-backs and blinks, and remembers them by character ID so that exactly these can be taken
 * off again. An entry in the map and the OnDestroy subscription begin together, and a destroyed
 * character's entry is erased by that handler.
 */
#include "characters/DisableCharacterMoveUtility.h"

#include "characters/Character.h"
#include "skills/Status.h"

namespace Client {

std::map<std::int64_t, std::vector<std::shared_ptr<Skill::Status>>> DisableCharacterMoveUtility::_character2status;

void DisableCharacterMoveUtility::Enable(Character::Character* character, bool enable) {
    if (!character) return;
    auto it = _character2status.find(character->ID);
    if (it != _character2status.end()) {
        // Only what is still in this character's status processor is removed.
        character->RemoveStatus(it->second);
        // Enabling twice does not stack: the old statuses go, and the same entry is filled afresh
        // without a second subscription.
        it->second.clear();
        if (!enable) {
            _character2status.erase(it);
            character->OnDestroy.Remove(&DisableCharacterMoveUtility::_OnCharacterDestroy);
            return;
        }
    } else {
        if (!enable) return;
        it = _character2status.emplace(character->ID, std::vector<std::shared_ptr<Skill::Status>>{}).first;
        character->OnDestroy.Add(&DisableCharacterMoveUtility::_OnCharacterDestroy);
    }
    for (Skill::FlagType flag : {Skill::FlagType::CantAutoMove, Skill::FlagType::CantMove, Skill::FlagType::CantBeatBack,
                                 Skill::FlagType::CantBlink}) {
        if (auto status = character->AddFlagStatus(flag, -1.0f, 0.0f, false)) {
            // A flag handler may have released the character meanwhile.
            auto entry = _character2status.find(character->ID);
            if (entry != _character2status.end()) entry->second.push_back(status);
        }
    }
}

// The pointer is null for a character that is not held, and it stays valid only until that
// character's entry is erased.
const std::vector<std::shared_ptr<Skill::Status>>* DisableCharacterMoveUtility::PinnedStatuses(std::int64_t characterId) {
    auto it = _character2status.find(characterId);
    return it == _character2status.end() ? nullptr : &it->second;
}

void DisableCharacterMoveUtility::_OnCharacterDestroy(Character::Character* character) {
    if (character) _character2status.erase(character->ID);
}

}  // namespace Client
