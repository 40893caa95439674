#pragma once
// The network's script API: NetManager with its records, result codes and connection events
// in the module Client, and the singleton holder in VantorEngine.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Slot (Modules, "VantorEngine").
void RegisterNetworkSingletonsLua(Platform::Lua::Registrar& r);
// Slot (Modules, "Client").
void RegisterNetworkLua(Platform::Lua::Registrar& r);

}  // namespace Client
