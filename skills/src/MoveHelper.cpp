/*
 * Moves a character along a direction with uniform acceleration for a set time and handles what it
 * runs into on the way. A MoveHelper is one such move; MoveHelperController keeps the moves of its
 * Owner, ticks them in order and removes the finished ones. A move ends by time, by collision or
 * by a stop call, and each way goes through _Finished, which sends the finish event. Events and
 * position fixes can add or stop moves while the controller walks its list, so removal waits until
 * the walk is over.
 */
#include "skills/MoveHelper.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"

namespace Client::Skill {

namespace {

// Every character type but Trap, Breakable and Npc: what moves push and fixes move.
constexpr auto kMovableMask = static_cast<CharacterType>(-197);

}  // namespace

std::shared_ptr<MoveHelper> MoveHelper::Create(Character::Character* actor, float startVelocity,
                                               const Platform::Vector3& direction, float accelerate, float moveTime,
                                               AutoMoveType moveType, bool enableCollide, bool stopOnCollide,
                                               int skillEventIdOnCollide, int skillEventIdOnFinish, bool ignoreFixPos) {
    auto move = std::make_shared<MoveHelper>();
    move->Reset(actor, startVelocity, direction, accelerate, moveTime, moveType, enableCollide, stopOnCollide,
                skillEventIdOnCollide, skillEventIdOnFinish, ignoreFixPos);
    return move;
}

void MoveHelper::Reset(Character::Character* actor, float startVelocity, const Platform::Vector3& direction,
                       float accelerate, float moveTime, AutoMoveType moveType, bool enableCollide, bool stopOnCollide,
                       int skillEventIdOnCollide, int skillEventIdOnFinish, bool ignoreFixPos) {
    Actor = actor;
    StartVelocity = startVelocity;
    // Normalised, so that the velocity alone sets the speed.
    MoveDirection = direction.normalized();
    Accelerate = accelerate;
    MoveTime = moveTime;
    MoveType = moveType;
    _enableCollide = enableCollide;
    _stopOnCollide = stopOnCollide;
    _skillEventIdOnCollide = skillEventIdOnCollide;
    _skillEventIdOnFinish = skillEventIdOnFinish;
    IgnoreFixPos = ignoreFixPos;
    _passTime = 0.0f;
    Finished = false;
}

// Once Finished is set, further calls send no event.
void MoveHelper::_Finished() {
    if (!Finished && _skillEventIdOnFinish > 0 && Actor) Actor->GetSkillProcessor()->InputSkillEvent(_skillEventIdOnFinish);
    Finished = true;
}

void MoveHelper::Tick(float deltaTime) {
    if (Finished) return;
    float step = deltaTime;
    // The last step is cut to the time that is left: with MoveTime 1 and 0.8 passed, a deltaTime
    // of 0.4 moves for 0.2. The finish event goes out before this last displacement.
    if (MoveTime <= _passTime + deltaTime) {
        _Finished();
        step = MoveTime - _passTime;
    }
    // The mean velocity over the step, so that uniform acceleration covers its exact distance
    // whatever the frame lengths.
    const float velocity = StartVelocity + Accelerate * _passTime + Accelerate * step * 0.5f;
    // With StartVelocity 10, Accelerate -4 and MoveTime 1, steps of 0.4, 0.4 and 0.2 use
    // velocities 9.2, 7.6 and 6.4 and cover 3.68 + 3.04 + 1.28 = 8, the same as a single step of
    // 1.
    _passTime += step;
    if (Actor) {
        const Platform::Vector3 pos = Actor->GetPosition();
        const Platform::Vector3 next = pos + MoveDirection * (velocity * step);
        // The move acts on x and y only; z is kept.
        Actor->SetPosition({next.x, next.y, pos.z});
    }
    _HandleCollide();
    if (Finished) SkillUtility::FixMonsterPosition(Actor);
}

void MoveHelper::_HandleCollide() {
    if (!_enableCollide || Finished || !Actor) return;
    _contacts.clear();
    Character::CharacterManager::Instance().Collection(_contacts, Actor, EffectAreaType::Sector, 0.0f, 0.4f, 0.0f,
                                                       EffectTargetType::Enemy, kMovableMask, false);
    const float actorX = Actor->GetPosition().x;
    const float actorRadius = Actor->GetActorRadius();
    bool contact = false;
    for (const auto& candidate : _contacts) {
        const Platform::Vector3 pos = candidate->GetPosition();
        // Contact is judged on x alone. With radii 0.5 and 0.7, s is 1.2; an actor at 3 moving
        // right touches a candidate at 4 (d is 1) and pushes it to 4.2. A candidate at exactly the
        // same x is neither ahead nor behind.
        const float d = pos.x - actorX;
        const float s = actorRadius + candidate->GetActorRadius();
        const bool ahead = d < s && d > 0.0f && MoveDirection.x > 0.0f;
        const bool behind = -s < d && d < 0.0f && MoveDirection.x < 0.0f;
        if (!ahead && !behind) continue;
        contact = true;
        if (_stopOnCollide) continue;
        candidate->SetPosition({ahead ? actorX + s : actorX - s, pos.y, pos.z});
        // The stun lasts for the rest of the move, which is above zero because a finished move
        // returned at the top.
        candidate->AddStunStatus(MoveTime - _passTime, StunLevel::Highest, 0, 0.0f, false);
    }
    _contacts.clear();
    if (!contact) return;
    // Sent once per tick, however many candidates were touched.
    if (_skillEventIdOnCollide > 0) Actor->GetSkillProcessor()->InputSkillEvent(_skillEventIdOnCollide);
    if (_stopOnCollide) {
        Actor->StopAllMoveHelper();
        _Finished();
        SkillUtility::FixPosition(Character::CharacterManager::Instance().Role().get(), Actor);
    }
}

// The controller.
void MoveHelperController::Add(float startVelocity, const Platform::Vector3& direction, float accelerate,
                               float moveTime, AutoMoveType moveType, bool enableCollide, bool stopOnCollide,
                               int skillEventIdOnCollide, int skillEventIdOnFinish, bool ignoreFixPos) {
    auto move = MoveHelper::Create(Owner, startVelocity, direction, accelerate, moveTime, moveType, enableCollide,
                                   stopOnCollide, skillEventIdOnCollide, skillEventIdOnFinish, ignoreFixPos);
    // A set _ticking means that this call comes from inside a move's Tick. A move added by an
    // ordinary one is still ticked in this walk; one added by a move that itself joined during the
    // walk waits for the next.
    if (_ticking) {
        move->_addedInWalk = true;
        // A frame longer than a position fix finishes the fix's move at once, and its end fixes
        // again: ticking that chain within the walk would never end.
        move->_waitsForNextWalk = _ticking->_addedInWalk;
    }
    _moveHelpers.push_back(std::move(move));
}

void MoveHelperController::Tick(float deltaTime) {
    _toRemove.clear();
    for (size_t i = 0; i < _moveHelpers.size(); ++i) {
        // The copy keeps the move alive if an Add during its Tick reallocates the list; the loop
        // reads the size anew, so it reaches added moves too.
        std::shared_ptr<MoveHelper> move = _moveHelpers[i];
        if (!move->_waitsForNextWalk) {
            // Restored on a throw too: the frame's entry point catches it and the game goes on.
            struct Ticking {
                MoveHelper*& slot;
                MoveHelper* outer;
                ~Ticking() { slot = outer; }
            } ticking{_ticking, std::exchange(_ticking, move.get())};
            move->Tick(deltaTime);
        }
        if (move->Finished) _toRemove.push_back(move);
    }
    for (const auto& move : _moveHelpers) move->_addedInWalk = move->_waitsForNextWalk = false;
    if (_toRemove.empty()) return;
    std::erase_if(_moveHelpers, [this](const std::shared_ptr<MoveHelper>& m) {
        return std::find(_toRemove.begin(), _toRemove.end(), m) != _toRemove.end();
    });
    _toRemove.clear();
    // Runs only on a tick that removes the last move, and after the flags were cleared, so a move
    // added by the fix belongs to the next walk.
    if (_moveHelpers.empty() && Character::CharacterManager::Instance().IsHostPlayer(Owner)) {
        SkillUtility::FixHostPlayerPosition();
    }
}

void MoveHelperController::StopAll() {
    // A finish event may add or drop moves.
    const auto moves = _moveHelpers;
    // Finished moves stay in the list until the next Tick removes them, which is why IsMoving
    // tests Finished and not whether the list is empty.
    for (const auto& m : moves) m->_Finished();
}

void MoveHelperController::StopByType(AutoMoveType moveType) {
    const auto moves = _moveHelpers;
    for (const auto& m : moves) {
        if (m->MoveType == moveType) m->_Finished();
    }
}

bool MoveHelperController::IsMoving() const {
    return std::any_of(_moveHelpers.begin(), _moveHelpers.end(), [](const auto& m) { return !m->Finished; });
}

bool MoveHelperController::IgnoreFixPos() const {
    return std::any_of(_moveHelpers.begin(), _moveHelpers.end(),
                       [](const auto& m) { return !m->Finished && m->IgnoreFixPos; });
}

}  // namespace Client::Skill
