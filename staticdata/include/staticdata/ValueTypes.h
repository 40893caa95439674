#pragma once
// The storage types of static-data fields that are not records: the value kinds, the
// 16-byte decimal, strings that can be absent, and arrays that can be absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "staticdata/MathTypes.h"

namespace StaticData {

// A value kind with every component 0 (also a quaternion: no identity default here).
template <class T>
constexpr T ZeroValue() {
    T v{};
    if constexpr (requires { v.r; }) {
        v.r = 0; v.g = 0; v.b = 0; v.a = 0;
    } else {
        v.x = 0;
        v.y = 0;
        if constexpr (requires { v.z; }) v.z = 0;
        if constexpr (requires { v.w; }) v.w = 0;
    }
    return v;
}

// A localised text reference: the ID of an I18nTemplate record.
struct InternationalText {
    int32_t ID = 0;

    InternationalText() = default;
    explicit InternationalText(int32_t id) : ID(id) {}
    bool operator==(const InternationalText&) const = default;

    // The text of this ID in the current language, read through the template cache.
    std::string ToString() const;
};

// A 128-bit decimal number: a 96-bit unsigned integer (lo, mid, hi) and a flags word holding
// the power-of-ten scale (0 to 28) in bits 16 to 23 and the sign in bit 31.
struct Decimal {
    uint32_t lo = 0;
    uint32_t mid = 0;
    uint32_t hi = 0;
    uint32_t flags = 0;

    static constexpr uint32_t SignBit = 0x80000000u;
    static constexpr int MaxScale = 28;

    int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
    bool IsNegative() const { return (flags & SignBit) != 0; }
    // A flags word is valid when only the scale (at most 28) and the sign bits are used.
    bool IsValid() const { return (flags & 0x7F00FFFFu) == 0 && Scale() <= MaxScale; }

    // Fixed text: integer digits, then exactly Scale() fractional digits; "-" only below zero.
    std::string ToString() const;
    // Optional sign before or after the digits, at most one '.', no exponent. More fractional
    // digits than fit are rounded half away from zero. False when the text is malformed or the
    // value does not fit 96 bits.
    static bool TryParse(std::string_view text, Decimal& out);

    // Field-for-field identity (1.50 and 1.5 differ, as stored).
    bool operator==(const Decimal&) const = default;
};
static_assert(sizeof(Decimal) == 16);

// A UTF-8 string field that may be absent. Absent and empty are different values; an absent
// string reads as the empty text through str().
class NullableString {
public:
    NullableString() = default;
    NullableString(std::string s) : value_(std::move(s)) {}
    NullableString(const char* s) {
        if (s) value_ = std::string(s);
    }
    NullableString(std::string_view s) : value_(std::string(s)) {}

    // Present with this text, reusing the storage already held.
    void Assign(std::string_view s) {
        if (value_) value_->assign(s);
        else value_.emplace(s);
    }

    bool IsNull() const { return !value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    const std::string& str() const;
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    void reset() { value_.reset(); }

    bool operator==(const NullableString& other) const = default;
    // A text never equals an absent string.
    bool operator==(std::string_view text) const { return value_ && *value_ == text; }
    bool operator==(const char* text) const { return text && value_ && *value_ == text; }

private:
    std::optional<std::string> value_;
};

// An array field: absent (no value) is distinct from an array of length 0.
template <class T>
using Array = std::optional<std::vector<T>>;

}  // namespace StaticData
