#pragma once
// The rooms-and-encounters script API: StageUtility at global scope, its singleton access in
// VantorEngine, AIInterface in Client.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Slot (Global, "").
void RegisterEncountersGlobalLua(Platform::Lua::Registrar& r);
// Slot (Modules, "VantorEngine").
void RegisterEncountersSingletonsLua(Platform::Lua::Registrar& r);
// Slot (Modules, "Client").
void RegisterEncountersLua(Platform::Lua::Registrar& r);

}  // namespace Client
