/*
 * Implements the life cycle shared by statuses and the attribute, flag and stun kinds. Started
 * spans the whole stay on an owner, while active means being the newest of its type, so a status
 * may turn active several times between Start and Finish. Hooks reach the character through the
 * owning processor and do nothing to it when there is none. Serialize writes the values that
 * SavedStatusIsComplete later counts, so the two must change together.
 */
#include "skills/Status.h"

#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "engine/Evaluator.h"
#include "protocol/battle.pb.h"
#include "skills/Buff.h"
#include "skills/BuffDummyActor.h"
#include "skills/StatusProcessor.h"
#include "skills/StatusVisitor.h"

namespace Client::Skill {

namespace {

Character::Character* OwnerCharacterOf(StatusProcessor* p) { return p ? p->OwnerCharacter : nullptr; }

}  // namespace

// Must follow Deactive and Finish: it clears the flags and the owner without calling hooks, and
// those hooks need the owner to undo their work.
void Status::Recycle() {
    _isStarted = false;
    _isActive = false;
    _ownerBuff = nullptr;
    _owner = nullptr;
    _isSave = true;
}

void Status::SetStatusTime(float statusTime, float statusCurrTime) {
    _statusTimer.Redefine(statusTime);
    // Time already spent is counted at once, so a restored status with total 10 and current 4 has
    // 6 left.
    if (statusCurrTime > 0) _statusTimer.Increase(statusCurrTime);
}

void Status::Start() {
    if (_isStarted) return;
    // Set before the hook runs, so a nested Start returns at once. Finish, Active and Deactive
    // guard themselves the same way.
    _isStarted = true;
    _OnStart();
}

void Status::Finish() {
    if (!_isStarted) return;
    _isStarted = false;
    _OnFinish();
}

void Status::Active(bool isFirstActive) {
    if (_isActive) return;
    _isActive = true;
    _OnActive(isFirstActive);
}

void Status::Deactive(Status* nextStatus) {
    if (!_isActive) return;
    _isActive = false;
    _OnDeactive(nextStatus);
}

// True while time remains: the timer's Increase reports the end.
bool Status::Tick(float deltaTime) { return !_statusTimer.Increase(deltaTime); }

// A timer without a positive finite length answers -1, and this value is also what gets saved.
float Status::GetTotalTime() const { return _statusTimer.IsPositiveFinity() ? _statusTimer.Total() : -1.0f; }

float Status::GetCurrTime() const { return _statusTimer.IsPositiveFinity() ? _statusTimer.Current() : 0.0f; }

namespace {

// The counts are minimums, so extra entries are accepted. Infinite or NaN floats among the
// required ones are rejected.
bool Holds(const RoleBattleStatusData& d, int ints, int floats, int strings) {
    if (d.intdata_size() < ints || d.floatdata_size() < floats || d.stringdata_size() < strings) return false;
    for (int i = 0; i < floats; ++i) {
        if (!std::isfinite(d.floatdata(i))) return false;
    }
    return true;
}

}  // namespace

bool SavedStatusIsComplete(const RoleBattleStatusData& d) {
    switch (static_cast<StatusType>(d.statustype())) {
        // The numbers mirror each kind's Serialize: one int, three floats and one string here, and
        // two ints for a stun. Values are not range-checked.
        case StatusType::Attribute: return Holds(d, 1, 3, 1);
        case StatusType::Flag: return Holds(d, 1, 0, 0);
        case StatusType::Stun: return Holds(d, 2, 0, 0);
        default: return false;
    }
}

void Status::Serialize(RoleBattleStatusData& d) {
    d.set_statustype(static_cast<int>(_type));
    d.set_statustime(GetTotalTime());
    d.set_statuscurrtime(GetCurrTime());
}

// Attribute statuses.
void AttributeStatus::Reset(AttributeType attrType, float addtion, float ratio, const std::string& expression,
                            float expressionAddition) {
    _attrType = attrType;
    _addition = addtion;
    _ratio = ratio;
    _expression = expression;
    _expressionAddition = expressionAddition;
}

void AttributeStatus::Recycle() {
    Reset(AttributeType::None, 0.0f, 0.0f, std::string(), 0.0f);
    Status::Recycle();
}

// The sign turns one routine into both apply and undo. With addition 10, expression result 5 and
// ratio 0.2, start passes 15 and 0.2, finish -15 and -0.2.
void AttributeStatus::_Apply(float sign) {
    Character::Character* c = OwnerCharacterOf(_owner);
    if (!c) return;
    const float addition = sign * (_addition + _expressionAddition);
    const float ratio = sign * _ratio;
    c->ChangeVariableValue(_attrType, 0.0f, addition, ratio, 0.0f, addition, ratio);
}

void AttributeStatus::_OnStart() {
    Character::Character* c = OwnerCharacterOf(_owner);
    if (!c) return;
    // A result that is already there, as from a saved status, is kept. One near 0 counts as not
    // evaluated, so the expression runs.
    if (std::fabs(_expressionAddition) < 0.0001f && !_expression.empty()) {
        BuffDummyActor* dummy = _ownerBuff ? _ownerBuff->SourceDummyActor.get() : nullptr;
        // Without a source dummy the visitor gets -1 as the source's ID.
        StatusVisitor visitor(dummy ? dummy->ID : -1, c->ID);
        // A failed expression answers the empty token, whose value is 0.
        _expressionAddition = VantorEngine::Evaluator::Eval(_expression, &visitor).floatValue();
    }
    _Apply(1.0f);
}

// Start and finish cancel exactly: the expression is not evaluated again.
void AttributeStatus::_OnFinish() { _Apply(-1.0f); }

void AttributeStatus::Serialize(RoleBattleStatusData& d) {
    Status::Serialize(d);
    d.add_intdata(static_cast<int>(_attrType));
    d.add_floatdata(_addition);
    d.add_floatdata(_ratio);
    d.add_floatdata(_expressionAddition);
    d.add_stringdata(_expression);
}

// Flag statuses.
void FlagStatus::_OnStart() {
    // The processor counts these calls, so overlapping statuses with one flag keep it set until
    // the last finishes.
    if (_owner) _owner->SetStatusFlag(Flag, true);
}

void FlagStatus::_OnFinish() {
    if (OwnerCharacterOf(_owner)) _owner->SetStatusFlag(Flag, false);
}

void FlagStatus::Serialize(RoleBattleStatusData& d) {
    Status::Serialize(d);
    d.add_intdata(static_cast<int>(Flag));
}

// Stun statuses.
void StunStatus::Reset(StunLevel stunLevel, int gfxID) {
    _stunLevel = stunLevel;
    _gfxID = gfxID;
    _uniqueID = NoGfx;
}

void StunStatus::_OnActive(bool isFirstActive) {
    Character::Character* c = OwnerCharacterOf(_owner);
    if (!c) return;
    c->BeginStun(_stunLevel);
    // The effect plays on the first activation only; regaining the top place stuns again without
    // replaying it. The id PlayGfx leaves in _uniqueID is needed to stop it.
    if (isFirstActive && _gfxID > 0 && c->Model) c->Model->PlayGfx(_gfxID, _uniqueID, GfxPlayMode::None);
}

// Handing over to another stun keeps the character stunned.
void StunStatus::_OnDeactive(Status* nextStatus) {
    Character::Character* c = OwnerCharacterOf(_owner);
    if (!nextStatus && c) c->FinishStun();
}

void StunStatus::_OnFinish() {
    Character::Character* c = OwnerCharacterOf(_owner);
    // The effect is tied to Finish and not to Deactive, so it goes on while a newer stun covers
    // this one.
    if (_uniqueID > 0 && c && c->Model) c->Model->StopGfx(_gfxID, _uniqueID);
}

void StunStatus::Serialize(RoleBattleStatusData& d) {
    Status::Serialize(d);
    d.add_intdata(static_cast<int>(_stunLevel));
    d.add_intdata(_gfxID);
}

}  // namespace Client::Skill
