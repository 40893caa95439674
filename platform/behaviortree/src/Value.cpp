/*
 * Names statuses and types, and builds and prints tagged values whose type says which payload
 * field counts. Enum and status values share the integer field i, and an enum also carries a
 * pointer to the EnumInfo that turns its number into a name. The switches end in a plain fallback,
 * so a tag outside the listed cases still yields a string.
 */
#include "platform/behaviortree/Value.h"

#include "platform/Format.h"
#include "platform/behaviortree/Registry.h"

namespace Platform::BehaviorTree {

const char* StatusName(Status s) {
    switch (s) {
        case Status::Invalid: return "BT_INVALID";
        case Status::Success: return "BT_SUCCESS";
        case Status::Failure: return "BT_FAILURE";
        case Status::Running: return "BT_RUNNING";
    }
    return "BT_INVALID";
}

// Widening goes one way: a Float slot takes an Int, but an Int slot refuses a Float.
bool TypeRef::Accepts(const TypeRef& from) const {
    if (*this == from) return true;
    return type == ValueType::Float && from.type == ValueType::Int;
}

std::string TypeRef::Name() const {
    switch (type) {
        case ValueType::Void: return "void";
        case ValueType::Bool: return "bool";
        case ValueType::Int: return "int";
        case ValueType::Float: return "float";
        case ValueType::String: return "string";
        case ValueType::Enum: return enumInfo ? enumInfo->Name() : "enum";
        case ValueType::Status: return "status";
    }
    return "void";
}

Value Value::String(std::string v) {
    Value r;
    r.type = ValueType::String;
    r.s = std::move(v);
    return r;
}
Value Value::Enum(const EnumInfo* info, int32_t v) {
    Value r;
    r.type = ValueType::Enum;
    r.enumInfo = info;
    r.i = v;
    return r;
}
// Sets the tag and enum info alone; the payload stays as a fresh Value has it.
Value Value::Default(const TypeRef& t) {
    Value r;
    r.type = t.type;
    r.enumInfo = t.enumInfo;
    return r;
}

std::string Value::ToText() const {
    switch (type) {
        case ValueType::Void: return "";
        case ValueType::Bool: return BoolToText(b);
        case ValueType::Int: return std::to_string(i);
        case ValueType::Float: return FloatToText(f);
        case ValueType::String: return s;
        case ValueType::Enum: return enumInfo ? enumInfo->NameOf(i) : std::to_string(i);
        case ValueType::Status: return StatusName(static_cast<Status>(i));
    }
    return "";
}

}  // namespace Platform::BehaviorTree
