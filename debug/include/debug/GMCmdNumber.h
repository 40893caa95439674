#pragma once
// The console commands' number grammar: an optional "+" or "-" and decimal digits only, within
// int32. Header-only, so the fuzz target checks it without the game.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Client {

inline std::optional<int32_t> ParseGMNumber(std::string_view word) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars takes a minus but no plus; a sign alone is no number.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return std::nullopt;
    }
    if (begin == end) return std::nullopt;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace Client
