/*
 * Answers which characters a skill's target type can reach, from a copy of the registry grouped by
 * camp. Candidates first calls Refresh, which rebuilds the groups when the registry counter or the
 * global camp-change counter has moved. It then merges the matching groups in registry order and
 * adds the caster or its root actor if asked. The returned list is a member that the next call
 * overwrites, so a caller must finish with it first.
 */
#include "characters/CharacterCampIndex.h"

#include <algorithm>
#include <iterator>

#include "characters/Character.h"

namespace Client::Character {

namespace {

bool Has(Skill::EffectTargetType flags, Skill::EffectTargetType flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace

void CharacterCampIndex::Refresh(const Registry& registry) {
    const std::uint64_t camps = CharacterData::CampChanges();
    if (_indexedRegistry == _registryChanges && _indexedCamps == camps) return;
    // The groups stay in place with emptied member lists, so a camp may have a group without
    // members; Candidates skips those.
    for (auto& group : _groups) group.members.clear();
    _members.clear();
    int order = 0;
    for (const auto& c : registry.Values()) {
        const Skill::CampType camp = c->GetCampType();
        auto group = std::find_if(_groups.begin(), _groups.end(), [camp](const Group& g) { return g.camp == camp; });
        if (group == _groups.end()) group = _groups.insert(_groups.end(), Group{camp, {}});
        const Member member{order++, c.get()};
        group->members.push_back(member);
        // The key is the ISkillActor address, because Candidates looks up actors through that type
        // and a base pointer may differ from the Character pointer.
        _members.emplace(static_cast<const Skill::ISkillActor*>(c.get()), member);
    }
    _indexedRegistry = _registryChanges;
    _indexedCamps = camps;
}

const std::vector<Character*>* CharacterCampIndex::Candidates(const Registry& registry, Skill::ISkillActor* caster,
                                                              Skill::EffectTargetType targetType) {
    using Skill::EffectTargetType;
    const bool enemy = Has(targetType, EffectTargetType::Enemy);
    const bool partner = Has(targetType, EffectTargetType::Partner);
    // Null means the request was not answered, unlike an empty list, which means that nobody
    // matched.
    if (!caster || (enemy && partner)) return nullptr;
    Refresh(registry);
    const auto byOrder = [](const Member& a, const Member& b) { return a.order < b.order; };
    _picked.clear();
    if (enemy || partner) {
        const Skill::CampType camp = caster->GetCampType();
        for (const auto& group : _groups) {
            // An enemy is of another camp, a partner of the caster's own.
            if ((group.camp != camp) != enemy || group.members.empty()) continue;
            if (_picked.empty()) {
                _picked = group.members;
                continue;
            }
            _merged.clear();
            // Each group is already sorted by order, so merging keeps registry order across camps:
            // 1, 3 merged with 2 gives 1, 2, 3.
            std::merge(_picked.begin(), _picked.end(), group.members.begin(), group.members.end(),
                       std::back_inserter(_merged), byOrder);
            _picked.swap(_merged);
        }
    }
    // Self and the root caster pass whatever their camp.
    const auto place = [&](const Skill::ISkillActor* actor) {
        const auto found = _members.find(actor);
        if (found == _members.end()) return;
        // The binary search finds the slot that keeps the order and also shows whether the actor
        // is already there, so nobody is listed twice.
        const auto at = std::lower_bound(_picked.begin(), _picked.end(), found->second, byOrder);
        if (at == _picked.end() || at->order != found->second.order) _picked.insert(at, found->second);
    };
    if (Has(targetType, EffectTargetType::Self)) place(caster);
    if (Has(targetType, EffectTargetType::RootCaster)) {
        if (const auto root = caster->GetRootActor()) place(root.get());
    }
    _candidates.clear();
    for (const Member& m : _picked) _candidates.push_back(m.character);
    return &_candidates;
}

}  // namespace Client::Character
