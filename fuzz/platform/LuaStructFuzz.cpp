// A format and data through the scripts' struct.unpack in a Lua state: the first byte is the
// format's length, the format follows, the rest is the data. Beyond not crashing: values that
// unpack pack again under the same format, and unpacking and packing those bytes once more
// gives the very same bytes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/EngineConsole.h"
#include "platform/lua/LuaExtensions.h"
#include "platform/lua/LuaState.h"

namespace {

constexpr const char* kScript = R"(
local struct = require 'struct'
function fuzz_roundtrip(fmt, data)
    local r = table.pack(pcall(struct.unpack, fmt, data))
    if not r[1] then return nil end
    -- the last result is the position after the data read
    local once = struct.pack(fmt, table.unpack(r, 2, r.n - 1))
    local again = table.pack(struct.unpack(fmt, once))
    return once, struct.pack(fmt, table.unpack(again, 1, again.n - 1))
end
)";

Platform::Lua::LuaState* g_state = nullptr;

std::string At(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    return std::string(s, n);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    g_state = new Platform::Lua::LuaState();
    g_state->OpenLibrary("struct", Platform::Lua::OpenStruct);
    g_state->DoString(kScript, "fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t formatLength = std::min<size_t>(data[0], size - 1);
    const std::string format(reinterpret_cast<const char*>(data) + 1, formatLength);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1 + formatLength, size - 1 - formatLength);

    lua_State* L = g_state->L();
    const int top = lua_gettop(L);
    lua_getglobal(L, "fuzz_roundtrip");
    lua_pushlstring(L, format.data(), format.size());
    lua_pushlstring(L, bytes.data(), bytes.size());
    if (lua_pcall(L, 2, 2, 0) != LUA_OK)
        Fuzz::Broken("unpacked values do not pack again", format + ": " + lua_tostring(L, -1));
    if (!lua_isnil(L, -2))
        Fuzz::Check(At(L, -2) == At(L, -1), "packed bytes change through a second unpack and pack", format);
    lua_settop(L, top);
    // What this input made is freed before the next, so the fuzzer's leak check (which runs
    // whenever an input leaves more allocations than frees) sees a balanced run.
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}
