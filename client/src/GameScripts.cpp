/*
 * Calls a Lua module's function without arguments; false means Lua was not initialised, or the
 * module or function was not found.
 */
#include "client/GameScripts.h"

#include "app/lua/LuaManager.h"

namespace Client::GameScripts {

bool CallModuleFunction(const std::string& module, const std::string& function) {
    LuaManager& lua = LuaManager::Instance();
    if (!lua.Inited) return false;
    auto table = lua.RequireLuaTable(module);
    if (!table) return false;
    auto fn = table.GetLuaFunction(function);
    if (!fn) return false;
    fn.Call();
    return true;
}

}  // namespace Client::GameScripts
