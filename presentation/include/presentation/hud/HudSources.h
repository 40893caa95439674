#pragma once
// What the off-screen indicators read of the room's drops, exits and NPCs. The item managers
// do not exist yet, so the source installed by default answers as for a room without items
// (a reward count of 0); the subsystem that brings them installs a source that reads them.
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace Client::Hud {

struct ItemView {
    bool interactive = false;
    Platform::Vector3 position;
};
struct DropView : ItemView {
    bool treasureBox = false;
};
struct ExitView : ItemView {
    // 1 top, 2 right, 3 bottom, 4 left.
    int direction = 0;
    bool passed = false;
};
struct NpcView : ItemView {
    // The NPC item type: 2 stop station, 4 wish, 5 random shop, …
    int npcType = 0;
};

class IHudSources {
public:
    virtual ~IHudSources() = default;
    // The drop manager's reward count.
    virtual int RewardCount() = 0;
    // The live items of each manager; `out` is emptied first.
    virtual void Drops(std::vector<DropView>& out) = 0;
    virtual void Exits(std::vector<ExitView>& out) = 0;
    virtual void Npcs(std::vector<NpcView>& out) = 0;
};

// The installed source (the room without items when none was installed).
IHudSources& Sources();
// Null puts the room without items back.
void SetSources(std::shared_ptr<IHudSources> sources);

}  // namespace Client::Hud
