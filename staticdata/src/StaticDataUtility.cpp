/*
 * Holds the shared helpers of the static data code: prefixed logging, a text dump of an object,
 * the choice between XML and binary, and names, field lists and default values taken from class
 * information. Log lines get the current record prefix, if one is set, before they go to the
 * facade; StaticDataInterface sets that prefix when it looks up a record and clears it at the end
 * of the cycle. The dump and TranverseFields both build on GetFieldsHierarchy, and the default
 * values on the type names from FullTypeName.
 */
#include "staticdata/StaticDataUtility.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "staticdata/Constant.h"
#include "staticdata/DataClasses.h"
#include "staticdata/Facade.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

// A function-local static is initialised on first use, so logging works whatever order the globals
// of other sources are set up in.
std::optional<std::string>& Prefix() {
    static std::optional<std::string> prefix;
    return prefix;
}

// The text of a scalar field as the dump shows it: floats in their shortest round-trip text,
// every other kind as the XML form writes it. False for an absent string or a non-scalar.
bool ScalarText(const FieldType& t, const void* slot, std::string& out) {
    if (t.kind == Kind::Float) {
        out = Platform::FloatToText(*static_cast<const float*>(slot));
        return true;
    }
    if (t.kind == Kind::Double) {
        out = Platform::DoubleToText(*static_cast<const double*>(slot));
        return true;
    }
    return XmlText::Format(t, slot, out);
}

void Line(std::string& out, std::string_view name, std::string_view field, const std::string& value) {
    out.append(name).append(field).append(" = ").append(value).append("\n");
}

// The public fields of a value kind.
void ValueKind(std::string& out, const FieldType& t, const void* slot, const std::string& name) {
    // name already ends with its dot: a Vector2 field pos with 1.5 and 2.5 gives the lines pos.x =
    // 1.5 and pos.y = 2.5.
    auto f = [&](const char* c, float v) { Line(out, name, c, Platform::FloatToText(v)); };
    switch (t.kind) {
        case Kind::Vector2: { auto& v = *static_cast<const Vector2*>(slot); f("x", v.x); f("y", v.y); break; }
        case Kind::Vector3: { auto& v = *static_cast<const Vector3*>(slot); f("x", v.x); f("y", v.y); f("z", v.z); break; }
        case Kind::Vector4: {
            auto& v = *static_cast<const Vector4*>(slot);
            f("x", v.x); f("y", v.y); f("z", v.z); f("w", v.w);
            break;
        }
        case Kind::Quaternion: {
            auto& v = *static_cast<const Quaternion*>(slot);
            f("x", v.x); f("y", v.y); f("z", v.z); f("w", v.w);
            break;
        }
        case Kind::Color: {
            auto& v = *static_cast<const Color*>(slot);
            f("r", v.r); f("g", v.g); f("b", v.b); f("a", v.a);
            break;
        }
        case Kind::InternationalText:
            Line(out, name, "ID", std::to_string(static_cast<const InternationalText*>(slot)->ID));
            break;
        default: break;
    }
}

}  // namespace

const std::optional<std::string>& StaticDataUtility::LogInformation() { return Prefix(); }
// Replaces a prefix that is still set. There is no stack, so after a nested record the outer
// prefix does not come back.
void StaticDataUtility::BeginLogRecord(std::string information) { Prefix() = std::move(information); }
void StaticDataUtility::EndLogRecord() { Prefix().reset(); }

std::string StaticDataUtility::WithPrefix(std::string_view log) {
    const auto& p = Prefix();
    return p ? *p + std::string(log) : std::string(log);
}

void StaticDataUtility::Log(std::string_view log) { Facade::Instance().Log(WithPrefix(log)); }
void StaticDataUtility::LogWarning(std::string_view log) { Facade::Instance().LogWarning(WithPrefix(log)); }
void StaticDataUtility::LogError(std::string_view log) { Facade::Instance().LogError(WithPrefix(log)); }
void StaticDataUtility::LogDesinerError(std::string_view log) { Facade::Instance().LogDesinerError(WithPrefix(log)); }

