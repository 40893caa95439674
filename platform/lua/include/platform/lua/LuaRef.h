#pragma once
// Handles to script values that C++ keeps. A handle carries its state's generation: once that
// state is closed the handle behaves as none (pushes nil, compares equal to nullptr) and never
// touches freed memory. Copies share one registry reference.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/lua/LuaStack.h"

namespace Platform::Lua {

class LuaFunction;
class LuaTable;

class LuaRef {
public:
    LuaRef() = default;
    LuaRef(std::nullptr_t) {}
    // A handle to the value at idx; nil gives none.
    static LuaRef FromStack(lua_State* L, int idx);

    bool IsNone() const;
    explicit operator bool() const { return !IsNone(); }
    bool operator==(std::nullptr_t) const { return IsNone(); }
    // Both none, or handles to the same script value.
    bool operator==(const LuaRef& o) const;

    // Pushes the value (nil when none) onto L, which must be the handle's state.
    void Push(lua_State* L) const;
    // The handle's state, or null when none.
    lua_State* State() const;
    std::uint64_t Generation() const { return box_ ? box_->generation : 0; }
    // The script type (LUA_TNIL when none).
    int Type() const;
    void Release() { box_.reset(); }

protected:
    struct Box {
        std::weak_ptr<StateCore> core;
        std::uint64_t generation = 0;
        int ref = LUA_NOREF;
        ~Box();
        StateCore* Live() const;
    };
    std::shared_ptr<Box> box_;
};

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    LuaTable(std::nullptr_t) {}
    // none unless the value at idx is a table.
    static LuaTable FromStack(lua_State* L, int idx);

    // The field's value converted to T (a script error in the conversion raises LuaException).
    template <class T>
    T Get(const std::string& key) const;
    template <class T>
    T Get(lua_Integer index) const;
    template <class V>
    void Set(const std::string& key, const V& value) const;

    // The field when it is a function, else none.
    LuaFunction GetLuaFunction(const std::string& name) const;
    // The field when it is a table, else none.
    LuaTable GetTable(const std::string& name) const;
    // Calls the field function name with the arguments.
    template <class R = void, class... A>
    R Invoke(const std::string& name, const A&... args) const;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    LuaFunction(std::nullptr_t) {}
    // none unless the value at idx is a function.
    static LuaFunction FromStack(lua_State* L, int idx);

    // Calls in protected mode with the traceback handler; a script error raises LuaException.
    template <class R = void, class... A>
    R Invoke(const A&... args) const;
    template <class... A>
    void Call(const A&... args) const { Invoke<void>(args...); }
};

[[noreturn]] void ThrowNoState(const std::string& what);

template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
    static bool Is(lua_State*, int) { return true; }
    static LuaRef Get(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
};
template <>
struct Stack<LuaTable> {
    static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_istable(L, i) || lua_isnoneornil(L, i); }
    static LuaTable Get(lua_State* L, int i) {
        if (!Is(L, i)) ArgError(L, i, "table");
        return LuaTable::FromStack(L, i);
    }
};
template <>
struct Stack<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_isfunction(L, i) || lua_isnoneornil(L, i); }
    static LuaFunction Get(lua_State* L, int i) {
        if (!Is(L, i)) ArgError(L, i, "function");
        return LuaFunction::FromStack(L, i);
    }
};

namespace detail {
template <class R>
R TakeResult(lua_State* L) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        using D = std::decay_t<R>;
        return Stack<D>::Get(L, -1);
    }
}
}  // namespace detail

template <class R, class... A>
R LuaFunction::Invoke(const A&... args) const {
    StateCore* core = box_ ? box_->Live() : nullptr;
    if (!core) ThrowNoState("call a script function");
    lua_State* L = core->L;
    using Slot = std::conditional_t<std::is_void_v<R>, int, std::optional<std::decay_t<R>>>;
    Slot result{};
    int ref = box_->ref;
    ProtectedRun(L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        (Stack<std::decay_t<A>>::Push(S, args), ...);
        if (!CallTraced(S, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1)) return;
        if constexpr (!std::is_void_v<R>) {
            result.emplace(detail::TakeResult<R>(S));
            lua_pop(S, 1);
        }
    });
    if constexpr (!std::is_void_v<R>) return std::move(*result);
}

template <class T>
T LuaTable::Get(const std::string& key) const {
    StateCore* core = box_ ? box_->Live() : nullptr;
    if (!core) ThrowNoState("read a script table");
    std::optional<std::decay_t<T>> out;
    int ref = box_->ref;
    ProtectedRun(core->L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        lua_getfield(S, -1, key.c_str());
        out.emplace(Stack<std::decay_t<T>>::Get(S, -1));
        lua_pop(S, 2);
    });
    return std::move(*out);
}

template <class T>
T LuaTable::Get(lua_Integer index) const {
    StateCore* core = box_ ? box_->Live() : nullptr;
    if (!core) ThrowNoState("read a script table");
    std::optional<std::decay_t<T>> out;
    int ref = box_->ref;
    ProtectedRun(core->L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        lua_geti(S, -1, index);
        out.emplace(Stack<std::decay_t<T>>::Get(S, -1));
        lua_pop(S, 2);
    });
    return std::move(*out);
}

template <class V>
void LuaTable::Set(const std::string& key, const V& value) const {
    StateCore* core = box_ ? box_->Live() : nullptr;
    if (!core) ThrowNoState("write a script table");
    int ref = box_->ref;
    ProtectedRun(core->L, [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
        Stack<std::decay_t<V>>::Push(S, value);
        lua_setfield(S, -2, key.c_str());
        lua_pop(S, 1);
    });
}

template <class R, class... A>
R LuaTable::Invoke(const std::string& name, const A&... args) const {
    LuaFunction f = GetLuaFunction(name);
    if (f.IsNone()) throw Platform::InvalidOperationException("script function " + name + " does not exist");
    return f.template Invoke<R>(args...);
}

}  // namespace Platform::Lua
