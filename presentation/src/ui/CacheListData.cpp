/*
 * Supplies list items by zero-based index, either straight from a Lua table or through a callable
 * paired with a given count. Both constructors throw when their source is absent, so a provider
 * that exists has something to read from.
 */
#include "presentation/ui/CacheListData.h"

#include <string>
#include <utility>

#include "platform/Exception.h"
#include "platform/lua/LuaCore.h"

CacheListArrayDataProvider::CacheListArrayDataProvider(Platform::Lua::LuaTable collection)
    : _collection(std::move(collection)) {
    if (_collection.IsNone()) throw Platform::ArgumentNullException("CacheListArrayDataProvider needs a list of items");
}

Platform::Lua::LuaRef CacheListArrayDataProvider::ProvideData(int index) {
    int num = ProvideDataNum();
    if (index < 0 || index >= num) {
        throw Platform::ArgumentOutOfRangeException("CacheListArrayDataProvider: index " + std::to_string(index) +
                                                    " is outside the " + std::to_string(num) + " items");
    }
    // Callers count from 0 and Lua from 1: index 0 reads slot 1, and the last valid index, num -
    // 1, reads slot num.
    return _collection.Get<Platform::Lua::LuaRef>(static_cast<lua_Integer>(index) + 1);
}

// Asks Lua for the length on each call, so the count follows later changes to the table. Without a
// Lua state the list counts as empty, and ProvideData then rejects every index.
int CacheListArrayDataProvider::ProvideDataNum() {
    lua_State* L = _collection.State();
    if (!L) return 0;
    lua_Integer n = 0;
    // The length operator may run a script metamethod.
    Platform::Lua::ProtectedRun(L, [&](lua_State* S) {
        _collection.Push(S);
        n = luaL_len(S, -1);
        lua_pop(S, 1);
    });
    return static_cast<int>(n);
}

CacheListReflactionDataProvider::CacheListReflactionDataProvider(int num, Func func) : _num(num), _func(std::move(func)) {
    if (!_func) throw Platform::ArgumentNullException("CacheListReflactionDataProvider needs a function giving the items");
}
