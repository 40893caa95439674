#pragma once
// What the HUD bridges read of the monster manager and of the room's drops, exits and NPCs.
// Neither the monster manager nor the room items exist yet, so the sources installed by
// default answer as for an empty room: no registered monster, no item, a reward count of 0.
// The subsystems that bring them install a source that reads them.
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "skills/CampType.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct MonsterTemplate;
}

namespace Client::Character {
class Character;
}

namespace Client::Hud {

// One registered monster, as the monster manager's list holds it.
struct MonsterView {
    // May be missing.
    std::shared_ptr<Character::Character> character;
    Skill::CampType campType = Skill::CampType::Self;
    std::shared_ptr<StaticData::MonsterTemplate> Template;
    Platform::Vector3 actorPosition;
};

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
    // The registered monsters in list order; `out` is emptied first.
    virtual void Monsters(std::vector<MonsterView>& out) = 0;
    // The template of the registered monster that wraps the character, or null.
    virtual std::shared_ptr<StaticData::MonsterTemplate> MonsterTemplateOf(const Character::Character& character) = 0;
    virtual int RewardCount() = 0;
    // The live items of each manager; `out` is emptied first.
    virtual void Drops(std::vector<DropView>& out) = 0;
    virtual void Exits(std::vector<ExitView>& out) = 0;
    virtual void Npcs(std::vector<NpcView>& out) = 0;
};

// The installed sources (the empty room when none was installed).
IHudSources& Sources();
// Null puts the empty room back.
void SetSources(std::shared_ptr<IHudSources> sources);

}  // namespace Client::Hud
