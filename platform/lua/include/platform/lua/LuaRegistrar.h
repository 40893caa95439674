#pragma once
// Registration of C++ API for scripts, by templates:
//
//   Registrar r(L);
//   r.BeginModule("Client");
//   r.Class<Foo, Base>("Foo")
//       .Constructor<int>()                        // Foo.New(3)
//       .Method("Add", &Foo::AddInt)               // obj:Add(1)
//       .Method("Add", &Foo::AddText)              // overload picked by count and types
//       .Property("Value", &Foo::GetValue, &Foo::SetValue)
//       .Field("count", &Foo::count)
//       .Constant("Max", 10)
//       .FieldRef("timer", &Foo::timer)          // foo.timer:Reset() resets foo's own timer
//       .Event("OnChanged", &Foo::OnChanged)     // foo.OnChanged = foo.OnChanged + f (LuaEvent.h)
//       .ToString(&Foo::Describe)
//       .End();
//   r.Enum<Camp>("CampType").Value("Red", Camp::Red).End();
//   r.StaticLib("OS").Function("Now", &Now).End();
//   r.DelegateType<void(Foo*)>("Action_Client_Foo");
//   r.LazyClass<Bar>("Bar", [](Registrar& r) { r.Class<Bar>("Bar")...End(); });
//   r.EndModule();
//   r.Finish();
//
// Modules nest strictly; a class, library or enum is open until its End().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEvent.h"

namespace Platform::Lua {

// "Singleton" + {"Client.GameSetting"} -> "Singleton_Client_GameSetting".
std::string GenericName(const std::string& name, const std::vector<std::string>& typeArgs);

template <class T>
class ClassBuilder;
class LibraryBuilder;
template <class E>
class EnumBuilder;

class Registrar {
public:
    enum class Slot { Member, Static, Getter, Setter, StaticGetter, StaticSetter, ToString };

    explicit Registrar(lua_State* L);
    ~Registrar();
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;

    void BeginModule(const std::string& name);
    void EndModule();
    // Checks that every module and class was closed.
    void Finish();
    // The dotted path of the open module ("" at global scope).
    std::string ModulePath() const;
    lua_State* L() const { return L_; }

    template <class T, class Base = void>
    ClassBuilder<T> Class(const std::string& name);
    LibraryBuilder StaticLib(const std::string& name);
    template <class E>
    EnumBuilder<E> Enum(const std::string& name);

    // A function of the open module.
    template <class F>
    Registrar& Function(const std::string& name, F f) {
        AddModuleFunction(name, MakeOverload(std::move(f)));
        return *this;
    }
    // A function taking the raw stack (variadic script functions).
    Registrar& RawFunction(const std::string& name, std::function<int(lua_State*)> f);

    // A delegate type: a function of the open module that makes a delegate from a script
    // function and an optional self value.
    template <class Sig>
    Registrar& DelegateType(const std::string& name);

    // Registers the class the first time a script reads its name or C++ pushes an object of it.
    template <class T>
    Registrar& LazyClass(const std::string& name, std::function<void(Registrar&)> reg) {
        if constexpr (std::is_base_of_v<Platform::Object, T>) RegisterSceneClass<T>();
        AddLazy(&ClassOf<T>(), name, std::move(reg));
        return *this;
    }

    // ---- core operations behind the builders ----
    void BeginClass(ClassInfo& cls, const std::string& name, const ClassInfo* base, void* (*toBase)(void*));
    void BeginLibrary(const std::string& name);
    void EndClass();
    void AddOverload(Slot slot, const std::string& name, Overload o);
    // Pops the value on top of the stack into the open class, library or enum.
    void SetConstantFromTop(const std::string& name);
    void AddModuleFunction(const std::string& name, Overload o);
    void AddLazy(const ClassInfo* cls, const std::string& name, std::function<void(Registrar&)> reg);

private:
    template <class T>
    static void RegisterSceneClass();
    struct Scope;
    lua_State* L_;
    int baseTop_;
    std::vector<std::string> modules_;
    std::vector<int> moduleIdx_;
    std::unique_ptr<Scope> open_;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(Registrar& r) : r_(r) {}

