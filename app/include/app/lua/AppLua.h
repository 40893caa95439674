#pragma once
// What scripts see of the application shell's foundation.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Into the open module "VantorEngine": the host bridge's system utilities.
void RegisterVantorSystemLua(Platform::Lua::Registrar& r);
// Into the open module "Client": the bridge helpers, per-role preferences and the script callback.
void RegisterClientLua(Platform::Lua::Registrar& r);

}  // namespace Client
