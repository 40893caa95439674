#pragma once
// The full attribute set of one character: made once with the pooled character and set up again
// from its data template at every reset. Hit points, mana, attack and fever keep the values of
// the previous life until their owner sets them again.
#include <array>
#include <cstdint>
#include <memory>

#include "characters/AttributeVariable.h"
#include "platform/Math.h"
#include "skills/CampType.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct CharacterDataTemplate;
}

namespace Client::Character {

class Character;

class CharacterData {
public:
    CharacterData();

    // Called first by every reset of the character; template must not be null.
    void Init(const std::shared_ptr<Character>& character, std::shared_ptr<StaticData::CharacterDataTemplate> dataTemplate,
              Skill::CampType camp, Skill::CharacterType characterType);

    const std::shared_ptr<StaticData::CharacterDataTemplate>& DataTemplate() const { return _dataTemplate; }
    void SetDataTemplate(std::shared_ptr<StaticData::CharacterDataTemplate> t) { _dataTemplate = std::move(t); }
    std::shared_ptr<Character> GetCharacter() const { return _character.lock(); }
    void SetCharacter(const std::shared_ptr<Character>& c) { _character = c; }

    // The template's ID.
    int ID() const;
    bool IgnoreFixPosition() const;
    // ResistStun truncated toward zero.
    Skill::StunLevel ResistStunLevel();

    Skill::CampType GetCampType() const { return _campType; }
    void SetCampType(Skill::CampType camp);
    // Grows whenever any character data's camp changes, so indexes by camp know to rebuild.
    static std::uint64_t CampChanges() { return _campChanges; }

    Skill::CharacterType characterType = Skill::CharacterType::None;
    // Beside the type, so that one line serves both a facing (the scale) and an occupied-cell
    // question about this character (the type).
    float scale = 1.0f;
    std::shared_ptr<AttributeVariableRange> Hp;
    std::shared_ptr<AttributeVariableRange> Mp;
    // Read by no part of the system; kept for the scripts.
    std::shared_ptr<AttributeVariable> HpRestore;
    std::shared_ptr<AttributeVariable> MpRestore;
    std::shared_ptr<AttributeVariableRandom> Attack;
    std::shared_ptr<AttributeVariable> Defence;
    std::shared_ptr<AttributeVariable> ResistStun;
    std::shared_ptr<AttributeVariable> CDReduction;
    std::shared_ptr<AttributeVariableRange> Fever;
    std::shared_ptr<AttributeVariable> FeverGen;
    std::shared_ptr<AttributeVariable> FeverLoss;
    std::shared_ptr<AttributeVariable> FeverHitLoss;
    std::shared_ptr<AttributeVariable> HealingRate;
    std::shared_ptr<AttributeVariable> DamageIncrease;
    std::shared_ptr<AttributeVariable> DamageDecrease;
    std::shared_ptr<AttributeVariable> PerfectBonus;
    std::shared_ptr<AttributeVariable> PerfectRange;
    // Outgoing damage modifier per damage attribute: Normal, Toxic, Fire.
    std::array<std::shared_ptr<AttributeVariable>, 3> AttributeDamageIncrease;
    float radius = 0.5f;
    float height = 2.0f;
    Platform::Vector3 hpBarOffset;
    Platform::Vector3 damageNumOffset;
    int defaultFaceID = 0;
    int hurtFaceID = 0;
    int deadFaceID = 0;
    std::shared_ptr<AttributeVariable> MoveSpeed;

private:
    void _InitAttributeRage();
    void _ResetAttribute();

    std::shared_ptr<StaticData::CharacterDataTemplate> _dataTemplate;
    std::weak_ptr<Character> _character;
    Skill::CampType _campType = Skill::CampType::Self;
    static inline std::uint64_t _campChanges = 0;
};

}  // namespace Client::Character
