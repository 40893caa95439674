#pragma once
// JSON from outside (downloaded, stored or sent by a server): integers taken only when the
// target type can hold them, and text refused past one nesting limit before anything is built,
// so that no recursive walk over a parsed value (copies, dumps, comparisons) can exhaust the stack.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform {

// Deepest bracket nesting accepted in JSON text from outside.
inline constexpr int MaxJsonDepth = 256;

// The number as T, or nothing when it is no number or T cannot hold it. A fraction is cut
// towards zero, as a cast would; a float out of range or not finite is refused, not converted.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::optional<T> JsonInteger(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        // The bounds are powers of two, exact in a double for every integer type.
        const double whole = std::trunc(j.get<double>());
        const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double low = std::is_signed_v<T> ? -high : 0.0;
        if (!(whole >= low && whole < high)) return std::nullopt;
        return static_cast<T>(whole);
    }
    return std::nullopt;
}

// The deepest bracket nesting of JSON text, strings skipped; stops counting past `limit`.
int JsonNestingDepth(std::string_view text, int limit = MaxJsonDepth);

// Parses text nested no deeper than MaxJsonDepth; false with a message otherwise.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// The same keeping the text's key order.
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error);

}  // namespace Platform