// Fields of the class itself come first, then those of its bases. An absent string or a null
// record adds no line, and a null object gives an empty text.
std::string StaticDataUtility::LogInstance(const IStaticData* o, std::string_view name) {
    if (!o) return "";
    std::string out;
    for (const FieldInfo* f : GetFieldsHierarchy(o->GetClass())) {
        const void* slot = f->Address(*o);
        std::string text;
        if (ScalarText(*f->type, slot, text)) {
            Line(out, name, f->name, text);
        } else if (IsValueKind(f->type->kind)) {
            ValueKind(out, *f->type, slot, std::string(f->name) + ".");
        } else if (f->type->kind == Kind::Record) {
            auto rec = f->type->recordOps->get(slot);
            // The prefix is built from this field alone and not joined to name, so a field hp in a
            // record stats inside a record unit shows as stats.hp.
            if (rec) out += LogInstance(rec.get(), std::string(f->name) + ".");
        }
        // Arrays have no public fields of their own and add nothing.
    }
    return out;
}

// Only a stored 1 turns XML off; a missing key reads as 0 and so means XML.
bool StaticDataUtility::UseXml() { return Platform::PlayerPrefs::GetInt(Constant::UseXmlKey, 0) != 1; }

bool StaticDataUtility::UseBinary() {
    const auto p = Platform::Application::platform();
    // The phones use the binary whatever the stored setting says, so there UseXml can be true at
    // the same time.
    if (p == Platform::RuntimePlatform::Android || p == Platform::RuntimePlatform::IPhonePlayer) return true;
    return !UseXml();
}

std::string StaticDataUtility::Key(const IStaticData* data) {
    if (!data) return "";
    const ClassInfo& cls = data->GetClass();
    // The IsA test is what permits the static_cast below. A template of class Item with ID 7 gives
    // Item7, while other data gives the class name alone.
    if (cls.IsA(Template::Class())) return cls.name + std::to_string(static_cast<const Template*>(data)->ID);
    return cls.name;
}

std::string StaticDataUtility::GetGenerateClassName(std::string_view className, std::string_view suffix) {
    std::string s(className);
    // find reports an empty suffix at position 0 each time and erasing it removes nothing, so the
    // loop below would not end.
    if (suffix.empty()) return s;
    // Removes the suffix wherever it occurs, not just at the end. The search restarts from the
    // front, so an occurrence formed by an erase goes too: aabb with suffix ab becomes ab and then
    // empty.
    for (size_t at; (at = s.find(suffix)) != std::string::npos;) s.erase(at, suffix.size());
    return s;
}

std::string StaticDataUtility::GetGenerateClassName(const ClassInfo& type, std::string_view suffix, bool nameSpace) {
    return GetGenerateClassName(nameSpace ? type.fullName : type.name, suffix);
}

std::string StaticDataUtility::GetGenerateClassName(std::string_view className) {
    return GetGenerateClassName(className, Constant::Suffix);
}

// A negative count must not reach the cast, which would turn it into a huge size.
std::string StaticDataUtility::TabString(int tabNum) { return tabNum > 0 ? std::string(static_cast<size_t>(tabNum), '\t') : ""; }

std::string StaticDataUtility::GetStaticDataTypeLabel(const ClassInfo* type) {
    if (!type) return "";
    const ClassInfo* base = type->Base();
    // The label comes from the base, not from the class itself. Template is tested ahead of
    // IStaticData because it derives from it, and the wider test would otherwise label templates
    // as StaticData.
    if (base && base->IsA(Template::Class())) return "Template";
    if (base && base->IsA(Config::Class())) return "Config";
    if (base && base->IsA(IStaticData::Class())) return "StaticData";
    return "";
}

std::vector<const FieldInfo*> StaticDataUtility::GetFieldsHierarchy(const ClassInfo& type) {
    std::vector<const FieldInfo*> fields;
    // Walks from the class up to its root, so inherited fields end up behind the own ones. The
    // pointers refer into ownFields and are valid only as long as the class information is.
    for (const ClassInfo* c = &type; c; c = c->Base())
        for (const FieldInfo& f : c->ownFields) fields.push_back(&f);
    return fields;
}

std::vector<const FieldInfo*> StaticDataUtility::GetFieldsSelf(const ClassInfo& type) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& f : type.ownFields) fields.push_back(&f);
    return fields;
}

void StaticDataUtility::TranverseFields(const ClassInfo& type, const std::function<void(const FieldInfo&)>& action) {
    if (!action) return;
    auto fields = GetFieldsHierarchy(type);
    // An ID inherited from a base stands behind the own fields after the walk; this brings it to
    // the front so that action sees it first.
    ResortID("ID", fields);
    for (const FieldInfo* f : fields) action(*f);
}

