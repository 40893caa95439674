/*
 * Remembers for each user which grid cell a drop took, room by room, so that drops can return to
 * their places. OnLoginFinish picks the user and loads the file, OnEnterRoom picks the room, and
 * Get, Add and Remove then work on that room's record. Changes stay in memory until Save writes
 * them out.
 */
#include "encounters/DropLocalConfig.h"

#include <filesystem>

#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "engine/JsonSerialization.h"
#include "engine/VantorLogUploader.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/JsonInput.h"

namespace Client::Drop {

namespace {

// Counted after escaping: a name of escaped bytes alone keeps its first 42, which take 126 bytes,
// since a 43rd would need 129.
constexpr size_t kMaxNameBytes = 128;

bool SafeByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

// Turns "a b" into "a%20b". A percent sign is escaped as well, to %25, so it cannot be mistaken
// for the start of an escape. The unsigned type keeps bytes from 0x80 up from giving a negative
// table index.
std::string DropLocalConfig::FileNamePart(const std::string& userName) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : userName) {
        const size_t need = SafeByte(c) ? 1 : 3;
        // Never half an escape at the cap.
        if (out.size() + need > kMaxNameBytes) break;
        if (need == 1) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string DropLocalConfig::Path() const {
    return Platform::Application::persistentDataPath() + "/droplocalconfig__" + FileNamePart(_userName) + ".txt";
}

// The old data is dropped first because Load returns early when there is no text, and the previous
// user's rooms would otherwise remain. The name is set before Load because Path is built from it.
void DropLocalConfig::OnLoginFinish(const std::string& userName) {
    _data = DropLocalData();
    _currentRoom.reset();
    _userName = userName;
    VantorEngine::VantorLogUploader::SetUserName(userName);
    Load();
}

void DropLocalConfig::Load() {
    const std::string path = Path();
    std::optional<std::string> text;
    try {
        text = VantorEngine::JsonDetail::ReadText(path);
        if (!text) return;
        nlohmann::json doc;
        std::string error;
        if (!Platform::ParseJsonText(*text, doc, error)) throw Platform::FormatException(error);
        _data = DropLocalData::FromJson(doc);
    } catch (const std::exception& e) {
        // A damaged file is kept for a look, out of the way of the next save.
        const std::string aside = path + EncountersMessages::kDropFileDamagedSuffix;
        // With an error code a failed rename does not throw out of this handler, so the warning
        // and the reset still happen.
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        VantorEngine::Console::LogWarning(EncountersMessages::kDropFileDamaged, path, e.what(), aside);
        _data = DropLocalData();
    }
    _currentRoom.reset();
}

void DropLocalConfig::Save() const {
    VantorEngine::JsonDetail::WriteText(Path(), _data.ToJson().dump(4), true);
}

// Only one stage is remembered: another stageId clears all rooms. Within a stage, a room not yet
// passed starts without saved cells, while a passed one keeps them.
void DropLocalConfig::OnEnterRoom(int stageId, int roomId, bool isPassed) {
    _inRoom = true;
    _roomId = roomId;
    _currentRoom.reset();
    if (stageId != _data._stagegId) {
        _data._stagegId = stageId;
        _data.rooms.Clear();
    }
    if (!isPassed) _data.rooms.Remove(roomId);
}

// The cached pointer and the map share one record, so edits made here are what Save writes.
// Whatever replaces or removes records must reset the cache, or edits would go to a detached one.
DropGridlData& DropLocalConfig::_CurrentRoom() {
    if (!_currentRoom) {
        if (auto* found = _data.rooms.Find(_roomId); found && *found) {
            _currentRoom = *found;
        } else {
            _currentRoom = std::make_shared<DropGridlData>();
            _data.rooms.Set(_roomId, _currentRoom);
        }
    }
    return *_currentRoom;
}

bool DropLocalConfig::Get(const std::string& id, int& gridindex) {
    return _CurrentRoom().cells.TryGetValue(id, gridindex);
}

void DropLocalConfig::Add(const std::string& id, int gridindex) {
    if (_inRoom) _CurrentRoom().cells.Set(id, gridindex);
}

void DropLocalConfig::Remove(const std::string& id) {
    if (_inRoom) _CurrentRoom().cells.Remove(id);
}

void DropLocalConfig::ResetForTests() {
    _currentRoom.reset();
    _userName.clear();
    _roomId = 0;
    _inRoom = false;
    _data = DropLocalData();
}

}  // namespace Client::Drop
