#pragma once
// One interpreter: opened with the standard libraries, the installed loader behind require,
// dofile and loadfile (no C-module searchers, no path environment variables), the scripts'
// logging globals and the binding utility table. Chunks load as text unless allowed otherwise.
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaRegistrar.h"

namespace Platform::Lua {

struct LuaStateOptions {
    // Added to the installed loader's search list (patterns or folders).
    std::vector<std::string> searchPaths;
    // Precompiled chunks are refused unless this is set.
    bool allowBinaryChunks = false;
};

class LuaState {
public:
    explicit LuaState(const LuaStateOptions& options = {});
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Closes the interpreter: every handle turns into none and host objects are released; the
    // last open state to close disposes the installed loader. Safe to call twice.
    void Close();
    bool IsOpen() const { return core_ && core_->L; }
    lua_State* L() const { return core_ ? core_->L : nullptr; }
    std::uint64_t Generation() const { return core_ ? core_->generation : 0; }
    StateCore& Core() { return *core_; }

    // Opens a library by its open function; require(name) then yields it.
    void OpenLibrary(const std::string& name, lua_CFunction open);
    // Marks the state started (after the extension libraries).
    void Start() { started_ = true; }
    bool Started() const { return started_; }

    // Runs a chunk of script text; chunkName is shown in errors.
    void DoString(const std::string& chunk, const std::string& chunkName = "LuaState.DoString");
    template <class R>
    R DoString(const std::string& chunk, const std::string& chunkName = "LuaState.DoString");
    // Runs a module read through the loader.
    void DoFile(const std::string& name);
    // Runs require(name).
    void Require(const std::string& name);
    // require(name) when it yields a table, else none.
    LuaTable RequireTable(const std::string& name);

    // Values by dotted path from the globals ("a.b.c"); a miss of a function or table is logged.
    LuaFunction GetFunction(const std::string& path, bool logMiss = true);
    LuaTable GetTable(const std::string& path, bool logMiss = true);
    template <class T>
    T Get(const std::string& path);
    template <class V>
    void Set(const std::string& path, const V& value);
    template <class R = void, class... A>
    R Call(const std::string& path, const A&... args);

    // Full collection, then release of every host object scripts no longer reference.
    void CollectGarbage();
    bool LogGC() const { return core_ && core_->logGC; }
    void SetLogGC(bool on) {
        if (core_) core_->logGC = on;
    }
    // debug.traceback() now.
    std::string Traceback();

private:
    // Pushes the value at path (nil when any step is missing) inside a protected run.
    static void PushPath(lua_State* L, const std::string& path);
    void InstallGlobals();
    void InstallSearchers();

    std::shared_ptr<StateCore> core_;
    bool started_ = false;
};

template <class R>
R LuaState::DoString(const std::string& chunk, const std::string& chunkName) {
    std::optional<std::decay_t<R>> out;
    if (!IsOpen()) ThrowNoState("run a chunk");
    ProtectedRun(L(), [&](lua_State* S) {
        if (luaL_loadbufferx(S, chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK) lua_error(S);
        lua_call(S, 0, 1);
        out.emplace(Stack<std::decay_t<R>>::Get(S, -1));
        lua_pop(S, 1);
    });
    return std::move(*out);
}

template <class T>
T LuaState::Get(const std::string& path) {
    std::optional<std::decay_t<T>> out;
    if (!IsOpen()) ThrowNoState("read a global");
    ProtectedRun(L(), [&](lua_State* S) {
        PushPath(S, path);
        out.emplace(Stack<std::decay_t<T>>::Get(S, -1));
        lua_pop(S, 1);
    });
    return std::move(*out);
}

template <class V>
void LuaState::Set(const std::string& path, const V& value) {
    if (!IsOpen()) ThrowNoState("write a global");
    ProtectedRun(L(), [&](lua_State* S) {
        auto dot = path.rfind('.');
        if (dot == std::string::npos) {
            lua_pushglobaltable(S);
        } else {
            PushPath(S, path.substr(0, dot));
            if (!lua_istable(S, -1)) luaL_error(S, "%s is not a table", path.substr(0, dot).c_str());
        }
        Stack<std::decay_t<V>>::Push(S, value);
        lua_setfield(S, -2, dot == std::string::npos ? path.c_str() : path.c_str() + dot + 1);
        lua_pop(S, 1);
    });
}

template <class R, class... A>
R LuaState::Call(const std::string& path, const A&... args) {
    LuaFunction f = GetFunction(path);
    if (f.IsNone()) throw Platform::InvalidOperationException("script function " + path + " does not exist");
    return f.template Invoke<R>(args...);
}

}  // namespace Platform::Lua
