#pragma once
// What a fight does that passive skills react to: one pooled event per happening, filled by
// PassiveSkillUtility (or by the passive skill itself for None and Loop), tested by each
// passive skill against its event record and returned to the pool within the same call.
//
// Each event class below is one row: its type, its class and the record class it answers to.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/IRecyclable.h"
#include "engine/TokenVisitor.h"
#include "skills/DamageInfo.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

class TriggerEvent : public VantorEngine::IRecyclable {
public:
    explicit TriggerEvent(SkillTriggerType eventType) : type(eventType) {}
    void Recycle() override {}
    void Dispose() override { Recycle(); }
    virtual bool CheckTrigger(const std::shared_ptr<StaticData::TriggerEventTemplate>& triggerTemplate) { return false; }
    void Reset(std::int64_t self, std::int64_t other) {
        selfID = self;
        otherID = other;
    }

    const SkillTriggerType type;
    // The character whose point of view the event has, and the other party (-1 for none).
    std::int64_t selfID = 0;
    std::int64_t otherID = -1;
};

// An event whose record may hold an expression over its own number ("Damage", "Heal",
// "ComboNum") and over "My.<Attribute>" and "Other.<Attribute>", the two owners standing for
// a live character or the hit's attacker snapshot as the event decides.
class ExpressionTriggerEvent : public TriggerEvent, public VantorEngine::ITokenVisitor {
public:
    enum class Owner { None, Snapshot, Self, Other };
    struct TokenRules {
        std::string_view number;
        Owner my;
        Owner other;
    };

    ExpressionTriggerEvent(SkillTriggerType eventType, TokenRules rules) : TriggerEvent(eventType), _rules(rules) {}
    VantorEngine::EvaluatorToken GetToken(const VantorEngine::EvaluatorToken& token) override;

protected:
    virtual float Number() const = 0;
    // The hit whose attacker snapshot the Snapshot owner reads; null for events without one.
    virtual const DamageInfo* Hit() const { return nullptr; }
    // An empty expression passes; otherwise it must evaluate to true.
    bool CheckExpression(const StaticData::NullableString& expression);

private:
    TokenRules _rules;
};

// Binds an event class to its type and record class: a record of another class never fires it.
template <class Base, SkillTriggerType Type, class Template>
class TriggerEventOf : public Base {
public:
    using TemplateType = Template;
    template <class... A>
    explicit TriggerEventOf(A&&... a) : Base(Type, std::forward<A>(a)...) {}
    bool CheckTrigger(const std::shared_ptr<StaticData::TriggerEventTemplate>& triggerTemplate) final {
        const auto* own = dynamic_cast<const Template*>(triggerTemplate.get());
        return own && Check(*own);
    }

protected:
    virtual bool Check(const Template&) { return true; }
};

// Self passes for a hit the character dealt itself, Others for the rest, any other value always.
bool PassesDamageSource(DamageSource source, std::int64_t selfID, std::int64_t otherID);

class NoneTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::None, StaticData::NoneTriggerEventTemplate> {};

class LoopTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::Loop, StaticData::LoopTriggerEventTemplate> {};

class PerfectTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::Perfect, StaticData::PerfectTriggerEventTemplate> {};

class CastSkillTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::CastSkill, StaticData::CastSkillTriggerEventTemplate> {
public:
    void Reset(std::int64_t self, int castSkillID) {
        TriggerEvent::Reset(self, -1);
        skillID = castSkillID;
    }
    int skillID = 0;

protected:
    bool Check(const TemplateType& t) override { return skillID == t.skillID; }
};

class KillTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::Kill, StaticData::KillTriggerEventTemplate> {
public:
    void Reset(std::int64_t self, std::int64_t other, const DamageInfo& info);
    void Recycle() override { damageInfo = {}; }
    DamageInfo damageInfo;
};

class DeadTriggerEvent
    : public TriggerEventOf<TriggerEvent, SkillTriggerType::Dead, StaticData::DeadTriggerEventTemplate> {
public:
    void Reset(std::int64_t self, std::int64_t other, const DamageInfo& info);
    void Recycle() override { damageInfo = {}; }
    DamageInfo damageInfo;

protected:
    bool Check(const TemplateType& t) override { return PassesDamageSource(t.damageSource, selfID, otherID); }
};

class ComboTriggerEvent
    : public TriggerEventOf<ExpressionTriggerEvent, SkillTriggerType::Combo, StaticData::ComboTriggerEventTemplate> {
public:
    ComboTriggerEvent() : TriggerEventOf(TokenRules{"ComboNum", Owner::Self, Owner::None}) {}
    void Reset(std::int64_t self, int num, ComboType kind);
    int comboNum = 0;
    ComboType comboType = ComboType::Normal;

protected:
    bool Check(const TemplateType& t) override;
    float Number() const override { return static_cast<float>(comboNum); }
};

// The three events that carry a hit and compare its damage.
template <SkillTriggerType Type, class Template>
class HitTriggerEvent : public TriggerEventOf<ExpressionTriggerEvent, Type, Template> {
public:
    using Base = TriggerEventOf<ExpressionTriggerEvent, Type, Template>;
    explicit HitTriggerEvent(ExpressionTriggerEvent::TokenRules rules) : Base(rules) {}
    void Reset(std::int64_t self, std::int64_t other, const DamageInfo& info) {
        TriggerEvent::Reset(self, other);
        damageInfo = info;
    }
    void Recycle() override { damageInfo = {}; }
    DamageInfo damageInfo;

protected:
    float Number() const override { return damageInfo.damage; }
    const DamageInfo* Hit() const override { return &damageInfo; }
};

class DamageTriggerEvent
    : public HitTriggerEvent<SkillTriggerType::Damage, StaticData::DamageTriggerEventTemplate> {
public:
    DamageTriggerEvent() : HitTriggerEvent(TokenRules{"Damage", Owner::Snapshot, Owner::Other}) {}

protected:
    bool Check(const TemplateType& t) override;
};

class HurtTriggerEvent : public HitTriggerEvent<SkillTriggerType::Hurt, StaticData::HurtTriggerEventTemplate> {
public:
    HurtTriggerEvent() : HitTriggerEvent(TokenRules{"Damage", Owner::Self, Owner::Snapshot}) {}

protected:
    bool Check(const TemplateType& t) override;
};

class BeforeHurtTriggerEvent
    : public HitTriggerEvent<SkillTriggerType::BeforHurt, StaticData::BeforeHurtTriggerEventTemplate> {
public:
    BeforeHurtTriggerEvent() : HitTriggerEvent(TokenRules{"Damage", Owner::Self, Owner::Snapshot}) {}

protected:
    bool Check(const TemplateType& t) override;
};

class HealTriggerEvent
    : public TriggerEventOf<ExpressionTriggerEvent, SkillTriggerType::Heal, StaticData::HealTriggerEventTemplate> {
public:
    HealTriggerEvent() : TriggerEventOf(TokenRules{"Heal", Owner::Self, Owner::Other}) {}
    void Reset(std::int64_t self, std::int64_t other, float num) {
        TriggerEvent::Reset(self, other);
        healNum = num;
    }
    float healNum = 0.0f;

protected:
    bool Check(const TemplateType& t) override;
    float Number() const override { return healNum; }
};

}  // namespace Client::Skill
