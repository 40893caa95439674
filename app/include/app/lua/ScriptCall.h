#pragma once
// One script function the system calls by module and name. The module's table is required on
// first need and kept once found (or required again before every call, for modules that ask
// for it); the function is looked up until found and then kept. A missing interpreter, module
// or function makes a call a silent no-op; an error inside the script raises LuaException.
// Kept handles belong to one interpreter: a new one is searched again.
#include <cstdint>
#include <string>

#include "platform/lua/LuaRef.h"

namespace Client {

class ScriptCall {
public:
    enum class Require { Once, EachCall };

    ScriptCall(std::string module, std::string function, Require require = Require::Once);

    // Calls the function with int, int64, float, bool or string arguments; false when there
    // was nothing to call.
    template <class... A>
    bool Call(const A&... args) {
        if (!Resolve()) return false;
        _function.Call(args...);
        return true;
    }
    // Finds the table and the function where they are not kept yet; whether both exist.
    bool Resolve();
    void Forget();
    // The module's table, required now; none without an interpreter or when no such module
    // exists (a module that fails while loading raises).
    static Platform::Lua::LuaTable RequireIfPresent(const std::string& module);

    const std::string& Module() const { return _module; }
    const std::string& Function() const { return _functionName; }

private:
    std::string _module;
    std::string _functionName;
    Require _require;
    Platform::Lua::LuaTable _table;
    Platform::Lua::LuaFunction _function;
};

}  // namespace Client
