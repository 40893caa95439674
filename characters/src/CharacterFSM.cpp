/*
 * Drives one character through its behaviour states. State handlers answer an event or a tick with
 * the type of the state to be in next, and returning their own StateType() means staying put.
 * Parameters arrive inside the event given to _OnEnter, which copies them into the state's fields
 * and timers. The constructor builds the state objects once and they are used again on later
 * visits, so _OnEnter has to overwrite whatever an earlier visit left behind.
 */
#include "characters/CharacterFSM.h"

#include <string>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterMessages.h"
#include "engine/Console.h"
#include "skills/SkillUtility.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

using Type = CharacterStateType;
using EventId = CharacterFSMEventType;

bool CharacterFSMState::IsDebugMode = false;

// Logs before the base call, while Exit logs after it, so whatever the base class does in between
// falls inside the two debug messages.
void CharacterFSMState::Enter(CharacterFSMEvent* e, int lastStateType) {
    if (IsDebugMode) VantorEngine::Console::Log(Messages::EnterState + std::to_string(StateType()));
    FSMState::Enter(e, lastStateType);
}

void CharacterFSMState::Exit(CharacterFSMEvent* e, int nextStateType) {
    FSMState::Exit(e, nextStateType);
    if (IsDebugMode) VantorEngine::Console::Log(Messages::ExitState + std::to_string(StateType()));
}

// Idle.
int IdleState::IdleGfxId() const {
    // A special idle id of 0 means that none is set, and the normal idle effect is used.
    return character().SpecialIdleGfxId() != 0 ? character().SpecialIdleGfxId() : character().idleGfxID();
}

void IdleState::_OnEnter(CharacterFSMEvent*, int) {
    if (CharacterModel* m = character().Model.get()) m->PlayGfx(IdleGfxId(), GfxPlayMode::StopAll);
}

void IdleState::_OnExit(CharacterFSMEvent*, int) {
    if (CharacterModel* m = character().Model.get()) m->StopGfx(IdleGfxId(), GfxController::AllEffects);
}

// Events not listed, such as StopMove, leave the character idle.
int IdleState::_OnEvent(CharacterFSMEvent* e) {
    switch (e->ID()) {
        case EventId::Move: return Type::Move;
        case EventId::CastSkill: return Type::CastSkill;
        case EventId::Dead: return Type::Dead;
        case EventId::Stun: return Type::Stun;
        default: return StateType();
    }
}

int IdleState::_OnTick(float) {
    CharacterModel* m = character().Model.get();
    // Starts the idle effect again once nothing plays. This also covers a model that was still
    // null in _OnEnter, where no effect could be started.
    if (m && !m->IsGfxPlaying()) m->PlayGfx(IdleGfxId(), GfxPlayMode::StopAll);
    return StateType();
}

// Move.
void MoveState::_OnEnter(CharacterFSMEvent* e, int) {
    if (CharacterModel* m = character().Model.get()) m->PlayGfx(character().moveGfxID(), GfxPlayMode::StopAll);
    Take(e);
}

// Copies a move order into the state. The moveTo flag decides the static_cast, so it must agree
// with the real type of the event. An event that is not a MoveEvent leaves the previous order in
// place.
void MoveState::Take(CharacterFSMEvent* e) {
    auto* move = dynamic_cast<MoveEvent*>(e);
    if (!move) return;
    if (move->moveTo) {
        auto* to = static_cast<MoveToEvent*>(move);
        _moveTo = true;
        // Starts from the current position, so an order that arrives halfway through another one
        // continues from where the character stands.
        _srcPos = character().GetActorPosition();
        _destPos = to->destination;
        _moveTimer.Redefine(to->movingTime);
        character().LookAt(_destPos);
    } else {
        _moveTo = false;
        direction = static_cast<MoveDirectionEvent*>(move)->direction;
    }
}

int MoveState::_OnEvent(CharacterFSMEvent* e) {
    switch (e->ID()) {
        // A new order during a move is taken over without leaving the state, so the move effect is
        // not started again.
        case EventId::Move: Take(e); return StateType();
        case EventId::StopMove: return Type::Idle;
        case EventId::CastSkill: return Type::CastSkill;
        case EventId::Dead: return Type::Dead;
        case EventId::Stun: return Type::Stun;
        default: return StateType();
    }
}

