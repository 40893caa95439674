/*
 * Lets scripts call C++ functions and hold host objects, and carries failures across the border
 * both ways. Calls from a script enter through a closure whose trampoline turns C++ exceptions
 * into script errors, while ProtectedRun and CallTraced run script code and bring its errors back
 * as LuaException. A host object travels as a boxed userdata with one metatable per class and
 * state, and members are copied down from base to derived classes. The registry holds metatables,
 * caches and references, and the StateCore in the state's extra space holds the C++ side of the
 * bookkeeping. While that core is closing, new callables and owners are parked in it, because Lua
 * no longer finalizes new userdata.
 */
#include "platform/lua/LuaCore.h"

#include <cxxabi.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaLog.h"
#include "platform/lua/LuaStack.h"
#include "platform/Format.h"

namespace Platform::Lua {

namespace {

// Registry keys: addresses of these statics.
char kBoxMarker;
char kFunctionMeta;
// Keys a table with weak values that maps a host address to its userdata, so pushing the same
// object twice normally gives the same Lua value.
char kObjectCache;
// The last error message that already carries a traceback (see the trampoline).
char kTracedError;

// Constructed in place inside a Lua userdata, so Lua owns the memory and BoundFunctionGc runs the
// destructor.
struct BoundFunction {
    std::string name;
    RawFunction fn;
};

}  // namespace

// A class counts as its own descendant. A null cls gives false.
bool IsA(const ClassInfo* cls, const ClassInfo* target) {
    for (const ClassInfo* c = cls; c; c = c->base)
        if (c == target) return true;
    return false;
}

// The pointer is adjusted one level at a time, because a base part can sit at another address than
// the whole object. With C derived from B derived from A, a cast from C to A applies C's toBase,
// then B's. The result is null when the target is not on the chain or a link has no toBase.
void* CastTo(const ClassInfo* from, void* p, const ClassInfo* to) {
    for (const ClassInfo* c = from; c; c = c->base) {
        // Tested before toBase is looked at, so a cast to the object's own class works even for a
        // class without one.
        if (c == to) return p;
        if (!c->toBase) return nullptr;
        p = c->toBase(p);
    }
    return nullptr;
}

// Lua starts each coroutine's extra space as a copy of the main thread's, so a coroutine finds the
// same core as its state.
StateCore* CoreOf(lua_State* L) { return *static_cast<StateCore**>(lua_getextraspace(L)); }

namespace {
// Name of the bound function this thread is running, for ArgError; null when there is none to
// report.
thread_local const std::string* g_calling = nullptr;

std::unordered_map<std::type_index, SceneClass>& SceneClasses() {
    // Built on first use, so a registration that runs during static initialization finds the map
    // already constructed.
    static std::unordered_map<std::type_index, SceneClass> classes;
    return classes;
}
std::mutex g_sceneClassesLock;
}  // namespace

// Keeps the pointer, not a copy, so the string must outlive the scope. The saved value makes
// scopes nest: leaving an inner call brings back the outer name.
CallScope::CallScope(const std::string* name) : saved_(g_calling) { g_calling = name; }
CallScope::~CallScope() { g_calling = saved_; }
const std::string* CallScope::Current() { return g_calling; }

void RegisterSceneClass(const std::type_info& type, SceneClass sc) {
    std::lock_guard<std::mutex> lock(g_sceneClassesLock);
    // A second registration for the same type replaces the first.
    SceneClasses()[std::type_index(type)] = sc;
}

const SceneClass* FindSceneClass(const std::type_info& type) {
    std::lock_guard<std::mutex> lock(g_sceneClassesLock);
    auto it = SceneClasses().find(std::type_index(type));
    // The pointer is used after the lock is released. It stays good across later insertions, since
    // an unordered_map does not move its elements when it rehashes.
    return it == SceneClasses().end() ? nullptr : &it->second;
}

// Raises a script error and does not return. Inside a CallScope named Move, a string in the second
// place gives "bad argument #2 to Move (number expected, got string)".
void ArgError(lua_State* L, int idx, const char* expected) {
    std::string got = TypeNameAt(L, idx);
    if (const std::string* fn = CallScope::Current())
        luaL_error(L, "bad argument #%d to %s (%s expected, got %s)", idx, fn->c_str(), expected, got.c_str());
    luaL_error(L, "bad argument #%d (%s expected, got %s)", idx, expected, got.c_str());
    throw 0;  // not reached: luaL_error does not return
}

// ---- the trampoline -----------------------------------------------------------------------

namespace {

// The type the interpreter throws for a script error, learnt from the interpreter itself: any
// other throw, of whatever type (pointers too), is a C++ failure.
const std::type_info* InterpreterErrorType() {
    // Runs once per process: a throwaway state raises an error on purpose and the handler notes
    // the type in flight. Later calls only read the stored result.
    static const std::type_info* type = [] {
        const std::type_info* seen = nullptr;
        lua_State* L = luaL_newstate();
        if (!L) return seen;
        lua_pushcfunction(L, [](lua_State* S) -> int {
            try {
                // Raises the value on top of the stack, here the light userdata argument itself,
                // so nothing has to be pushed first.
                lua_error(S);
            } catch (...) {
                *static_cast<const std::type_info**>(lua_touserdata(S, 1)) = abi::__cxa_current_exception_type();
                // The interpreter's own pcall has to receive its exception, or the probe call
                // would not end as a normal script error.
                throw;
            }
            return 0;
        });
        lua_pushlightuserdata(L, &seen);
        lua_pcall(L, 1, 0, 0);
        lua_close(L);
        return seen;
    }();
    return type;
}

// True inside a catch handler whose exception is the interpreter's own error.
bool IsInterpreterError() {
    const std::type_info* current = abi::__cxa_current_exception_type();
    const std::type_info* lua = InterpreterErrorType();
    return current && lua && *current == *lua;
}

// Pushes the failure's message for the script error. A message that already carries the
// traceback of where it left the script is remembered, so no outer handler adds a second one.
[[gnu::cold, gnu::noinline]] void PushFailure(lua_State* L, const std::string& message, bool traced) {
    // Pushed with its length, so a message with embedded zero bytes arrives whole.
    lua_pushlstring(L, message.data(), message.size());
    if (traced) {
        // A copy goes to the registry while the original stays on top for lua_error.
        // TracebackHandler later compares the error it receives with this copy.
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kTracedError);
    }
}

}  // namespace

