#pragma once
// One row per effect type: its name, the class that carries it out (none for None, Trigger
// and Count), the record class it reads, and whether the class collects its receivers once.
// The factory, the unsupported-type message and the editor's template factory all read it.
#include <memory>
#include <span>

#include "staticdata/Enums.h"

namespace StaticData {
struct EffectTemplate;
}

namespace Client::Skill {

class Effect;

struct EffectTypeRow {
    EffectType value;
    const char* name;
    const char* className;  // null: not an effect
    std::shared_ptr<Effect> (*reuse)();  // a pooled instance of the class
    std::shared_ptr<StaticData::EffectTemplate> (*newTemplate)();
    bool collectable;
};

std::span<const EffectTypeRow> EffectTypeRows();
// The row of the value, or null for a value outside the table.
const EffectTypeRow* FindEffectTypeRow(int value);

}  // namespace Client::Skill
