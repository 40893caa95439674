// A registered C++ method called from Lua, and a Lua function called from C++, each against
// the raw Lua C API doing the same work. The "vs_raw" counter is the ratio, measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "platform/lua/LuaState.h"

namespace {

using namespace Platform::Lua;

struct Counter {
    std::int64_t total = 0;
    std::int64_t Add(std::int64_t v) { return total += v; }
};

int RawAdd(lua_State* L) {
    auto* c = static_cast<Counter*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushinteger(L, c->Add(luaL_checkinteger(L, 1)));
    return 1;
}

constexpr int kCallsPerChunk = 1000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_CppMethodFromLua(benchmark::State& state) {
    LuaState lua;
    Counter bound, raw;
    {
        Registrar r(lua.L());
        r.Class<Counter>("Counter").Method("Add", &Counter::Add).End();
        r.Finish();
    }
    lua.Set("c", &bound);
    lua_pushlightuserdata(lua.L(), &raw);
    lua_pushcclosure(lua.L(), RawAdd, 1);
    lua_setglobal(lua.L(), "rawAdd");
    LuaFunction boundLoop = lua.DoString<LuaFunction>(
        "return function(n) local c = c for i = 1, n do c:Add(i) end end");
    LuaFunction rawLoop = lua.DoString<LuaFunction>(
        "return function(n) local f = rawAdd for i = 1, n do f(i) end end");
    double boundSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        boundLoop.Call(kCallsPerChunk);
        boundSeconds += Seconds(t0);
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        rawLoop.Call(kCallsPerChunk);
        rawSeconds += Seconds(t1);
        state.ResumeTiming();
    }
    if (bound.total != raw.total) state.SkipWithError("the two loops disagree");
    state.counters["vs_raw"] = rawSeconds > 0 ? boundSeconds / rawSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
}
BENCHMARK(BM_CppMethodFromLua);

void BM_LuaFunctionFromCpp(benchmark::State& state) {
    LuaState lua;
    lua.DoString("total = 0 function Add(a, b) total = total + a + b return total end");
    LuaFunction add = lua.GetFunction("Add");
    lua_State* L = lua.L();
    double boundSeconds = 0, rawSeconds = 0;
    std::int64_t sink = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCallsPerChunk; ++i) sink += add.Invoke<std::int64_t>(i, 1);
        boundSeconds += Seconds(t0);
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCallsPerChunk; ++i) {
            // The same protection: a traceback handler and a protected call.
            int top = lua_gettop(L);
            lua_pushcfunction(L, [](lua_State* S) {
                luaL_traceback(S, S, lua_tostring(S, 1), 1);
                return 1;
            });
            lua_getglobal(L, "Add");
            lua_pushinteger(L, i);
            lua_pushinteger(L, 1);
            if (lua_pcall(L, 2, 1, top + 1) == LUA_OK) sink += lua_tointeger(L, -1);
            lua_settop(L, top);
        }
        rawSeconds += Seconds(t1);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["vs_raw"] = rawSeconds > 0 ? boundSeconds / rawSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
}
BENCHMARK(BM_LuaFunctionFromCpp);

}  // namespace
