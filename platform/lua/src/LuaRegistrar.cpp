/*
 * Builds the Lua tables for C++ modules, classes and libraries, and picks the C++ function to run
 * when a script calls an overloaded name. A Registrar keeps its open modules and class on the Lua
 * stack and remembers their indices, so Begin and End calls must nest. AddOverload files functions
 * into the tables that BeginClass or BeginLibrary opened; Dispatch and the static index functions
 * use them at call time. AddLazy parks a registration in the StateCore until RunLazy replays it
 * through a fresh Registrar, for instance when a script first reads the name.
 */
#include "platform/lua/LuaRegistrar.h"

#include <sstream>

#include "platform/Exception.h"

namespace Platform::Lua {

namespace {

// Only the address matters: it is the registry key of the table that maps ClassInfo pointers to
// class tables.
char kClassTables;

struct OverloadSet {
    std::string name;
    std::vector<Overload> overloads;
};

int Dispatch(lua_State* L, const OverloadSet& set) {
    int n = lua_gettop(L);
    CallScope scope(&set.name);
    // One candidate: its own argument conversion checks the types, with a precise message.
    if (set.overloads.size() == 1 && set.overloads[0].arity == n) return set.overloads[0].Call(L);
    // Registration order decides: when two overloads of the same arity both accept the arguments,
    // the earlier one is called.
    for (const Overload& o : set.overloads)
        if (o.arity == n && o.match(L)) return o.Call(L);
    std::string types;
    for (int i = 1; i <= n; ++i) types += (i > 1 ? ", " : "") + TypeNameAt(L, i);
    return luaL_error(L, "no overload of %s takes the arguments (%s)", set.name.c_str(), types.c_str());
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Class table's __index: static getters, then the base class's table.
int StaticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // Upvalue 1 is the __sgetters table. A function found there is called without arguments and
    // its result is the field's value.
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_call(L, 0, 1);
        return 1;
    }
    lua_pop(L, 1);
    auto* base = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (base) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kClassTables);
        if (lua_rawgetp(L, -1, base) == LUA_TTABLE) {
            lua_pushvalue(L, 2);
            // This lookup is not raw, so a miss in the base's table runs the base's own
            // StaticIndex and the search climbs the chain of bases.
            lua_gettable(L, -2);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_pop(L, 1);
    // After the pop the stack is table, key, value again. The raw set stores the pair in the class
    // table itself, where an ordinary set of a new key would call this function again.
    lua_rawset(L, 1);
    return 0;
}

}  // namespace

int DispatchOverloads(lua_State* L, void* set) { return Dispatch(L, *static_cast<const OverloadSet*>(set)); }

// For example, "Box" with the arguments "A.B" and "C" gives "Box_A_B_C". A dot left in the name
// would read as a module separator in the full paths used here.
std::string GenericName(const std::string& name, const std::vector<std::string>& typeArgs) {
    std::string out = name;
    for (const std::string& arg : typeArgs) {
        std::string a = arg;
        for (char& c : a)
            if (c == '.') c = '_';
        out += "_" + a;
    }
    return out;
}

struct Registrar::Scope {
    ClassInfo* cls = nullptr;  // null for libraries and enums
    std::string name;
    std::string fullName;
    int table = 0;      // class or library table
    int tableMeta = 0;  // its metatable
    int meta = 0;       // instance metatable (classes)
};

// The globals table is the first entry of moduleIdx_, so that list is one longer than modules_ and
// back() is valid outside any module too.
Registrar::Registrar(lua_State* L) : L_(L), baseTop_(lua_gettop(L)) {
    lua_pushglobaltable(L_);
    moduleIdx_.push_back(lua_gettop(L_));
}

// Drops everything pushed since construction, including what an abandoned registration left behind
// after an exception.
Registrar::~Registrar() { lua_settop(L_, baseTop_); }

std::string Registrar::ModulePath() const {
    std::string path;
    for (const auto& m : modules_) path += (path.empty() ? "" : ".") + m;
    return path;
}

void Registrar::BeginModule(const std::string& name) {
    if (open_) throw Platform::InvalidOperationException("cannot open module " + name + " inside " + open_->fullName);
    if (name.empty() || name.find('.') != std::string::npos)
        throw Platform::ArgumentException("module name must be one non-empty segment: " + name);
    int parent = moduleIdx_.back();
    // An existing table is reused, so a module can be reopened and extended. Any other value under
    // the name is replaced by a new table.
    if (lua_getfield(L_, parent, name.c_str()) != LUA_TTABLE) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushvalue(L_, -1);
        lua_setfield(L_, parent, name.c_str());
    }
    modules_.push_back(name);
    moduleIdx_.push_back(lua_gettop(L_));
}

void Registrar::EndModule() {
    if (open_) throw Platform::InvalidOperationException(open_->fullName + " is still open");
    if (modules_.empty()) throw Platform::InvalidOperationException("EndModule without BeginModule");
    lua_settop(L_, moduleIdx_.back() - 1);
    moduleIdx_.pop_back();
    modules_.pop_back();
}

