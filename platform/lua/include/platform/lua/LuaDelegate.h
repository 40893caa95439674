#pragma once
// Script functions as C++ delegates. A delegate made from a script function (and an optional
// self value passed first) points at one interned target per (function, self) and state, so
// two delegates made from the same function compare equal: scripts remove a listener with a
// newly made delegate. The delegates own their target: when the last one goes, the target
// drops its references and the script function can be collected. A target that outlives its
// state is harmless: calling it throws.
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/lua/LuaLog.h"
#include "platform/lua/LuaRef.h"

namespace Platform::Lua {

namespace detail {
// An argument of an event listener. An object that is shared reaches the script as a shared
// reference rather than a borrowed pointer, so a listener may keep it.
template <class T>
struct ListenerArg {
    using Type = T;
    static const T& From(const T& v) { return v; }
};
template <class T>
    requires requires(T* p) { p->shared_from_this(); }
struct ListenerArg<T*> {
    using Type = decltype(std::declval<T*>()->shared_from_this());
    static Type From(T* p) { return p ? p->shared_from_this() : Type(); }
};
}  // namespace detail

struct CallbackTarget : std::enable_shared_from_this<CallbackTarget> {
    std::weak_ptr<StateCore> core;
    std::uint64_t generation = 0;
    CallbackKey key;
    int fnRef = LUA_NOREF;
    int selfRef = LUA_NOREF;

    CallbackTarget();
    ~CallbackTarget();
    CallbackTarget(const CallbackTarget&) = delete;
    CallbackTarget& operator=(const CallbackTarget&) = delete;

    StateCore* Live() const;
    // Targets alive in the process, over all states.
    static std::size_t LiveCount();

    template <class R, class... A>
    R Invoke(A... args) {
        StateCore* c = Live();
        if (!c) throw Platform::InvalidOperationException("the script state of this delegate is closed");
        using Slot = std::conditional_t<std::is_void_v<R>, int, std::optional<std::decay_t<R>>>;
        Slot result{};
        ProtectedRun(c->L, [&](lua_State* S) {
            lua_rawgeti(S, LUA_REGISTRYINDEX, fnRef);
            int n = static_cast<int>(sizeof...(A));
            if (selfRef != LUA_NOREF) {
                lua_rawgeti(S, LUA_REGISTRYINDEX, selfRef);
                ++n;
            }
            (Stack<std::decay_t<A>>::Push(S, args), ...);
            if (!CallTraced(S, n, std::is_void_v<R> ? 0 : 1)) return;
            if constexpr (!std::is_void_v<R>) {
                result.emplace(detail::TakeResult<R>(S));
                lua_pop(S, 1);
            }
        });
        if constexpr (!std::is_void_v<R>) return std::move(*result);
    }

    // An event listener: its script error is logged with the traceback and goes no further,
    // so the event's other listeners still run; once its state is closed it does nothing.
    template <class... A>
    void InvokeListener(A... args) {
        if (!Live()) return;
        try {
            Invoke<void, typename detail::ListenerArg<A>::Type...>(detail::ListenerArg<A>::From(args)...);
        } catch (const LuaException& e) {
            LuaLog::Error(e.Message());
        }
    }
};

// The interned target of the function at fnIdx with the self value at selfIdx (0: none).
std::shared_ptr<CallbackTarget> InternCallback(lua_State* L, int fnIdx, int selfIdx);

template <class Sig>
struct DelegateMaker;
template <class R, class... A>
struct DelegateMaker<R(A...)> {
    static Platform::Delegate<R(A...)> Make(lua_State* L, int fnIdx, int selfIdx) {
        return Platform::Delegate<R(A...)>::Bind(InternCallback(L, fnIdx, selfIdx),
                                                 &CallbackTarget::template Invoke<R, A...>);
    }
};

// Sets up the delegate class's metatable: calling it from a script invokes the delegate, and
// equal delegates compare equal.
void SetDelegateMeta(lua_State* L, const ClassInfo& cls, lua_CFunction call, lua_CFunction eq);

template <class R, class... A>
struct Stack<Platform::Delegate<R(A...)>> {
    using D = Platform::Delegate<R(A...)>;
    static void Push(lua_State* L, const D& d) {
        if (!d) { lua_pushnil(L); return; }
        Ensure(L);
        auto copy = std::make_shared<D>(d);
        PushObject(L, ClassOf<D>(), copy.get(), copy);
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i) || lua_isfunction(L, i)) return true;
        ObjectBox* box = ToBox(L, i);
        return box && box->cls == &ClassOf<D>();
    }
    static D Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return D();
        if (lua_isfunction(L, i)) return DelegateMaker<R(A...)>::Make(L, i, 0);
        ObjectBox* box = ToBox(L, i);
        if (!box || box->cls != &ClassOf<D>()) ArgError(L, i, "function or delegate");
        return *static_cast<D*>(box->ptr);
    }
    static void Ensure(lua_State* L) {
        ClassOf<D>().isDelegate = true;
        SetDelegateMeta(L, ClassOf<D>(), &CallFromScript, &Equal);
    }
    static int CallFromScript(lua_State* L);
    static int Equal(lua_State* L) {
        ObjectBox* a = ToBox(L, 1);
        ObjectBox* b = ToBox(L, 2);
        bool eq = a && b && a->cls == b->cls && *static_cast<D*>(a->ptr) == *static_cast<D*>(b->ptr);
        lua_pushboolean(L, eq);
        return 1;
    }
};

// A plain std::function parameter takes the same script values as a delegate.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using D = Platform::Delegate<R(A...)>;
    static void Push(lua_State* L, const std::function<R(A...)>& f) {
        if (!f) { lua_pushnil(L); return; }
        Stack<D>::Push(L, D(f));
    }
    static bool Is(lua_State* L, int i) { return Stack<D>::Is(L, i); }
    static std::function<R(A...)> Get(lua_State* L, int i) {
        D d = Stack<D>::Get(L, i);
        if (!d) return {};
        return [d](A... a) -> R { return d(std::forward<A>(a)...); };
    }
};

namespace detail {
template <class R, class... A, size_t... I>
int CallDelegate(lua_State* L, const Platform::Delegate<R(A...)>& d, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        d(Stack<std::decay_t<A>>::Get(L, static_cast<int>(I) + 2)...);
        return 0;
    } else {
        Stack<std::decay_t<R>>::Push(L, d(Stack<std::decay_t<A>>::Get(L, static_cast<int>(I) + 2)...));
        return 1;
    }
}
}  // namespace detail

template <class R, class... A>
int Stack<Platform::Delegate<R(A...)>>::CallFromScript(lua_State* L) {
    ObjectBox* box = ToBox(L, 1);
    D d = *static_cast<D*>(box->ptr);
    return detail::CallDelegate(L, d, std::index_sequence_for<A...>{});
}

}  // namespace Platform::Lua