    template <class... A>
    ClassBuilder& Constructor() {
        r_.AddOverload(Registrar::Slot::Static, "New",
                       MakeOverload([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); }));
        return *this;
    }
    // A factory as "New" (returns a shared_ptr<T> or a pointer the host keeps).
    template <class F>
    ClassBuilder& Constructor(F f) {
        r_.AddOverload(Registrar::Slot::Static, "New", MakeOverload(std::move(f)));
        return *this;
    }
    // A member function, or a callable whose first parameter is the object (T& or T*).
    template <class F>
    ClassBuilder& Method(const std::string& name, F f) {
        r_.AddOverload(Registrar::Slot::Member, name, MakeOverload(AsFree<T>(f)));
        return *this;
    }
    template <class F>
    ClassBuilder& StaticMethod(const std::string& name, F f) {
        r_.AddOverload(Registrar::Slot::Static, name, MakeOverload(std::move(f)));
        return *this;
    }
    template <class G>
    ClassBuilder& Property(const std::string& name, G getter) {
        r_.AddOverload(Registrar::Slot::Getter, name, MakeOverload(AsFree<T>(getter)));
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(const std::string& name, G getter, S setter) {
        Property(name, getter);
        r_.AddOverload(Registrar::Slot::Setter, name, MakeOverload(AsFree<T>(setter)));
        return *this;
    }
    template <class G>
    ClassBuilder& StaticProperty(const std::string& name, G getter) {
        r_.AddOverload(Registrar::Slot::StaticGetter, name, MakeOverload(std::move(getter)));
        return *this;
    }
    template <class G, class S>
    ClassBuilder& StaticProperty(const std::string& name, G getter, S setter) {
        StaticProperty(name, getter);
        r_.AddOverload(Registrar::Slot::StaticSetter, name, MakeOverload(std::move(setter)));
        return *this;
    }
    // A data member, readable and assignable.
    template <class V, class C>
    ClassBuilder& Field(const std::string& name, V C::*pm) {
        r_.AddOverload(Registrar::Slot::Getter, name, MakeOverload([pm](T& self) -> V { return self.*pm; }));
        if constexpr (!std::is_const_v<V>) {
            r_.AddOverload(Registrar::Slot::Setter, name,
                           MakeOverload([pm](T& self, V v) { self.*pm = std::move(v); }));
        }
        return *this;
    }
    // A property whose value lives inside the object (a member, or a part the object owns for
    // its whole life), handed out as a reference rather than a copy: it reads as destroyed once
    // the object is gone. The getter returns a pointer to the part.
    template <class G>
    ClassBuilder& PartProperty(const std::string& name, G getter) {
        Overload get;
        get.arity = 1;
        get.match = [](lua_State* L) { return detail::IsObject<T>(L, 1); };
        get.call = [getter = AsFree<T>(getter)](lua_State* L) {
            T* self = detail::ObjectAt<T>(L, 1, true);
            auto* part = getter(*self);
            using P = std::remove_cv_t<std::remove_pointer_t<decltype(part)>>;
            PushPartOf(L, 1, ClassOf<P>(), const_cast<P*>(part));
            return 1;
        };
        r_.AddOverload(Registrar::Slot::Getter, name, std::move(get));
        return *this;
    }
    // A data member read as a reference into the object (changes through it reach the object);
    // assigning a value copies it in.
    template <class V, class C>
    ClassBuilder& FieldRef(const std::string& name, V C::*pm) {
        PartProperty(name, [pm](T& self) { return &(self.*pm); });
        r_.AddOverload(Registrar::Slot::Setter, name, MakeOverload([pm](T& self, V v) { self.*pm = std::move(v); }));
        return *this;
    }
    // A multicast event member; see LuaEvent.h.
    template <class C, class... A>
    ClassBuilder& Event(const std::string& name, ::Platform::Event<A...> C::*pm) {
        using E = ::Platform::Event<A...>;
        Overload get;
        get.arity = 1;
        get.match = [](lua_State* L) { return detail::IsObject<T>(L, 1); };
        get.call = [pm](lua_State* L) {
            T* self = detail::ObjectAt<T>(L, 1, true);
            EventBinding<A...>::Ensure(L);
            PushPartOf(L, 1, ClassOf<E>(), &(self->*pm));
            return 1;
        };
        r_.AddOverload(Registrar::Slot::Getter, name, std::move(get));
        Overload set;
        set.arity = 2;
        set.match = [](lua_State* L) { return detail::IsObject<T>(L, 1); };
        set.call = [pm, name](lua_State* L) {
            T* self = detail::ObjectAt<T>(L, 1, true);
            ObjectBox* box = ToBox(L, 2);
            if (!box || box->cls != &ClassOf<E>() || box->Get() != &(self->*pm)) {
                luaL_error(L, "the event %s takes listeners only as obj.%s = obj.%s + f and obj.%s = obj.%s - f",
                           name.c_str(), name.c_str(), name.c_str(), name.c_str(), name.c_str());
            }
            return 0;
        };
        r_.AddOverload(Registrar::Slot::Setter, name, std::move(set));
        return *this;
    }
    // A data member, read only.
    template <class V, class C>
    ClassBuilder& ReadOnlyField(const std::string& name, V C::*pm) {
        r_.AddOverload(Registrar::Slot::Getter, name, MakeOverload([pm](T& self) -> V { return self.*pm; }));
        return *this;
    }
    template <class V>
    ClassBuilder& Constant(const std::string& name, const V& value) {
        Stack<std::decay_t<V>>::Push(r_.L(), value);
        r_.SetConstantFromTop(name);
        return *this;
    }
    // The text of tostring(obj): a member function or a callable taking the object.
    template <class F>
    ClassBuilder& ToString(F f) {
        r_.AddOverload(Registrar::Slot::ToString, "__tostring", MakeOverload(AsFree<T>(f)));
        return *this;
    }
    Registrar& End() {
        r_.EndClass();
        return r_;
    }

private:
    Registrar& r_;
};

class LibraryBuilder {
public:
    explicit LibraryBuilder(Registrar& r) : r_(r) {}
    template <class F>
    LibraryBuilder& Function(const std::string& name, F f) {
        r_.AddOverload(Registrar::Slot::Static, name, MakeOverload(std::move(f)));
        return *this;
    }
    template <class G>
    LibraryBuilder& Property(const std::string& name, G getter) {
        r_.AddOverload(Registrar::Slot::StaticGetter, name, MakeOverload(std::move(getter)));
        return *this;
    }
    template <class G, class S>
    LibraryBuilder& Property(const std::string& name, G getter, S setter) {
        Property(name, getter);
        r_.AddOverload(Registrar::Slot::StaticSetter, name, MakeOverload(std::move(setter)));
        return *this;
    }
    template <class V>
    LibraryBuilder& Constant(const std::string& name, const V& value) {
        Stack<std::decay_t<V>>::Push(r_.L(), value);
        r_.SetConstantFromTop(name);
        return *this;
    }
    Registrar& End() {
        r_.EndClass();
        return r_;
    }

private:
    Registrar& r_;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(Registrar& r) : r_(r) {}
    EnumBuilder& Value(const std::string& name, E value) {
        Stack<E>::Push(r_.L(), value);
        r_.SetConstantFromTop(name);
        return *this;
    }
    Registrar& End() {
        r_.EndClass();
        return r_;
    }

private:
    Registrar& r_;
};

namespace detail {
template <class T, class Base>
void* UpCast(void* p) {
    return static_cast<Base*>(static_cast<T*>(p));
}
}  // namespace detail

template <class T>
void Registrar::RegisterSceneClass() {
    Platform::Lua::RegisterSceneClass(typeid(T), SceneClass{&ClassOf<T>(), [](Platform::Object* o) -> void* {
                                                                return dynamic_cast<T*>(o);
                                                            }});
}

template <class T, class Base>
ClassBuilder<T> Registrar::Class(const std::string& name) {
    if constexpr (std::is_base_of_v<Platform::Object, T>) RegisterSceneClass<T>();
    if constexpr (std::is_void_v<Base>) {
        BeginClass(ClassOf<T>(), name, nullptr, nullptr);
    } else {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
        BeginClass(ClassOf<T>(), name, &ClassOf<Base>(), &detail::UpCast<T, Base>);
    }
    return ClassBuilder<T>(*this);
}

inline LibraryBuilder Registrar::StaticLib(const std::string& name) {
    BeginLibrary(name);
    return LibraryBuilder(*this);
}

template <class E>
EnumBuilder<E> Registrar::Enum(const std::string& name) {
    BeginLibrary(name);
    return EnumBuilder<E>(*this);
}

template <class Sig>
Registrar& Registrar::DelegateType(const std::string& name) {
    using D = Platform::Delegate<Sig>;
    ClassInfo& cls = ClassOf<D>();
    cls.name = name;
    cls.fullName = ModulePath().empty() ? name : ModulePath() + "." + name;
    Stack<D>::Ensure(L_);
    auto make = [](lua_State* L) -> int {
        if (!lua_isfunction(L, 1)) ArgError(L, 1, "function");
        Stack<D>::Push(L, DelegateMaker<Sig>::Make(L, 1, lua_isnoneornil(L, 2) ? 0 : 2));
        return 1;
    };
    return RawFunction(name, make);
}

}  // namespace Platform::Lua