int MoveState::_OnTick(float deltaTime) {
    Character& c = character();
    if (_moveTo) {
        // Tested before the timer advances: the tick that uses up the time still sets a position,
        // and the change to Idle comes one tick later.
        if (_moveTimer.IsExceed()) return Type::Idle;
        _moveTimer.Increase(deltaTime);
        c.SetPosition(Platform::Vector3::Lerp(_srcPos, _destPos, _moveTimer.CurrentNormalized()));
        return StateType();
    }
    // The direction is not normalized here, so its length scales the speed. A unit direction with
    // speed 4 and a tick of 0.05 moves the character 0.2. This kind of move has no end of its own
    // and lasts until an event stops it.
    Platform::Vector3 target = c.GetActorPosition() + direction * c.characterData.MoveSpeed->Value() * deltaTime;
    // Must come before SetPosition, because afterwards the target is the character's own position
    // and gives no direction to face.
    c.LookAt(target);
    c.SetPosition(target);
    return StateType();
}

// CastSkill.
void CastSkillState::_OnEnter(CharacterFSMEvent* e, int) {
    auto* cast = dynamic_cast<CastSkillEvent*>(e);
    skill = cast ? cast->skill : nullptr;
}

// Runs on every way out of the state, also when the skill has ended by itself. The skill is null
// if the state was entered without a CastSkillEvent.
void CastSkillState::_OnExit(CharacterFSMEvent*, int) { Character::InterruptSkillOf(skill.get()); }

// Move, Stun and further CastSkill events do not break a running cast; only an interruption or
// death does.
int CastSkillState::_OnEvent(CharacterFSMEvent* e) {
    switch (e->ID()) {
        case EventId::InterruptSkill: return Type::Idle;
        case EventId::Dead: return Type::Dead;
        default: return StateType();
    }
}

int CastSkillState::_OnTick(float) { return Character::IsSkillEffecting(skill.get()) ? StateType() : Type::Idle; }

// Dead. A model with a ragdoll falls by the hit's impact force instead of playing a death gfx.
namespace {

int DeathGfxId(const Character& c, const Skill::DamageInfo& info) {
    // The 0 returned here fails the id > 0 test in DeadState, so no death effect is played.
    if (!info.template_) return 0;
    switch (info.template_->damageType) {
        case Skill::DamageType::Top: return c.deathTopGfxID();
        case Skill::DamageType::Bottom: return c.deathBottomGfxID();
        default: return c.deathMiddleGfxID();
    }
}

// Away from the caster, tilted upwards for high and middle hits.
Platform::Vector3 ImpactForce(Character& victim, const Skill::DamageInfo& info) {
    const auto& t = info.template_;
    // A zero force tells DeadState not to use the ragdoll. The same answer is given when the
    // caster can no longer be found.
    if (!t || t->impactForce == 0) return Platform::Vector3::zero();
    auto caster = CharacterManager::Instance().GetCharacter(info.casterId);
    if (!caster) return Platform::Vector3::zero();
    const Platform::Vector3 dir = (victim.GetActorPosition() - caster->GetActorPosition()).normalized();
    // The tilt axis lies level, at right angles to the push. With dir (1,0,0) and up (0,1,0) it is
    // (0,0,1), so a Top hit of force 10 becomes about (7.07, 7.07, 0).
    const Platform::Vector3 axis = Platform::Vector3::Cross(dir, Platform::Vector3::up());
    Platform::Quaternion tilt = Platform::Quaternion::identity();
    if (t->damageType == Skill::DamageType::Top) tilt = Platform::Quaternion::AngleAxis(45.0f, axis);
    else if (t->damageType == Skill::DamageType::Middle) tilt = Platform::Quaternion::AngleAxis(20.0f, axis);
    return tilt * (dir * t->impactForce);
}

}  // namespace

void DeadState::_OnEnter(CharacterFSMEvent* e, int) {
    auto* dead = dynamic_cast<DeadEvent*>(e);
    CharacterModel* m = character().Model.get();
    Platform::Vector3 force = Platform::Vector3::zero();
    // A force other than zero therefore proves that the event, the model and its ragdoll exist,
    // which is why the ActiveRagDoll call below needs no null checks.
    if (dead && m && m->HasRagDoll()) force = ImpactForce(character(), dead->damageInfo);
    const bool falls = force != Platform::Vector3::zero();
    float length = -1.0f;
    bool played = false;
    if (!falls) {
        const int id = dead ? DeathGfxId(character(), dead->damageInfo) : 0;
        if (m && id > 0) {
            length = m->PlayGfx(id, GfxPlayMode::StopAll);
            played = true;
        }
    }
    if (!played) length = falls ? 3.0f : -1.0f;
    if (falls) m->ActiveRagDoll(force, dead->damageInfo.template_->impactTorgue);
    // How long the body stays: 3 seconds for a ragdoll, the effect's own length if one was played,
    // and 2 seconds when nothing was, marked by -1.
    _deadTimer.Redefine(length < 0 ? 2.0f : length);
}

