#pragma once
// What scripts see of the in-house layer: registered into the open module "VantorEngine".
#include "platform/lua/LuaRegistrar.h"

namespace VantorEngine {

void RegisterLua(Platform::Lua::Registrar& r);

}  // namespace VantorEngine
