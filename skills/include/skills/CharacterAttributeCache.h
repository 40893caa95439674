#pragma once
// A snapshot of an actor's 32 attribute values and buff ids, taken when an effect is set up and
// carried by its hits. Copies share the snapshot: a copy sees every later Cache of the original.
#include <array>
#include <memory>
#include <vector>

#include "staticdata/Enums.h"

namespace Client::Skill {

class ISkillActor;

class CharacterAttributeCache {
public:
    static constexpr int AttributeCount = 32;

    // Empties the snapshot (allocating it on first use), then fills it from the actor; a null
    // actor leaves every value 0 and no buff id.
    void Cache(ISkillActor* actor);
    // The stored value of attributes 1 to 31; -1 for None and every other number.
    float GetVariableValue(AttributeType attrType) const;
    // The stored buff ids; empty before the first Cache.
    const std::vector<int>& GetBuffIDs() const;
    void Clear();

private:
    std::shared_ptr<std::array<float, AttributeCount>> attributeCache;
    std::shared_ptr<std::vector<int>> buffIDs;
};

}  // namespace Client::Skill
