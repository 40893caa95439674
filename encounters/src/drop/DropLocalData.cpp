/*
 * Converts drop records to and from JSON, storing each map as two parallel arrays matched by
 * position. Missing or null members fall back to defaults, while values of the wrong type throw a
 * FormatException, which DropLocalConfig::Load catches.
 */
#include "encounters/drop/DropLocalData.h"

#include "platform/Exception.h"
#include "platform/JsonInput.h"

namespace Client::Drop {

namespace {

using Json = nlohmann::json;

// The key's value when present and not null.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A fraction is refused too: the writer only ever stores whole numbers.
int Int(const Json& value, const char* what) {
    // 1.5 fails this test and 2147483648 passes it but does not fit an int; both end at the throw
    // below.
    if (value.is_number_integer()) {
        if (auto whole = Platform::JsonInteger<int>(value)) return *whole;
    }
    throw Platform::FormatException(std::string(what) + " is no 32-bit whole number");
}

// Hands back its argument, so the check fits into an expression without copying the array.
const Json& Array(const Json& value, const char* what) {
    if (!value.is_array()) throw Platform::FormatException(std::string(what) + " is no array");
    return value;
}

}  // namespace

nlohmann::ordered_json DropGridlData::ToJson() const {
    nlohmann::ordered_json ids = nlohmann::ordered_json::array(), cellsOut = nlohmann::ordered_json::array();
    // Both arrays grow in the same pass, which keeps positions matched: cells a=3 and b=5 become
    // ["a","b"] and [3,5].
    for (const auto& [id, cell] : cells) {
        ids.push_back(id);
        cellsOut.push_back(cell);
    }
    nlohmann::ordered_json j;
    j["_ids"] = std::move(ids);
    j["_gridIndexes"] = std::move(cellsOut);
    return j;
}

std::shared_ptr<DropGridlData> DropGridlData::FromJson(const Json& j) {
    if (!j.is_object()) throw Platform::FormatException("a room record is no object");
    // Static because the references below may bind to it and need an object that outlives the
    // expression.
    static const Json none = Json::array();
    const Json* idsIn = Member(j, "_ids");
    const Json* cellsIn = Member(j, "_gridIndexes");
    const Json& ids = idsIn ? Array(*idsIn, "_ids") : none;
    const Json& cells = cellsIn ? Array(*cellsIn, "_gridIndexes") : none;
    auto room = std::make_shared<DropGridlData>();
    // Stops at the shorter array: three ids with two cells give two entries, and the third id is
    // dropped.
    for (size_t i = 0; i < ids.size() && i < cells.size(); ++i) {
        if (!ids[i].is_string()) throw Platform::FormatException("a drop id is no text");
        // A repeated id keeps its last cell, as a map filled pair by pair does.
        room->cells.Set(ids[i].get<std::string>(), Int(cells[i], "a cell"));
    }
    return room;
}

nlohmann::ordered_json DropLocalData::ToJson() const {
    nlohmann::ordered_json roomIds = nlohmann::ordered_json::array(), datas = nlohmann::ordered_json::array();
    for (const auto& [id, room] : rooms) {
        roomIds.push_back(id);
        // A null room is written as an empty record, since skipping it would shift every later
        // record to the wrong room id.
        datas.push_back(room ? room->ToJson() : DropGridlData().ToJson());
    }
    nlohmann::ordered_json j;
    j["_stagegId"] = _stagegId;
    j["_roomIds"] = std::move(roomIds);
    j["_gridDatas"] = std::move(datas);
    return j;
}

DropLocalData DropLocalData::FromJson(const Json& j) {
    if (!j.is_object()) throw Platform::FormatException("the record is no object");
    DropLocalData data;
    if (const Json* stage = Member(j, "_stagegId")) data._stagegId = Int(*stage, "_stagegId");
    static const Json none = Json::array();
    const Json* idsIn = Member(j, "_roomIds");
    const Json* datasIn = Member(j, "_gridDatas");
    const Json& ids = idsIn ? Array(*idsIn, "_roomIds") : none;
    const Json& datas = datasIn ? Array(*datasIn, "_gridDatas") : none;
    // A repeated room id keeps its last record. One malformed room makes the whole read throw, so
    // no partly filled record is returned.
    for (size_t i = 0; i < ids.size() && i < datas.size(); ++i) data.rooms.Set(Int(ids[i], "a room id"), DropGridlData::FromJson(datas[i]));
    return data;
}

}  // namespace Client::Drop
