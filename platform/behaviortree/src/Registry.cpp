/*
 * Holds the table of agent classes and enums that tree texts are bound against, and hashes it into
 * signatures. Classes are registered base first, since a derived class stores a pointer to its
 * base's entry and lookups climb that chain. Entries sit behind unique_ptr, so pointers handed out
 * stay valid as the tables grow, until ResetForTests clears them. Lookups are linear scans with no
 * locking.
 */
#include "platform/behaviortree/Registry.h"

#include "Messages.h"
#include "platform/Format.h"

namespace Platform::BehaviorTree {

namespace {

// FNV-1a. The running hash is passed in, so calls chain over several texts. Reading bytes as
// unsigned char keeps values above 127 from being sign-extended into the hash.
uint32_t Fnv(uint32_t h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
constexpr uint32_t kFnvBasis = 2166136261u;

}  // namespace

const EnumInfo* FindEnumByType(std::type_index type) { return Registry::Instance().FindEnum(type); }

// Adding a known name again replaces its value and keeps its position.
void EnumInfo::Add(const std::string& name, int32_t value) {
    for (auto& v : values_) {
        if (v.first == name) {
            v.second = value;
            return;
        }
    }
    values_.emplace_back(name, value);
}

// When several names share a value, the one registered first is returned. A value with no name
// comes back as its decimal digits.
std::string EnumInfo::NameOf(int32_t value) const {
    for (const auto& v : values_)
        if (v.second == value) return v.first;
    return std::to_string(value);
}

// Leaves value untouched when the name is unknown.
bool EnumInfo::Find(const std::string& name, int32_t& value) const {
    for (const auto& v : values_) {
        if (v.first == name) {
            value = v.second;
            return true;
        }
    }
    return false;
}

// The enum is looked up at call time, not at registration, so enumInfo stays null until that enum
// has been added.
TypeRef CppTypeRef::Resolve() const {
    TypeRef t{type, nullptr};
    if (type == ValueType::Enum) t.enumInfo = Registry::Instance().FindEnum(enumType);
    return t;
}

ClassInfo::ClassInfo(std::string name, std::type_index type, const ClassInfo* base)
    : name_(std::move(name)), type_(type), base_(base) {}

// A class counts as its own descendant, and a null argument gives false.
bool ClassInfo::IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == other) return true;
    return false;
}

// Searches the class itself before its bases, so a derived property hides a base property of the
// same name.
const PropertyInfo* ClassInfo::FindProperty(const std::string& name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const auto& p : c->properties_)
            if (p->name == name) return p.get();
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(const std::string& name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const auto& m : c->methods_)
            if (m->name == name) return m.get();
    return nullptr;
}

// A repeated name is overwritten in place: the PropertyInfo keeps its address, so pointers from
// FindProperty stay valid and see the new contents.
void ClassInfo::AddProperty(PropertyInfo p) {
    for (auto& q : properties_) {
        if (q->name == p.name) {
            *q = std::move(p);
            return;
        }
    }
    properties_.push_back(std::make_unique<PropertyInfo>(std::move(p)));
}

void ClassInfo::AddMethod(MethodInfo m) {
    for (auto& q : methods_) {
        if (q->name == m.name) {
            *q = std::move(m);
            return;
        }
    }
    methods_.push_back(std::make_unique<MethodInfo>(std::move(m)));
}

uint32_t ClassInfo::Id() const { return Fnv(kFnvBasis, name_); }

// Covers the names and types of this class's own members plus the name of its base. Members of the
// base are left out; they count in the base's own signature. Registration order matters, because
// each member is hashed onto the result of the one before.
uint32_t ClassInfo::Signature() const {
    auto typeText = [](const CppTypeRef& t) {
        TypeRef r = t.Resolve();
        return r.Name();
    };
    uint32_t h = Fnv(kFnvBasis, name_);
    h = Fnv(h, base_ ? base_->Name() : std::string());
    for (const auto& p : properties_) h = Fnv(h, "p:" + p->name + ":" + TypeRef{p->type, nullptr}.Name() + ";");
    for (const auto& m : methods_) {
        // A method foo taking two parameters of types A and B and returning C adds the text
        // "m:foo(A,B,)C;".
        std::string s = "m:" + m->name + "(";
        for (const auto& a : m->params) s += typeText(a) + ",";
        h = Fnv(h, s + ")" + typeText(m->result) + ";");
    }
    return h;
}

Registry& Registry::Instance() {
    // Deliberately never deleted, so the registry can still be used by destructors of other static
    // objects at exit.
    static Registry* registry = new Registry();
    return *registry;
}

// Runs while the static in Instance is still being initialised, so nothing called from here may go
// through Instance().
Registry::Registry() { ResetForTests(); }

// Destroys each ClassInfo and EnumInfo, so pointers obtained earlier dangle afterwards. Agent is
// added back at once, which lets other classes name it as their base.
void Registry::ResetForTests() {
    classes_.clear();
    enums_.clear();
    // Every agent may fire an event into itself from its own tree.
    ClassBuilder<Agent>(AddClass("Agent", typeid(Agent), typeid(void)))
        .Method("FireEvent", static_cast<void (Agent::*)(const std::string&)>(&Agent::FireEvent));
}

ClassInfo& Registry::AddClass(const std::string& name, std::type_index type, std::type_index base) {
    for (auto& c : classes_) {
        if (c->CppType() == type) {
            // Registering the same type under the same name again returns the existing entry; the
            // base argument is then ignored.
            if (c->Name() != name) throw ArgumentException(Format(Messages::kClassTwoNames, c->Name(), name));
            return *c;
        }
        if (c->Name() == name) throw ArgumentException(Format(Messages::kClassNameTaken, name));
    }
    const ClassInfo* baseInfo = nullptr;
    // typeid(void) stands for no base.
    if (base != typeid(void)) {
        baseInfo = FindClass(base);
        if (!baseInfo) throw ArgumentException(Format(Messages::kBaseNotRegistered, name));
    }
    classes_.push_back(std::make_unique<ClassInfo>(name, type, baseInfo));
    return *classes_.back();
}

EnumInfo& Registry::AddEnum(const std::string& name, std::type_index type) {
    for (auto& e : enums_) {
        if (e->CppType() == type) return *e;
        if (e->Name() == name) throw ArgumentException(Format(Messages::kEnumNameTaken, name));
    }
    enums_.push_back(std::make_unique<EnumInfo>(name, type));
    return *enums_.back();
}

const ClassInfo* Registry::FindClass(const std::string& name) const {
    for (const auto& c : classes_)
        if (c->Name() == name) return c.get();
    return nullptr;
}
const ClassInfo* Registry::FindClass(std::type_index type) const {
    for (const auto& c : classes_)
        if (c->CppType() == type) return c.get();
    return nullptr;
}
const EnumInfo* Registry::FindEnum(const std::string& name) const {
    for (const auto& e : enums_)
        if (e->Name() == name) return e.get();
    return nullptr;
}
const EnumInfo* Registry::FindEnum(std::type_index type) const {
    for (const auto& e : enums_)
        if (e->CppType() == type) return e.get();
    return nullptr;
}

std::vector<const ClassInfo*> Registry::Classes() const {
    std::vector<const ClassInfo*> out;
    for (const auto& c : classes_) out.push_back(c.get());
    return out;
}

// Folds the class signatures together in registration order, so the same classes added in another
// order give a different total.
uint32_t Registry::TotalSignature() const {
    uint32_t h = kFnvBasis;
    for (const auto& c : classes_) h = Fnv(h, std::to_string(c->Signature()) + ";");
    return h;
}

}  // namespace Platform::BehaviorTree
