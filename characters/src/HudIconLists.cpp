// CharacterUtility's icon lists: per character, the buffs and passive skills the HUD shows,
// highest priority first, with the icons that were not there at the previous refresh marked new.
#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "engine/RecyclableManager.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/SkillProcessor.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

namespace {

enum IconType { BuffIcon = 0, PassiveSkillIcon = 1 };

bool Shown(int showPriority, const std::string& iconPath) { return showPriority > 0 && !iconPath.empty(); }

// Type, unique ID and template ID together identify an icon; the type keeps a buff and a passive
// skill with equal numbers apart.
bool WasListed(const HUDIconList& last, int type, int uniqueID, int templateID) {
    return std::any_of(last.items.begin(), last.items.end(), [&](const std::shared_ptr<HUDIcon>& icon) {
        return icon && icon->type == type && icon->uniqueID == uniqueID && icon->templateID == templateID;
    });
}

void AddIcon(HUDIconGroup& group, int type, int templateID, int uniqueID, int priority, float currTime,
             float totalTime) {
    auto icon = VantorEngine::RecyclableManager::Instance().Reuse<HUDIcon>();
    icon->templateID = templateID;
    icon->type = type;
    icon->uniqueID = uniqueID;
    icon->priority = priority;
    icon->currTime = currTime;
    icon->totalTime = totalTime;
    // Needs the previous refresh's icons in the last list, so the lists must have been swapped
    // before.
    icon->isNew = !WasListed(*group.lastHudIconList, type, uniqueID, templateID);
    group.hudIconList->Add(std::move(icon));
}

}  // namespace

std::shared_ptr<HUDIconList> CharacterUtility::HudIconList = std::make_shared<Client::Character::HUDIconList>();

// Created on first use and never freed, so it outlasts other static objects.
std::map<std::int64_t, HUDIconGroup>& CharacterUtility::_HudIconListMap() {
    static auto* map = new std::map<std::int64_t, HUDIconGroup>();
    return *map;
}

// Any negative ID stands for the current role.
std::shared_ptr<Character> CharacterUtility::_GetCharacter(std::int64_t characterID) {
    if (characterID < 0) return CharacterManager::Instance().Role();
    return CharacterManager::Instance().GetCharacter(characterID);
}

std::shared_ptr<HUDIconList> CharacterUtility::CreateHUDIconGroup(std::int64_t characterID) {
    // Creates the group on first request. The list returned remains the group's current one across
    // refreshes until the group is destroyed.
    return _HudIconListMap()[_ValidCharacterID(characterID)].hudIconList;
}

void CharacterUtility::DestroyHUDIconGroup(std::int64_t characterID) {
    _HudIconListMap().erase(_ValidCharacterID(characterID));
}

// Without a group nothing is refreshed, so CreateHUDIconGroup has to come first.
void CharacterUtility::RefreshHUDIconList(std::int64_t characterID) {
    characterID = _ValidCharacterID(characterID);
    auto& groups = _HudIconListMap();
    auto found = groups.find(characterID);
    if (found == groups.end()) return;
    HUDIconGroup& group = found->second;
    auto& pool = VantorEngine::RecyclableManager::Instance();
    // Icons from two refreshes ago go back to the pool, where they can be reused, so a view must
    // not keep one longer than that.
    for (auto& icon : group.lastHudIconList->items) pool.Recycle(std::move(icon));
    group.lastHudIconList->Clear();
    // Swaps the contents and not the list objects, because callers hold on to hudIconList. The
    // last list was just cleared, so the current one starts out empty.
    std::swap(group.lastHudIconList->items, group.hudIconList->items);

    std::shared_ptr<Character> character = _GetCharacter(characterID);
    // For a missing character the list stays empty.
    if (!character) return;
    if (Skill::BuffProcessor* buffs = character->GetBuffProcessor()) {
        for (const auto& buff : buffs->GetAllBuffs()) {
            const auto* t = buff && buff->IsStarted() ? buff->Template.get() : nullptr;
            if (!t || !Shown(t->showPriority, t->iconPath)) continue;
            AddIcon(group, BuffIcon, t->ID, buff->GetUniqueID(), t->showPriority, buff->GetCurrTime(),
                    buff->GetTotalTime());
        }
    }
    if (Skill::SkillProcessor* skills = character->GetSkillProcessor()) {
        for (Skill::PassiveSkill* passive : skills->GetAllPassiveSkills()) {
            const auto* t = passive ? passive->Template().get() : nullptr;
            if (!t || !Shown(t->showPriority, t->iconPath)) continue;
            // A passive skill has no running time, which -1 stands for, and its template ID
            // doubles as its unique ID.
            AddIcon(group, PassiveSkillIcon, t->ID, t->ID, t->showPriority, -1.0f, -1.0f);
        }
    }
    auto& icons = group.hudIconList->items;
    // Stable, so at equal priority buffs stay ahead of passive skills, each in the order its
    // processor gives.
    std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) {
        return HUDIcon::ReverseCompare(a.get(), b.get()) < 0;
    });
}

}  // namespace Client::Character
