/*
 * Runs the game's Lua host: one interpreter and the handles of LuaMain's entry points. Init()
 * wraps Start() and undoes a partial start; Start() readies the module loader, opens the state,
 * binds the C++ API and only then loads LuaMain. Frame, focus and pause calls are passed on to the
 * stored handles, and Dispose() runs the script's Release before closing the interpreter. Without
 * a state the lookups return empty handles, while Require() throws.
 */
#include "app/lua/LuaManager.h"

#include "app/lua/LuaBinder.h"
#include "app/lua/LuaConst.h"
#include "app/lua/LuaHooks.h"
#include "app/lua/LuaLoader.h"
#include "app/lua/LuaMessages.h"
#include "engine/Console.h"
#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/lua/LuaExtensions.h"
#include "platform/lua/LuaLog.h"

namespace Client {

using Platform::Lua::LuaLog;
using Platform::Lua::LuaState;
using VantorEngine::Console;

namespace {
void RouteLogs() {
    LuaLog::info = [](const std::string& s) { Console::Log(s); };
    LuaLog::warning = [](const std::string& s) { Console::LogWarning(s); };
    LuaLog::error = [](const std::string& s) { Console::LogError(s); };
    LuaLog::designerError = [](const std::string& s) { Console::LogDesinerError(s); };
    LuaLog::isEditor = VantorEngine::OS::IsEditor();
}
}  // namespace

// Outside the editor, or when LoadFromInternet answers true, the path comes from GetFullPath and
// an empty answer throws. Otherwise it comes from LuaPckOutputPath, and an empty result only fails
// later, when LoadLuaFile() tries to open it.
std::string LuaManager::PackPath() const {
    bool fromServer = LuaHooks::LoadFromInternet && LuaHooks::LoadFromInternet();
    if (!VantorEngine::OS::IsEditor() || fromServer) {
        std::string path = LuaHooks::GetFullPath ? LuaHooks::GetFullPath(LuaMessages::PackLogicalPath) : std::string();
        if (path.empty()) {
            std::string line = Platform::Format(LuaMessages::NoPackPath, LuaMessages::PackLogicalPath);
            Console::LogError(line);
            throw Platform::FileNotFoundException(line);
        }
        return path;
    }
    return LuaHooks::LuaPckOutputPath ? LuaHooks::LuaPckOutputPath() : std::string();
}

// A second call after a successful one only logs. After a failure Inited stays false, so Init()
// can be tried again.
void LuaManager::Init() {
    if (Inited) {
        Platform::EngineConsole::LogError(LuaMessages::AlreadyInited);
        return;
    }
    try {
        Start();
    } catch (...) {
        // A half-started host keeps nothing: no interpreter, no open pack.
        _luaMain = nullptr;
        // Handles are dropped before the interpreter they refer to is closed.
        _luaInitFunc = _luaTickFunc = _luaLateTickFunc = _luaFixedTickFunc = nullptr;
        _luaOnFocusFunc = _luaOnPauseFunc = _luaReleaseFunc = nullptr;
        if (_luaState) _luaState->Close();
        _luaState.reset();
        LuaLoader::Instance().Dispose();
        throw;
    }
    Inited = true;
}

void LuaManager::Start() {
    LuaLoader& loader = LuaLoader::Instance();
    // Repeated per start, because the loader object outlives a start and its constructor ran only
    // once.
    Platform::Lua::LuaFileLoader::Install(&loader);
    bool pack = loader.LoadPck();
    loader.beZip = pack;
    // Loading the pack first means a missing or broken one fails before an interpreter exists.
    if (pack) loader.LoadLuaFile(PackPath());

    // Comes before Bind(), so that its cost line goes to the Console.
    RouteLogs();
    Platform::Lua::LuaStateOptions options;
    options.allowBinaryChunks = LuaConst::allowPrecompiledChunks;
    bool dev = PathSetting::Instance().IsCodeProject();
    if (!pack) {
        options.searchPaths = {LuaConst::luaDir(), LuaConst::bindingScriptDir()};
    } else if (VantorEngine::OS::IsEditor() && !dev && LuaHooks::ResPath) {
        // Lets ReadFile() find loose files here before it turns to the pack.
        options.searchPaths = {LuaConst::luaConfigDir()};
    }
    _luaState = std::make_unique<LuaState>(options);

    _luaState->OpenLibrary("pb", Platform::Lua::OpenPb);
    _luaState->OpenLibrary("struct", Platform::Lua::OpenStruct);
    _luaState->OpenLibrary("lpeg", Platform::Lua::OpenLpeg);
    _luaState->Start();

    // LuaMain may use the API while it loads, so binding comes before Require().
    LuaBinder::Bind(*_luaState);
    DelegateFactory::Init();

    _luaState->Require("LuaMain");
    _luaMain = _luaState->GetTable("LuaMain");
    // Every later call tests its handle first, which makes these entry points optional for
    // LuaMain.
    auto fn = [this](const char* name) { return _luaMain.GetLuaFunction(name); };
    _luaInitFunc = fn("Init");
    _luaTickFunc = fn("Tick");
    _luaLateTickFunc = fn("LateTick");
    _luaFixedTickFunc = fn("FixedTick");
    _luaOnFocusFunc = fn("OnFocus");
    _luaOnPauseFunc = fn("OnPause");
    _luaReleaseFunc = fn("Release");
    if (_luaInitFunc) _luaInitFunc.Call();
}

void LuaManager::Tick(float deltaTime) {
    if (_luaTickFunc) _luaTickFunc.Call(deltaTime);
}
void LuaManager::LateTick(float deltaTime) {
    if (_luaLateTickFunc) _luaLateTickFunc.Call(deltaTime);
}
void LuaManager::FixedTick(float deltaTime) {
    if (_luaFixedTickFunc) _luaFixedTickFunc.Call(deltaTime);
}
void LuaManager::OnFocus(bool focus) {
    if (_luaOnFocusFunc) _luaOnFocusFunc.Call(focus);
}
void LuaManager::OnPause(bool pause) {
    if (_luaOnPauseFunc) _luaOnPauseFunc.Call(pause);
}

// Release runs while the interpreter is still open; an exception from it is logged so that closing
// goes ahead. A second call returns at once, as the state is gone.
void LuaManager::Dispose() {
    if (!_luaState) return;
    if (_luaReleaseFunc) {
        try {
            _luaReleaseFunc.Call();
        } catch (const std::exception& e) {
            Console::LogError(Platform::Format(LuaMessages::ReleaseFailed, Platform::ExceptionMessage(e),
                                               Platform::ExceptionStack(e)));
        }
    }
    _luaState->Close();
    _luaState.reset();
}

void LuaManager::Require(const std::string& name) {
    if (!_luaState) throw Platform::InvalidOperationException("LuaManager has no Lua state to require " + name);
    _luaState->Require(name);
}

LuaManager::LuaTable LuaManager::RequireLuaTable(const std::string& name) {
    return _luaState ? _luaState->RequireTable(name) : LuaTable();
}

LuaManager::LuaFunction LuaManager::GetLuaFunction(const std::string& name) {
    return _luaState ? _luaState->GetFunction(name) : LuaFunction();
}

LuaManager::LuaTable LuaManager::GetTable(const std::string& name) {
    return _luaState ? _luaState->GetTable(name) : LuaTable();
}

void LuaManager::DoString(const std::string& chunk) {
    if (_luaState) _luaState->DoString(chunk, "LuaManager.DoString");
}

std::string LuaManager::GetTraceBack() const {
    if (!_luaState || !_luaState->IsOpen()) return {};
    lua_State* L = _luaState->L();
    int top = lua_gettop(L);
    std::string out;
    try {
        Platform::Lua::ProtectedRun(L, [&](lua_State* S) {
            lua_getglobal(S, "debug");
            if (!lua_istable(S, -1)) return;
            lua_getfield(S, -1, "traceback");
            lua_call(S, 0, 1);
            // For other types lua_tostring() gives null, which must not be assigned to a string.
            if (lua_type(S, -1) == LUA_TSTRING || lua_type(S, -1) == LUA_TNUMBER) out = lua_tostring(S, -1);
        });
    } catch (const std::exception&) {
        out.clear();
    }
    // Drops whatever the function above left on the stack, on each of its exits.
    lua_settop(L, top);
    return out;
}

void LuaManager::CollectGarbage() {
    if (_luaState) _luaState->CollectGarbage();
}

bool LuaManager::LogGC() const { return _luaState && _luaState->LogGC(); }

void LuaManager::SetLogGC(bool on) {
    if (_luaState) _luaState->SetLogGC(on);
}

void LuaManager::AttachProfiler() {
    if (profiler || !_luaState) return;
    profiler = _luaState->RequireTable(LuaMessages::ProfilerModule);
    // The table is passed as its own first argument, like profiler:start() in Lua.
    if (profiler) profiler.Invoke("start", profiler);
}

void LuaManager::DetachProfiler() {
    if (!profiler) return;
    LuaTable p = profiler;
    // Cleared before the call, so a failing stop still leaves the profiler detached.
    profiler = nullptr;
    p.Invoke("stop", p);
}

// Closes the state without calling the script's Release, unlike Dispose().
void LuaManager::ResetForTests() {
    if (_luaState) _luaState->Close();
    _luaState.reset();
    Inited = false;
    profiler = _luaMain = nullptr;
    _luaInitFunc = _luaTickFunc = _luaLateTickFunc = _luaFixedTickFunc = nullptr;
    _luaOnFocusFunc = _luaOnPauseFunc = _luaReleaseFunc = nullptr;
    LuaLoader::ResetForTests();
    LuaLog::ResetForTests();
}

}  // namespace Client
