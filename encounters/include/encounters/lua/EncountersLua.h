#pragma once
// The rooms-and-encounters script API: StageUtility at global scope, its singleton access and
// RhythmObject in VantorEngine, the scene module records in ClientArt, AIInterface, QTEInterface and
// the scene decoration in Client, the scene light and static batching in Client.Scene,
// TeachInterface in Client.Teach.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Slot (Global, "").
void RegisterEncountersGlobalLua(Platform::Lua::Registrar& r);
// Slot (Modules, "VantorEngine").
void RegisterEncountersSingletonsLua(Platform::Lua::Registrar& r);
// Slot (Modules, "VantorEngine").
void RegisterEncountersEngineLua(Platform::Lua::Registrar& r);
// Slot (Modules, "ClientArt").
void RegisterEncountersArtLua(Platform::Lua::Registrar& r);
// Slot (Modules, "Client"); Client.Scene and Client.Teach open inside it.
void RegisterEncountersLua(Platform::Lua::Registrar& r);

}  // namespace Client
