#pragma once
// The values trees work with: operands, member results, event and task parameters.
#include <cstdint>
#include <string>
#include <typeindex>

#include "platform/behaviortree/Status.h"

namespace Platform::BehaviorTree {

enum class ValueType : uint8_t { Void, Bool, Int, Float, String, Enum, Status };

class EnumInfo;

// A static type: the kind, and for enums which enum.
struct TypeRef {
    ValueType type = ValueType::Void;
    const EnumInfo* enumInfo = nullptr;
    bool operator==(const TypeRef& o) const { return type == o.type && enumInfo == o.enumInfo; }
    bool IsNumeric() const { return type == ValueType::Int || type == ValueType::Float; }
    // A value of type `from` may be stored in a slot of this type (ints widen to floats).
    bool Accepts(const TypeRef& from) const;
    std::string Name() const;
};

struct Value {
    ValueType type = ValueType::Void;
    int32_t i = 0;  // ints, enum values and statuses
    float f = 0;
    bool b = false;
    std::string s;
    const EnumInfo* enumInfo = nullptr;

    static Value Bool(bool v);
    static Value Int(int32_t v);
    static Value Float(float v);
    static Value String(std::string v);
    static Value Enum(const EnumInfo* info, int32_t v);
    static Value FromStatus(Status st);
    static Value Default(const TypeRef& t);

    TypeRef Type() const { return {type, enumInfo}; }
    float AsFloat() const { return type == ValueType::Float ? f : static_cast<float>(i); }
    // The value converted to a slot of type t (the caller has checked t.Accepts).
    Value ConvertTo(const TypeRef& t) const;
    // Readable text: numbers in the invariant form, bools "True"/"False", enums by name.
    std::string ToText() const;
};

// Inline: members' results are wrapped in these on every call a tree makes.
inline Value Value::Bool(bool v) {
    Value r;
    r.type = ValueType::Bool;
    r.b = v;
    return r;
}
inline Value Value::Int(int32_t v) {
    Value r;
    r.type = ValueType::Int;
    r.i = v;
    return r;
}
inline Value Value::Float(float v) {
    Value r;
    r.type = ValueType::Float;
    r.f = v;
    return r;
}
inline Value Value::FromStatus(Status st) {
    Value r;
    r.type = ValueType::Status;
    r.i = static_cast<int32_t>(st);
    return r;
}
inline Value Value::ConvertTo(const TypeRef& t) const {
    if (t.type == ValueType::Float && type == ValueType::Int) return Float(static_cast<float>(i));
    return *this;
}

}  // namespace Platform::BehaviorTree
