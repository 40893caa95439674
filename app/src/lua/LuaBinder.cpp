/*
 * Fills a Lua state with the C++ API through a fixed, ordered table of slots, each a step plus a
 * module path. Bind() walks the slots once per state and runs in each the built-in registrations,
 * then the delegate constructors that belong there, then what AddRegistration() stored. Stored
 * registrations and declared delegate types live in function-local statics, so they outlast a
 * state and are replayed for the next one. DelegateFactory keeps a separate conversion table that
 * only Init() fills.
 */
#include "app/lua/LuaBinder.h"

#include <chrono>
#include <map>

#include "app/lua/AppLua.h"
#include "app/lua/LuaMessages.h"
#include "engine/lua/EngineLua.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/lua/EngineModule.h"
#include "platform/lua/LuaLog.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace Client {

using Platform::Lua::Registrar;
using Step = LuaBinder::Step;

namespace {

const std::string kEngine = Platform::Lua::kEngineModule;

// Steps in order; step 4's modules in the order scripts rely on.
const std::vector<LuaBinder::Slot>& SlotTable() {
    // A slot is identified by step and module together, since kEngine stands twice: index 2 at
    // step Engine and index 13 at step Lazy. These indices are the keys of the maps that Bind()
    // looks up.
    static const std::vector<LuaBinder::Slot> slots = {
        {Step::Global, ""},
        {Step::Binding, Platform::Lua::kBindingModule},
        {Step::Engine, kEngine},
        {Step::Modules, "VantorEngine"},
        {Step::Modules, "ClientArt"},
        {Step::Modules, "Client"},
        {Step::Modules, "FaceManager"},
        {Step::Modules, "Tween"},
        {Step::Modules, "UGUI.Extension"},
        {Step::Modules, "StaticData"},
        {Step::Modules, "CacheListControl"},
        {Step::System, "System"},
        {Step::EventDelegate, "EventDelegate"},
        {Step::Lazy, kEngine},
    };
    return slots;
}

// Returns slots.size(), here 14, when no slot has this exact pair; AddRegistration() turns that
// into an exception.
size_t SlotIndex(Step step, const std::string& module) {
    const auto& slots = SlotTable();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].step == step && slots[i].module == module) return i;
    return slots.size();
}

// What the foundation libraries register, by slot.
std::map<size_t, std::vector<LuaBinder::Registration>> BuiltIn() {
    std::map<size_t, std::vector<LuaBinder::Registration>> b;
    // The pairs named here must exist in SlotTable(): a miss would file the registration under 14,
    // an index the loop in Bind() never reaches, and it would silently not run.
    b[SlotIndex(Step::Global, "")].push_back(&Platform::Lua::RegisterBindingGlobals);
    b[SlotIndex(Step::Engine, kEngine)].push_back(&Platform::Lua::RegisterEngineModule);
    b[SlotIndex(Step::Modules, "VantorEngine")].push_back(&VantorEngine::RegisterLua);
    b[SlotIndex(Step::Modules, "VantorEngine")].push_back(&RegisterVantorSystemLua);
    b[SlotIndex(Step::Modules, "Client")].push_back(&RegisterClientLua);
    b[SlotIndex(Step::Lazy, kEngine)].push_back(&Platform::Lua::RegisterEngineLazyClasses);
    return b;
}

struct AddedRegistration {
    std::string name;
    LuaBinder::Registration reg;
};
std::map<size_t, std::vector<AddedRegistration>>& Added() {
    static std::map<size_t, std::vector<AddedRegistration>> added;
    return added;
}

// The delegate types of the foundation layers; the game's subsystems declare theirs.
std::vector<DelegateFactory::Declared> BuiltInDelegates() {
    using DF = DelegateFactory;
    const std::string app = kEngine + ".Application.";
    return {
        DF::Declare<void(const std::string&, bool, const std::string&)>(app + "AdvertisingIdentifierCallback"),
        DF::Declare<void()>(app + "LowMemoryCallback"),
        DF::Declare<void(const std::string&, const std::string&, Platform::LogType)>(app + "LogCallback"),
        DF::Declare<void(Platform::Camera*)>(kEngine + ".Camera.CameraCallback"),
        DF::Declare<void()>("System.Action"),
        DF::Declare<bool(int)>("System.Predicate_int"),
        DF::Declare<void(int)>("System.Action_int"),
        DF::Declare<int(int, int)>("System.Comparison_int"),
        DF::Declare<int(int)>("System.Func_int_int"),
        DF::Declare<bool()>("System.Func_bool"),
        DF::Declare<void(float)>("System.Action_float"),
        DF::Declare<void(bool)>("System.Action_bool"),
        DF::Declare<void(bool, const std::string&)>("System.Action_bool_string"),
        DF::Declare<void(long long, int)>("System.Action_long_int"),
        DF::Declare<void(Platform::GameObject*)>("System.Action_" + kEngine + "_GameObject"),
    };
}

// Seeded with the built-in types on first use, so types added later follow them.
std::vector<DelegateFactory::Declared>& DeclaredTypes() {
    static std::vector<DelegateFactory::Declared> types = BuiltInDelegates();
    return types;
}

std::vector<DelegateFactory::Conversion>& Table() {
    static std::vector<DelegateFactory::Conversion> table;
    return table;
}

// The slot a delegate type's constructor function belongs to: the first slot whose module
// holds the type's module.
size_t DelegateSlot(const std::string& fullName) {
    const auto& slots = SlotTable();
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string& m = slots[i].module;
        // The dot test keeps a mere prefix from matching: Client.X belongs to module Client,
        // ClientArt.X does not. Platform.Application.LogCallback stops at the Engine slot before
        // the Lazy one is tried, and a name that no module holds goes to the global slot.
        if (!m.empty() && fullName.size() > m.size() && fullName.compare(0, m.size(), m) == 0 &&
            fullName[m.size()] == '.')
            return i;
    }
    return SlotIndex(Step::Global, "");
}

