/*
 * Builds a library table whose pack, unpack and size pass their arguments on to string.pack,
 * string.unpack and string.packsize, and opens LPeg beside it.
 */
#include "platform/lua/LuaExtensions.h"

extern "C" {
#include <lua-lpeg.h>
}

namespace Platform::Lua {

namespace {
// upvalue 1: the string library's function, captured when the module opened.
int Forward(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    // lua_call wants the function below its arguments: with two arguments the top is now 3, so 2
    // are passed.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}
}  // namespace

int OpenStruct(lua_State* L) {
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 0);
    int strlib = lua_gettop(L);
    lua_createtable(L, 0, 3);
    const char* names[][2] = {{"pack", "pack"}, {"unpack", "unpack"}, {"size", "packsize"}};
    for (auto& n : names) {
        lua_getfield(L, strlib, n[1]);
        lua_pushcclosure(L, Forward, 1);
        lua_setfield(L, -2, n[0]);
    }
    lua_remove(L, strlib);
    return 1;
}

int OpenLpeg(lua_State* L) { return luaopen_lpeg(L); }

}  // namespace Platform::Lua
