#pragma once
// Timed modifiers on a character: an attribute status adds to one attribute while it lives, a
// flag status raises one flag counter, a stun status keeps the character stunned while it is
// the newest stun. Pooled; kept, started and activated by the owner's StatusProcessor.
#include <memory>
#include <string>

#include "engine/IRecyclable.h"
#include "engine/Timer.h"
#include "staticdata/Enums.h"

class RoleBattleStatusData;

namespace Client::Skill {

class Buff;
class StatusProcessor;

// Whether a saved status (server data) has every value its kind reads, the numbers finite.
bool SavedStatusIsComplete(const RoleBattleStatusData& statusData);

class Status : public VantorEngine::IRecyclable {
public:
    explicit Status(StatusType type) : _type(type) {}
    ~Status() override = default;

    void Recycle() override;
    void Dispose() override { Recycle(); }
    virtual void SetOwnerBuff(Buff* ownerBuff) { _ownerBuff = ownerBuff; }
    virtual void SetOwner(StatusProcessor* owner) { _owner = owner; }
    virtual void _OnStart() {}
    virtual void _OnFinish() {}
    virtual void _OnActive(bool isFirstActive) {}
    virtual void _OnDeactive(Status* nextStatus) {}
    virtual void Serialize(RoleBattleStatusData& statusData);

    // The buff that made the status; null for a direct one. The buff removes its statuses before
    // it is recycled.
    Buff* OwnerBuff() const { return _ownerBuff; }
    StatusProcessor* Owner() const { return _owner; }
    void SetIsSave(bool isSave) { _isSave = isSave; }
    bool GetIsSave() const { return _isSave; }
    StatusType GetStatusType() const { return _type; }
    bool IsStarted() const { return _isStarted; }
    bool IsActive() const { return _isActive; }
    void SetStatusTime(float statusTime, float statusCurrTime);
    void Start();
    void Finish();
    void Active(bool isFirstActive);
    void Deactive(Status* nextStatus);
    bool Tick(float deltaTime);
    float GetTotalTime() const;
    float GetCurrTime() const;
    VantorEngine::Timer& StatusTimer() { return _statusTimer; }

protected:
    Buff* _ownerBuff = nullptr;
    StatusType _type;
    StatusProcessor* _owner = nullptr;
    bool _isActive = false;
    bool _isStarted = false;
    VantorEngine::Timer _statusTimer;
    bool _isSave = true;
};

class AttributeStatus : public Status {
public:
    AttributeStatus() : Status(StatusType::Attribute) {}
    void Recycle() override;
    void _OnStart() override;
    void _OnFinish() override;
    void Serialize(RoleBattleStatusData& statusData) override;
    void Reset(AttributeType attrType, float addtion, float ratio, const std::string& expression,
               float expressionAddition);
    float ExpressionAddition() const { return _expressionAddition; }

private:
    void _Apply(float sign);
    AttributeType _attrType = AttributeType::None;
    float _addition = 0.0f;
    float _ratio = 0.0f;
    std::string _expression;
    float _expressionAddition = 0.0f;
};

class FlagStatus : public Status {
public:
    FlagStatus() : Status(StatusType::Flag) {}
    void Recycle() override { Status::Recycle(); }
    void _OnStart() override;
    void _OnFinish() override;
    void Serialize(RoleBattleStatusData& statusData) override;
    void Reset(FlagType flag) { Flag = flag; }
    FlagType Flag{};
};

class StunStatus : public Status {
public:
    static constexpr int NoGfx = -2147483647 - 1;
    StunStatus() : Status(StatusType::Stun) {}
    void Recycle() override { Status::Recycle(); }
    void _OnFinish() override;
    void _OnActive(bool isFirstActive) override;
    void _OnDeactive(Status* nextStatus) override;
    void Serialize(RoleBattleStatusData& statusData) override;
    void Reset(StunLevel stunLevel, int gfxID);
    StunLevel Level() const { return _stunLevel; }
    int GfxID() const { return _gfxID; }
    int UniqueID() const { return _uniqueID; }

private:
    int _gfxID = 0;
    StunLevel _stunLevel = StunLevel::Low;
    int _uniqueID = NoGfx;
};

}  // namespace Client::Skill
