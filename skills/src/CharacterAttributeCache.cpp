/*
 * Snapshots an actor's attribute values and buff ids into storage that is allocated once and
 * refilled in place, so later reads need no actor and holders of the same pointers see the new
 * content.
 */
#include "skills/CharacterAttributeCache.h"

#include "skills/ISkillActor.h"

namespace Client::Skill {

void CharacterAttributeCache::Cache(ISkillActor* actor) {
    if (!attributeCache) attributeCache = std::make_shared<std::array<float, AttributeCount>>();
    if (!buffIDs) buffIDs = std::make_shared<std::vector<int>>();
    attributeCache->fill(0.0f);
    buffIDs->clear();
    if (!actor) return;
    // Slot 0 (None) is asked too, as the actor may count on every read.
    for (int k = 0; k < AttributeCount; ++k) (*attributeCache)[k] = actor->GetVariableValue(static_cast<AttributeType>(k));
    const auto& ids = actor->GetBuffIDs();
    buffIDs->insert(buffIDs->end(), ids.begin(), ids.end());
}

// Slot 0 and out-of-range types give -1; a valid type gives 0 until Cache has run.
float CharacterAttributeCache::GetVariableValue(AttributeType attrType) const {
    const int k = static_cast<int>(attrType);
    if (k < 1 || k >= AttributeCount) return -1.0f;
    return attributeCache ? (*attributeCache)[k] : 0.0f;
}

const std::vector<int>& CharacterAttributeCache::GetBuffIDs() const {
    // Static, so the returned reference outlives the call.
    static const std::vector<int> none;
    return buffIDs ? *buffIDs : none;
}

void CharacterAttributeCache::Clear() {
    if (attributeCache) attributeCache->fill(0.0f);
    if (buffIDs) buffIDs->clear();
}

}  // namespace Client::Skill