// The C++ frames of the call have unwound before a handler runs; only the message crosses
// into Lua. The script error is raised once the handler has ended, so its unwinding starts
// with the C++ failure already gone and no handler left to close on the way out.
template <class Call>
inline int Guarded(lua_State* L, Call&& call) {
    try {
        return call();
    } catch (const LuaException& e) {
        // A LuaException that brings a traceback has already been through a protected run, so its
        // text is marked and passes outer handlers unchanged.
        PushFailure(L, e.Message(), !e.Traceback().empty());
    } catch (const std::exception& e) {
        PushFailure(L, Platform::ExceptionMessage(e), false);
    } catch (...) {
        if (IsInterpreterError()) throw;  // let it reach its pcall
        PushFailure(L, "unknown C++ exception", false);
    }
    // Reached only after a handler has pushed a message, which is the value raised here.
    return lua_error(L);
}

// The BoundFunction is an upvalue of the closure being called, so it cannot be collected while the
// call runs.
static int Trampoline(lua_State* L) {
    auto* bf = static_cast<BoundFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guarded(L, [&] { return bf->fn(L); });
}

static int OverloadTrampoline(lua_State* L) {
    void* set = lua_touserdata(L, lua_upvalueindex(1));
    return Guarded(L, [&] { return DispatchOverloads(L, set); });
}

// The set is passed as a light userdata, which Lua neither owns nor frees, so it must outlive
// every closure made from it.
void PushOverloadSet(lua_State* L, void* set) {
    lua_pushlightuserdata(L, set);
    lua_pushcclosure(L, OverloadTrampoline, 1);
}

// Only the destructor runs here; Lua frees the block itself.
static int BoundFunctionGc(lua_State* L) {
    static_cast<BoundFunction*>(lua_touserdata(L, 1))->~BoundFunction();
    return 0;
}

void PushFunction(lua_State* L, RawFunction fn) {
    if (StateCore* core = CoreOf(L); core && core->closing) {
        // Made by a finalizer during the close: this userdata is never finalized, so the core
        // keeps the callable (a reference wrapper allocates nothing).
        core->closingFunctions.push_back(std::move(fn));
        // The reference points into closingFunctions, so that element must keep its address until
        // ReleaseClosing.
        fn = std::ref(core->closingFunctions.back());
    }
    void* mem = lua_newuserdatauv(L, sizeof(BoundFunction), 0);
    new (mem) BoundFunction{{}, std::move(fn)};
    // The metatable is made on the first push in a state and found in the registry afterwards.
    // Either way it ends on top, directly above the new userdata.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kFunctionMeta) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 2);
        lua_pushcfunction(L, BoundFunctionGc);
        // Must be in place before lua_setmetatable: Lua marks a userdata for finalization only if
        // the metatable has __gc at that moment.
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kFunctionMeta);
    }
    lua_setmetatable(L, -2);
    // Takes the userdata off the stack as its upvalue, leaving just the closure.
    lua_pushcclosure(L, Trampoline, 1);
}

