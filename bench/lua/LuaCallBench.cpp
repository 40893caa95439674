// A registered C++ method called from Lua, and a Lua function called from C++, each against
// the raw Lua C API doing the same work; a script error that crosses C++ against the same
// crossing through a raw C function under the same traceback handler (the binding's), and
// against one that does not cross. The "vs_..." and "ratio" counters are the ratios, measured
// in the same run.
//
// The method call has two baselines: "vs_hand" is a hand binding doing the same work (a full
// userdata, a metatable with a methods table as __index, luaL_checkudata on self), "vs_raw" a
// plain C closure with no lookup, no self and no type test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/lua/LuaCore.h"
#include "platform/lua/LuaState.h"

namespace {

using namespace Platform::Lua;

struct Counter {
    std::int64_t total = 0;
    std::int64_t Add(std::int64_t v) { return total += v; }
};
// The same with a property: its instances need a function as __index for the getter.
struct PropertyCounter : Counter {};

int RawAdd(lua_State* L) {
    auto* c = static_cast<Counter*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushinteger(L, c->Add(luaL_checkinteger(L, 1)));
    return 1;
}

constexpr const char* kHandMeta = "HandCounter";

int HandAdd(lua_State* L) {
    auto* c = *static_cast<Counter**>(luaL_checkudata(L, 1, kHandMeta));
    lua_pushinteger(L, c->Add(luaL_checkinteger(L, 2)));
    return 1;
}

// The hand binding: self as a full userdata holding the pointer, methods through a table.
void PushHandCounter(lua_State* L, Counter* c) {
    *static_cast<Counter**>(lua_newuserdatauv(L, sizeof(Counter*), 0)) = c;
    if (luaL_newmetatable(L, kHandMeta)) {
        lua_newtable(L);
        lua_pushcfunction(L, HandAdd);
        lua_setfield(L, -2, "Add");
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

constexpr int kCallsPerChunk = 1000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Argument 0: a class with methods only; 1: a class that also has a property.
void BM_CppMethodFromLua(benchmark::State& state) {
    LuaState lua;
    PropertyCounter bound;
    Counter raw, hand;
    {
        Registrar r(lua.L());
        if (state.range(0) == 0) {
            r.Class<PropertyCounter>("Counter").Method("Add", [](PropertyCounter& c, std::int64_t v) { return c.Add(v); }).End();
        } else {
            r.Class<PropertyCounter>("Counter")
                .Method("Add", [](PropertyCounter& c, std::int64_t v) { return c.Add(v); })
                .Property("total", [](PropertyCounter& c) { return c.total; })
                .End();
        }
        r.Finish();
    }
    lua.Set("c", &bound);
    lua_pushlightuserdata(lua.L(), &raw);
    lua_pushcclosure(lua.L(), RawAdd, 1);
    lua_setglobal(lua.L(), "rawAdd");
    PushHandCounter(lua.L(), &hand);
    lua_setglobal(lua.L(), "hand");
    LuaFunction boundLoop = lua.DoString<LuaFunction>(
        "return function(n) local c = c for i = 1, n do c:Add(i) end end");
    LuaFunction rawLoop = lua.DoString<LuaFunction>(
        "return function(n) local f = rawAdd for i = 1, n do f(i) end end");
    LuaFunction handLoop = lua.DoString<LuaFunction>(
        "return function(n) local c = hand for i = 1, n do c:Add(i) end end");
    double boundSeconds = 0, rawSeconds = 0, handSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        boundLoop.Call(kCallsPerChunk);
        boundSeconds += Seconds(t0);
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        rawLoop.Call(kCallsPerChunk);
        rawSeconds += Seconds(t1);
        auto t2 = std::chrono::steady_clock::now();
        handLoop.Call(kCallsPerChunk);
        handSeconds += Seconds(t2);
        state.ResumeTiming();
    }
    if (bound.total != raw.total || bound.total != hand.total) state.SkipWithError("the loops disagree");
    state.counters["vs_hand"] = handSeconds > 0 ? boundSeconds / handSeconds : 0;
    state.counters["vs_raw"] = rawSeconds > 0 ? boundSeconds / rawSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
}
BENCHMARK(BM_CppMethodFromLua)->Arg(0)->Arg(1);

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
            // The same protection: the binding's traceback handler and a protected call.
            int top = lua_gettop(L);
            Platform::Lua::PushTraceback(L);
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

// The equal-work crossing in plain C: call the script under the same traceback handler the
// binding uses (so both sides build the traceback with the same function), and raise its
// message, traceback included, to the caller's pcall.
int RawThrough(lua_State* L) {
    Platform::Lua::PushTraceback(L);
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 0, 0, -2) != LUA_OK) return lua_error(L);
    return 0;
}

// A script error caught by pcall after crossing one C++ boundary (a bound function that calls
// back into the script), against the same crossing through a raw C function ("ratio", the
// target) and against the error caught by pcall with no crossing at all ("vs_plain_pcall").
void BM_ScriptErrorAcrossCpp(benchmark::State& state) {
    LuaState lua;
    {
        Registrar r(lua.L());
        r.Function("Through", [&lua](LuaFunction f) { f.Call(); });
        r.Finish();
    }
    lua_pushcfunction(lua.L(), RawThrough);
    lua_setglobal(lua.L(), "RawThrough");
    lua.DoString("function Fails() local t = nil; return t.x end");
    LuaFunction crossLoop = lua.DoString<LuaFunction>(
        "return function(n) local f, p, t = Fails, pcall, Through for i = 1, n do p(t, f) end end");
    LuaFunction rawLoop = lua.DoString<LuaFunction>(
        "return function(n) local f, p, t = Fails, pcall, RawThrough for i = 1, n do p(t, f) end end");
    LuaFunction plainLoop = lua.DoString<LuaFunction>(
        "return function(n) local f, p = Fails, pcall for i = 1, n do p(f) end end");
    // Both crossings hand the script the message with its traceback.
    const std::string crossText = lua.DoString<std::string>("local _, e = pcall(Through, Fails) return e");
    const std::string rawText = lua.DoString<std::string>("local _, e = pcall(RawThrough, Fails) return e");
    constexpr int kErrors = 100;
    double crossSeconds = 0, rawSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        crossLoop.Call(kErrors);
        crossSeconds += Seconds(t0);
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        rawLoop.Call(kErrors);
        rawSeconds += Seconds(t1);
        auto t2 = std::chrono::steady_clock::now();
        plainLoop.Call(kErrors);
        plainSeconds += Seconds(t2);
        state.ResumeTiming();
    }
    state.counters["ratio"] = rawSeconds > 0 ? crossSeconds / rawSeconds : 0;
    state.counters["vs_plain_pcall"] = plainSeconds > 0 ? crossSeconds / plainSeconds : 0;
    state.counters["tracebacks"] = crossText.find("stack traceback:") != std::string::npos &&
                                   rawText.find("stack traceback:") != std::string::npos;
    state.SetItemsProcessed(state.iterations() * kErrors);
    state.SetLabel("target: ratio at most 3");
}
BENCHMARK(BM_ScriptErrorAcrossCpp);

}  // namespace
