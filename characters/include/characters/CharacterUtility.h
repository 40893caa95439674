#pragma once
// How the scripts follow and steer characters: five relays of character news to the listeners
// they register, the values they set for the combat code, the reset of a spawned character
// from a player or monster template, and the buff and passive-skill icon lists of their HUD.
#include <any>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/HUDIcon.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "skills/CampType.h"
#include "skills/DamageInfo.h"
#include "staticdata/Enums.h"

namespace Client::Character {

class Character;

class CharacterUtility {
public:
    // Listeners get shared characters, so that a script holding one never holds a freed object.
    using CharacterPtr = std::shared_ptr<Character>;
    using HealthListener = Platform::Delegate<void(CharacterPtr target, CharacterPtr caster, float delta, bool perfect,
                                                   bool notTrigger, std::vector<int> buffIds)>;
    using SkillCDListener = Platform::Delegate<void(int skillID)>;
    using FeverListener = Platform::Delegate<void(CharacterPtr character, bool status, int level)>;
    using DeadListener = Platform::Delegate<void(long long characterId, int templateId)>;

    // Declares the listener types for the scripts.
    static void DeclareDelegateTypes();

    static float IdlePassTime;
    static int NormalCombo;
    static int PerfectCombo;
    static const Platform::Vector3 FarPosition;

    static void RegisterHealthChanged(const HealthListener& l);
    static void UnRegisterHealthChanged(const HealthListener& l);
    static void CharacterHealthChanged(Character* character, Character* caster, float delta,
                                       const Skill::DamageInfo& damageinfo);
    static void RegisterBeforeDamage(const HealthListener& l);
    static void UnRegisterBeforeDamage(const HealthListener& l);
    static void CharacterBeforeDamage(Character* character, Character* caster, float delta,
                                      const Skill::DamageInfo& damageinfo);
    static void RegisterHostPlayerSkillCD(const SkillCDListener& l);
    static void UnRegisterHostPlayerSkillCD(const SkillCDListener& l);
    static void HostPlayerSkillCD(int skillID);
    static void RegisterFeverStatusChanged(const FeverListener& l);
    static void UnRegisterFeverStatusChanged(const FeverListener& l);
    static void FeverStatusChanged(Character* character, bool status, int level);
    static void RegisterCharacterDead(const DeadListener& l);
    static void UnRegisterCharacterDead(const DeadListener& l);
    // The bus handler of Character_Dead; the payload is the victim's shared DeadInfo.
    static void OnCharacterDead(const std::any& payload);
    static bool IsCharacterDeadRegistered();

    static bool ResetCharacter(const std::shared_ptr<Character>& character, int id, Skill::CharacterType characterType,
                               Skill::CampType camp);
    // Stops the character's state machine and effects so that it keeps a clip's last pose; the
    // pose itself needs the model.
    static void MakeCharacterToAnimEndFrame(Character* character, const std::string& animationName);

    // Icon lists per character id; any negative id is the host player's (-1).
    static constexpr int capacityNum = 12;
    // A shared list the scripts may read and replace; the system neither fills nor reads it.
    static std::shared_ptr<HUDIconList> HudIconList;
    // The group's current list (the same object at every refresh), made on first use.
    static std::shared_ptr<HUDIconList> CreateHUDIconGroup(std::int64_t characterID);
    static void DestroyHUDIconGroup(std::int64_t characterID);
    static void RefreshHUDIconList(std::int64_t characterID);

    static void ResetForTests();

private:
    static std::int64_t _ValidCharacterID(std::int64_t characterID) { return characterID < 0 ? -1 : characterID; }
    static std::shared_ptr<Character> _GetCharacter(std::int64_t characterID);
    static std::map<std::int64_t, HUDIconGroup>& _HudIconListMap();
};

}  // namespace Client::Character
