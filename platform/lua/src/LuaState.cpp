/*
 * Owns a Lua state from creation to close and gives C++ ways to run chunks, load files and look up
 * functions and tables. The constructor ties the state to its StateCore, then replaces the module
 * searchers and several globals, so script files are read through the installed LuaFileLoader
 * instead of Lua's own file access. Calls from C++ enter Lua through ProtectedRun, which the small
 * C functions rely on when they raise Lua errors. Close tears down in a fixed order and also
 * serves the destructor and a failed constructor.
 */
#include "platform/lua/LuaState.h"

#include <atomic>

#include "platform/Format.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaLog.h"

namespace Platform::Lua {

namespace {

// The constructor increments before use, so generations start at 1 and each state gets its own. A
// LuaRef compares this number to tell whether its state is still the one it came from.
std::atomic<std::uint64_t> g_generation{0};
// Open states share the installed loader; the last one to close disposes it.
std::atomic<int> g_openStates{0};

// Loads bytes as a chunk named "@" + name; text only unless the state allows precompiled ones.
int LoadChunk(lua_State* L, const std::string& bytes, const std::string& name) {
    StateCore* core = CoreOf(L);
    const char* mode = core && core->allowBinaryChunks ? "bt" : "t";
    std::string chunkName = "@" + name;
    return luaL_loadbufferx(L, bytes.data(), bytes.size(), chunkName.c_str(), mode);
}

int Searcher(lua_State* L) {
    std::string name = luaL_checkstring(L, 1);
    LuaFileLoader& loader = LuaFileLoader::Current();
    auto bytes = loader.ReadFile(name);
    if (!bytes) {
        // require puts "\n\t" before each searcher's reason itself.
        std::string reason = loader.FindFileError(name);
        lua_pushlstring(L, reason.data(), reason.size());
        return 1;
    }
    // The message from the failed load is on top of the stack and lua_error raises it. A file that
    // is found but does not compile thus ends the require at once, instead of counting as not
    // found.
    if (LoadChunk(L, *bytes, name) != LUA_OK) return lua_error(L);
    // require passes this second result on to the loaded chunk as its second argument.
    lua_pushstring(L, name.c_str());
    return 2;
}

int ScriptDoFile(lua_State* L) {
    std::string name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    LuaFileLoader& loader = LuaFileLoader::Current();
    auto bytes = loader.ReadFile(name);
    if (!bytes) return luaL_error(L, "cannot open %s: %s", name.c_str(), loader.FindFileError(name).c_str());
    if (LoadChunk(L, *bytes, name) != LUA_OK) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // Only the file name lies below the results, because the stack was cut to one entry and
    // lua_call consumed the chunk. With two results the top is 3 and 2 is returned.
    return lua_gettop(L) - 1;
}

int ScriptLoadFile(lua_State* L) {
    std::string name = luaL_checkstring(L, 1);
    // An explicit nil counts as an environment; only an absent third argument does not.
    bool hasEnv = !lua_isnone(L, 3);
    LuaFileLoader& loader = LuaFileLoader::Current();
    auto bytes = loader.ReadFile(name);
    if (!bytes) {
        lua_pushnil(L);
        lua_pushstring(L, Platform::Format("cannot open {0}: {1}", name, loader.FindFileError(name)).c_str());
        return 2;
    }
    if (LoadChunk(L, *bytes, name) != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(L, 3);
        // The first upvalue of a loaded main chunk is _ENV. lua_setupvalue pops the value only
        // when it succeeds, so on failure it is popped here to leave the chunk on top.
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

// The standard load (upvalue 1) with its mode forced to text unless the state allows
// precompiled chunks: malformed bytecode is not checked by the interpreter.
int ScriptLoad(lua_State* L) {
    StateCore* core = CoreOf(L);
    if (!(core && core->allowBinaryChunks)) {
        // Pads only as far as the mode: load(s) becomes load(s, nil, "t"). A fourth argument must
        // not be added, since the standard load would take even a nil there as the chunk's
        // environment.
        if (lua_gettop(L) < 3) lua_settop(L, 3);
        lua_pushliteral(L, "t");
        lua_replace(L, 3);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// "Lua: " + tostring of each argument, tab separated, and the traceback when asked.
std::string Collect(lua_State* L, bool withTraceback) {
    int n = lua_gettop(L);
    std::string text = "Lua: ";
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        if (i > 1) text += '\t';
        // A tostring result that is neither string nor number adds no text, but its tab is still
        // written.
        if (s) text.append(s, len);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (withTraceback) {
        lua_getglobal(L, "debug");
        if (lua_istable(L, -1) && lua_getfield(L, -1, "traceback") == LUA_TFUNCTION) {
            lua_call(L, 0, 1);
            if (const char* s = lua_tostring(L, -1)) text += std::string("\n") + s;
        }
        // The lookup leaves one or two values behind, depending on the branch taken, so the stack
        // is cut back to the arguments.
        lua_settop(L, n);
    }
    return text;
}

int IsNull(lua_State* L) {
    // Null covers a missing or nil argument, the null light userdata that InstallGlobals stores as
    // Binding.null and, below, an object box whose Get returns null.
    bool null = lua_isnoneornil(L, 1) || (lua_islightuserdata(L, 1) && !lua_touserdata(L, 1));
    if (!null)
        if (ObjectBox* box = ToBox(L, 1)) null = box->Get() == nullptr;
    lua_pushboolean(L, null);
    return 1;
}

int TypeOf(lua_State* L) {
    std::string name = TypeNameAt(L, 1);
    lua_pushstring(L, name.c_str());
    return 1;
}

}  // namespace

LuaState::LuaState(const LuaStateOptions& options) {
    core_ = std::make_shared<StateCore>();
    core_->generation = ++g_generation;
    core_->allowBinaryChunks = options.allowBinaryChunks;
    lua_State* L = luaL_newstate();
    if (!L) throw Platform::InvalidOperationException("cannot create a Lua state");
    *static_cast<StateCore**>(lua_getextraspace(L)) = core_.get();
    // Close returns early while L is null, so L and the count of open states are set before the
    // first step whose failure leads to Close.
    core_->L = L;
    ++g_openStates;
    try {
        ProtectedRun(L, [](lua_State* S) {
            // The package library must not read LUA_PATH / LUA_CPATH.
            lua_pushboolean(S, 1);
            lua_setfield(S, LUA_REGISTRYINDEX, "LUA_NOENV");
            luaL_openlibs(S);
        });
        InstallSearchers();
        InstallGlobals();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the state has to be closed here.
        Close();
        throw;
    }
    for (const auto& p : options.searchPaths) LuaFileLoader::Current().AddSearchPath(p);
}

LuaState::~LuaState() { Close(); }

void LuaState::Close() {
    // Makes repeated calls do nothing, as when the destructor follows an explicit Close, so a
    // state is subtracted from g_openStates only once.
    if (!core_ || !core_->L) return;
    if (--g_openStates == 0) LuaFileLoader::Current().Dispose();
    lua_State* L = core_->L;
    // Set before lua_close, which runs the finalizers of all remaining objects, so code reached
    // from them can see that the state is going away.
    core_->closing = true;
    lua_close(L);
    core_->L = nullptr;
    core_->pendingRelease.clear();
    core_->ReleaseClosing();
    core_->callbacks.clear();
    // Cleared only after lua_close: PushOverloadSet was given bare pointers to these sets, and a
    // finalizer can still call such a function while the state closes.
    core_->overloadSets.clear();
    core_->classes.clear();
    core_->lazy.clear();
    core_->lazyByClass.clear();
    started_ = false;
}

void LuaState::InstallSearchers() {
    ProtectedRun(L(), [](lua_State* S) {
        lua_getglobal(S, "package");
        lua_pushliteral(S, "");
        lua_setfield(S, -2, "path");
        lua_pushliteral(S, "");
        lua_setfield(S, -2, "cpath");
        lua_pushnil(S);
        lua_setfield(S, -2, "loadlib");
        // preload first, then the installed loader; no file or C-module searchers.
        lua_getfield(S, -1, "searchers");
        lua_createtable(S, 2, 0);
        lua_rawgeti(S, -2, 1);
        lua_rawseti(S, -2, 1);
        PushFunction(S, Searcher);
        lua_rawseti(S, -2, 2);
        // The stack holds package, the old list and the new list, so -3 is package. require reads
        // this field at each call, which is why replacing the list takes effect.
        lua_setfield(S, -3, "searchers");
        lua_pop(S, 2);
    });
}

void LuaState::InstallGlobals() {
    ProtectedRun(L(), [](lua_State* S) {
        // The standard load is captured as ScriptLoad's upvalue before the global is overwritten;
        // ScriptLoad forwards to it.
        lua_getglobal(S, "load");
        lua_pushcclosure(S, ScriptLoad, 1);
        lua_setglobal(S, "load");
        Registrar r(S);
        r.RawFunction("dofile", ScriptDoFile);
        r.RawFunction("loadfile", ScriptLoadFile);
        r.RawFunction("print", [](lua_State* L) {
            LuaLog::Info(Collect(L, LuaLog::isEditor));
            return 0;
        });
        r.RawFunction("warning", [](lua_State* L) {
            LuaLog::Warning(Collect(L, true));
            return 0;
        });
        // Unlike the standard error, this one logs with a traceback and returns, so the calling
        // script carries on after it.
        r.RawFunction("error", [](lua_State* L) {
            LuaLog::Error(Collect(L, true));
            return 0;
        });
        r.RawFunction("designerError", [](lua_State* L) {
            LuaLog::DesignerError(Collect(L, true));
            return 0;
        });
        for (const char* name : {"editorPrint", "editorWarning", "editorError", "editorDesignerError"})
            r.RawFunction(name, [](lua_State*) { return 0; });
        r.BeginModule("Binding");
        r.RawFunction("IsNull", IsNull);
        r.RawFunction("TypeOf", TypeOf);
        // BeginModule left the Binding table on top and RawFunction pops what it pushes, so -2 is
        // that table here.
        lua_pushlightuserdata(S, nullptr);
        lua_setfield(S, -2, "null");
        r.EndModule();
        r.Finish();
    });
}

void LuaState::OpenLibrary(const std::string& name, lua_CFunction open) {
    if (!IsOpen()) ThrowNoState("open a library");
    ProtectedRun(L(), [&](lua_State* S) {
        // The final 0 means no global is created. The library is entered in package.loaded, where
        // a script's require finds it.
        luaL_requiref(S, name.c_str(), open, 0);
        lua_pop(S, 1);
    });
}

void LuaState::DoString(const std::string& chunk, const std::string& chunkName) {
    if (!IsOpen()) ThrowNoState("run a chunk");
    ProtectedRun(L(), [&](lua_State* S) {
        // Accepts text only, whatever allowBinaryChunks says, and passes chunkName as given,
        // without the "@" that LoadChunk adds.
        if (luaL_loadbufferx(S, chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK) lua_error(S);
        lua_call(S, 0, 0);
    });
}

void LuaState::DoFile(const std::string& name) {
    if (!IsOpen()) ThrowNoState("run a file");
    ProtectedRun(L(), [&](lua_State* S) {
        // Goes through the global function, so reading the file, the binary chunk rule and the
        // error text are those of ScriptDoFile unless a script has replaced the global.
        lua_getglobal(S, "dofile");
        lua_pushstring(S, name.c_str());
        lua_call(S, 1, 0);
    });
}

void LuaState::Require(const std::string& name) {
    if (!IsOpen()) ThrowNoState("require " + name);
    ProtectedRun(L(), [&](lua_State* S) {
        lua_getglobal(S, "require");
        lua_pushstring(S, name.c_str());
        lua_call(S, 1, 0);
    });
}

LuaTable LuaState::RequireTable(const std::string& name) {
    // A closed state gives an empty result here and in GetFunction and GetTable, whereas Require,
    // DoFile and DoString throw.
    if (!IsOpen()) return {};
    LuaTable out;
    ProtectedRun(L(), [&](lua_State* S) {
        lua_getglobal(S, "require");
        lua_pushstring(S, name.c_str());
        lua_call(S, 1, 1);
        out = LuaTable::FromStack(S, -1);
        lua_pop(S, 1);
    });
    // A module that sets a global instead of returning its table.
    if (out.IsNone()) out = GetTable(name, false);
    return out;
}

// Leaves exactly one value on the stack. For "A.B" it starts at the globals, replaces them with A
// and then A with B; if A is neither a table nor an object box, the result is nil instead of an
// indexing error.
void LuaState::PushPath(lua_State* L, const std::string& path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!lua_istable(L, -1) && !ToBox(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        // This respects metamethods, so a path can pass through object boxes and can trigger a
        // lazy registration on a module table.
        lua_getfield(L, -1, part.c_str());
        lua_remove(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

LuaFunction LuaState::GetFunction(const std::string& path, bool logMiss) {
    if (!IsOpen()) return {};
    LuaFunction out;
    ProtectedRun(L(), [&](lua_State* S) {
        PushPath(S, path);
        out = LuaFunction::FromStack(S, -1);
        lua_pop(S, 1);
    });
    if (out.IsNone() && logMiss) LuaLog::Warning(Platform::Format("[Lua] function {0} does not exist", path));
    return out;
}

LuaTable LuaState::GetTable(const std::string& path, bool logMiss) {
    if (!IsOpen()) return {};
    LuaTable out;
    ProtectedRun(L(), [&](lua_State* S) {
        PushPath(S, path);
        out = LuaTable::FromStack(S, -1);
        lua_pop(S, 1);
    });
    if (out.IsNone() && logMiss) LuaLog::Warning(Platform::Format("[Lua] table {0} does not exist", path));
    return out;
}

void LuaState::CollectGarbage() {
    if (!IsOpen()) return;
    lua_gc(L(), LUA_GCCOLLECT);
    ReleaseCollected(*core_);
}

std::string LuaState::Traceback() { return IsOpen() ? Lua::Traceback(L()) : std::string(); }

}  // namespace Platform::Lua
