#include "characters/lua/CharactersLua.h"

#include <vector>

#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace {

template <class V>
std::shared_ptr<V> NonNull(std::shared_ptr<V> v) {
    if (!v) throw Platform::ArgumentNullException("an attribute value cannot be nil");
    return v;
}

// A script property over a shared attribute member that refuses nil.
template <class B, class V>
void AttributeField(B& builder, const char* name, std::shared_ptr<V> Character::CharacterData::*pm) {
    builder.Property(
        name, [pm](Character::CharacterData& d) { return d.*pm; },
        [pm](Character::CharacterData& d, std::shared_ptr<V> v) { d.*pm = NonNull(std::move(v)); });
}

}  // namespace

void RegisterAttributeLua(Platform::Lua::Registrar& r) {
    using AV = AttributeVariable;
    r.Class<AV>("AttributeVariable")
        .Constructor<float, float, float>()
        .Method("Redefine", &AV::Redefine)
        .Method("SetRange", &AV::SetRange)
        .Property("Base", &AV::Base, &AV::SetBase)
        .Property("Addition", &AV::Addition, &AV::SetAddition)
        .Property("Ratio", &AV::Ratio, &AV::SetRatio)
        .Property("Value", &AV::Value)
        .End();

    using AR = AttributeVariableRange;
    r.Class<AR>("AttributeVariableRange")
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float, float, float, float>()
        .Method("Redefine", &AR::Redefine)
        .Property("Min", [](AR& a) { return a.Min(); })
        .Property("Max", [](AR& a) { return a.Max(); })
        .Property("Value", &AR::Value, &AR::SetValue)
        .End();

    using AD = AttributeVariableRandom;
    r.Class<AD>("AttributeVariableRandom")
        .Constructor<float, float>()
        .Constructor<float, float, float, float, float, float>()
        .Method("Redefine", static_cast<void (AD::*)(float, float)>(&AD::Redefine))
        .Method("Redefine", static_cast<void (AD::*)(float, float, float, float, float, float)>(&AD::Redefine))
        .Property("Min", [](AD& a) { return a.Min(); })
        .Property("Max", [](AD& a) { return a.Max(); })
        .Property("Value", &AD::Value)
        .End();
}

void RegisterCharactersLua(Platform::Lua::Registrar& r) {
    using CD = Character::CharacterData;
    r.BeginModule("Character");
    auto b = r.Class<CD>("CharacterData");
    b.Constructor<>()
        .Method("Init", &CD::Init)
        .Property("DataTemplate", [](CD& d) { return d.DataTemplate(); })
        .Property("Character", [](CD& d) { return d.GetCharacter(); })
        .Property("ID", &CD::ID)
        .Property("ResistStunLevel", &CD::ResistStunLevel)
        .Field("campType", &CD::campType)
        .Field("characterType", &CD::characterType);
    AttributeField(b, "Hp", &CD::Hp);
    AttributeField(b, "Mp", &CD::Mp);
    AttributeField(b, "HpRestore", &CD::HpRestore);
    AttributeField(b, "MpRestore", &CD::MpRestore);
    AttributeField(b, "Attack", &CD::Attack);
    AttributeField(b, "Defence", &CD::Defence);
    AttributeField(b, "ResistStun", &CD::ResistStun);
    AttributeField(b, "CDReduction", &CD::CDReduction);
    AttributeField(b, "Fever", &CD::Fever);
    AttributeField(b, "FeverGen", &CD::FeverGen);
    AttributeField(b, "FeverLoss", &CD::FeverLoss);
    AttributeField(b, "FeverHitLoss", &CD::FeverHitLoss);
    AttributeField(b, "HealingRate", &CD::HealingRate);
    AttributeField(b, "DamageIncrease", &CD::DamageIncrease);
    AttributeField(b, "DamageDecrease", &CD::DamageDecrease);
    AttributeField(b, "PerfectBonus", &CD::PerfectBonus);
    AttributeField(b, "PerfectRange", &CD::PerfectRange);
    AttributeField(b, "MoveSpeed", &CD::MoveSpeed);
    b.Property(
         "AttributeDamageIncrease",
         [](CD& d) { return std::vector<AttributeVariablePtr>(d.AttributeDamageIncrease.begin(), d.AttributeDamageIncrease.end()); },
         [](CD& d, std::vector<AttributeVariablePtr> v) {
             if (v.size() != d.AttributeDamageIncrease.size()) {
                 throw Platform::ArgumentException("AttributeDamageIncrease takes one value per damage attribute (3)");
             }
             for (size_t k = 0; k < v.size(); ++k) d.AttributeDamageIncrease[k] = NonNull(std::move(v[k]));
         })
        .Field("radius", &CD::radius)
        .Field("height", &CD::height)
        .Field("scale", &CD::scale)
        .Field("hpBarOffset", &CD::hpBarOffset)
        .Field("damageNumOffset", &CD::damageNumOffset)
        .Field("defaultFaceID", &CD::defaultFaceID)
        .Field("hurtFaceID", &CD::hurtFaceID)
        .Field("deadFaceID", &CD::deadFaceID)
        .End();
    r.EndModule();
}

}  // namespace Client
