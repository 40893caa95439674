#pragma once
// What scripts see of the static data: registered into the open module "StaticData".
#include "platform/lua/LuaRegistrar.h"

namespace StaticData {

void RegisterLua(Platform::Lua::Registrar& r);

}  // namespace StaticData