int DeadState::_OnTick(float deltaTime) {
    if (!_deadTimer.Increase(deltaTime)) return StateType();
    Character& c = character();
    // The host player is kept, because Zombie waits for a decision about reviving. Any other
    // character is destroyed at this point.
    if (CharacterManager::Instance().IsHostPlayer(&c)) return Type::Zombie;
    c.Destroy();
    return Type::Idle;
}

// Stun.
void StunState::_OnEnter(CharacterFSMEvent* e, int) {
    auto* stun = dynamic_cast<StunEvent*>(e);
    // Without a StunEvent the stun lasts half a second.
    stunTimer.Redefine(stun ? stun->stunTime : 0.5f);
}

void StunState::_OnExit(CharacterFSMEvent*, int) {
    Character* role = CharacterManager::Instance().Role().get();
    // Skipped for the host player's own stun, where both arguments would be the same character.
    if (role != &character()) Skill::SkillUtility::FixPosition(role, &character());
}

int StunState::_OnEvent(CharacterFSMEvent* e) {
    switch (e->ID()) {
        case EventId::StunFinish: return Type::Idle;
        case EventId::Dead: return Type::Dead;
        // A second stun replaces the remaining time instead of adding to it: with 0.3 left, a new
        // stun of 1.0 lasts 1.0. The cast relies on the Stun id being carried only by a StunEvent.
        case EventId::Stun: stunTimer.Redefine(static_cast<StunEvent*>(e)->stunTime); return StateType();
        default: return StateType();
    }
}

int StunState::_OnTick(float deltaTime) { return stunTimer.Increase(deltaTime) ? Type::Idle : StateType(); }

// Zombie.
void ZombieState::_OnEnter(CharacterFSMEvent*, int) { character().Zombie(true); }

void ZombieState::_OnExit(CharacterFSMEvent*, int) { character().Zombie(false); }

// Only the two answers about reviving lead out of here; further Dead or Move events are ignored.
int ZombieState::_OnEvent(CharacterFSMEvent* e) {
    switch (e->ID()) {
        case EventId::Revive: return Type::Revive;
        case EventId::GiveUpRevive: character().Destroy(); return Type::Idle;
        default: return StateType();
    }
}

// Revive.
void ReviveState::_OnEnter(CharacterFSMEvent* e, int) {
    auto* revive = dynamic_cast<ReviveEvent*>(e);
    _type = revive ? revive->type : 0;
    // The length is zero, but reviving is still left to _OnTick, so it does not happen in the
    // middle of a state change.
    _reviveTimer.Redefine(0);
}

int ReviveState::_OnTick(float deltaTime) {
    _reviveTimer.Increase(deltaTime);
    if (!_reviveTimer.IsExceed()) return StateType();
    // Called before Idle is returned, so the character is revived by the time IdleState is
    // entered.
    character().Revive(_type);
    return Type::Idle;
}

// The machine.
CharacterFSM::CharacterFSM(Character* character) : CharacterFSMBase(character) {
    _states[Type::Default] = std::make_shared<CharacterFSMState>(character, Type::Default);
    _states[Type::Idle] = std::make_shared<IdleState>(character);
    _states[Type::Move] = std::make_shared<MoveState>(character);
    _states[Type::CastSkill] = std::make_shared<CastSkillState>(character);
    _states[Type::Dead] = std::make_shared<DeadState>(character);
    _states[Type::Stun] = std::make_shared<StunState>(character);
    _states[Type::Zombie] = std::make_shared<ZombieState>(character);
    _states[Type::Revive] = std::make_shared<ReviveState>(character);
    // A flat table of borrowed pointers for lookup by type. The shared pointers in _states keep
    // the states alive, so replacing an entry there would leave the table pointing at the old
    // object.
    for (const auto& [type, state] : _states) _stateByType[static_cast<size_t>(type)] = static_cast<CharacterFSMState*>(state.get());
}

CharacterFSMState* CharacterFSM::State(int stateType) const {
    if (stateType < 0 || stateType >= static_cast<int>(_stateByType.size())) return nullptr;
    return _stateByType[static_cast<size_t>(stateType)];
}

CharacterFSM::StatePtr CharacterFSM::_CreateState(int stateType) {
    return _CreateMappedState(_states, stateType, Messages::CharacterFSMName);
}

// Hands out the stored state, not a new one. The at() call would throw if the constructor had not
// registered Default.
CharacterFSM::StatePtr CharacterFSM::_CreateDefaultState() { return _states.at(Type::Default); }

}  // namespace Client::Character