// Empty segments are dropped, so an empty path gives no parts and the global slot opens no module;
// UGUI.Extension gives two parts.
std::vector<std::string> Split(const std::string& dotted) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= dotted.size()) {
        size_t dot = dotted.find('.', start);
        if (dot == std::string::npos) dot = dotted.size();
        if (dot > start) parts.push_back(dotted.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// Opens the modules between the slot's own and the leaf name, binds there and closes as many
// again. For Platform.Application.LogCallback in slot Platform, Application is opened, LogCallback
// is bound and one EndModule() restores the slot's path. The name needs a segment after the slot's
// module, because back() on an empty list is undefined.
void BindDelegate(Registrar& r, const DelegateFactory::Declared& d, const std::string& slotModule) {
    std::string rest = slotModule.empty() ? d.fullName : d.fullName.substr(slotModule.size() + 1);
    auto parts = Split(rest);
    std::string leaf = parts.back();
    parts.pop_back();
    for (const auto& p : parts) r.BeginModule(p);
    d.bind(r, leaf);
    for (size_t i = 0; i < parts.size(); ++i) r.EndModule();
}

}  // namespace

const std::vector<LuaBinder::Slot>& LuaBinder::Slots() { return SlotTable(); }

// Throws if the state is closed or a registration breaks the nesting rule below. The state then
// holds only part of the API; LuaManager::Init() closes it in that case.
void LuaBinder::Bind(Platform::Lua::LuaState& state) {
    if (!state.IsOpen()) throw Platform::InvalidOperationException("LuaBinder::Bind needs an open state");
    auto start = std::chrono::steady_clock::now();
    const auto& slots = SlotTable();
    auto builtIn = BuiltIn();
    // These pointers lead into DeclaredTypes(), so a registration must not declare further
    // delegate types while the loop runs: growing the vector would leave them dangling.
    std::map<size_t, std::vector<const DelegateFactory::Declared*>> delegates;
    for (const auto& d : DeclaredTypes()) delegates[DelegateSlot(d.fullName)].push_back(&d);

    Registrar r(state.L());
    for (size_t i = 0; i < slots.size(); ++i) {
        auto own = builtIn.find(i);
        auto del = delegates.find(i);
        auto added = Added().find(i);
        // A module nobody registers into is not created.
        if (own == builtIn.end() && del == delegates.end() && added == Added().end()) continue;
        auto parts = Split(slots[i].module);
        for (const auto& p : parts) r.BeginModule(p);
        auto run = [&](const Registration& reg) {
            reg(r);
            // After each registration the open path must be the slot's again; otherwise the next
            // one would write its names into the wrong table. A Client registration that opens
            // Skill without closing it is reported as Client.Skill.
            if (r.ModulePath() != slots[i].module)
                throw Platform::InvalidOperationException("a registration of module '" + slots[i].module +
                                                          "' left module '" + r.ModulePath() + "' open");
        };
        if (own != builtIn.end())
            for (const auto& reg : own->second) run(reg);
        if (del != delegates.end())
            for (const auto* d : del->second) BindDelegate(r, *d, slots[i].module);
        if (added != Added().end())
            for (const auto& a : added->second) run(a.reg);
        for (size_t k = 0; k < parts.size(); ++k) r.EndModule();
    }
    r.Finish();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Platform::Lua::LuaLog::Info(Platform::Format(LuaMessages::RegisterCost, static_cast<float>(secs)));
}

// Stores a registration for later Bind() calls; states bound earlier do not get it. A non-empty
// name is a key within the slot: adding it again swaps the function and keeps its place in the
// order. Without a name each call appends, so a function added twice runs twice.
void LuaBinder::AddRegistration(Step step, const std::string& module, Registration reg, const std::string& name) {
    size_t i = SlotIndex(step, module);
    if (i == SlotTable().size())
        throw Platform::ArgumentException("no registration slot for module '" + module + "' at step " +
                                          std::to_string(static_cast<int>(step)));
    if (!reg) throw Platform::ArgumentException("empty registration for module '" + module + "'");
    auto& list = Added()[i];
    if (!name.empty()) {
        for (auto& a : list) {
            if (a.name == name) {
                a.reg = std::move(reg);
                return;
            }
        }
    }
    list.push_back({name, std::move(reg)});
}

void LuaBinder::ResetForTests() { Added().clear(); }

void DelegateFactory::Init() {
    // Clearing first makes repeated calls rebuild the table instead of doubling it.
    Table().clear();
    for (const auto& d : DeclaredTypes()) Table().push_back(d.conversion());
}

const std::vector<DelegateFactory::Conversion>& DelegateFactory::dict() { return Table(); }

void DelegateFactory::AddDeclared(Declared d) {
    // The first declaration of a name wins; a later one is dropped without an error.
    for (const auto& existing : DeclaredTypes())
        if (existing.fullName == d.fullName) return;
    DeclaredTypes().push_back(std::move(d));
}

const std::vector<DelegateFactory::Declared>& DelegateFactory::Types() { return DeclaredTypes(); }

// If entries share a type, the first declared one answers. A type declared after the last Init()
// is not found yet. The reference points into the table and is void after the next Init() or
// reset.
const DelegateFactory::Conversion& DelegateFactory::Find(std::type_index type) {
    for (const auto& c : Table())
        if (c.type == type) return c;
    throw Platform::InvalidOperationException(std::string("delegate type not registered: ") + type.name());
}

void DelegateFactory::ResetForTests() {
    DeclaredTypes() = BuiltInDelegates();
    Table().clear();
}

}  // namespace Client
