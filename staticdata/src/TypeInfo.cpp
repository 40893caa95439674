#include "staticdata/TypeInfo.h"

namespace StaticData {

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool: return "bool";
        case Kind::Byte: return "byte";
        case Kind::SByte: return "sbyte";
        case Kind::Int16: return "int16";
        case Kind::UInt16: return "uint16";
        case Kind::Int32: return "int32";
        case Kind::UInt32: return "uint32";
        case Kind::Int64: return "int64";
        case Kind::UInt64: return "uint64";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::Char: return "char";
        case Kind::Decimal: return "decimal";
        case Kind::String: return "string";
        case Kind::Enum: return "enum";
        case Kind::Vector2: return "Vector2";
        case Kind::Vector3: return "Vector3";
        case Kind::Vector4: return "Vector4";
        case Kind::Quaternion: return "Quaternion";
        case Kind::Color: return "Color";
        case Kind::InternationalText: return "InternationalText";
        case Kind::Record: return "record";
        case Kind::Array: return "array";
    }
    return "?";
}

bool IsValueKind(Kind kind) { return kind >= Kind::Vector2 && kind <= Kind::InternationalText; }

const char* EnumInfo::NameOf(int32_t value) const {
    for (const auto& m : members)
        if (m.value == value) return m.name;
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view memberName, int32_t& value) const {
    for (const auto& m : members) {
        if (memberName == m.name) {
            value = m.value;
            return true;
        }
    }
    return false;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c == &other) return true;
    return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo* f : recordFields)
        if (fieldName == f->name) return f;
    return nullptr;
}

const std::string& NullableString::str() const {
    static const std::string empty;
    return value_ ? *value_ : empty;
}

}  // namespace StaticData
