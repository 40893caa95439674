#pragma once
// Registration of the script-visible API. Every subsystem contributes its classes through one
// registration function in its own folder; Bind runs them slot by slot in a fixed order of
// steps and modules. The foundation libraries' registrations are built in; the game library's
// folders add theirs through AddRegistration (the entry object installs them before the host
// starts).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Exception.h"
#include "platform/lua/LuaState.h"

namespace Client {

class LuaBinder {
public:
    enum class Step {
        Global = 1,         // the binding layer's logger, then the program's global classes
        Binding = 2,        // the binding layer's own module
        Engine = 3,         // the engine module: its classes, then its delegate types
        Modules = 4,        // the program's modules, in the order of the slot table
        System = 5,         // delegate types, then containers
        EventDelegate = 6,  // its nested delegate type
        Lazy = 7,           // engine classes registered on first use
    };
    struct Slot {
        Step step;
        std::string module;  // dotted; empty at global scope
    };
    using Registration = std::function<void(Platform::Lua::Registrar&)>;

    // Registers everything, slot by slot, then logs "Register lua type cost time: {0}" (seconds).
    static void Bind(Platform::Lua::LuaState& state);
    // Adds a registration to the slot (step, module). It runs with the slot's module open, after
    // the slot's built-in registrations and delegate types, in the order added, and must leave
    // that module open. An unknown slot is refused. A named registration replaces the one of the
    // same name in the slot, so an installer may run more than once.
    static void AddRegistration(Step step, const std::string& module, Registration reg, const std::string& name = {});
    // The slot table in bind order.
    static const std::vector<Slot>& Slots();
    // Forgets the added registrations.
    static void ResetForTests();
};

// The delegate types scripts can turn functions into. Each type is declared once with its
// script name; Bind registers its constructor function in the module of that name, and Init
// builds the conversion table from the same list.
class DelegateFactory {
public:
    struct Conversion {
        std::string name;  // full script name, "System.Action_int"
        std::type_index type = typeid(void);
        // A delegate made from the script function at fnIdx with the self value at selfIdx
        // (0: none), as a shared Platform::Delegate of the type.
        std::function<std::shared_ptr<void>(lua_State*, int fnIdx, int selfIdx)> create;
        // Whether the script value can be taken as one: a function, nil or such a delegate.
        std::function<bool(lua_State*, int idx)> check;
        // Hands one (a pointer to the Platform::Delegate) to the script.
        std::function<void(lua_State*, const void* delegate)> push;
    };

    // Clears the table and fills it again from the declared types (one entry per name).
    static void Init();
    static const std::vector<Conversion>& dict();

    // Declares a delegate type of a subsystem under its full script name (a repeated name keeps
    // the first declaration). Takes effect at the next Bind and Init.
    template <class Sig>
    static void AddDelegateType(const std::string& fullName);

    // Conversions through the table; a type Init did not register is an InvalidOperationException.
    template <class Sig>
    static Platform::Delegate<Sig> CreateDelegate(lua_State* L, int fnIdx, int selfIdx = 0);
    template <class Sig>
    static bool CheckType(lua_State* L, int idx);
    template <class Sig>
    static void Push(lua_State* L, const Platform::Delegate<Sig>& d);

    // Back to the built-in list, with an empty table.
    static void ResetForTests();

    struct Declared {
        std::string fullName;
        std::function<void(Platform::Lua::Registrar&, const std::string& leafName)> bind;
        std::function<Conversion()> conversion;
    };
    template <class Sig>
    static Declared Declare(const std::string& fullName);
    static void AddDeclared(Declared d);
    static const std::vector<Declared>& Types();

private:
    static const Conversion& Find(std::type_index type);
};

template <class Sig>
DelegateFactory::Declared DelegateFactory::Declare(const std::string& fullName) {
    using D = Platform::Delegate<Sig>;
    Declared d;
    d.fullName = fullName;
    d.bind = [](Platform::Lua::Registrar& r, const std::string& leaf) { r.DelegateType<Sig>(leaf); };
    d.conversion = [fullName]() {
        Conversion c;
        c.name = fullName;
        c.type = typeid(D);
        c.create = [](lua_State* L, int fnIdx, int selfIdx) -> std::shared_ptr<void> {
            if (!lua_isfunction(L, fnIdx)) Platform::Lua::ArgError(L, fnIdx, "function");
            return std::make_shared<D>(Platform::Lua::DelegateMaker<Sig>::Make(L, fnIdx, selfIdx));
        };
        c.check = [](lua_State* L, int idx) { return Platform::Lua::Stack<D>::Is(L, idx); };
        c.push = [](lua_State* L, const void* p) { Platform::Lua::Stack<D>::Push(L, *static_cast<const D*>(p)); };
        return c;
    };
    return d;
}

template <class Sig>
void DelegateFactory::AddDelegateType(const std::string& fullName) {
    AddDeclared(Declare<Sig>(fullName));
}

template <class Sig>
Platform::Delegate<Sig> DelegateFactory::CreateDelegate(lua_State* L, int fnIdx, int selfIdx) {
    auto p = Find(typeid(Platform::Delegate<Sig>)).create(L, fnIdx, selfIdx);
    return *static_cast<Platform::Delegate<Sig>*>(p.get());
}

template <class Sig>
bool DelegateFactory::CheckType(lua_State* L, int idx) {
    return Find(typeid(Platform::Delegate<Sig>)).check(L, idx);
}

template <class Sig>
void DelegateFactory::Push(lua_State* L, const Platform::Delegate<Sig>& d) {
    Find(typeid(Platform::Delegate<Sig>)).push(L, &d);
}

}  // namespace Client
