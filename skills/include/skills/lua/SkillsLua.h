#pragma once
// The skills' script API: BattleStatistics in Client, hit records and the combat enumerations in
// Client.Skill.
#include <string>

#include "platform/lua/LuaRegistrar.h"
#include "staticdata/Enums.h"

namespace Client {

// Slot (Modules, "VantorEngine"): the singleton access of BattleStatistics.
void RegisterSkillsSingletonsLua(Platform::Lua::Registrar& r);
// Slot (Modules, "Client"); opens and closes Skill inside it.
void RegisterSkillsLua(Platform::Lua::Registrar& r);

// An enumeration of the static-data schema under its own name, with every member of its table.
template <class E>
void RegisterSchemaEnum(Platform::Lua::Registrar& r) {
    const auto& info = StaticData::EnumTraits<E>::Info();
    auto e = r.Enum<E>(info.name);
    for (const auto& m : info.members) e.Value(m.name, static_cast<E>(m.value));
    e.End();
}

}  // namespace Client
