#pragma once
// The binding layer's shared machinery: the per-state core, class identities, the object box
// that a host object's userdata holds, the one trampoline and protected runs from C++.
//
// Lua is Debian's C++ build, so a script error is a C++ exception of Lua's own type: it unwinds
// C++ frames with their destructors. Every C++ function that Lua calls goes through the
// trampoline, which turns C++ exceptions into script errors so they never cross Lua frames.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/lua/LuaApi.h"
#include "platform/lua/LuaException.h"

namespace Platform {
class Object;
}

namespace Platform::Lua {

class Registrar;

// One registered C++ class. The same C++ type has one identity in every state.
struct ClassInfo {
    std::string name;       // as scripts see it inside its module
    std::string fullName;   // dotted, with the module path
    const ClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // this class's pointer to its base's pointer
    std::type_index type = typeid(void);
    bool isDelegate = false;
};

template <class T>
ClassInfo& ClassOf() {
    static ClassInfo info = [] {
        ClassInfo c;
        c.type = typeid(T);
        c.name = c.fullName = typeid(T).name();
        return c;
    }();
    return info;
}

bool IsA(const ClassInfo* cls, const ClassInfo* target);
// Converts a pointer of class `from` to one of its bases `to` (or itself); null when unrelated.
void* CastTo(const ClassInfo* from, void* p, const ClassInfo* to);

// What one userdata of a host object holds. The first word tells it apart from any other
// userdata without a metatable lookup.
inline constexpr std::uint64_t kObjectBoxMagic = 0x56414e544f52424fULL;
struct ObjectBox {
    std::uint64_t magic = kObjectBoxMagic;
    const ClassInfo* cls = nullptr;
    void* ptr = nullptr;             // the object, as a pointer of cls
    std::shared_ptr<void> owner;     // keeps the object alive while scripts hold it
    std::function<void*()> resolve;  // checked handle: null once the object is destroyed

    void* Get() const { return resolve ? resolve() : ptr; }
};

// A script callback that C++ delegates point at. One per (function, self) pair and state, so
// delegates made from the same function compare equal.
struct CallbackTarget;
// By (function, self's type, self's identity): numbers and booleans have no address.
using CallbackKey = std::tuple<const void*, int, std::uint64_t>;

struct StateCore : std::enable_shared_from_this<StateCore> {
    lua_State* L = nullptr;
    std::uint64_t generation = 0;
    bool closing = false;
    bool logGC = false;
    bool allowBinaryChunks = false;
    // Host objects whose userdata was collected; released after the next full collection.
    std::vector<std::pair<std::string, std::shared_ptr<void>>> pendingRelease;
    // Lazily registered classes: full name -> registration, and class -> full name.
    std::map<std::string, std::function<void(Registrar&)>> lazy;
    std::unordered_map<const ClassInfo*, std::string> lazyByClass;
    // The live targets; each removes itself when its last delegate goes.
    std::map<CallbackKey, CallbackTarget*> callbacks;
    // What finalizers hand over while the state closes: Lua frees the userdata made then
    // without finalizing them, so they own nothing and these are released after the close.
    std::vector<std::shared_ptr<void>> closingOwners;
    std::deque<std::function<void*()>> closingResolvers;
    std::deque<std::function<int(lua_State*)>> closingFunctions;
    void ReleaseClosing();
    // Overload sets by (table, name), so later registrations add overloads to a name.
    std::map<std::pair<const void*, std::string>, std::shared_ptr<void>> overloadSets;
    // The classes with an instance metatable in this state, in the order they got it.
    std::vector<const ClassInfo*> classes;

    bool Alive() const { return L != nullptr && !closing; }
};

StateCore* CoreOf(lua_State* L);

// Every bound C++ function. The callable gets the Lua stack and returns its result count.
using RawFunction = std::function<int(lua_State*)>;
// Pushes a closure that runs fn inside the trampoline.
void PushFunction(lua_State* L, RawFunction fn);
// Pushes a closure that dispatches an overload set (see the registrar) inside the trampoline.
// The set must live as long as the state.
void PushOverloadSet(lua_State* L, void* set);
int DispatchOverloads(lua_State* L, void* set);

// Runs body(L) in protected mode with the traceback handler. A script error throws
// LuaException; a C++ exception of the body passes through unchanged.
void ProtectedRun(lua_State* L, const std::function<void(lua_State*)>& body);

// Inside a protected run's body: lua_call, except that a script error does not unwind the body.
// It returns false and the body should return at once; the run then throws the LuaException
// it would have thrown for the error (one C++ throw fewer on the failure path).
bool CallTraced(lua_State* L, int nargs, int nresults);

// Pushes the traceback message handler.
void PushTraceback(lua_State* L);
// Pushes the text luaL_traceback(L, L, msg, level) gives, at less cost.
void PushTracebackText(lua_State* L, const char* msg, int level);
// The text of debug.traceback() now; empty without a state.
std::string Traceback(lua_State* L);

// The object box of the value at idx, or null when it is no host object.
inline ObjectBox* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_rawlen(L, idx) != sizeof(ObjectBox)) return nullptr;
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, idx));
    return box->magic == kObjectBoxMagic ? box : nullptr;
}
// Pushes a host object (nil for null). owner keeps it alive; resolve makes it a checked handle.
void PushObject(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<void> owner = {},
                std::function<void*()> resolve = {});
// Pushes an object that lives inside the host object at ownerIdx (one of its members, or a part
// it owns for its whole life): it reads as destroyed once that object is gone, and a shared
// owner stays alive while scripts hold the part.
void PushPartOf(lua_State* L, int ownerIdx, const ClassInfo& cls, void* part);
// Drops every host object whose userdata was collected, logging each when the switch is on.
void ReleaseCollected(StateCore& core);

// Runs the pending lazy registration of a class by its full name (nothing when none).
void RunLazy(lua_State* L, const std::string& fullName);
// Runs the pending lazy registration of a class (nothing when it has none in this state).
void RunLazyFor(lua_State* L, const ClassInfo& cls);
// Chains a class's member tables to its base's after the base became known.
void LinkMetatableToBase(lua_State* L, const ClassInfo& cls);
// After a class got a new method name: its derived classes see it unless they have their own.
void InheritMember(lua_State* L, const ClassInfo& cls, const std::string& name);
// After a class got a property: its instances and its derived classes' look names up through
// a function, which can give getters the object.
void UseIndexFunction(lua_State* L, const ClassInfo& cls);
// Leaves a class's instance metatable on the stack, creating it (and running a lazy
// registration) when needed.
void PushMetatable(lua_State* L, const ClassInfo& cls);

// Scene classes by their exact C++ type, so an object pushed through a base pointer (a
// component found by name) reaches scripts as its own class.
struct SceneClass {
    const ClassInfo* cls = nullptr;
    void* (*fromObject)(Platform::Object*) = nullptr;  // null when the object is not of cls
};
void RegisterSceneClass(const std::type_info& type, SceneClass sc);
const SceneClass* FindSceneClass(const std::type_info& type);

// The registered function being dispatched, named in argument errors; cleared for the body of
// a protected run so nested calls name their own function.
class CallScope {
public:
    explicit CallScope(const std::string* name);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    static const std::string* Current();

private:
    const std::string* saved_;
};

// The script's type name of the value at idx ("number", "Client.Foo", ...).
std::string TypeNameAt(lua_State* L, int idx);

}  // namespace Platform::Lua
