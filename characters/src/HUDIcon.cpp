/*
 * Holds the HUD's icon records and their lists, with a priority order that puts null entries last
 * and an index lookup that answers null when out of range.
 */
#include "characters/HUDIcon.h"

#include "characters/CharacterUtility.h"

namespace Client::Character {

void HUDIcon::Reset() {
    templateID = 0;
    type = 0;
    currTime = 0.0f;
    totalTime = 0.0f;
    priority = 0;
}

// Descending order: priorities 5 and 3 give -1, so 5 comes first.
int HUDIcon::ReverseCompare(const HUDIcon* t1, const HUDIcon* t2) {
    if (!t1) return t2 ? 1 : 0;
    if (!t2) return -1;
    if (t1->priority == t2->priority) return 0;
    return t1->priority > t2->priority ? -1 : 1;
}

HUDIconList::HUDIconList() : HUDIconList(CharacterUtility::capacityNum) {}

// The capacity only reserves room; a negative one counts as 0.
HUDIconList::HUDIconList(int capacity) { items.reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0); }

std::shared_ptr<HUDIcon> HUDIconList::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items[static_cast<size_t>(index)];
}

HUDIconGroup::HUDIconGroup()
    : hudIconList(std::make_shared<HUDIconList>()), lastHudIconList(std::make_shared<HUDIconList>()) {}

}  // namespace Client::Character
