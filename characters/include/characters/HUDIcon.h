#pragma once
// The icons of a character's buffs and passive skills that the scripts' HUD shows: pooled icon
// records, the list object the scripts hold on to, and the two lists of one character's group.
#include <memory>
#include <vector>

#include "engine/IRecyclable.h"

namespace Client::Character {

class HUDIcon : public VantorEngine::IRecyclable {
public:
    int templateID = 0;
    int type = 0;  // 0 buff, 1 passive skill
    int uniqueID = 0;
    bool isNew = false;
    float currTime = 0.0f;
    float totalTime = 0.0f;
    int priority = 0;

    void Recycle() override { Reset(); }
    void Dispose() override { Reset(); }
    void Reset();

    // Highest priority first; a null icon sorts after any icon.
    static int ReverseCompare(const HUDIcon* t1, const HUDIcon* t2);
};

// One list object per group, refilled in place by every refresh, so a script that holds it sees
// each refresh.
class HUDIconList {
public:
    using Icons = std::vector<std::shared_ptr<HUDIcon>>;
    HUDIconList();
    explicit HUDIconList(int capacity);

    int Count() const { return static_cast<int>(items.size()); }
    // The icon at a zero-based index; null outside the list.
    std::shared_ptr<HUDIcon> Get(int index) const;
    void Add(std::shared_ptr<HUDIcon> icon) { items.push_back(std::move(icon)); }
    void Clear() { items.clear(); }

    Icons items;
};

class HUDIconGroup {
public:
    HUDIconGroup();
    std::shared_ptr<HUDIconList> hudIconList;
    std::shared_ptr<HUDIconList> lastHudIconList;
};

}  // namespace Client::Character