// ---- protected runs -----------------------------------------------------------------------

static int TracebackHandler(lua_State* L) {
    // An error equal to the remembered message already shows where it left the script, so it is
    // returned as it is instead of getting a second traceback.
    if (lua_type(L, 1) == LUA_TSTRING && lua_rawgetp(L, LUA_REGISTRYINDEX, &kTracedError) == LUA_TSTRING &&
        lua_rawequal(L, 1, -1)) {
        lua_settop(L, 1);
        return 1;
    }
    const char* msg = lua_tostring(L, 1);
    // Neither a string nor a number. Its __tostring is used if that gives a string; otherwise a
    // table without one becomes "(error object is a table value)".
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            msg = lua_tostring(L, -1);
        else
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    PushTracebackText(L, msg, 1);
    return 1;
}

void PushTraceback(lua_State* L) { lua_pushcfunction(L, TracebackHandler); }

namespace {
// Lives in ProtectedRun's frame and reaches RunBody as a light userdata. RunBody and CallTraced
// leave their failures in it for ProtectedRun to read after the pcall.
struct RunContext {
    const std::function<void(lua_State*)>* body;
    std::exception_ptr failure;
    bool scriptFailed = false;  // set by CallTraced
    std::string scriptError;
};
// The innermost protected run on this thread, or null outside any; CallTraced picks its behaviour
// by it.
thread_local RunContext* g_run = nullptr;

int RunBody(lua_State* L) {
    auto* ctx = static_cast<RunContext*>(lua_touserdata(L, 1));
    // Leaves the body with an empty stack frame of its own.
    lua_remove(L, 1);
    // Restores the outer run on every way out, a throw included, so a nested run records failures
    // in its own context and not in its caller's.
    struct Current {
        RunContext* saved;
        explicit Current(RunContext* c) : saved(g_run) { g_run = c; }
        ~Current() { g_run = saved; }
    } current(ctx);
    try {
        (*ctx->body)(L);
    } catch (...) {
        if (IsInterpreterError()) throw;  // a script error: the pcall below turns it into LuaException
        // The exception is stored instead of crossing the interpreter, so the pcall sees a normal
        // return and ProtectedRun rethrows the original object with its type intact.
        ctx->failure = std::current_exception();
    }
    return 0;
}
}  // namespace

namespace {

// How the last protected run on this thread failed, kept outside the run's frame: its locals
// are gone before the failure is thrown, so the unwinding stops for no cleanup in it.
thread_local std::string g_failureText;
thread_local std::exception_ptr g_failure;

enum class RunEnd { Ok, CppFailure, ScriptError };

}  // namespace

// Runs body under a pcall and puts the stack back to its former height whatever happens. A script
// error leaves as LuaException, a C++ exception as itself. Runs may nest.
void ProtectedRun(lua_State* L, const std::function<void(lua_State*)>& body) {
    if (!lua_checkstack(L, 8)) throw Platform::InvalidOperationException("Lua stack overflow");
    RunEnd end = RunEnd::Ok;
    {
        int top = lua_gettop(L);
        RunContext ctx{&body, nullptr, false, {}};
        // Hides the name of the bound function that led here, so argument errors inside the body
        // are not blamed on it.
        CallScope outside(nullptr);
        PushTraceback(L);
        lua_pushcfunction(L, RunBody);
        lua_pushlightuserdata(L, &ctx);
        // The handler sits at top + 1. With top 3 it is at 4, RunBody at 5 and the context at 6; a
        // failure leaves the message at 5, and lua_settop(3) drops both.
        int status = lua_pcall(L, 1, 0, top + 1);
        // Looked at before the status, which is LUA_OK when RunBody caught a C++ exception.
        if (ctx.failure) {
            g_failure = std::move(ctx.failure);
            end = RunEnd::CppFailure;
        } else if (status != LUA_OK) {
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            if (s) g_failureText.assign(s, n);
            else g_failureText = "(error without message)";
            end = RunEnd::ScriptError;
        } else if (ctx.scriptFailed) {
            // CallTraced caught this error and the body then returned normally, so the pcall
            // itself reports success.
            g_failureText.swap(ctx.scriptError);
            end = RunEnd::ScriptError;
        }
        lua_settop(L, top);
    }
    if (end == RunEnd::ScriptError) throw LuaException(g_failureText);
    if (end == RunEnd::CppFailure) {
        // Empties the thread's slot before rethrowing, so the exception object does not live on
        // there after it has been handled.
        std::exception_ptr failure = std::exchange(g_failure, nullptr);
        std::rethrow_exception(failure);
    }
}

