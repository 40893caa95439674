/*
 * Holds a character's attributes, camp and template values. The constructor creates the attribute
 * objects and sets their limits; Init then attaches the template, copies body size and faces, and
 * resets part of the attributes. ID and IgnoreFixPosition read the template directly, so they
 * throw until Init has run. Camp changes go through SetCampType, whose counter tells
 * CharacterCampIndex when its groups are out of date.
 */
#include "characters/CharacterData.h"

#include <limits>

#include "platform/Exception.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

namespace {

// Stands for an open side in the ranges below.
constexpr float kMax = std::numeric_limits<float>::max();

// Makes a new object at each call, so no two attributes share one.
std::shared_ptr<AttributeVariable> Zero() { return std::make_shared<AttributeVariable>(0.0f, 0.0f, 1.0f); }

const StaticData::CharacterDataTemplate& Required(const std::shared_ptr<StaticData::CharacterDataTemplate>& t) {
    if (!t) throw Platform::NullReferenceException("CharacterData has no data template");
    return *t;
}

// Toward zero, saturating where a float leaves the int range (NaN gives 0).
int Truncate(float v) {
    // NaN is the one value that differs from itself. It must be caught first, because it would
    // pass both comparisons below and reach a cast with no defined result.
    if (!(v == v)) return 0;
    // As a float this constant rounds up to 2147483648, so >= catches the first value that no
    // longer fits an int.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

CharacterData::CharacterData()
    : Hp(std::make_shared<AttributeVariableRange>(0.0f, 0.0f, 0.0f)),
      Mp(std::make_shared<AttributeVariableRange>(0.0f, 0.0f, 0.0f)),
      HpRestore(Zero()),
      MpRestore(Zero()),
      Attack(std::make_shared<AttributeVariableRandom>(0.0f, 0.0f)),
      Defence(Zero()),
      ResistStun(Zero()),
      CDReduction(Zero()),
      Fever(std::make_shared<AttributeVariableRange>(0.0f, 0.0f, 0.0f)),
      FeverGen(Zero()),
      FeverLoss(Zero()),
      FeverHitLoss(Zero()),
      HealingRate(Zero()),
      DamageIncrease(Zero()),
      DamageDecrease(Zero()),
      PerfectBonus(Zero()),
      PerfectRange(Zero()),
      MoveSpeed(std::make_shared<AttributeVariable>(10.0f, 0.0f, 1.0f)) {
    // The ranges above cached their bounds at 0 when they took their first value; the bounds set
    // here leave those caches alone until a part changes.
    _InitAttributeRage();
    // These are not in the initialiser list and must be filled here, because _ResetAttribute
    // dereferences each of them.
    for (auto& v : AttributeDamageIncrease) v = Zero();
}

void CharacterData::_InitAttributeRage() {
    Hp->Max()->SetRange(1.0f, kMax);
    Attack->Min()->SetRange(1.0f, kMax);
    Attack->Max()->SetRange(1.0f, kMax);
    ResistStun->SetRange(0.0f, 3.0f);
    CDReduction->SetRange(-kMax, 1.0f);
    Fever->Max()->SetRange(1.0f, kMax);
    FeverGen->SetRange(0.0f, kMax);
    FeverLoss->SetRange(0.0f, kMax);
    FeverHitLoss->SetRange(0.0f, kMax);
    HealingRate->SetRange(-1.0f, kMax);
    // With the cap at 0.7, a hit without any damage increase keeps a ratio of at least 0.3 in
    // Character::Damage.
    DamageDecrease->SetRange(-kMax, 0.7f);
    PerfectBonus->SetRange(-0.99f, kMax);
    PerfectRange->SetRange(0.0f, 150.0f);
}

void CharacterData::Init(const std::shared_ptr<Character>& character,
                         std::shared_ptr<StaticData::CharacterDataTemplate> dataTemplate, Skill::CampType camp,
                         Skill::CharacterType type) {
    // Checked before anything is assigned, so a failed call leaves the previous state whole.
    if (!dataTemplate) throw Platform::ArgumentNullException("CharacterData.Init needs a data template");
    _character = character;
    _dataTemplate = std::move(dataTemplate);
    SetCampType(camp);
    characterType = type;
    const auto& t = *_dataTemplate;
    // Body size is stored already scaled: a radius of 0.5 at scale 2 becomes 1. Code that reads it
    // must not apply scale again.
    radius = t.radius * t.scale;
    height = t.height * t.scale;
    scale = t.scale;
    hpBarOffset = t.hpBarOffset;
    damageNumOffset = t.damageNumOffset;
    _ResetAttribute();
    ResistStun->Redefine(static_cast<float>(static_cast<int>(t.resistStunLevel)), 0.0f, 1.0f);
    defaultFaceID = t.defaultFaceID;
    hurtFaceID = t.hurtFaceID;
    deadFaceID = t.deadFaceID;
}

// Covers part of the attributes. Hp, Mp, Attack and the fever values keep what they had, and Init
// does not set them either.
void CharacterData::_ResetAttribute() {
    for (auto* v : {&CDReduction, &Defence, &DamageIncrease, &DamageDecrease, &HealingRate}) (*v)->Redefine(0.0f, 0.0f, 1.0f);
    for (auto& v : AttributeDamageIncrease) v->Redefine(0.0f, 0.0f, 1.0f);
}

void CharacterData::SetCampType(Skill::CampType camp) {
    // Setting the same camp again is not counted, which spares the camp index a needless rebuild.
    if (camp == _campType) return;
    _campType = camp;
    ++_campChanges;
}

int CharacterData::ID() const { return Required(_dataTemplate).ID; }

bool CharacterData::IgnoreFixPosition() const { return Required(_dataTemplate).IgnoreFixPosition; }

// The level is the whole part of the attribute, so 1.9 still counts as level 1.
Skill::StunLevel CharacterData::ResistStunLevel() { return static_cast<Skill::StunLevel>(Truncate(ResistStun->Value())); }

}  // namespace Client::Character
