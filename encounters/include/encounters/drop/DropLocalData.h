#pragma once
// The records of the per-user drop placement file: one stage's rooms, each room's drop ids and
// the grid cells they were given. Maps keep the order in which their keys arrived, which is the
// order the file lists them in.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SlotDictionary.h"

namespace Client::Drop {

// One room: drop id -> cell.
class DropGridlData {
public:
    VantorEngine::SlotDictionary<std::string, int> cells;

    nlohmann::ordered_json ToJson() const;
    // Pairs the two lists up to the shorter one; FormatException for values of the wrong kind.
    static std::shared_ptr<DropGridlData> FromJson(const nlohmann::json& j);
};

// One stage: room id -> room record.
class DropLocalData {
public:
    int _stagegId = 0;
    VantorEngine::SlotDictionary<int, std::shared_ptr<DropGridlData>> rooms;

    nlohmann::ordered_json ToJson() const;
    // Missing keys keep their defaults and unknown ones are ignored; FormatException when the
    // text is no object or a value is of the wrong kind.
    static DropLocalData FromJson(const nlohmann::json& j);
};

}  // namespace Client::Drop
