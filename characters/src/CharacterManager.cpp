/*
 * Keeps the registry of characters by id, takes them from a pool, ticks them and returns disposed
 * ones to the pool. Each change to the registry must also raise _registryChanges and notify
 * _campIndex, since target searches may use the index instead of the whole registry.
 * DestroyCharacter does not touch the registry; the entry is removed at the end of a Tick that
 * finds the character disposed.
 */
#include "characters/CharacterManager.h"

#include "characters/Character.h"
#include "characters/ObjectIDGenerator.h"
#include "platform/Prefetch.h"
#include "skills/SkillCollector.h"

namespace Client::Character {

using Skill::SkillCollector;

void CharacterPool::DestroyItem(std::shared_ptr<Character>& character) { character->Destroy(); }

std::shared_ptr<Character> CharacterPool::CreateItem() { return std::make_shared<Character>(); }

std::shared_ptr<Character> CharacterManager::Spawn() {
    // The new id is checked against the registry, because _CreateCharacter would answer a known id
    // with the existing character.
    const std::int64_t id = ObjectIDGenerator::GenerateUnusedID(
        ObjectIDGenerator::ObjectType::Character, [this](std::int64_t i) { return _chararcterDic.ContainsKey(i); });
    return _CreateCharacter(id);
}

std::shared_ptr<Character> CharacterManager::_CreateCharacter(std::int64_t id) {
    if (auto* found = _chararcterDic.Find(id)) return *found;
    std::shared_ptr<Character> character = _pool.Use();
    // The registry key and this field must stay equal while the character is registered, as
    // _Recycle removes the entry by ID.
    character->ID = id;
    _chararcterDic.Add(id, character);
    ++_registryChanges;
    _campIndex->RegistryChanged();
    return character;
}

std::shared_ptr<Character> CharacterManager::GetCharacter(std::int64_t id) {
    auto* found = _chararcterDic.Find(id);
    return found ? *found : nullptr;
}

// Returns a borrowed pointer, where GetCharacter shares ownership. It stays usable only while
// something else keeps the character alive.
Character* CharacterManager::FindCharacter(std::int64_t id) const {
    const auto* found = _chararcterDic.Find(id);
    return found ? found->get() : nullptr;
}

void CharacterManager::DestroyCharacter(std::int64_t id) {
    auto* found = _chararcterDic.Find(id);
    // A disposed character can still be registered until Tick recycles it; the test keeps it from
    // being destroyed twice.
    if (found && !(*found)->IsDisposed()) (*found)->Destroy();
}

void CharacterManager::_Recycle(const std::shared_ptr<Character>& character) {
    if (_chararcterDic.Remove(character->ID)) {
        ++_registryChanges;
        _campIndex->RegistryChanged();
    }
    // A recycled character may come back as anyone, so it stops being the host player.
    if (_role == character) _role = nullptr;
    _pool.Recycle(character);
}

void CharacterManager::Tick(float deltaTime) {
    // Works on a copy, since a tick may add characters to the registry. Those get their first tick
    // in the next round, and the shared pointers keep the copied ones alive meanwhile.
    for (const auto& c : _chararcterDic.Values()) _toUpdate.push_back(c);
    for (size_t i = 0; i < _toUpdate.size(); ++i) {
        // Each character's tick follows its own objects one through another, far from the next
        // character's.
        Platform::PrefetchAhead<Character::kTickPrefetchStages, &Character::PrefetchTick>(_toUpdate, i);
        const auto& c = _toUpdate[i];
        c->Tick(deltaTime);
        // A character disposed by a later one in the same round has already passed this test, so
        // it is collected in the next round.
        if (c->IsDisposed()) _toRemove.push_back(c);
    }
    // Recycling waits until all have ticked. If the first of three is disposed, the other two can
    // still look it up by id during their ticks.
    for (const auto& c : _toRemove) _Recycle(c);
    _toRemove.clear();
    _toUpdate.clear();
}

// The check on _role keeps a null actor from matching when there is no host player.
bool CharacterManager::IsHostPlayer(const Skill::ISkillActor* actor) const { return _role && _role.get() == actor; }

Platform::Vector3 CharacterManager::GetRolePostion() const {
    return _role ? _role->GetActorPosition() : Platform::Vector3();
}

template <class F>
decltype(auto) CharacterManager::_Select(Skill::ISkillActor* caster, Skill::EffectTargetType targetType, F&& select) {
    // A null result means the index has no list for this query, and the whole registry is
    // searched. The two containers may differ in type, so the select callback must accept either.
    if (const auto* candidates = _campIndex->Candidates(_chararcterDic, caster, targetType)) return select(*candidates);
    return select(_chararcterDic.Values());
}

bool CharacterManager::HasTarget(Skill::ISkillActor* caster, Skill::EffectAreaType areaType, float radius, float range,
                                 float height, Skill::EffectTargetType targetType, Skill::CharacterType characterType,
                                 bool ignoreSkillInvisible) {
    return _Select(caster, targetType, [&](const auto& members) {
        return SkillCollector::HasTargetIn<Character>(members, caster, areaType, radius, range, height, targetType,
                                                      ignoreSkillInvisible, characterType);
    });
}

std::vector<std::shared_ptr<Character>>& CharacterManager::Collection(
    std::vector<std::shared_ptr<Character>>& result, Skill::ISkillActor* caster, Skill::EffectAreaType areaType,
    float radius, float range, float height, Skill::EffectTargetType targetType, Skill::CharacterType characterType,
    bool ignoreSkillInvisible) {
    // The explicit return type is needed: a plain lambda would return the vector by value, and the
    // caller's own vector could not be passed back by reference.
    return _Select(caster, targetType, [&](const auto& members) -> std::vector<std::shared_ptr<Character>>& {
        return SkillCollector::Collection<Character>(members, result, caster, areaType, radius, range, height,
                                                     targetType, ignoreSkillInvisible, characterType);
    });
}

std::vector<std::shared_ptr<Character>>& CharacterManager::Collection(std::vector<std::shared_ptr<Character>>& result,
                                                                      Skill::ISkillActor* caster,
                                                                      Skill::EffectTargetType targetType,
                                                                      Skill::CharacterType characterType,
                                                                      bool ignoreSkillInvisible) {
    // The Infinity area is passed with zero for radius, range and height.
    return Collection(result, caster, Skill::EffectAreaType::Infinity, 0, 0, 0, targetType, characterType,
                      ignoreSkillInvisible);
}

std::shared_ptr<Character> CharacterManager::GetNearestOne(Skill::ISkillActor* caster, Skill::EffectAreaType areaType,
                                                           float radius, float range, float height,
                                                           Skill::EffectTargetType targetType,
                                                           Skill::CharacterType characterType,
                                                           bool ignoreSkillInvisible) {
    return _Select(caster, targetType, [&](const auto& members) {
        return SkillCollector::GetNearestOneIn<Character>(members, caster, areaType, radius, range, height,
                                                          targetType, ignoreSkillInvisible, characterType);
    });
}

void CharacterManager::ResetForTests() {
    _chararcterDic.Clear();
    ++_registryChanges;
    _campIndex->RegistryChanged();
    _pool.Destroy();
    _role = nullptr;
    // These lists hold shared pointers too, so leaving them filled would keep characters alive
    // after the reset.
    _toRemove.clear();
    _toUpdate.clear();
}

}  // namespace Client::Character