// Calls the function below its nargs arguments. Within a protected run a script error is noted in
// that run and false comes back with no results on the stack; the body should then return, and
// ProtectedRun throws. Outside a run the error simply propagates.
bool CallTraced(lua_State* L, int nargs, int nresults) {
    if (!g_run) {
        lua_call(L, nargs, nresults);
        return true;
    }
    // With 5 values on the stack and 2 arguments the function is at 3. The handler is inserted
    // there, which moves the function to 4.
    int fn = lua_gettop(L) - nargs;
    PushTraceback(L);
    lua_insert(L, fn);
    int status = lua_pcall(L, nargs, nresults, fn);
    // Removes the handler from under the results, or from under the message on failure, so that
    // the caller does not see it.
    lua_remove(L, fn);
    if (status == LUA_OK) return true;
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    g_run->scriptFailed = true;
    g_run->scriptError = s ? std::string(s, n) : std::string("(error without message)");
    lua_pop(L, 1);
    return false;
}

// Level 0 starts the listing at the function running now. A null state gives an empty string.
std::string Traceback(lua_State* L) {
    if (!L) return {};
    luaL_traceback(L, L, nullptr, 0);
    std::string s = lua_tostring(L, -1);
    lua_pop(L, 1);
    return s;
}

// ---- host objects -------------------------------------------------------------------------

std::string TypeNameAt(lua_State* L, int idx) {
    // A host object reports its class's full name; any other value its Lua type, such as "table".
    if (ObjectBox* box = ToBox(L, idx)) return box->cls->fullName;
    return luaL_typename(L, idx);
}

static int ObjectGc(lua_State* L) {
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    StateCore* core = CoreOf(L);
    // The owner is queued rather than dropped, so the host object's destructor does not run in the
    // middle of a collection; ReleaseCollected drops it later. During a close the box's own
    // destructor releases it.
    if (box->owner && core && !core->closing) {
        try {
            core->pendingRelease.emplace_back(box->cls->fullName, std::move(box->owner));
        } catch (const std::exception&) {
            // If queueing fails, the owner is released here, as an exception must not leave the
            // finalizer.
            box->owner.reset();
        }
    }
    const ClassInfo* cls = box->cls;
    box->~ObjectBox();
    // While the state closes, other finalizers may still reach this userdata: it reads as
    // destroyed.
    new (box) ObjectBox();
    // The class survives in the emptied box, so ObjectToString can still name it, as in "Full.Name
    // (destroyed)".
    box->cls = cls;
    return 0;
}

// Compares the host addresses, since one object can have two userdata, for instance when
// PushObject found the cached one to be of an unsuitable class.
static int ObjectEq(lua_State* L) {
    ObjectBox* a = ToBox(L, 1);
    ObjectBox* b = ToBox(L, 2);
    lua_pushboolean(L, a && b && a->Get() == b->Get());
    return 1;
}

static int ObjectToString(lua_State* L) {
    ObjectBox* box = ToBox(L, 1);
    if (box && lua_getmetatable(L, 1)) {
        // A class's own __totext is preferred, but only for a live object, as it receives the
        // object as its argument.
        if (lua_getfield(L, -1, "__totext") == LUA_TFUNCTION && box->Get()) {
            lua_pushvalue(L, 1);
            lua_call(L, 1, 1);
            return 1;
        }
    }
    if (!box) return luaL_error(L, "not a host object");
    if (!box->Get()) {
        lua_pushfstring(L, "%s (destroyed)", box->cls->fullName.c_str());
    } else {
        lua_pushstring(L, box->cls->fullName.c_str());
    }
    return 1;
}

