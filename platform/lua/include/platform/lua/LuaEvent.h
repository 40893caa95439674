#pragma once
// Multicast events of host objects, as scripts reach them. Reading an event member gives the
// event itself (a part of its object: it reads as destroyed once the object is gone); a listener
// is added and removed with + and -, and the result is assigned back:
//
//   c.OnHpChanged = c.OnHpChanged + f   -- f: a function, or a delegate of the event's type
//   c.OnHpChanged = c.OnHpChanged - f   -- removes the last listener equal to f
//
// The + or - does the change; the assignment accepts only the same event. Listeners are
// delegates with Lua-function equality, so a listener is removed with the function it was added
// with. A listener's script error is logged with its traceback and the other listeners still
// run; a listener whose state is closed does nothing.
#include "platform/lua/LuaDelegate.h"

namespace Platform::Lua {

// Sets up an event class's metatable: + and - add and remove a listener.
void SetEventMeta(lua_State* L, const ClassInfo& cls, lua_CFunction add, lua_CFunction remove);

template <class... A>
struct EventBinding {
    using E = Platform::Event<A...>;
    using D = Platform::Delegate<void(A...)>;

    static void Ensure(lua_State* L) {
        ClassInfo& cls = ClassOf<E>();
        if (cls.name != "Event") cls.name = cls.fullName = "Event";
        SetEventMeta(L, cls, &Add, &Remove);
    }

    static E& At(lua_State* L, int i) {
        ObjectBox* box = ToBox(L, i);
        if (!box || box->cls != &ClassOf<E>()) ArgError(L, i, "Event");
        void* p = box->Get();
        if (!p) luaL_error(L, "bad argument #%d (the object of this Event has been destroyed)", i);
        return *static_cast<E*>(p);
    }

    // The listener at i as the event keeps it.
    static D Listener(lua_State* L, int i) {
        if (lua_isfunction(L, i)) return D::Bind(InternCallback(L, i, 0), &CallbackTarget::template InvokeListener<A...>);
        ObjectBox* box = ToBox(L, i);
        if (box && box->cls == &ClassOf<D>() && box->Get()) {
            const D& d = *static_cast<const D*>(box->Get());
            // A delegate made from a script function (and its self) listens as that function.
            if (CallbackTarget* t = ScriptTarget(d))
                return D::Bind(t->shared_from_this(), &CallbackTarget::template InvokeListener<A...>);
            return d;
        }
        ArgError(L, i, "function or delegate");
    }

    // The script callback a delegate calls, or null for a delegate of C++ code.
    static CallbackTarget* ScriptTarget(const D& d) {
        static const DelegateKey made =
            D::Bind(static_cast<CallbackTarget*>(nullptr), &CallbackTarget::template Invoke<void, A...>).Key();
        const DelegateKey& k = d.Key();
        if (!d || k.method[0] != made.method[0] || k.method[1] != made.method[1]) return nullptr;
        return const_cast<CallbackTarget*>(static_cast<const CallbackTarget*>(d.Target()));
    }

    static int Add(lua_State* L) {
        E& e = At(L, 1);
        e.Add(Listener(L, 2));
        lua_settop(L, 1);
        return 1;
    }
    static int Remove(lua_State* L) {
        E& e = At(L, 1);
        e.Remove(Listener(L, 2));
        lua_settop(L, 1);
        return 1;
    }
};

}  // namespace Platform::Lua
