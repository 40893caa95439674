#pragma once
// What scripts see of the presentation layer, one table per class; the entry installs these
// through the Lua binder.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Classes of the in-house module (open module: "VantorEngine"), AudioEngine among them.
void RegisterPresentationEngineLua(Platform::Lua::Registrar& r);
// Classes of the game module (open module: "Client").
void RegisterPresentationLua(Platform::Lua::Registrar& r);

}  // namespace Client
