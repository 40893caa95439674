#pragma once
// The Lua host: opens the pack, creates the interpreter with its three extension libraries,
// registers the script API, loads "LuaMain" and drives its seven functions.
#include <memory>
#include <string>

#include "engine/Singleton.h"
#include "platform/lua/LuaState.h"

namespace Client {

class LuaManager : public VantorEngine::Singleton<LuaManager> {
public:
    using LuaTable = Platform::Lua::LuaTable;
    using LuaFunction = Platform::Lua::LuaFunction;

    // Starts the host; any failure is raised and Inited stays false.
    void Init();
    bool Inited = false;

    // Forward to LuaMain; script errors raise LuaException (the frame guard logs them).
    void Tick(float deltaTime);
    void LateTick(float deltaTime);
    void FixedTick(float deltaTime);
    void OnFocus(bool focus);
    void OnPause(bool pause);
    // Calls LuaMain.Release (a failure is logged) and closes the interpreter.
    void Dispose();

    // require(name); fails without an interpreter.
    void Require(const std::string& name);
    // The module's table, or none without an interpreter.
    LuaTable RequireLuaTable(const std::string& name);
    LuaFunction GetLuaFunction(const std::string& name);
    LuaTable GetTable(const std::string& name);
    void DoString(const std::string& chunk);
    // debug.traceback() of the interpreter; "" without one.
    std::string GetTraceBack() const;
    void CollectGarbage();
    bool LogGC() const;
    void SetLogGC(bool on);
    void AttachProfiler();
    void DetachProfiler();

    Platform::Lua::LuaState* State() const { return _luaState.get(); }

    LuaTable profiler;
    LuaTable _luaMain;
    LuaFunction _luaInitFunc;
    LuaFunction _luaTickFunc;
    LuaFunction _luaLateTickFunc;
    LuaFunction _luaFixedTickFunc;
    LuaFunction _luaOnFocusFunc;
    LuaFunction _luaOnPauseFunc;
    LuaFunction _luaReleaseFunc;

    // Closes any interpreter and forgets everything (tests).
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<LuaManager>;
    LuaManager() = default;
    std::string PackPath() const;
    void Start();

    std::unique_ptr<Platform::Lua::LuaState> _luaState;
};

}  // namespace Client
