#pragma once
// How C++ values cross the Lua stack. Stack<T> has Push (C++ -> Lua), Get (Lua -> C++, a
// script error when the value does not fit) and Is (the strict test overloads are chosen by).
//
// Numbers: integers stay 64-bit exact, floats are doubles; booleans only match booleans;
// strings match strings (Get also takes numbers); ByteString carries explicit length and
// embedded NULs; registered classes travel as host objects (pointer, reference, shared or weak
// pointer, or a value copy); enums as integers; vectors as arrays.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/lua/LuaCore.h"
#include "platform/scene/Object.h"

namespace Platform::Lua {

// Bytes with an explicit length (pushed and read with lua_pushlstring / lua_tolstring).
struct ByteString {
    std::string bytes;
};

// A checked handle's traits: specialise for handle types whose object can be destroyed under
// the holder. Resolve returns null once the object is gone.
template <class H>
struct HandleTraits;

// The scene graph's handles: a destroyed scene object or component reads as null.
template <class T>
struct HandleTraits<Platform::Handle<T>> {
    using Object = T;
    static T* Resolve(const Platform::Handle<T>& h) { return h.get(); }
    static Platform::Handle<T> FromObject(T* p) { return Platform::Handle<T>(p); }
};

template <class T>
struct HandleTraits<std::weak_ptr<T>> {
    using Object = T;
    static T* Resolve(const std::weak_ptr<T>& h) { return h.lock().get(); }
};

template <class T, class = void>
struct Stack;

[[noreturn]] void ArgError(lua_State* L, int idx, const char* expected);

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t != LUA_TBOOLEAN && t > LUA_TNIL) ArgError(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) return false;
        int ok = 0;
        lua_tointegerx(L, i, &ok);
        return ok != 0;
    }
    static T Get(lua_State* L, int i) {
        int ok = 0;
        lua_Integer v = lua_type(L, i) == LUA_TNUMBER ? lua_tointegerx(L, i, &ok) : 0;
        if (!ok) ArgError(L, i, "integer");
        if constexpr (sizeof(T) < sizeof(lua_Integer)) {
            if (v < static_cast<lua_Integer>(std::numeric_limits<T>::min()) ||
                v > static_cast<lua_Integer>(std::numeric_limits<T>::max()))
                luaL_error(L, "bad argument #%d (number out of range)", i);
        }
        // 64-bit unsigned values travel as their bit pattern.
        return static_cast<T>(v);
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) ArgError(L, i, "number");
        return static_cast<T>(lua_tonumber(L, i));
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static bool Is(lua_State* L, int i) { return Stack<U>::Is(L, i); }
    static T Get(lua_State* L, int i) { return static_cast<T>(Stack<U>::Get(L, i)); }
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string Get(lua_State* L, int i) {
        if (lua_type(L, i) <= LUA_TNIL) return {};
        size_t n = 0;
        const char* s = lua_type(L, i) == LUA_TNUMBER || lua_type(L, i) == LUA_TSTRING
                            ? lua_tolstring(L, i, &n)
                            : nullptr;
        if (!s) ArgError(L, i, "string");
        return std::string(s, n);
    }
};

template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    // Valid while the value stays on the stack (the arguments of a call).
    static std::string_view Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) {
            if (lua_type(L, i) <= LUA_TNIL) return {};
            ArgError(L, i, "string");
        }
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string_view(s, n);
    }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v); else lua_pushnil(L);
    }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static const char* Get(lua_State* L, int i) {
        if (lua_type(L, i) <= LUA_TNIL) return nullptr;
        if (lua_type(L, i) != LUA_TSTRING) ArgError(L, i, "string");
        return lua_tostring(L, i);
    }
};

template <size_t N>
struct Stack<char[N]> {
    static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

template <>
struct Stack<ByteString> {
    static void Push(lua_State* L, const ByteString& v) { lua_pushlstring(L, v.bytes.data(), v.bytes.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static ByteString Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) ArgError(L, i, "string");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return ByteString{std::string(s, n)};
    }
};

template <>
struct Stack<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i); }
    static std::nullptr_t Get(lua_State*, int) { return nullptr; }
};

// ---- host objects -------------------------------------------------------------------------

namespace detail {
template <class T>
[[gnu::noinline]] T* ObjectAtSlow(lua_State* L, int i, bool required, const ClassInfo& cls) {
    if (lua_isnoneornil(L, i)) {
        if (required) ArgError(L, i, cls.fullName.c_str());
        return nullptr;
    }
    ObjectBox* box = ToBox(L, i);
    if (!box || !IsA(box->cls, &cls)) ArgError(L, i, cls.fullName.c_str());
    void* p = box->Get();
    if (!p) {
        if (required) luaL_error(L, "bad argument #%d (%s has been destroyed)", i, box->cls->fullName.c_str());
        return nullptr;
    }
    return static_cast<T*>(CastTo(box->cls, p, &cls));
}
template <class T>
T* ObjectAt(lua_State* L, int i, bool required) {
    const ClassInfo& cls = ClassOf<T>();
    // The common case, an object of exactly the class, needs no walk over the bases.
    if (ObjectBox* box = ToBox(L, i); box && box->cls == &cls)
        if (void* p = box->Get()) return static_cast<T*>(p);
    return ObjectAtSlow<T>(L, i, required, cls);
}
// A scene object or component as a checked handle, typed as its own registered class when
// that class is known, else as U.
template <class U>
void PushSceneObject(lua_State* L, U* v) {
    if (!v) {
        lua_pushnil(L);
        return;
    }
    Platform::Handle<U> h(v);
    const SceneClass* sc = FindSceneClass(typeid(*v));
    // A lazily registered class learns its base when it registers.
    if (sc && sc->cls != &ClassOf<U>() && !IsA(sc->cls, &ClassOf<U>())) RunLazyFor(L, *sc->cls);
    if (sc && sc->cls != &ClassOf<U>() && IsA(sc->cls, &ClassOf<U>())) {
        auto cast = sc->fromObject;
        PushObject(L, *sc->cls, cast(v), {}, [h, cast]() -> void* {
            U* p = h.get();
            return p ? cast(p) : nullptr;
        });
        return;
    }
    PushObject(L, ClassOf<U>(), v, {}, [h]() -> void* { return h.get(); });
}
template <class T>
bool IsObject(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return true;
    ObjectBox* box = ToBox(L, i);
    return box && IsA(box->cls, &ClassOf<T>());
}
}  // namespace detail

