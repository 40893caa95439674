#include "debug/GCNotification.h"

#include <lua.hpp>

#include <exception>

#include "app/lua/LuaManager.h"
#include "debug/DebugMessages.h"
#include "platform/EngineConsole.h"

namespace VantorEngine {

namespace {

constexpr const char* kSentinelMeta = "VantorEngine.GCNotification.GenObject";
// Kept in the state itself, so a closed state leaves nothing stale behind.
constexpr const char* kPendingKey = "VantorEngine.GCNotification.pending";

bool Pending(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kPendingKey);
    const bool pending = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return pending;
}

void SetPending(lua_State* L, bool pending) {
    lua_pushboolean(L, pending ? 1 : 0);
    lua_setfield(L, LUA_REGISTRYINDEX, kPendingKey);
}

Platform::Event<int>& GCDone() {
    static auto* event = new Platform::Event<int>();
    return *event;
}

struct GenObject {
    int _generation = 0;
};

}  // namespace

void GCNotification::AddGCDone(Handler handler) {
    if (!handler) return;
    const bool arm = GCDone().Empty();
    GCDone().Add(std::move(handler));
    if (!arm) return;
    if (Platform::Lua::LuaState* state = Client::LuaManager::Instance().State()) Arm(state->L());
}

void GCNotification::RemoveGCDone(const Handler& handler) { GCDone().Remove(handler); }

int GCNotification::SubscriberCount() { return static_cast<int>(GCDone().Count()); }

void GCNotification::ResetForTests() { GCDone().Clear(); }

void GCNotification::Arm(lua_State* L) {
    // A sentinel still waiting for its collection serves a new subscriber too: a second one
    // would report that collection twice.
    if (!L || !lua_checkstack(L, 2) || Pending(L)) return;
    _MakeSentinel(L, 0);
    SetPending(L, true);
}

void GCNotification::_MakeSentinel(lua_State* L, int generation) {
    if (!lua_checkstack(L, 3)) return;
    auto* sentinel = static_cast<GenObject*>(lua_newuserdatauv(L, sizeof(GenObject), 0));
    sentinel->_generation = generation;
    if (luaL_newmetatable(L, kSentinelMeta)) {
        lua_pushcfunction(L, &GCNotification::_OnFinalised);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    // Nothing keeps it: the next collection finds it unreachable.
    lua_pop(L, 1);
}

int GCNotification::_OnFinalised(lua_State* L) {
    const auto* sentinel = static_cast<const GenObject*>(lua_touserdata(L, 1));
    const int generation = sentinel ? sentinel->_generation : 0;
    // A finaliser must not let a failure unwind through the collector.
    try {
        GCDone().Raise(generation);
    } catch (const std::exception& failure) {
        Platform::EngineConsole::LogException(failure);
    } catch (...) {
        Platform::EngineConsole::LogError(DebugMessages::GCHandlerFailed);
    }
    // A state being closed runs its finalisers without marking new objects, so this stops there.
    if (!GCDone().Empty()) _MakeSentinel(L, generation);
    else SetPending(L, false);
    return 0;
}

}  // namespace VantorEngine