void Registrar::Finish() {
    if (open_) throw Platform::InvalidOperationException(open_->fullName + " is still open");
    if (!modules_.empty()) throw Platform::InvalidOperationException("module " + ModulePath() + " is still open");
}

// Leaves the table and its metatable on the stack, in that order, and reports their indices
// through the two references. A table that already has a metatable keeps it.
static void OpenTable(lua_State* L, int module, const std::string& name, int& table, int& tableMeta,
                      const ClassInfo* base) {
    if (lua_getfield(L, module, name.c_str()) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, module, name.c_str());
    }
    table = lua_gettop(L);
    if (!lua_getmetatable(L, table)) {
        lua_newtable(L);
        int mt = lua_gettop(L);
        // One table is both stored as __sgetters and captured as StaticIndex's first upvalue. A
        // getter added later through the field is therefore seen by the existing closure;
        // __ssetters works the same way for StaticNewIndex.
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, mt, "__sgetters");
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(base));
        lua_pushcclosure(L, StaticIndex, 2);
        lua_setfield(L, mt, "__index");
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, mt, "__ssetters");
        lua_pushcclosure(L, StaticNewIndex, 1);
        lua_setfield(L, mt, "__newindex");
        lua_pushvalue(L, mt);
        lua_setmetatable(L, table);
    }
    tableMeta = lua_gettop(L);
}

void Registrar::BeginClass(ClassInfo& cls, const std::string& name, const ClassInfo* base, void* (*toBase)(void*)) {
    if (open_) throw Platform::InvalidOperationException("cannot open " + name + " inside " + open_->fullName);
    std::string path = ModulePath();
    cls.name = name;
    cls.fullName = path.empty() ? name : path + "." + name;
    // Must be compared before cls.base is assigned; afterwards the two would be equal and a new
    // base would never be linked.
    bool newBase = base && cls.base != base;
    cls.base = base;
    cls.toBase = toBase;
    // A class registered by name here is no longer pending.
    if (StateCore* core = CoreOf(L_)) {
        // This has to precede OpenTable, whose lookup of the name can reach the module's lazy
        // __index. With the entry still there, the pending registration would start in the middle
        // of this one.
        core->lazy.erase(cls.fullName);
        core->lazyByClass.erase(&cls);
    }
    auto scope = std::make_unique<Scope>();
    scope->cls = &cls;
    scope->name = name;
    scope->fullName = cls.fullName;
    OpenTable(L_, moduleIdx_.back(), name, scope->table, scope->tableMeta, base);
    if (lua_rawgetp(L_, LUA_REGISTRYINDEX, &kClassTables) != LUA_TTABLE) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushvalue(L_, -1);
        lua_rawsetp(L_, LUA_REGISTRYINDEX, &kClassTables);
    }
    lua_pushvalue(L_, scope->table);
    lua_rawsetp(L_, -2, &cls);
    lua_pop(L_, 1);
    PushMetatable(L_, cls);
    scope->meta = lua_gettop(L_);
    lua_pushstring(L_, cls.fullName.c_str());
    lua_setfield(L_, scope->meta, "__name");
    if (newBase) LinkMetatableToBase(L_, cls);
    // Set last, so an exception in the steps above leaves no scope open.
    open_ = std::move(scope);
}

void Registrar::BeginLibrary(const std::string& name) {
    if (open_) throw Platform::InvalidOperationException("cannot open " + name + " inside " + open_->fullName);
    auto scope = std::make_unique<Scope>();
    scope->name = name;
    std::string path = ModulePath();
    scope->fullName = path.empty() ? name : path + "." + name;
    OpenTable(L_, moduleIdx_.back(), name, scope->table, scope->tableMeta, nullptr);
    open_ = std::move(scope);
}

void Registrar::EndClass() {
    if (!open_) throw Platform::InvalidOperationException("End without an open class");
    // Removes the class table, its metatable and, for a class, the instance metatable. The current
    // module's table is then on top again, ready for the next Begin.
    lua_settop(L_, moduleIdx_.back());
    open_.reset();
}

// True when the name got a new function (rather than one more overload of its function).
static bool AddToTable(lua_State* L, int table, const std::string& name, const std::string& fullName, Overload o) {
    StateCore* core = CoreOf(L);
    // The table's address is part of the key, so the same method name in two classes gets two
    // separate sets.
    auto key = std::make_pair(lua_topointer(L, table), name);
    auto it = core->overloadSets.find(key);
    if (it != core->overloadSets.end()) {
        lua_pushstring(L, name.c_str());
        // A recorded set is not enough: if the name no longer holds a function, adding to the old
        // set would have no visible effect, so a new set and function are made.
        bool present = lua_rawget(L, table) == LUA_TFUNCTION;
        lua_pop(L, 1);
        if (present) {
            static_cast<OverloadSet*>(it->second.get())->overloads.push_back(std::move(o));
            return false;
        }
    }
    auto set = std::make_shared<OverloadSet>();
    set->name = fullName;
    set->overloads.push_back(std::move(o));
    core->overloadSets[key] = set;
    PushOverloadSet(L, set.get());
    lua_setfield(L, table, name.c_str());
    return true;
}