// Instances look names up in their class's members table, which holds the base classes' methods
// too: as __index it costs no call. A class with properties needs the object for its getters,
// so its __index is this function instead. upvalues: members, getters. Methods first, then
// properties; unknown names are errors.
static int ObjectIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // Read raw, because a normal miss on the members table raises through MissingMember before the
    // getters could be tried.
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    // Not raw: inherited getters are reached through the __index link that LinkToBase sets.
    if (lua_gettable(L, lua_upvalueindex(2)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    ObjectBox* box = ToBox(L, 1);
    return luaL_error(L, "field or property %s does not exist in %s", luaL_tolstring(L, 2, nullptr),
                      box ? box->cls->fullName.c_str() : "?");
}

// upvalue: setters.
static int ObjectNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // A normal read, so setters of base classes are found too. The setter is called with the
    // object and the new value.
    if (lua_gettable(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    ObjectBox* box = ToBox(L, 1);
    return luaL_error(L, "field or property %s of %s does not exist or cannot be assigned",
                      luaL_tolstring(L, 2, nullptr), box ? box->cls->fullName.c_str() : "?");
}

// The members table's __index: a name that neither the class nor its bases have. upvalue: the
// class.
static int MissingMember(lua_State* L) {
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    return luaL_error(L, "field or property %s does not exist in %s", luaL_tolstring(L, 2, nullptr),
                      cls->fullName.c_str());
}

namespace {

// A class's own members have an overload set filed under its table's address and their name.
// Inherited copies have none, which is how the two are told apart.
bool OwnsMember(StateCore& core, const void* members, const std::string& name) {
    return core.overloadSets.count({members, name}) != 0;
}

// The classes of this state whose base is cls.
std::vector<const ClassInfo*> DerivedOf(StateCore& core, const ClassInfo& cls) {
    std::vector<const ClassInfo*> out;
    // Holds just the classes whose metatable has been built in this state, and only direct
    // children match; callers recurse for the rest.
    for (const ClassInfo* c : core.classes)
        if (c->base == &cls) out.push_back(c);
    return out;
}

// Copies the base's members (its own and inherited ones) into cls's table where cls has none of
// its own, after dropping what an earlier base gave; then does the same down the hierarchy.
void InheritAll(lua_State* L, const ClassInfo& cls) {
    StateCore* core = CoreOf(L);
    PushMetatable(L, cls);
    lua_getfield(L, -1, "__members");
    int members = lua_gettop(L);
    const void* membersPtr = lua_topointer(L, members);
    std::vector<std::string> stale;
    lua_pushnil(L);
    while (lua_next(L, members)) {
        // The key stays on the stack, since lua_next needs it for the following step.
        lua_pop(L, 1);
        // The type is checked before lua_tostring, which would turn a number key into a string in
        // place and confuse lua_next.
        if (lua_type(L, -1) == LUA_TSTRING) {
            std::string name = lua_tostring(L, -1);
            if (!OwnsMember(*core, membersPtr, name)) stale.push_back(std::move(name));
        }
    }
    for (const std::string& name : stale) {
        lua_pushnil(L);
        lua_setfield(L, members, name.c_str());
    }
    if (cls.base) {
        PushMetatable(L, *cls.base);
        lua_getfield(L, -1, "__members");
        int baseMembers = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, baseMembers)) {
            if (lua_type(L, -2) == LUA_TSTRING && !OwnsMember(*core, membersPtr, lua_tostring(L, -2))) {
                // Turns key, value into key, key, value: the raw write uses up the upper pair and
                // leaves a key for lua_next.
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, members);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 2);
    }
    lua_pop(L, 2);
    // Goes down only once this table is complete, because the derived classes copy from it.
    for (const ClassInfo* d : DerivedOf(*core, cls)) InheritAll(L, *d);
}

bool UsesIndexFunction(lua_State* L, const ClassInfo& cls) {
    PushMetatable(L, cls);
    bool fn = lua_getfield(L, -1, "__index") == LUA_TFUNCTION;
    lua_pop(L, 2);
    return fn;
}

}  // namespace

// Passes one member of cls on to the derived classes after it has changed. A class with its own
// member of that name ends the descent: with A, B, C in a line and B owning the name, a change in
// A reaches neither B nor C.
void InheritMember(lua_State* L, const ClassInfo& cls, const std::string& name) {
    StateCore* core = CoreOf(L);
    for (const ClassInfo* d : DerivedOf(*core, cls)) {
        PushMetatable(L, *d);
        lua_getfield(L, -1, "__members");
        if (!OwnsMember(*core, lua_topointer(L, -1), name)) {
            // Raw reads: a miss on a members table raises.
            PushMetatable(L, cls);
            lua_getfield(L, -1, "__members");
            lua_pushlstring(L, name.data(), name.size());
            lua_rawget(L, -2);
            lua_pushlstring(L, name.data(), name.size());
            lua_insert(L, -2);
            // Index -5 is the derived members table, below the base metatable, the base members,
            // the name and the value.
            lua_rawset(L, -5);
            lua_pop(L, 2);
            InheritMember(L, *d, name);
        }
        lua_pop(L, 2);
    }
}

