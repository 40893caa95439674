#pragma once
// JSON text as the game reads what comes from outside, through its own reader: text nested past
// the game's limit is refused wherever the deep part lies (even past a NUL, where the parser
// stops), so a model of what the game takes as readable refuses it too.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/JsonInput.h"

namespace Fuzz {

inline nlohmann::json ParseOutsideJson(std::string_view text) {
    nlohmann::json doc;
    std::string error;
    if (!Platform::ParseJsonText(text, doc, error)) return nlohmann::json::value_t::discarded;
    return doc;
}

}  // namespace Fuzz
