#pragma once
// Turns C++ callables into overloads that the trampoline dispatches on: each overload knows
// its script arity, tests the arguments' types and calls with converted arguments.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/LuaDelegate.h"

namespace Platform::Lua {

struct Overload {
    int arity = 0;  // script arguments, self included
    std::function<bool(lua_State*)> match;
    std::function<int(lua_State*)> call;
    // Set by MakeOverload: the same call straight to the callable it holds.
    int (*invoke)(void* callable, lua_State* L) = nullptr;
    // Owns what invoke receives as a bare pointer. Copies of an overload share this one callable,
    // including any state it keeps.
    std::shared_ptr<void> callable;

    int Call(lua_State* L) const { return invoke ? invoke(callable.get(), L) : call(L); }
};

// Lambdas and functors land here and are described by their operator(), which must be neither
// overloaded nor a template for its address to be taken.
template <class F>
struct Callable : Callable<decltype(&std::decay_t<F>::operator())> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> {  // lambdas and functors
    using Ret = R;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
};

namespace detail {

template <class P>
decltype(auto) Arg(lua_State* L, int i) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, lua_State*>) {
        return L;
    } else {
        return Stack<D>::Get(L, i);
    }
}

template <class P>
bool ArgIs(lua_State* L, int i) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, lua_State*>) {
        return true;
    } else {
        return Stack<D>::Is(L, i);
    }
}

template <class R, class V>
void PushResult(lua_State* L, V&& v) {
    using D = std::decay_t<R>;
    // The reference must outlive the call, since the script gets a pointer to that very object; a
    // result by value is pushed as a value.
    if constexpr (std::is_lvalue_reference_v<R> && IsObjectStack<D>::value) {
        Stack<D*>::Push(L, &v);  // a reference to a living object, not a copy
    } else {
        Stack<D>::Push(L, v);
    }
}

template <class R, class Tuple, class F, size_t... I>
int InvokeWith(lua_State* L, F& f, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        f(Arg<std::tuple_element_t<I, Tuple>>(L, static_cast<int>(I) + 1)...);
        return 0;
    } else {
        // decltype(auto) keeps a returned reference a reference; plain auto would copy, and
        // PushResult would then take the address of a local.
        decltype(auto) r = f(Arg<std::tuple_element_t<I, Tuple>>(L, static_cast<int>(I) + 1)...);
        PushResult<R>(L, r);
        return 1;
    }
}

template <class Tuple, size_t... I>
bool MatchAll([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    return (ArgIs<std::tuple_element_t<I, Tuple>>(L, static_cast<int>(I) + 1) && ...);
}

template <class Tuple, size_t... I>
constexpr int ScriptArity(std::index_sequence<I...>) {
    // A lua_State* parameter is not counted but still uses up a slot number, so it belongs last:
    // (T&, int, lua_State*) has arity 2 and reads slots 1 and 2.
    return (0 + ... + (std::is_same_v<std::decay_t<std::tuple_element_t<I, Tuple>>, lua_State*> ? 0 : 1));
}

}  // namespace detail

// An overload from a callable whose parameters are exactly the script arguments.
template <class F>
Overload MakeOverload(F f) {
    using C = Callable<F>;
    using Tuple = typename C::Args;
    using R = typename C::Ret;
    constexpr size_t n = std::tuple_size_v<Tuple>;
    Overload o;
    o.arity = detail::ScriptArity<Tuple>(std::make_index_sequence<n>{});
    o.match = [](lua_State* L) { return detail::MatchAll<Tuple>(L, std::make_index_sequence<n>{}); };
    auto held = std::make_shared<F>(std::move(f));
    // Captures held by copy, so this must come before held is moved into callable.
    o.call = [held](lua_State* L) { return detail::InvokeWith<R, Tuple>(L, *held, std::make_index_sequence<n>{}); };
    o.invoke = [](void* callable, lua_State* L) {
        return detail::InvokeWith<R, Tuple>(L, *static_cast<F*>(callable), std::make_index_sequence<n>{});
    };
    o.callable = std::move(held);
    return o;
}

// A member function becomes a callable taking the object first.
template <class T, class R, class C, class... A>
auto AsFree(R (C::*pm)(A...)) {
    // The explicit R keeps reference results from decaying to copies. T may be a class derived
    // from C, so inherited methods take the derived type as self.
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto AsFree(R (C::*pm)(A...) const) {
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto AsFree(R (C::*pm)(A...) noexcept) {
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto AsFree(R (C::*pm)(A...) const noexcept) {
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class F>
auto AsFree(F f) requires(!std::is_member_function_pointer_v<F>) {
    return f;
}

}  // namespace Platform::Lua
