#pragma once
// The game library's script registrations: the entry folder's own classes and those of the
// libraries the shell's foundation cannot reach (static data).
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Into the open module "VantorEngine": the settings singleton.
void RegisterEntrySingletonsLua(Platform::Lua::Registrar& r);
// Into the open module "Client": the settings and the scripts' game utilities.
void RegisterEntryLua(Platform::Lua::Registrar& r);
// Adds the registrations above and the static data's to the binder; safe to call again.
void InstallLuaRegistrations();

}  // namespace Client