void StaticDataUtility::ResortID(std::string_view idFieldName, std::vector<const FieldInfo*>& infos) {
    if (infos.size() < 2) return;
    auto it = std::find_if(infos.begin(), infos.end(), [&](const FieldInfo* f) { return idFieldName == f->name; });
    if (it == infos.end() || it == infos.begin()) return;
    // Rotating just this stretch keeps the order of the other fields: A, B, ID, C becomes ID, A,
    // B, C.
    std::rotate(infos.begin(), it, it + 1);
}

// These names are also the keys that DefaultText compares against, so a changed spelling here has
// to be changed there too, or the type falls through to the general default.
std::string StaticDataUtility::FullTypeName(const FieldType& t) {
    switch (t.kind) {
        case Kind::Bool: return "System.Boolean";
        case Kind::Byte: return "System.Byte";
        case Kind::SByte: return "System.SByte";
        case Kind::Int16: return "System.Int16";
        case Kind::UInt16: return "System.UInt16";
        case Kind::Int32: return "System.Int32";
        case Kind::UInt32: return "System.UInt32";
        case Kind::Int64: return "System.Int64";
        case Kind::UInt64: return "System.UInt64";
        case Kind::Float: return "System.Single";
        case Kind::Double: return "System.Double";
        case Kind::Char: return "System.Char";
        case Kind::Decimal: return "System.Decimal";
        case Kind::String: return "System.String";
        case Kind::Enum: return t.enumInfo->fullName;
        case Kind::Vector2: return "Platform.Vector2";
        case Kind::Vector3: return "Platform.Vector3";
        case Kind::Vector4: return "Platform.Vector4";
        case Kind::Quaternion: return "Platform.Quaternion";
        case Kind::Color: return "Platform.Color";
        case Kind::InternationalText: return "StaticData.InternationalText";
        case Kind::Record: return t.RecordClass().fullName;
        // Each array level adds one pair of brackets, so an array of Int32 arrays gives
        // System.Int32[][].
        case Kind::Array: return FullTypeName(*t.element) + "[]";
    }
    return "";
}

std::string StaticDataUtility::GetCodeEnumDefaultValueString(const EnumInfo& type) {
    return Platform::Format("default({0})", type.fullName);
}

std::string StaticDataUtility::GetCodeDefaultValueString(const FieldType& type) {
    if (type.kind == Kind::Enum) return GetCodeEnumDefaultValueString(*type.enumInfo);
    // A string field gets null here, whereas the overload taking a type name gives a pair of
    // quotes for System.String; the two are not interchangeable.
    if (type.kind == Kind::String || type.kind == Kind::Record || type.kind == Kind::Array) return "null";
    // The remaining kinds go by name: Int32 gives 0, and Vector3, which has no entry of its own,
    // gives default(Platform.Vector3).
    return GetCodeDefaultValueString(FullTypeName(type));
}

namespace {
enum class DefaultColumn { Code, Lua, Serialize };

std::string DefaultText(std::string_view name, DefaultColumn column) {
    // Only the Code column has texts of its own; Lua and Serialize get the same result for any
    // name.
    const bool code = column == DefaultColumn::Code;
    if (name == "System.Boolean") return "false";
    // Both floating types share one literal, 0f in code and a plain 0 elsewhere.
    if (name == "System.Double" || name == "System.Single") return code ? "0f" : "0";
    if (name == "System.Char") return code ? "'\\0'" : "nil";
    for (const char* n : {"System.Decimal", "System.Byte", "System.SByte", "System.Int16", "System.UInt16",
                          "System.Int32", "System.UInt32", "System.Int64", "System.UInt64"})
        if (name == n) return "0";
    if (name == "System.String") return "\"\"";
    // Reached by enums, records, arrays and the Platform types, as well as by unknown or empty
    // names.
    return code ? Platform::Format("default({0})", name) : "nil";
}
}  // namespace

std::string StaticDataUtility::GetCodeDefaultValueString(std::string_view fullTypeName) {
    return DefaultText(fullTypeName, DefaultColumn::Code);
}
std::string StaticDataUtility::GetLuaDefaultValueString(std::string_view fullTypeName) {
    return DefaultText(fullTypeName, DefaultColumn::Lua);
}
std::string StaticDataUtility::GetSerializeDefaultValueString(std::string_view fullTypeName) {
    return DefaultText(fullTypeName, DefaultColumn::Serialize);
}

}  // namespace StaticData
