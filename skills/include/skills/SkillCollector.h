#pragma once
// Target selection: who of a collection an area around a caster admits, by target relation,
// character-type mask and the skill-invisible test.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "skills/ISkillActor.h"
#include "skills/SkillIntersector.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

class SkillCollector {
public:
    static bool CheckTargetType(ISkillActor* caster, ISkillActor* target, EffectTargetType effectTargetType,
                                bool ignoreSkillInvisible);
    // What the target test asks of the caster, read once for a walk over many targets.
    struct CasterFacts {
        explicit CasterFacts(ISkillActor* caster);
        ISkillActor* caster;
        std::shared_ptr<ISkillActor> root;
        CampType camp{};
    };
    static bool CheckTargetType(const CasterFacts& caster, ISkillActor* target, EffectTargetType effectTargetType,
                                bool ignoreSkillInvisible);
    // Every bit of the target's type must be in the mask; a target of type None never passes.
    static bool CheckCharacterType(ISkillActor* target, CharacterType characterType);

    // Appends to result, once each, the admitted actors of class T: the caster itself and its
    // root actor by relation alone, then the members of the collection (shared or plain pointers
    // to T, in the collection's order) inside the area. result is not emptied first.
    template <class T, class Range>
    static std::vector<std::shared_ptr<T>>& Collection(const Range& collection, std::vector<std::shared_ptr<T>>& result,
                                                       ISkillActor* caster, EffectAreaType areaType, float radius,
                                                       float range, float height, EffectTargetType targetType,
                                                       bool ignoreSkillInvisible, CharacterType characterType);

    // Whether the selection over the dictionary's values admits anyone.
    template <class Dict>
    static bool HasTarget(const Dict& dic, ISkillActor* caster, EffectAreaType areaType, float radius, float range,
                          float height, EffectTargetType targetType, bool ignoreSkillInvisible,
                          CharacterType characterType) {
        return HasTargetIn<typename Dict::mapped_type::element_type>(dic.Values(), caster, areaType, radius, range,
                                                                     height, targetType, ignoreSkillInvisible,
                                                                     characterType);
    }
    // The same over a collection as Collection takes it.
    template <class T, class Range>
    static bool HasTargetIn(const Range& collection, ISkillActor* caster, EffectAreaType areaType, float radius,
                            float range, float height, EffectTargetType targetType, bool ignoreSkillInvisible,
                            CharacterType characterType);

    // The admitted actor nearest to the caster along x; on equal distance the earlier one.
    template <class Dict>
    static typename Dict::mapped_type GetNearestOne(const Dict& dic, ISkillActor* caster, EffectAreaType areaType,
                                                    float radius, float range, float height,
                                                    EffectTargetType targetType, bool ignoreSkillInvisible,
                                                    CharacterType characterType) {
        return GetNearestOneIn<typename Dict::mapped_type::element_type>(dic.Values(), caster, areaType, radius,
                                                                         range, height, targetType,
                                                                         ignoreSkillInvisible, characterType);
    }
    template <class T, class Range>
    static std::shared_ptr<T> GetNearestOneIn(const Range& collection, ISkillActor* caster, EffectAreaType areaType,
                                              float radius, float range, float height, EffectTargetType targetType,
                                              bool ignoreSkillInvisible, CharacterType characterType);

    // Empties every scratch list.
    static void ResetForTests();

private:
    template <class P>
    static ISkillActor* ActorOf(const std::shared_ptr<P>& p) { return p.get(); }
    static ISkillActor* ActorOf(ISkillActor* p) { return p; }
    template <class T>
    static bool Admit(std::vector<std::shared_ptr<T>>& result, ISkillActor* actor) {
        for (const auto& held : result) {
            if (held.get() == actor) return false;
        }
        result.push_back(std::static_pointer_cast<T>(actor->shared_from_this()));
        return true;
    }
    // One scratch list per actor class, emptied before HasTarget and GetNearestOne return.
    template <class T>
    static std::vector<std::shared_ptr<T>>& _collectionTemp() {
        static auto* list = [] {
            auto* l = new std::vector<std::shared_ptr<T>>();
            _RegisterScratch([l] { l->clear(); });
            return l;
        }();
        return *list;
    }
    template <class T>
    struct ScratchUse {
        std::vector<std::shared_ptr<T>>& list;
        ~ScratchUse() { list.clear(); }
    };
    static void _RegisterScratch(std::function<void()> clear);
};

template <class T, class Range>
std::vector<std::shared_ptr<T>>& SkillCollector::Collection(const Range& collection,
                                                            std::vector<std::shared_ptr<T>>& result,
                                                            ISkillActor* caster, EffectAreaType areaType, float radius,
                                                            float range, float height, EffectTargetType targetType,
                                                            bool ignoreSkillInvisible, CharacterType characterType) {
    // Without a caster there is no area to measure from.
    if (targetType == EffectTargetType::None || !caster) return result;
    if (typeid(*caster) == typeid(T) && CheckCharacterType(caster, characterType) &&
        CheckTargetType(caster, caster, targetType, ignoreSkillInvisible)) {
        Admit(result, caster);
    }
    if (std::shared_ptr<ISkillActor> root = caster->GetRootActor()) {
        if (typeid(*root) == typeid(T) && CheckCharacterType(root.get(), characterType) &&
            CheckTargetType(caster, root.get(), targetType, ignoreSkillInvisible)) {
            Admit(result, root.get());
        }
    }
    const CasterFacts facts(caster);
    for (const auto& member : collection) {
        ISkillActor* m = ActorOf(member);
        if (CheckCharacterType(m, characterType) && CheckTargetType(facts, m, targetType, ignoreSkillInvisible) &&
            SkillIntersector::Intersects(caster, m, areaType, radius, range, height)) {
            Admit(result, m);
        }
    }
    return result;
}

template <class T, class Range>
bool SkillCollector::HasTargetIn(const Range& collection, ISkillActor* caster, EffectAreaType areaType, float radius,
                                 float range, float height, EffectTargetType targetType, bool ignoreSkillInvisible,
                                 CharacterType characterType) {
    ScratchUse<T> scratch{_collectionTemp<T>()};
    Collection<T>(collection, scratch.list, caster, areaType, radius, range, height, targetType, ignoreSkillInvisible,
                  characterType);
    return !scratch.list.empty();
}

template <class T, class Range>
std::shared_ptr<T> SkillCollector::GetNearestOneIn(const Range& collection, ISkillActor* caster,
                                                   EffectAreaType areaType, float radius, float range, float height,
                                                   EffectTargetType targetType, bool ignoreSkillInvisible,
                                                   CharacterType characterType) {
    if (!caster) return nullptr;
    ScratchUse<T> scratch{_collectionTemp<T>()};
    Collection<T>(collection, scratch.list, caster, areaType, radius, range, height, targetType, ignoreSkillInvisible,
                  characterType);
    const float x = caster->GetActorPosition().x;
    std::shared_ptr<T> nearest;
    float best = 0.0f;
    for (const auto& candidate : scratch.list) {
        const float d = std::fabs(candidate->GetActorPosition().x - x);
        if (!nearest || d < best) {
            nearest = candidate;
            best = d;
        }
    }
    return nearest;
}

}  // namespace Client::Skill
