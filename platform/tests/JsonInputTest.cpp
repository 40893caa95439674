/*
 * Pins down how JSON from outside is read: numbers become integers only if the target type can
 * hold them, and text nested beyond a limit is rejected with a message. JsonInteger answers with
 * an empty optional instead of a wrapped or clamped value, and ParseJsonText returns false and
 * fills the error string.
 */
#include "platform/JsonInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using nlohmann::json;
using Platform::JsonInteger;

TEST(JsonInputTest, IntegersAreTakenOnlyWhereTheTypeHoldsThem) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<std::uint8_t> asByte;
    };
    // A fraction is cut toward zero before the range is judged. So 2.9 gives 2, -0.9 gives 0 even
    // for the unsigned byte, and -2147483648.9 still fits int as its minimum. Strings, booleans
    // and null are not converted. The minimum is spelled -2147483647 - 1 because the literal
    // 2147483648 does not fit int.
    const Case cases[] = {
        {"0", 0, 0},
        {"2147483647", 2147483647, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", -2147483647 - 1, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"255", 255, 255},
        {"256", 256, std::nullopt},
        {"-1", -1, std::nullopt},
        {"2.9", 2, 2},
        {"-0.9", 0, 0},
        {"-2147483648.9", -2147483647 - 1, std::nullopt},
        {"2147483647.9", 2147483647, std::nullopt},
        {"2147483648.0", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const json j = json::parse(c.text);
        EXPECT_EQ(JsonInteger<int>(j), c.asInt) << c.text;
        EXPECT_EQ(JsonInteger<std::uint8_t>(j), c.asByte) << c.text;
    }
    // The 64-bit bounds, where a double cannot tell neighbours apart.
    EXPECT_EQ(JsonInteger<std::int64_t>(json::parse("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(JsonInteger<std::int64_t>(json::parse("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(JsonInteger<std::int64_t>(json::parse("9223372036854775808")), std::nullopt);
    EXPECT_EQ(JsonInteger<std::int64_t>(json::parse("9.3e18")), std::nullopt);
    // As a double this is exactly -2^63, the int64 minimum, so it fits. The unsigned case below is
    // exactly 2^64, one more than the maximum, and must be refused although UINT64_MAX rounds to
    // the same double.
    EXPECT_EQ(JsonInteger<std::int64_t>(json::parse("-9.223372036854775808e18")), INT64_MIN);
    EXPECT_EQ(JsonInteger<std::uint64_t>(json::parse("18446744073709551615")), UINT64_MAX);
    EXPECT_EQ(JsonInteger<std::uint64_t>(json::parse("1.8446744073709552e19")), std::nullopt);
}

TEST(JsonInputTest, NestingPastTheLimitIsRefusedBeforeParsing) {
    // Builds depth opening brackets, the inner text, then as many closing ones, so the depth is
    // exact and the limit can be tested on both sides.
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    json out;
    std::string error;
    EXPECT_TRUE(Platform::ParseJsonText(nested(Platform::MaxJsonDepth), out, error)) << error;
    EXPECT_FALSE(Platform::ParseJsonText(nested(Platform::MaxJsonDepth + 1), out, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_FALSE(Platform::ParseJsonText(nested(10000), out, error));
    // Brackets inside strings, escaped quotes among them, are no nesting.
    const std::string quoted = "\"" + std::string(400, '[') + "\\\"" + std::string(400, '{') + "\"";
    EXPECT_TRUE(Platform::ParseJsonText(nested(3, quoted), out, error)) << error;
    // 400 square brackets, one unescaped quote and 400 braces make 801 characters.
    EXPECT_EQ(out[0][0][0].get<std::string>().size(), 801u);
    // Malformed text gives the parser's message.
    EXPECT_FALSE(Platform::ParseJsonText("{\"a\":", out, error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

}  // namespace
