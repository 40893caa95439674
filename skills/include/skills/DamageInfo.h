#pragma once
// The record of one hit: who hit whom, how hard, whether on the beat, and the attacker as it was
// when the hitting effect was set up.
#include <cstdint>
#include <memory>

#include "skills/CharacterAttributeCache.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct DamageEffectTemplate;
}

namespace Client::Skill {

struct DamageInfo {
    // The root actor of the hitting effect's source.
    std::int64_t casterId = 0;
    // Filled by the damage intake.
    std::int64_t receiverId = 0;
    float damage = 0.0f;
    bool perfectHit = false;
    CharacterAttributeCache attributeCache;
    // None when the source was already gone.
    CharacterType casterType = CharacterType::None;
    // The damage effect's record ("template" to scripts).
    std::shared_ptr<StaticData::DamageEffectTemplate> template_;

    // The all-zero record.
    static DamageInfo Empty() { return {}; }
    // Such a hit must not fire the attacker's passive triggers.
    bool notTrigger() const;
    // Field by field; the snapshot stays shared with this record.
    DamageInfo Clone() const { return *this; }
};

}  // namespace Client::Skill
