#include "app/lua/ScriptCall.h"

#include "app/lua/LuaManager.h"
#include "platform/lua/LuaException.h"

namespace Client {

ScriptCall::ScriptCall(std::string module, std::string function, Require require)
    : _module(std::move(module)), _functionName(std::move(function)), _require(require) {}

// A missing module is no error here; a module that fails while loading is.
Platform::Lua::LuaTable ScriptCall::RequireIfPresent(const std::string& module) {
    LuaManager& lua = LuaManager::Instance();
    if (!lua.State()) return {};
    try {
        return lua.RequireLuaTable(module);
    } catch (const Platform::Lua::LuaException& e) {
        if (std::string(e.what()).find("module '" + module + "' not found") != std::string::npos) return {};
        throw;
    }
}

void ScriptCall::Forget() {
    _table = nullptr;
    _function = nullptr;
}

bool ScriptCall::Resolve() {
    LuaManager& lua = LuaManager::Instance();
    if (!lua.State()) {
        Forget();
        return false;
    }
    // Handles of a closed interpreter read as none, so a new one is searched again.
    if (_require == Require::EachCall || _table.IsNone()) {
        _table = RequireIfPresent(_module);
        _function = nullptr;
        if (_table.IsNone()) return false;
    }
    if (_function.IsNone()) _function = _table.GetLuaFunction(_functionName);
    return !_function.IsNone();
}

}  // namespace Client