// Derived classes switch too, because their instances must also reach the getters inherited from
// cls.
void UseIndexFunction(lua_State* L, const ClassInfo& cls) {
    PushMetatable(L, cls);
    lua_getfield(L, -1, "__indexfn");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    for (const ClassInfo* d : DerivedOf(*CoreOf(L), cls)) UseIndexFunction(L, *d);
}

static void LinkToBase(lua_State* L, int mt, const ClassInfo& cls) {
    if (!cls.base) return;
    // Made absolute because the pushes below would shift a relative index such as the -1 from
    // LinkMetatableToBase.
    mt = lua_absindex(L, mt);
    InheritAll(L, cls);
    if (UsesIndexFunction(L, *cls.base)) UseIndexFunction(L, cls);
    PushMetatable(L, *cls.base);
    int bmt = lua_gettop(L);
    // Accessors are chained, not copied: each table gets a metatable whose __index is the base's
    // table, so a property added to the base later is visible without another pass.
    for (const char* key : {"__getters", "__setters"}) {
        lua_getfield(L, mt, key);
        lua_createtable(L, 0, 1);
        lua_getfield(L, bmt, key);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Links a class again through its registered metatable, for when its base is set after that
// metatable was built. InheritAll first drops what an earlier base gave.
void LinkMetatableToBase(lua_State* L, const ClassInfo& cls) {
    PushMetatable(L, cls);
    LinkToBase(L, -1, cls);
    lua_pop(L, 1);
}

void RunLazy(lua_State* L, const std::string& fullName);

void RunLazyFor(lua_State* L, const ClassInfo& cls) {
    StateCore* core = CoreOf(L);
    if (!core) return;
    auto lazy = core->lazyByClass.find(&cls);
    if (lazy == core->lazyByClass.end()) return;
    // Copied so that the name stays valid even if the run changes the map it came from.
    std::string name = lazy->second;
    RunLazy(L, name);
}

// Leaves exactly one value, the class's metatable, building it on first use. The address of cls is
// the registry key and is also kept in closures and in the core, so the ClassInfo must outlive the
// state.
void PushMetatable(lua_State* L, const ClassInfo& cls) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &cls) == LUA_TTABLE) return;
    lua_pop(L, 1);
    StateCore* core = CoreOf(L);
    if (core) {
        auto lazy = core->lazyByClass.find(&cls);
        if (lazy != core->lazyByClass.end()) {
            std::string name = lazy->second;
            RunLazy(L, name);
            // The lazy run may have built the metatable itself, so the registry is read again
            // before a new one is made.
            if (lua_rawgetp(L, LUA_REGISTRYINDEX, &cls) == LUA_TTABLE) return;
            lua_pop(L, 1);
        }
    }
    lua_createtable(L, 0, 12);
    int mt = lua_gettop(L);
    lua_pushboolean(L, 1);
    lua_rawsetp(L, mt, &kBoxMarker);
    lua_newtable(L);  // members
    int members = lua_gettop(L);
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
    lua_pushcclosure(L, MissingMember, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, members);
    lua_pushvalue(L, members);
    lua_setfield(L, mt, "__members");
    lua_pushvalue(L, members);
    // Starts as the plain members table, the fast path; UseIndexFunction swaps in __indexfn once a
    // property needs it.
    lua_setfield(L, mt, "__index");
    lua_newtable(L);  // getters
    lua_pushvalue(L, -1);
    lua_setfield(L, mt, "__getters");
    // Takes the members and getters tables from the stack as its two upvalues, in that order.
    lua_pushcclosure(L, ObjectIndex, 2);
    lua_setfield(L, mt, "__indexfn");
    lua_newtable(L);  // setters
    lua_pushvalue(L, -1);
    lua_setfield(L, mt, "__setters");
    lua_pushcclosure(L, ObjectNewIndex, 1);
    lua_setfield(L, mt, "__newindex");
    lua_pushcfunction(L, ObjectGc);
    lua_setfield(L, mt, "__gc");
    lua_pushcfunction(L, ObjectEq);
    lua_setfield(L, mt, "__eq");
    lua_pushcfunction(L, ObjectToString);
    lua_setfield(L, mt, "__tostring");
    lua_pushstring(L, cls.fullName.c_str());
    lua_setfield(L, mt, "__name");
    lua_pushvalue(L, mt);
    // Must come before LinkToBase, which asks for this same metatable again and would otherwise
    // start building it anew without end.
    lua_rawsetp(L, LUA_REGISTRYINDEX, &cls);
    if (core) core->classes.push_back(&cls);
    LinkToBase(L, mt, cls);
}

