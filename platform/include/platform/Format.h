#pragma once
// Composite formatting of "{0}"-style texts, independent of the process locale.
//
// Placeholders are "{index[,alignment][:format]}"; "{{" and "}}" stand for braces. Arguments are
// turned into text by their own conversion: bools read "True"/"False", floats print the shortest
// text that reads back to the same value, and numeric format strings (D, E, F, G, N, P, R, X and
// custom "0.00"/"#,##0" patterns) apply to numbers.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format, captured by value.
class FormatArg {
public:
    enum class Kind { Null, Bool, Int, UInt, Float, Double, Text, Custom };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}
    FormatArg(char v) : kind_(Kind::Text), text_(1, v) {}
    FormatArg(signed char v) : kind_(Kind::Int), i_(v), bytes_(1) {}
    FormatArg(short v) : kind_(Kind::Int), i_(v), bytes_(2) {}
    FormatArg(int v) : kind_(Kind::Int), i_(v), bytes_(4) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v), bytes_(sizeof(long)) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v), bytes_(8) {}
    FormatArg(unsigned char v) : kind_(Kind::UInt), u_(v), bytes_(1) {}
    FormatArg(unsigned short v) : kind_(Kind::UInt), u_(v), bytes_(2) {}
    FormatArg(unsigned int v) : kind_(Kind::UInt), u_(v), bytes_(4) {}
    FormatArg(unsigned long v) : kind_(Kind::UInt), u_(v), bytes_(sizeof(long)) {}
    FormatArg(unsigned long long v) : kind_(Kind::UInt), u_(v), bytes_(8) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
    FormatArg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}

    // Enumerations format as their underlying number unless they provide a ToText overload.
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}

    // Any other type that offers `std::string ToString() const`.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<T, std::string_view> &&
                 HasToString<T>)
    FormatArg(const T& v) : kind_(Kind::Text), text_(v.ToString()) {}

    Kind kind() const { return kind_; }
    // The argument as text under the given format string (empty: its own conversion).
    std::string ToText(std::string_view format = {}) const;

private:
    Kind kind_ = Kind::Null;
    long long i_ = 0;
    unsigned long long u_ = 0;
    int bytes_ = 8;  // width of an integer argument, for hexadecimal output of negatives
    double d_ = 0;
    std::string text_;
};

// Fills the placeholders of `format` with the arguments. Throws FormatException for a malformed
// format or a placeholder index outside the argument list.
std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg(args)...});
}

// Number conversions shared with the rest of the system.
std::string FloatToText(float v);    // shortest round-trip, exponent form below 1e-4 and from 1e7 on
std::string DoubleToText(double v);  // shortest round-trip, exponent form below 1e-4 and from 1e15 on
std::string FormatNumber(double v, bool isSingle, std::string_view format);
std::string FormatInteger(long long v, std::string_view format, int bytes = 8);
std::string FormatUnsigned(unsigned long long v, std::string_view format);
inline std::string BoolToText(bool v) { return v ? "True" : "False"; }

}  // namespace Platform
