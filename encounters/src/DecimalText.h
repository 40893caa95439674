#pragma once
// Whole decimal numbers in designer and script texts (exit ids, skill ids of tree actions, ids
// in tree node texts), read one way everywhere.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Client {

// The text as a 32-bit integer when it is one and nothing else: digits with an optional '-';
// no blanks, no '+', nothing after it.
inline std::optional<int32_t> WholeDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace Client
