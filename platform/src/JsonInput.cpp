/*
 * Parses JSON text into either nlohmann type, reporting failure through a bool and an error
 * string. ParseBounded measures the nesting with JsonNestingDepth before it lets the parser run.
 */
#include "platform/JsonInput.h"

#include <algorithm>

namespace Platform {

// Brackets inside strings do not count, and a backslash skips the next character so an escaped
// quote does not end the string. [{"a":"]"}] gives 2. Scanning stops once the limit is passed, so
// "[[[[" with limit 2 returns 3, not the full depth.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

namespace {

template <class Json>
bool ParseBounded(std::string_view text, Json& out, std::string& error) {
    // Checked before parsing, so no deep value is ever built.
    if (JsonNestingDepth(text) > MaxJsonDepth) {
        error = "the text is nested too deeply (more than " + std::to_string(MaxJsonDepth) + " levels)";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    return ParseBounded(text, out, error);
}

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return ParseBounded(text, out, error);
}

}  // namespace Platform
