#pragma once
// What scripts see of the launcher's files: the notice tools and their script copies, and
// the scripts' notice re-download.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Into the open module "VantorEngine": the two notice tools and their singleton entries.
void RegisterLauncherEngineLua(Platform::Lua::Registrar& r);
// Into the open module "Client": CdnFileDownloader and Client.NetWork's notice copies.
void RegisterLauncherLua(Platform::Lua::Registrar& r);

}  // namespace Client
