#pragma once
// The character registry grouped by camp, each group in registry order, so a target question
// reads only the characters its relation can admit: an enemy question from a monster reads the
// player's side, not every monster. Rebuilt on the first question after the registry or any
// character's camp changed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/SlotDictionary.h"
#include "skills/ISkillActor.h"
#include "staticdata/Enums.h"

namespace Client::Character {

class Character;

class CharacterCampIndex {
public:
    using Registry = VantorEngine::SlotDictionary<std::int64_t, std::shared_ptr<Character>>;

    // The registry gained or lost a character.
    void RegistryChanged() { ++_registryChanges; }

    // The registered characters that can pass the relation test of `targetType` for `caster`,
    // in registry order: nobody else can be admitted, so a selection over them answers as over
    // the whole registry. Null when the relation leaves no one out. Valid until the next call.
    const std::vector<Character*>* Candidates(const Registry& registry, Skill::ISkillActor* caster,
                                              Skill::EffectTargetType targetType);

private:
    void Refresh(const Registry& registry);

    struct Member {
        int order;
        Character* character;
    };
    struct Group {
        Skill::CampType camp;
        std::vector<Member> members;
    };
    std::vector<Group> _groups;
    std::unordered_map<const Skill::ISkillActor*, Member> _members;
    std::uint64_t _registryChanges = 0;
    std::uint64_t _indexedRegistry = ~0ull;
    std::uint64_t _indexedCamps = ~0ull;
    std::vector<Member> _picked;
    std::vector<Member> _merged;
    std::vector<Character*> _candidates;
};

}  // namespace Client::Character