// Registered classes by value or reference: Get yields the scripts' object itself (a reference
// parameter binds to it, a value parameter copies it); Push copies into a userdata that owns
// the copy. Types without a specialisation land here.
template <class T, class>
struct Stack {
    static constexpr bool isObject = true;
    static void Push(lua_State* L, const T& v) {
        auto copy = std::make_shared<T>(v);
        PushObject(L, ClassOf<T>(), copy.get(), copy);
    }
    static bool Is(lua_State* L, int i) {
        ObjectBox* box = ToBox(L, i);
        return box && IsA(box->cls, &ClassOf<T>());
    }
    static T& Get(lua_State* L, int i) { return *detail::ObjectAt<T>(L, i, true); }
};

template <class T, class = void>
struct IsObjectStack : std::false_type {};
template <class T>
struct IsObjectStack<T, std::enable_if_t<Stack<T>::isObject>> : std::true_type {};

// Borrowed pointer: the object outlives the scripts' use of it (managers, singletons). Scene
// objects and components always travel as checked handles.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_const_t<T>;
    static void Push(lua_State* L, T* v) {
        if constexpr (std::is_base_of_v<Platform::Object, U>) {
            detail::PushSceneObject<U>(L, const_cast<U*>(v));
        } else {
            PushObject(L, ClassOf<U>(), const_cast<U*>(v));
        }
    }
    static bool Is(lua_State* L, int i) { return detail::IsObject<U>(L, i); }
    static T* Get(lua_State* L, int i) { return detail::ObjectAt<U>(L, i, false); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        PushObject(L, ClassOf<U>(), const_cast<U*>(v.get()), std::const_pointer_cast<U>(v));
    }
    static bool Is(lua_State* L, int i) { return detail::IsObject<U>(L, i); }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        U* p = detail::ObjectAt<U>(L, i, false);
        if (!p) return nullptr;
        ObjectBox* box = ToBox(L, i);
        if (!box->owner) luaL_error(L, "bad argument #%d (%s is not a shared object)", i, box->cls->fullName.c_str());
        return std::shared_ptr<T>(box->owner, p);
    }
};

// Checked handles (weak pointers, the scene graph's handles): a destroyed object reads as null.
template <class H>
struct Stack<H, std::void_t<typename HandleTraits<H>::Object>> {
    using T = typename HandleTraits<H>::Object;
    static void Push(lua_State* L, const H& h) {
        T* p = HandleTraits<H>::Resolve(h);
        if (!p) { lua_pushnil(L); return; }
        if constexpr (std::is_base_of_v<Platform::Object, T>) {
            detail::PushSceneObject<T>(L, p);
            return;
        }
        PushObject(L, ClassOf<T>(), p, {}, [h]() -> void* { return HandleTraits<H>::Resolve(h); });
    }
    static bool Is(lua_State* L, int i) { return detail::IsObject<T>(L, i); }
    static H Get(lua_State* L, int i);
};

template <class T>
inline std::weak_ptr<T> WeakFromStack(lua_State* L, int i) {
    return Stack<std::shared_ptr<T>>::Get(L, i);
}

template <class H>
H Stack<H, std::void_t<typename HandleTraits<H>::Object>>::Get(lua_State* L, int i) {
    if constexpr (requires { HandleTraits<H>::FromObject(std::declval<T*>()); }) {
        return HandleTraits<H>::FromObject(detail::ObjectAt<T>(L, i, false));
    } else {
        return WeakFromStack<T>(L, i);
    }
}

// An absent value is nil.
template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) Stack<T>::Push(L, *v); else lua_pushnil(L);
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Stack<T>::Is(L, i); }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Stack<T>::Get(L, i);
    }
};

template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            Stack<T>::Push(L, v[k]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
        }
    }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static std::vector<T> Get(lua_State* L, int i) {
        std::vector<T> out;
        if (lua_isnoneornil(L, i)) return out;
        if (lua_type(L, i) != LUA_TTABLE) ArgError(L, i, "table");
        i = lua_absindex(L, i);
        lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
        out.reserve(static_cast<size_t>(n));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(Stack<T>::Get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
};

// A map is a table of its keys and values (a copy either way).
template <class K, class V>
struct Stack<std::map<K, V>> {
    static void Push(lua_State* L, const std::map<K, V>& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            Stack<K>::Push(L, k);
            Stack<V>::Push(L, v);
            lua_rawset(L, -3);
        }
    }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static std::map<K, V> Get(lua_State* L, int i) {
        std::map<K, V> out;
        if (lua_isnoneornil(L, i)) return out;
        if (lua_type(L, i) != LUA_TTABLE) ArgError(L, i, "table");
        i = lua_absindex(L, i);
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            lua_pushvalue(L, -2);  // a copy: reading a key as text must not change the walk's key
            K key = Stack<K>::Get(L, -1);
            out.emplace(std::move(key), Stack<V>::Get(L, -2));
            lua_pop(L, 2);
        }
        return out;
    }
};

}  // namespace Platform::Lua