void Registrar::AddOverload(Slot slot, const std::string& name, Overload o) {
    if (!open_) throw Platform::InvalidOperationException("no class is open for " + name);
    int table = 0;
    const char* sub = nullptr;
    // Instance slots use the instance metatable, whose index stays 0 for a library and is refused
    // below. sub names the inner table that receives the function; without it the function goes
    // directly into the chosen table.
    switch (slot) {
        case Slot::Member: table = open_->meta; sub = "__members"; break;
        case Slot::Getter: table = open_->meta; sub = "__getters"; break;
        case Slot::Setter: table = open_->meta; sub = "__setters"; break;
        case Slot::ToString: table = open_->meta; break;
        case Slot::Static: table = open_->table; break;
        case Slot::StaticGetter: table = open_->tableMeta; sub = "__sgetters"; break;
        case Slot::StaticSetter: table = open_->tableMeta; sub = "__ssetters"; break;
    }
    if (!table) throw Platform::InvalidOperationException(open_->fullName + " has no instances for " + name);
    std::string fullName = open_->fullName + "." + name;
    if (sub) {
        lua_getfield(L_, table, sub);
        bool added = AddToTable(L_, lua_gettop(L_), name, fullName, std::move(o));
        lua_pop(L_, 1);
        // Needed only for a new function. A further overload joins the set that the existing
        // function already dispatches to.
        if (added && slot == Slot::Member) InheritMember(L_, *open_->cls, name);
        if (added && slot == Slot::Getter) UseIndexFunction(L_, *open_->cls);
    } else if (slot == Slot::ToString) {
        AddToTable(L_, table, "__totext", fullName, std::move(o));
    } else {
        AddToTable(L_, table, name, fullName, std::move(o));
    }
}

// The caller pushes the value first; it is popped on success and also when no class is open.
void Registrar::SetConstantFromTop(const std::string& name) {
    if (!open_) {
        lua_pop(L_, 1);
        throw Platform::InvalidOperationException("no class is open for constant " + name);
    }
    lua_setfield(L_, open_->table, name.c_str());
}

void Registrar::AddModuleFunction(const std::string& name, Overload o) {
    if (open_) throw Platform::InvalidOperationException(open_->fullName + " is still open");
    std::string path = ModulePath();
    AddToTable(L_, moduleIdx_.back(), name, path.empty() ? name : path + "." + name, std::move(o));
}

Registrar& Registrar::RawFunction(const std::string& name, std::function<int(lua_State*)> f) {
    if (open_) throw Platform::InvalidOperationException(open_->fullName + " is still open");
    PushFunction(L_, std::move(f));
    lua_setfield(L_, moduleIdx_.back(), name.c_str());
    return *this;
}

void Registrar::AddLazy(const ClassInfo* cls, const std::string& name, std::function<void(Registrar&)> reg) {
    if (open_) throw Platform::InvalidOperationException(open_->fullName + " is still open");
    StateCore* core = CoreOf(L_);
    std::string path = ModulePath();
    std::string full = path.empty() ? name : path + "." + name;
    core->lazy[full] = std::move(reg);
    core->lazyByClass[cls] = full;
    int module = moduleIdx_.back();
    // One __index function serves all lazy names of a module, because it builds the full name from
    // the key it is given: key "C" in module "A.B" looks up "A.B.C".
    if (!lua_getmetatable(L_, module)) {
        lua_newtable(L_);
        PushFunction(L_, [path](lua_State* S) -> int {
            if (lua_type(S, 2) != LUA_TSTRING) return 0;
            std::string key = lua_tostring(S, 2);
            RunLazy(S, path.empty() ? key : path + "." + key);
            lua_settop(S, 2);
            // Table and key are the only values left, and the read is raw: a name the registration
            // did not create gives nil instead of entering this function again.
            lua_rawget(S, 1);
            return 1;
        });
        lua_setfield(L_, -2, "__index");
        lua_setmetatable(L_, module);
    } else {
        lua_pop(L_, 1);
    }
}

void RunLazy(lua_State* L, const std::string& fullName) {
    StateCore* core = CoreOf(L);
    if (!core) return;
    auto it = core->lazy.find(fullName);
    if (it == core->lazy.end()) return;
    // Taken out and erased before it runs, so a lookup of the same name during the registration
    // finds nothing pending and cannot recurse.
    auto reg = std::move(it->second);
    core->lazy.erase(it);
    for (auto c = core->lazyByClass.begin(); c != core->lazyByClass.end();) {
        if (c->second == fullName) c = core->lazyByClass.erase(c); else ++c;
    }
    auto parts = Split(fullName);
    // The last segment is the registered name itself. For "A.B.C" the modules A and B are opened,
    // and the registration is expected to add C inside them.
    parts.pop_back();
    Registrar r(L);
    for (const auto& p : parts) r.BeginModule(p);
    reg(r);
    for (size_t i = 0; i < parts.size(); ++i) r.EndModule();
    r.Finish();
}

}  // namespace Platform::Lua
