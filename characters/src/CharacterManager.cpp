#include "characters/CharacterManager.h"

#include <algorithm>
#include <iterator>

#include "characters/Character.h"
#include "characters/ObjectIDGenerator.h"
#include "skills/SkillCollector.h"

namespace Client::Character {

using Skill::SkillCollector;

namespace {

bool Has(Skill::EffectTargetType flags, Skill::EffectTargetType flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace

void CharacterPool::DestroyItem(std::shared_ptr<Character>& character) { character->Destroy(); }

std::shared_ptr<Character> CharacterPool::CreateItem() { return std::make_shared<Character>(); }

std::shared_ptr<Character> CharacterManager::Spawn() {
    const std::int64_t id = ObjectIDGenerator::GenerateUnusedID(
        ObjectIDGenerator::ObjectType::Character, [this](std::int64_t i) { return _chararcterDic.ContainsKey(i); });
    return _CreateCharacter(id);
}

std::shared_ptr<Character> CharacterManager::_CreateCharacter(std::int64_t id) {
    if (auto* found = _chararcterDic.Find(id)) return *found;
    std::shared_ptr<Character> character = _pool.Use();
    character->ID = id;
    _chararcterDic.Add(id, character);
    ++_registryChanges;
    return character;
}

std::shared_ptr<Character> CharacterManager::GetCharacter(std::int64_t id) {
    auto* found = _chararcterDic.Find(id);
    return found ? *found : nullptr;
}

void CharacterManager::DestroyCharacter(std::int64_t id) {
    auto* found = _chararcterDic.Find(id);
    if (found && !(*found)->IsDisposed()) (*found)->Destroy();
}

void CharacterManager::_Recycle(const std::shared_ptr<Character>& character) {
    if (_chararcterDic.Remove(character->ID)) ++_registryChanges;
    // A recycled character may come back as anyone, so it stops being the host player.
    if (_role == character) _role = nullptr;
    _pool.Recycle(character);
}

void CharacterManager::Tick(float deltaTime) {
    for (const auto& c : _chararcterDic.Values()) _toUpdate.push_back(c);
    for (const auto& c : _toUpdate) {
        c->Tick(deltaTime);
        if (c->IsDisposed()) _toRemove.push_back(c);
    }
    for (const auto& c : _toRemove) _Recycle(c);
    _toRemove.clear();
    _toUpdate.clear();
}

bool CharacterManager::IsHostPlayer(const Skill::ISkillActor* actor) const { return _role && _role.get() == actor; }

Platform::Vector3 CharacterManager::GetRolePostion() const {
    return _role ? _role->GetActorPosition() : Platform::Vector3();
}

void CharacterManager::_RefreshCampIndex() {
    const std::uint64_t camps = CharacterData::CampChanges();
    if (_indexedRegistry == _registryChanges && _indexedCamps == camps) return;
    for (auto& group : _campGroups) group.members.clear();
    _registryOrder.clear();
    int order = 0;
    for (const auto& c : _chararcterDic.Values()) {
        const Skill::CampType camp = c->GetCampType();
        auto group = std::find_if(_campGroups.begin(), _campGroups.end(),
                                  [camp](const CampGroup& g) { return g.camp == camp; });
        if (group == _campGroups.end()) group = _campGroups.insert(_campGroups.end(), CampGroup{camp, {}});
        const Member member{order++, c.get()};
        group->members.push_back(member);
        _registryOrder.emplace(static_cast<const Skill::ISkillActor*>(c.get()), member);
    }
    _indexedRegistry = _registryChanges;
    _indexedCamps = camps;
}

template <class F>
decltype(auto) CharacterManager::_WithCandidates(Skill::ISkillActor* caster, Skill::EffectTargetType targetType,
                                                 F&& select) {
    using Skill::EffectTargetType;
    const bool enemy = Has(targetType, EffectTargetType::Enemy);
    const bool partner = Has(targetType, EffectTargetType::Partner);
    // Both relations together leave no camp out.
    if (!caster || (enemy && partner)) return select(_chararcterDic.Values());
    _RefreshCampIndex();
    const auto byOrder = [](const Member& a, const Member& b) { return a.order < b.order; };
    _picked.clear();
    if (enemy || partner) {
        const Skill::CampType camp = caster->GetCampType();
        for (const auto& group : _campGroups) {
            // An enemy is of another camp, a partner of the caster's own.
            if ((group.camp != camp) != enemy || group.members.empty()) continue;
            if (_picked.empty()) {
                _picked = group.members;
                continue;
            }
            _merged.clear();
            std::merge(_picked.begin(), _picked.end(), group.members.begin(), group.members.end(),
                       std::back_inserter(_merged), byOrder);
            _picked.swap(_merged);
        }
    }
    // Self and the root caster pass whatever their camp.
    const auto place = [&](const Skill::ISkillActor* actor) {
        const auto found = _registryOrder.find(actor);
        if (found == _registryOrder.end()) return;
        const auto at = std::lower_bound(_picked.begin(), _picked.end(), found->second, byOrder);
        if (at == _picked.end() || at->order != found->second.order) _picked.insert(at, found->second);
    };
    if (Has(targetType, EffectTargetType::Self)) place(caster);
    if (Has(targetType, EffectTargetType::RootCaster)) {
        if (const auto root = caster->GetRootActor()) place(root.get());
    }
    _candidates.clear();
    for (const Member& m : _picked) _candidates.push_back(m.character);
    return select(_candidates);
}

bool CharacterManager::HasTarget(Skill::ISkillActor* caster, Skill::EffectAreaType areaType, float radius, float range,
                                 float height, Skill::EffectTargetType targetType, Skill::CharacterType characterType,
                                 bool ignoreSkillInvisible) {
    return _WithCandidates(caster, targetType, [&](const auto& members) {
        return SkillCollector::HasTargetIn<Character>(members, caster, areaType, radius, range, height, targetType,
                                                      ignoreSkillInvisible, characterType);
    });
}

std::vector<std::shared_ptr<Character>>& CharacterManager::Collection(
    std::vector<std::shared_ptr<Character>>& result, Skill::ISkillActor* caster, Skill::EffectAreaType areaType,
    float radius, float range, float height, Skill::EffectTargetType targetType, Skill::CharacterType characterType,
    bool ignoreSkillInvisible) {
    return _WithCandidates(caster, targetType, [&](const auto& members) -> std::vector<std::shared_ptr<Character>>& {
        return SkillCollector::Collection<Character>(members, result, caster, areaType, radius, range, height,
                                                     targetType, ignoreSkillInvisible, characterType);
    });
}

std::vector<std::shared_ptr<Character>>& CharacterManager::Collection(std::vector<std::shared_ptr<Character>>& result,
                                                                      Skill::ISkillActor* caster,
                                                                      Skill::EffectTargetType targetType,
                                                                      Skill::CharacterType characterType,
                                                                      bool ignoreSkillInvisible) {
    return Collection(result, caster, Skill::EffectAreaType::Infinity, 0, 0, 0, targetType, characterType,
                      ignoreSkillInvisible);
}

std::shared_ptr<Character> CharacterManager::GetNearestOne(Skill::ISkillActor* caster, Skill::EffectAreaType areaType,
                                                           float radius, float range, float height,
                                                           Skill::EffectTargetType targetType,
                                                           Skill::CharacterType characterType,
                                                           bool ignoreSkillInvisible) {
    return _WithCandidates(caster, targetType, [&](const auto& members) {
        return SkillCollector::GetNearestOneIn<Character>(members, caster, areaType, radius, range, height,
                                                          targetType, ignoreSkillInvisible, characterType);
    });
}

void CharacterManager::ResetForTests() {
    _chararcterDic.Clear();
    ++_registryChanges;
    _pool.Destroy();
    _role = nullptr;
    _toRemove.clear();
    _toUpdate.clear();
}

}  // namespace Client::Character
