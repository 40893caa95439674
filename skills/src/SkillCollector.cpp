/*
 * Decides whether an effect may hit an actor, by its relation to the caster and by its character
 * type. The caster's root and camp are read once into CasterFacts, so a caller testing many
 * targets can reuse them. Scratch-clearing callbacks are also kept here and run together by
 * ResetForTests.
 */
#include "skills/SkillCollector.h"

namespace Client::Skill {

namespace {

bool Has(EffectTargetType flags, EffectTargetType flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// Allocated on first use and not destroyed, so registration works during static initialization and
// the list outlives other statics.
std::vector<std::function<void()>>& Scratches() {
    static auto* clears = new std::vector<std::function<void()>>();
    return *clears;
}

}  // namespace

SkillCollector::CasterFacts::CasterFacts(ISkillActor* c) : caster(c) {
    if (!c) return;
    root = c->GetRootActor();
    camp = c->GetCampType();
}

bool SkillCollector::CheckTargetType(ISkillActor* caster, ISkillActor* target, EffectTargetType flags,
                                     bool ignoreSkillInvisible) {
    if (!target || flags == EffectTargetType::None || !target->IsActive()) return false;
    return CheckTargetType(CasterFacts(caster), target, flags, ignoreSkillInvisible);
}

bool SkillCollector::CheckTargetType(const CasterFacts& facts, ISkillActor* target, EffectTargetType flags,
                                     bool ignoreSkillInvisible) {
    ISkillActor* caster = facts.caster;
    if (!target || flags == EffectTargetType::None || !target->IsActive()) return false;
    // Self and root matches come before the invisibility test, so an invisible caster can still be
    // its own target.
    if (Has(flags, EffectTargetType::Self) && target == caster) return true;
    if (Has(flags, EffectTargetType::RootCaster) && caster && target == facts.root.get()) return true;
    if (!ignoreSkillInvisible && target->IsSkillInvisible()) return false;
    if (!caster) return false;
    if (Has(flags, EffectTargetType::Enemy) && target->GetCampType() != facts.camp) return true;
    if (Has(flags, EffectTargetType::Partner)) {
        if (target == caster || target->GetCampType() != facts.camp) return false;
        // Actors of one root (a character and its own sub-casters) are not each other's partners.
        return facts.root != target->GetRootActor();
    }
    return false;
}

bool SkillCollector::CheckCharacterType(ISkillActor* target, CharacterType mask) {
    if (!target || mask == CharacterType::None) return false;
    const int type = static_cast<int>(target->GetCharacterType());
    // A zero type would pass the test below against any mask.
    if (type == 0) return false;
    // All bits of the target's type must lie in the mask: mask 3 accepts type 1 but rejects type
    // 5.
    return (static_cast<int>(mask) & type) == type;
}

void SkillCollector::ResetForTests() {
    for (auto& clear : Scratches()) clear();
}

void SkillCollector::_RegisterScratch(std::function<void()> clear) { Scratches().push_back(std::move(clear)); }

}  // namespace Client::Skill