// Leaves one value: nil for a null pointer, the cached userdata when it still fits, or a new box.
// A non-null owner keeps the host object alive for the box's lifetime.
void PushObject(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<void> owner,
                std::function<void*()> resolve) {
    if (!ptr) {
        lua_pushnil(L);
        return;
    }
    StateCore* core = CoreOf(L);
    if (core && core->closing) {
        // Made by a finalizer during the close: Lua frees this userdata without finalizing it,
        // so the box owns nothing; the core keeps owner and resolver until the close ends.
        if (owner) core->closingOwners.push_back(std::move(owner));
        if (resolve) {
            core->closingResolvers.push_back(std::move(resolve));
            resolve = std::ref(core->closingResolvers.back());
        }
    } else if (core && !core->pendingRelease.empty()) {
        // Owners queued by ObjectGc are released here, on an ordinary push and outside the
        // finalizers.
        ReleaseCollected(*core);
    }
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectCache) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        // Weak values keep the cache from holding objects alive, and Lua clears such an entry
        // before the userdata's finalizer runs.
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectCache);
    }
    int cache = lua_gettop(L);
    if (lua_rawgetp(L, cache, ptr) == LUA_TUSERDATA) {
        ObjectBox* box = ToBox(L, -1);
        // An address may since have been reused, so the box must still resolve to ptr and be of
        // cls or a class derived from it. An object first pushed as the derived class and then as
        // its base returns the derived userdata; in the other order a new box replaces the entry.
        if (box && box->Get() == ptr && IsA(box->cls, &cls)) {
            // An object first pushed without an owner gains one here; an existing owner is kept.
            if (!box->owner && owner) box->owner = std::move(owner);
            lua_remove(L, cache);
            return;
        }
    }
    lua_pop(L, 1);
    void* mem = lua_newuserdatauv(L, sizeof(ObjectBox), 0);
    auto* box = new (mem) ObjectBox();
    box->cls = &cls;
    box->ptr = ptr;
    box->owner = std::move(owner);
    box->resolve = std::move(resolve);
    PushMetatable(L, cls);
    // Attached after the box is filled in, so ObjectGc cannot meet an unconstructed one.
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, cache, ptr);
    lua_remove(L, cache);
}

// Userdata made during the close refer into these containers, so this belongs after the state has
// finished closing.
void StateCore::ReleaseClosing() {
    closingOwners.clear();
    closingResolvers.clear();
    closingFunctions.clear();
}

void ReleaseCollected(StateCore& core) {
    // The queue is taken out first: releasing an owner can run host code that queues more, which
    // must not touch the list being walked.
    auto pending = std::move(core.pendingRelease);
    core.pendingRelease.clear();
    for (auto& [name, owner] : pending) {
        if (core.logGC) LuaLog::Info(Platform::Format("[Lua] release object {0}", name));
        owner.reset();
    }
}

// ---- delegates ----------------------------------------------------------------------------

namespace {
// Counts the targets of all states in the process, hence atomic.
std::atomic<std::size_t> g_liveTargets{0};
}  // namespace

CallbackTarget::CallbackTarget() { ++g_liveTargets; }

CallbackTarget::~CallbackTarget() {
    --g_liveTargets;
    auto c = core.lock();
    // A target from an earlier generation has a key and references that mean nothing to the core's
    // current state, so they are left alone.
    if (!c || c->generation != generation) return;
    auto it = c->callbacks.find(key);
    // The key may by now belong to a newer target, whose entry must stay.
    if (it != c->callbacks.end() && it->second == this) c->callbacks.erase(it);
    // During the close the registry goes with the state.
    if (!c->Alive()) return;
    luaL_unref(c->L, LUA_REGISTRYINDEX, fnRef);
    if (selfRef != LUA_NOREF) luaL_unref(c->L, LUA_REGISTRYINDEX, selfRef);
}

std::size_t CallbackTarget::LiveCount() { return g_liveTargets.load(); }

// Gives null once the state is closed or has been replaced by a new generation. The temporary
// shared reference ends on return, so the pointer relies on another owner of the core.
StateCore* CallbackTarget::Live() const {
    auto c = core.lock();
    return c && c->Alive() && c->generation == generation ? c.get() : nullptr;
}

