#pragma once
// The per-user drop placement file: for the current stage, each room's drop ids and the grid
// cells the interaction grid gave them, so drops left lying come back to the same cells after a
// re-entry or a restart. Read at login, written at the game's release.
#include <memory>
#include <string>

#include "encounters/drop/DropLocalData.h"
#include "engine/Singleton.h"

namespace Client::Drop {

class DropLocalConfig : public VantorEngine::Singleton<DropLocalConfig> {
public:
    void Init() {}
    // A fresh record for the user, then that user's file.
    void OnLoginFinish(const std::string& userName);
    void Load();
    // Replaces the file through a temporary sibling; a failed write throws and keeps the old one.
    void Save() const;

    // Called by the room entry points before the room events.
    void OnEnterRoom(int stageId, int roomId, bool isPassed);
    void OnExitRoom() { _inRoom = false; }

    // The remembered cell of a drop in the current room.
    bool Get(const std::string& id, int& gridindex);
    void Add(const std::string& id, int gridindex);
    void Remove(const std::string& id);

    // Persistent data folder + "/droplocalconfig__" + user name + ".txt"; the name is reduced to
    // one safe file name (see FileNamePart).
    std::string Path() const;
    // Bytes outside [A-Za-z0-9._-] become %XX, at most 128 bytes.
    static std::string FileNamePart(const std::string& userName);

    const std::string& UserName() const { return _userName; }
    const DropLocalData& Data() const { return _data; }
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<DropLocalConfig>;
    DropLocalConfig() = default;
    DropGridlData& _CurrentRoom();

    std::shared_ptr<DropGridlData> _currentRoom;
    std::string _userName;
    int _roomId = 0;
    bool _inRoom = false;
    DropLocalData _data;
};

}  // namespace Client::Drop
