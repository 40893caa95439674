#pragma once
// An older way of moving monsters along the lane: CommonMonsterAgent walks a monster towards
// the role one grid cell per beat point, stops it two cells away, wraps it around a room of
// fixed width and attacks with cool-downs; LevelControlAgent paces all monsters so the nearest
// reaches its waiting point within a beat. Trees written for them load and run; the monster
// spawn uses MetronomeMonsterAgent.
#include <any>
#include <cstdint>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "encounters/ai/HeldCharacter.h"
#include "platform/Math.h"
#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/Status.h"
#include "skills/CastSkillResult.h"

namespace Client {

namespace Character {
class Character;
}

class CommonMonsterAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    using Status = Platform::BehaviorTree::Status;
    static constexpr float DIFF = 0.001f;

    int32_t Counter_0 = 0;
    int32_t Counter_1 = 0;
    int32_t Counter_2 = 0;
    int32_t Counter_3 = 0;
    int32_t Counter_4 = 0;

    // Takes an AIMonsterInfo; the walking flags are kept from the object's last monster.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override {}

    // One walking step; always failure (trees use it for its effect).
    Status Move();
    // Attack test in range GridLength, then skill 1.
    Status Attack(float coolDownTime);
    Status ActiveAttack(float coolDownTime) { return ListAttack(coolDownTime, true, false); }
    Status NormalAttack(float coolDownTime) { return ListAttack(coolDownTime, false, false); }
    Status RandomActiveAttack(float coolDownTime) { return ListAttack(coolDownTime, true, true); }
    Status RandomNormalAttack(float coolDownTime) { return ListAttack(coolDownTime, false, true); }
    // Cool-down test only, then turn and cast.
    Status CastSkill(float coolDownTime, int32_t skillId);
    bool CheckIdleState();
    float GetDist2Role();
    bool Dist2RoleGreater(float dist) { return GetDist2Role() > dist + DIFF; }
    bool Dist2RoleLess(float dist) { return GetDist2Role() < dist + DIFF; }
    float HpRatio();
    // Keeps the monster within half a room width of the role on a ring of that width.
    void CheckScenePos();

    bool IsMoving() const { return _isMoving; }
    float NextBeatPosX() const { return _nextBeatPosX; }
    int64_t CharacterId() const { return _char.Id(); }

private:
    Character::Character* Char() const;
    bool CoolDownPassed(float coolDownTime) const;
    bool AttackTest(Character::Character& c, float coolDownTime) const;
    void TurnToRole(Character::Character& c);
    // Failure unless the cast succeeded; a success ends any walk and starts the cool-down.
    Status Settle(Skill::CastSkillResult result);
    Status ListAttack(float coolDownTime, bool active, bool random);
    void WrapAround(Character::Character& c);
    void StopWalk(Character::Character& c);

    bool _isInleft = false;
    bool _isMoving = false;
    bool _isWillStop = false;
    Platform::Vector3 _stopPos;
    bool _isPostArriveWaitingPointEvent = false;
    float _lastAttackTime = 0;
    float _nextBeatPosX = 0;
    bool _move2left = false;
    float _initPosX = 0;
    HeldCharacter _char;
};

class LevelControlAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    void Initialize(const std::any&) override { events_.Subscribe(); }
    void UnInitilize() override { events_.Unsubscribe(); }
    void OnMonsterArriveWaitingPoint(const std::any& data);

    // Speeds every monster up so the nearest reaches its waiting point within one beat.
    void ChangeMonsterSpeed();
    // Monsters in view.
    int32_t GetActiveMonsterCount();

    bool IsSpeeding() const { return _speedinng; }

private:
    bool _speedinng = false;
    EventSubscriptions<LevelControlAgent> events_{
        this, {{EventType::Monster_Arrive_WaitingPoint, &LevelControlAgent::OnMonsterArriveWaitingPoint}}};
};

}  // namespace Client
