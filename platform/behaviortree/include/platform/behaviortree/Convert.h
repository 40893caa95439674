/*
 * Sorts C++ types into tree value kinds at compile time and moves data across that border in both
 * directions. KindOf makes the choice, and IsParamType and IsResultType turn it into the checks
 * that member registration asserts. During a call, FromValue unpacks each argument and ToValue
 * wraps the result; ToValue also packs the arguments of fired events. Enums are the one case that
 * needs a lookup at run time, through FindEnumByType.
 */
#pragma once
// Mapping between C++ parameter/result types of agent members and tree values.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/behaviortree/Value.h"

namespace Platform::BehaviorTree {

// The registered enum for a C++ enum type, or null.
const EnumInfo* FindEnumByType(std::type_index type);

namespace detail {

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr bool IsStringType = std::is_same_v<Bare<T>, std::string> || std::is_same_v<Bare<T>, std::string_view>;

// The kind a C++ type maps to; Void for unsupported types (checked by static_assert).
template <class T>
constexpr ValueType KindOf() {
    using B = Bare<T>;
    // Status is itself an enum, so its test must stay ahead of the general enum test or it would
    // map to Enum. Integers other than int32_t, such as int64_t, fall through to Void.
    if constexpr (std::is_same_v<B, void>) return ValueType::Void;
    else if constexpr (std::is_same_v<B, bool>) return ValueType::Bool;
    else if constexpr (std::is_same_v<B, Status>) return ValueType::Status;
    else if constexpr (std::is_same_v<B, int32_t>) return ValueType::Int;
    else if constexpr (std::is_same_v<B, float>) return ValueType::Float;
    else if constexpr (IsStringType<B>) return ValueType::String;
    else if constexpr (std::is_enum_v<B>) return ValueType::Enum;
    else return ValueType::Void;
}

template <class T>
constexpr bool IsParamType = KindOf<T>() != ValueType::Void && KindOf<T>() != ValueType::Status;

// Narrower than parameters in one way and wider in another: strings and enums cannot be returned,
// while void and Status can.
template <class T>
constexpr bool IsResultType = std::is_void_v<T> || KindOf<T>() == ValueType::Bool || KindOf<T>() == ValueType::Int ||
                              KindOf<T>() == ValueType::Float || KindOf<T>() == ValueType::Status;

// What to hold while calling a member with a parameter of type T.
template <class T>
decltype(auto) FromValue(const Value& v) {
    using B = Bare<T>;
    // The kind of v is not checked here. The parentheses around v.s make decltype(auto) yield a
    // const reference instead of a copy, and the string_view also points into v, so the Value must
    // outlive the call.
    if constexpr (std::is_same_v<B, bool>) return v.b;
    else if constexpr (std::is_same_v<B, int32_t>) return v.i;
    else if constexpr (std::is_same_v<B, float>) return v.AsFloat();
    else if constexpr (std::is_same_v<B, std::string>) return (v.s);
    else if constexpr (std::is_same_v<B, std::string_view>) return std::string_view(v.s);
    else return static_cast<B>(v.i);
}

template <class T>
Value ToValue(const T& v) {
    using B = Bare<T>;
    // A string literal such as "abc" arrives as char[4] and takes the array branch; a null char
    // pointer becomes an empty string.
    if constexpr (std::is_same_v<B, bool>) return Value::Bool(v);
    else if constexpr (std::is_same_v<B, Status>) return Value::FromStatus(v);
    else if constexpr (std::is_same_v<B, int32_t>) return Value::Int(v);
    else if constexpr (std::is_same_v<B, float>) return Value::Float(v);
    else if constexpr (IsStringType<B>) return Value::String(std::string(v));
    else if constexpr (std::is_same_v<B, const char*> || std::is_same_v<B, char*>) return Value::String(v ? v : "");
    else if constexpr (std::is_array_v<B>) return Value::String(std::string(v));
    else if constexpr (std::is_enum_v<B>) {
        return Value::Enum(FindEnumByType(typeid(B)), static_cast<int32_t>(v));
    } else {
        // The condition depends on B, so it fails only when this branch is instantiated, not
        // whenever the header is included.
        static_assert(sizeof(B) == 0, "unsupported tree value type");
    }
}

}  // namespace detail
}  // namespace Platform::BehaviorTree
