#pragma once
// JSON text as the game reads what comes from outside: text nested past the game's limit is
// refused before it is parsed, wherever the deep part lies (even past a NUL, where the parser
// stops), so a model of what the game takes as readable refuses it too.
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/JsonInput.h"

namespace Fuzz {

inline nlohmann::json ParseOutsideJson(std::string_view text) {
    if (Platform::JsonNestingDepth(text) > Platform::MaxJsonDepth) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace Fuzz
