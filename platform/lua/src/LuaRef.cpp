/*
 * Keeps Lua values alive from C++ by storing them in the Lua registry under an integer key held in
 * a shared Box. The Box knows its state through a weak pointer and a generation number, and a
 * value is reached only after Live confirms both. A handle may therefore outlive its state and
 * then reads as none. FromStack creates the registry entry, Push and the typed getters read it
 * back, and the destructor of the Box frees it.
 */
#include "platform/lua/LuaRef.h"

namespace Platform::Lua {

void ThrowNoState(const std::string& what) {
    throw Platform::InvalidOperationException("no Lua state to " + what);
}

StateCore* LuaRef::Box::Live() const {
    // An expired core, one that is no longer alive and one of another generation all give null.
    // The returned pointer does not keep the core alive.
    auto c = core.lock();
    return c && c->Alive() && c->generation == generation ? c.get() : nullptr;
}

LuaRef::Box::~Box() {
    if (StateCore* c = Live()) luaL_unref(c->L, LUA_REGISTRYINDEX, ref);
}

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
    LuaRef r;
    if (lua_isnoneornil(L, idx)) return r;
    StateCore* core = CoreOf(L);
    if (!core) return r;
    auto box = std::make_shared<Box>();
    box->core = core->weak_from_this();
    box->generation = core->generation;
    lua_pushvalue(L, idx);
    // luaL_ref pops the copy pushed above, so the caller's stack ends as it began.
    box->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    r.box_ = std::move(box);
    return r;
}

bool LuaRef::IsNone() const { return !box_ || !box_->Live(); }

bool LuaRef::operator==(const LuaRef& o) const {
    bool a = IsNone(), b = o.IsNone();
    // Two empty handles are equal; an empty and a filled one are not.
    if (a || b) return a && b;
    if (box_ == o.box_) return true;
    StateCore* c = box_->Live();
    if (c != o.box_->Live()) return false;
    lua_State* L = c->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, box_->ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, o.box_->ref);
    bool eq = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return eq;
}

void LuaRef::Push(lua_State* L) const {
    StateCore* c = box_ ? box_->Live() : nullptr;
    // A reference belongs to one state, so any other L gets nil. Exactly one value is pushed
    // either way.
    if (!c || CoreOf(L) != c) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, box_->ref);
}

lua_State* LuaRef::State() const {
    StateCore* c = box_ ? box_->Live() : nullptr;
    return c ? c->L : nullptr;
}

int LuaRef::Type() const {
    lua_State* L = State();
    if (!L) return LUA_TNIL;
    int t = lua_rawgeti(L, LUA_REGISTRYINDEX, box_->ref);
    lua_pop(L, 1);
    return t;
}

LuaTable LuaTable::FromStack(lua_State* L, int idx) {
    LuaTable t;
    if (lua_istable(L, idx)) static_cast<LuaRef&>(t) = LuaRef::FromStack(L, idx);
    return t;
}

LuaFunction LuaFunction::FromStack(lua_State* L, int idx) {
    LuaFunction f;
    if (lua_isfunction(L, idx)) static_cast<LuaRef&>(f) = LuaRef::FromStack(L, idx);
    return f;
}

LuaFunction LuaTable::GetLuaFunction(const std::string& name) const {
    StateCore* c = box_ ? box_->Live() : nullptr;
    if (!c) return {};
    LuaFunction out;
    int ref = box_->ref;
    // lua_getfield may run an __index metamethod that raises an error, hence the protected run. A
    // field that is no function leaves out empty.
    ProtectedRun(c->L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        lua_getfield(S, -1, name.c_str());
        out = LuaFunction::FromStack(S, -1);
        lua_pop(S, 2);
    });
    return out;
}

LuaTable LuaTable::GetTable(const std::string& name) const {
    StateCore* c = box_ ? box_->Live() : nullptr;
    if (!c) return {};
    LuaTable out;
    int ref = box_->ref;
    ProtectedRun(c->L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        lua_getfield(S, -1, name.c_str());
        out = LuaTable::FromStack(S, -1);
        lua_pop(S, 2);
    });
    return out;
}

}  // namespace Platform::Lua