// The same function with the same self gives the same target while one is alive, so a callback can
// be recognized when it is passed again.
std::shared_ptr<CallbackTarget> InternCallback(lua_State* L, int fnIdx, int selfIdx) {
    StateCore* core = CoreOf(L);
    fnIdx = lua_absindex(L, fnIdx);
    if (selfIdx && lua_isnoneornil(L, selfIdx)) selfIdx = 0;  // a nil self is no self
    if (selfIdx) selfIdx = lua_absindex(L, selfIdx);
    int selfType = selfIdx ? lua_type(L, selfIdx) : LUA_TNONE;
    std::uint64_t selfBits = 0;
    if (selfType == LUA_TNUMBER && lua_isinteger(L, selfIdx)) {
        selfBits = static_cast<std::uint64_t>(lua_tointeger(L, selfIdx));
    } else if (selfType == LUA_TNUMBER) {
        lua_Number d = lua_tonumber(L, selfIdx);
        // Floats are told apart by their bits and get a type tag of their own, so self 1 and self
        // 1.0 make two different keys.
        std::memcpy(&selfBits, &d, sizeof selfBits);
        selfType = LUA_NUMTYPES;  // floats apart from integers
    } else if (selfType == LUA_TBOOLEAN) {
        selfBits = lua_toboolean(L, selfIdx) ? 1 : 0;
    } else if (selfIdx) {
        selfBits = reinterpret_cast<std::uintptr_t>(lua_topointer(L, selfIdx));
    }
    // The target's references keep function and self from being collected, so their addresses
    // name them for as long as the entry exists.
    CallbackKey key{lua_topointer(L, fnIdx), selfType, selfBits};
    auto it = core->callbacks.find(key);
    if (it != core->callbacks.end()) return it->second->shared_from_this();
    auto target = std::make_shared<CallbackTarget>();
    target->core = core->weak_from_this();
    target->generation = core->generation;
    target->key = key;
    lua_pushvalue(L, fnIdx);
    target->fnRef = luaL_ref(L, LUA_REGISTRYINDEX);
    if (selfIdx) {
        lua_pushvalue(L, selfIdx);
        target->selfRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // A plain pointer, so the map does not keep the target alive; the target's destructor removes
    // the entry.
    core->callbacks.emplace(key, target.get());
    return target;
}

void SetDelegateMeta(lua_State* L, const ClassInfo& cls, lua_CFunction call, lua_CFunction eq) {
    PushMetatable(L, cls);
    // Makes a repeated call for the same class a no-op.
    if (lua_getfield(L, -1, "__call") == LUA_TNIL) {
        lua_pop(L, 1);
        // Wrapped by PushFunction so that a C++ exception from the call passes through the
        // trampoline and becomes a script error.
        PushFunction(L, [call](lua_State* S) { return call(S); });
        lua_setfield(L, -2, "__call");
        lua_pushcfunction(L, eq);
        lua_setfield(L, -2, "__eq");
        lua_pushstring(L, cls.fullName.c_str());
        lua_setfield(L, -2, "__name");
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Gives the class + and - operators for adding and removing handlers, set up once per class and
// state.
void SetEventMeta(lua_State* L, const ClassInfo& cls, lua_CFunction add, lua_CFunction remove) {
    PushMetatable(L, cls);
    if (lua_getfield(L, -1, "__add") == LUA_TNIL) {
        lua_pop(L, 1);
        PushFunction(L, [add](lua_State* S) { return add(S); });
        lua_setfield(L, -2, "__add");
        PushFunction(L, [remove](lua_State* S) { return remove(S); });
        lua_setfield(L, -2, "__sub");
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Pushes something that lives inside another host object. The part shares the owner of the whole,
// so a script that keeps only the part still keeps the whole alive.
void PushPartOf(lua_State* L, int ownerIdx, const ClassInfo& cls, void* part) {
    ObjectBox* box = ToBox(L, ownerIdx);
    if (!part || !box) {
        PushObject(L, cls, part);
        return;
    }
    std::function<void*()> resolve;
    // Captures a copy of the whole's resolver, not the box, which may be collected first. The part
    // then reads as destroyed as soon as the whole does.
    if (box->resolve) resolve = [owner = box->resolve, part]() -> void* { return owner() ? part : nullptr; };
    PushObject(L, cls, part, box->owner, std::move(resolve));
}

}  // namespace Platform::Lua
