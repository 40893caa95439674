#pragma once
// Forced moves: one character moved with uniform acceleration along a direction for a fixed
// time (knock-backs, automatic moves of skills, corrective moves onto the step grid). A move
// can push and stun the enemies it runs into or stop at the first contact, and sends skill
// events on contact and at its end. Every character owns one controller that holds its moves.
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace Client::Character {
class Character;
}

namespace Client::Skill {

enum class AutoMoveType : int { AutoMove = 0, BeatBack = 1, FixPosition = 2 };

class MoveHelper {
public:
    static std::shared_ptr<MoveHelper> Create(Character::Character* actor, float startVelocity,
                                              const Platform::Vector3& direction, float accelerate, float moveTime,
                                              AutoMoveType moveType, bool enableCollide, bool stopOnCollide,
                                              int skillEventIdOnCollide, int skillEventIdOnFinish, bool ignoreFixPos);
    void Reset(Character::Character* actor, float startVelocity, const Platform::Vector3& direction, float accelerate,
               float moveTime, AutoMoveType moveType, bool enableCollide, bool stopOnCollide, int skillEventIdOnCollide,
               int skillEventIdOnFinish, bool ignoreFixPos);
    void Tick(float deltaTime);
    void Stop() { _Finished(); }
    // Sends the finish event (at most once per move) and marks the move finished.
    void _Finished();

    Character::Character* Actor = nullptr;
    float StartVelocity = 0.0f;
    float Accelerate = 0.0f;
    Platform::Vector3 MoveDirection;
    float MoveTime = 0.0f;
    bool Finished = false;
    bool IgnoreFixPos = false;
    AutoMoveType MoveType = AutoMoveType::AutoMove;
    float PassTime() const { return _passTime; }

private:
    friend class MoveHelperController;
    void _HandleCollide();

    // Set by the controller for a move added while it walks its moves: added during the walk,
    // and added by the finish of a move that was itself added during it (that one waits for the
    // next frame).
    bool _addedInWalk = false;
    bool _waitsForNextWalk = false;

    bool _enableCollide = false;
    bool _stopOnCollide = false;
    int _skillEventIdOnCollide = 0;
    int _skillEventIdOnFinish = 0;
    float _passTime = 0.0f;
    std::vector<std::shared_ptr<Character::Character>> _contacts;
};

class MoveHelperController {
public:
    explicit MoveHelperController(Character::Character* character) : Owner(character) {}

    void Add(float startVelocity, const Platform::Vector3& direction, float accelerate, float moveTime,
             AutoMoveType moveType, bool enableCollide, bool stopOnCollide, int skillEventIdOnCollide,
             int skillEventIdOnFinish, bool ignoreFixPos);
    void Tick(float deltaTime);
    // Finishes every move (their finish events go out); the next tick drops them.
    void StopAll();
    void StopByType(AutoMoveType moveType);
    // Drops every move at once, without finish events.
    void Clear() { _moveHelpers.clear(); }
    bool IsMoving() const;
    bool IgnoreFixPos() const;
    const std::vector<std::shared_ptr<MoveHelper>>& Moves() const { return _moveHelpers; }

    Character::Character* Owner;

private:
    std::vector<std::shared_ptr<MoveHelper>> _toRemove;
    // In order of addition; walked by index, since a move's own doings may add moves (ticked in
    // the same walk) or clear the list.
    std::vector<std::shared_ptr<MoveHelper>> _moveHelpers;
    // The move being ticked by the walk, null outside it.
    MoveHelper* _ticking = nullptr;
};

}  // namespace Client::Skill
