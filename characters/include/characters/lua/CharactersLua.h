#pragma once
// The characters' script API: the attribute value classes at global scope, the rest in the
// module Client.Character.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Slot (Global, "").
void RegisterAttributeLua(Platform::Lua::Registrar& r);
// Slot (Modules, "Client"); opens and closes Character inside it.
void RegisterCharactersLua(Platform::Lua::Registrar& r);
// Slot (Modules, "VantorEngine"): the character manager's singleton access.
void RegisterCharactersSingletonsLua(Platform::Lua::Registrar& r);

}  // namespace Client
