#pragma once
// The registry of every live character: hands them out of a pool under new ids, ticks them once
// a frame over a snapshot, recycles the destroyed ones, remembers the host player and answers
// the target queries of skills and effects in registry order.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/CharacterCampIndex.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "engine/SlotDictionary.h"
#include "platform/Math.h"
#include "skills/ISkillActor.h"
#include "staticdata/Enums.h"

namespace Client::Character {

class Character;

class CharacterPool : public VantorEngine::Pool<std::shared_ptr<Character>> {
public:
    CharacterPool() : Pool(20) {}

protected:
    void DestroyItem(std::shared_ptr<Character>& character) override;
    std::shared_ptr<Character> CreateItem() override;
};

class CharacterManager : public VantorEngine::Singleton<CharacterManager> {
public:
    using Registry = VantorEngine::SlotDictionary<std::int64_t, std::shared_ptr<Character>>;

    // A registered character under a new id, not reset yet.
    std::shared_ptr<Character> Spawn();
    std::shared_ptr<Character> _CreateCharacter(std::int64_t id);
    // The registered character of the id, disposed or not.
    std::shared_ptr<Character> GetCharacter(std::int64_t id);
    // The same without taking a share of it; null when the id is not registered.
    Character* FindCharacter(std::int64_t id) const;
    // Counts every character joining or leaving the registry: what an id looks up stays the
    // answer while this holds still.
    std::uint64_t RegistryChanges() const { return _registryChanges; }
    void DestroyCharacter(std::int64_t id);
    void _Recycle(const std::shared_ptr<Character>& character);
    void Tick(float deltaTime);
    // The editor's debug drawing; there is no editor here.
    void OnDrawGizmos() {}

    const std::shared_ptr<Character>& Role() const { return _role; }
    void SetRole(std::shared_ptr<Character> role) { _role = std::move(role); }
    bool IsHostPlayer(const Skill::ISkillActor* actor) const;
    Platform::Vector3 GetRolePostion() const;
    const Registry& GetAllCharacters() const { return _chararcterDic; }
    CharacterPool& Pool() { return _pool; }

    bool HasTarget(Skill::ISkillActor* caster, Skill::EffectAreaType areaType, float radius, float range, float height,
                   Skill::EffectTargetType targetType, Skill::CharacterType characterType, bool ignoreSkillInvisible);
    std::vector<std::shared_ptr<Character>>& Collection(std::vector<std::shared_ptr<Character>>& result,
                                                        Skill::ISkillActor* caster, Skill::EffectAreaType areaType,
                                                        float radius, float range, float height,
                                                        Skill::EffectTargetType targetType,
                                                        Skill::CharacterType characterType, bool ignoreSkillInvisible);
    std::vector<std::shared_ptr<Character>>& Collection(std::vector<std::shared_ptr<Character>>& result,
                                                        Skill::ISkillActor* caster, Skill::EffectTargetType targetType,
                                                        Skill::CharacterType characterType, bool ignoreSkillInvisible);
    std::shared_ptr<Character> GetNearestOne(Skill::ISkillActor* caster, Skill::EffectAreaType areaType, float radius,
                                             float range, float height, Skill::EffectTargetType targetType,
                                             Skill::CharacterType characterType, bool ignoreSkillInvisible);

    // Every character and the pool gone, no role.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<CharacterManager>;
    CharacterManager() = default;

    // Calls `select` with the characters the relation can admit (the whole registry or the
    // camp index's candidates), in registry order.
    template <class F>
    decltype(auto) _Select(Skill::ISkillActor* caster, Skill::EffectTargetType targetType, F&& select);

    std::shared_ptr<Character> _role;
    CharacterPool _pool;
    Registry _chararcterDic;
    std::uint64_t _registryChanges = 0;
    std::vector<std::shared_ptr<Character>> _toRemove;
    std::vector<std::shared_ptr<Character>> _toUpdate;
    // Apart, so the registry's hot fields stay as they were.
    std::unique_ptr<CharacterCampIndex> _campIndex = std::make_unique<CharacterCampIndex>();
};

}  // namespace Client::Character
