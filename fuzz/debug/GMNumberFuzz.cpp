// A word typed after a console command, read by the commands' number grammar. Checked against
// a digit-by-digit reading: the same words are numbers, with the same values.
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "debug/GMCmdNumber.h"

namespace {

std::optional<int32_t> Reference(std::string_view word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i == word.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        value = value * 10 + (word[i] - '0');
        if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // far outside int32 either way
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view word(reinterpret_cast<const char*>(data), size);
    const auto got = Client::ParseGMNumber(word);
    const auto want = Reference(word);
    Fuzz::Check(got.has_value() == want.has_value(), "the same words are numbers");
    if (got && want) Fuzz::Check(*got == *want, "with the same values");
    return 0;
}
