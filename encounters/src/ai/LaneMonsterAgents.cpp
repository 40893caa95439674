/*
 * Walks a monster along the x axis towards the role in whole grid cells, lets it attack from close
 * by, and paces the monsters to the beat. Initialize must run first, since it binds the character
 * and fixes the origin of the cells. Move and the attacks share the walk flags: a walk in progress
 * blocks the attacks that test distance, and a successful cast clears the flags. Move raises an
 * event when a monster comes within two cells of the role; LevelControlAgent scales the speed so
 * the nearest one covers that way in one beat, and resets it in its arrival handler.
 */
#include "encounters/ai/LaneMonsterAgents.h"

#include <cmath>

#include "../Payload.h"
#include "AgentActors.h"
#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/AIInterface.h"
#include "platform/Time.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace {

// The scene config's lane values; zeros without one.
struct Lane {
    float grid = 0;
    float viewOffset = 0;
    int32_t maxViewMonsterCount = 0;
    float sceneWidth = 0;
};

// Reads the config on each call and keeps nothing, so callers get zeros rather than stale values
// when there is no scene config.
Lane LaneValues() {
    Lane lane;
    if (auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>()) {
        lane.grid = scene->GridLength;
        lane.viewOffset = scene->ViewOffset;
        lane.maxViewMonsterCount = scene->MaxViewMonsterCount;
        lane.sceneWidth = scene->SceneWidth;
    }
    return lane;
}

// The skill that Attack casts.
constexpr int32_t kAttackSkillId = 1;

}  // namespace

// A wrong payload or a monster without a character ends up holding id 0. The start x becomes the
// origin from which Move counts its cells.
void CommonMonsterAgent::Initialize(const std::any& arg) {
    const auto* info = PayloadAs<AIMonsterInfo>(arg);
    if (!info) WrongPayload("CommonMonsterAgent.Initialize", arg);
    const auto* monster = info ? info->monster.get() : nullptr;
    _char.Hold(monster && monster->Character ? monster->Character->ID : 0);
    _isInleft = info && info->faceleft;
    if (Character::Character* c = Char()) _initPosX = c->GetActorPosition().x;
}

Character::Character* CommonMonsterAgent::Char() const { return _char.Get(); }

bool CommonMonsterAgent::CheckIdleState() {
    Character::Character* c = Char();
    return c && c->IsIdle();
}

// Distance along x alone. It is also 0 without a character, so a caller cannot read 0 as proof of
// contact.
float CommonMonsterAgent::GetDist2Role() {
    Character::Character* c = Char();
    return c ? std::fabs(RolePosition().x - c->GetActorPosition().x) : 0.0f;
}

float CommonMonsterAgent::HpRatio() {
    Character::Character* c = Char();
    return c ? HpRatioOf(*c) : 0.0f;
}

// A last attack time of 0 means no attack yet, so the first one needs no wait. After that the gap
// must be strictly longer than coolDownTime: with 3, an attack at second 10 allows the next just
// after 13.
bool CommonMonsterAgent::CoolDownPassed(float coolDownTime) const {
    if (!Character::MonsterManager::Instance().IsRoleAlive()) return false;
    return _lastAttackTime == 0 || Platform::Time::time() - _lastAttackTime > coolDownTime;
}

// A walking monster fails here even in range, so an attack has to wait until Move has stopped it.
// DIFF is slack on top of the one cell of reach.
bool CommonMonsterAgent::AttackTest(Character::Character& c, float coolDownTime) const {
    if (!CoolDownPassed(coolDownTime) || _isMoving) return false;
    return std::fabs(RolePosition().x - c.GetActorPosition().x) <= LaneValues().grid + DIFF;
}

// Yaw 90 looks towards larger x and -90 towards smaller x. The turn is skipped while the side is
// unchanged, so _isInleft has to match the facing last applied.
void CommonMonsterAgent::TurnToRole(Character::Character& c) {
    const bool left = c.GetActorPosition().x < RolePosition().x;
    if (left == _isInleft) return;
    _isInleft = left;
    FaceYaw(c, left ? 90.0f : -90.0f);
}

// Shared end of the casts. The cooldown starts only on success, so a refused cast can be tried
// again at once.
CommonMonsterAgent::Status CommonMonsterAgent::Settle(Skill::CastSkillResult result) {
    if (result != Skill::CastSkillResult::Success) return Status::Failure;
    _isMoving = false;
    _isWillStop = false;
    _lastAttackTime = Platform::Time::time();
    return Status::Success;
}

CommonMonsterAgent::Status CommonMonsterAgent::Attack(float coolDownTime) {
    Character::Character* c = Char();
    if (!c || !AttackTest(*c, coolDownTime)) return Status::Failure;
    return Settle(c->CastSkill(kAttackSkillId, false));
}

CommonMonsterAgent::Status CommonMonsterAgent::ListAttack(float coolDownTime, bool active, bool random) {
    Character::Character* c = Char();
    if (!c || !AttackTest(*c, coolDownTime)) return Status::Failure;
    TurnToRole(*c);
    const auto& list = active ? c->ActiveSkillIDList : c->NormalSkillIDList;
    const int32_t index = random ? RandomIndex(static_cast<int32_t>(list.size())) : 0;
    return Settle(active ? c->CastActiveSkill(index) : c->CastNormalSkill(index));
}

// Unlike Attack and ListAttack this tests neither distance nor walking, so it can cast from afar
// or in the middle of a walk.
CommonMonsterAgent::Status CommonMonsterAgent::CastSkill(float coolDownTime, int32_t skillId) {
    Character::Character* c = Char();
    if (!c || !CoolDownPassed(coolDownTime)) return Status::Failure;
    TurnToRole(*c);
    return Settle(c->CastSkill(skillId, false));
}

// Treats the lane as a ring and moves the monster to the copy of its place nearest the role. With
// width 40, the role at 5 and the monster at 30, the distance 25 exceeds 20, so the monster goes
// to -10, 15 away.
void CommonMonsterAgent::WrapAround(Character::Character& c) {
    const float width = LaneValues().sceneWidth;
    const float x = c.GetActorPosition().x;
    const float roleX = RolePosition().x;
    if (std::fabs(roleX - x) <= width * 0.5f) return;
    PlaceAtX(c, x < roleX ? x + width : x - width);
}

void CommonMonsterAgent::CheckScenePos() {
    if (Character::Character* c = Char()) WrapAround(*c);
}

void CommonMonsterAgent::StopWalk(Character::Character& c) {
    c.FSMStopMove();
    _isMoving = false;
    _isWillStop = false;
}

// Advances the walk by one tick. Each path returns Failure, also the one that starts a walk, so
// the status says nothing about progress.
CommonMonsterAgent::Status CommonMonsterAgent::Move() {
    Character::Character* c = Char();
    if (!c) return Status::Failure;
    const Lane lane = LaneValues();
    const float grid = lane.grid;

    // The character may have left its walk state by other means, so the flag is matched to it
    // first. A character that is neither idle nor walking is left alone.
    if (_isMoving && !c->IsMove()) _isMoving = false;
    if (!c->IsIdle() && !c->IsMove()) return Status::Failure;

    // Beat points lie on whole cells from the start position.
    bool arrived = false;
    if (_isMoving) {
        const float x = c->GetActorPosition().x;
        // The monster has usually run slightly past the point by the time this is seen. Snapping
        // it back keeps the error from adding up over the cells.
        if (_move2left ? x <= _nextBeatPosX : x >= _nextBeatPosX) {
            PlaceAtX(*c, _nextBeatPosX);
            _nextBeatPosX += _move2left ? -grid : grid;
            arrived = true;
        }
    }
    // No wrap happens between beat points, because _nextBeatPosX is not shifted along. A wrap puts
    // the monster on the other side of the role, so the side test below stops the walk and a new
    // beat point is worked out.
    if (arrived || !_isMoving) WrapAround(*c);

    const float roleX = RolePosition().x;
    float x = c->GetActorPosition().x;
    const bool left = x < roleX;
    bool sideChanged = false;
    if (left != _isInleft) {
        // A walk that has not reached its beat point keeps going to it.
        if (_isMoving && !arrived) return Status::Failure;
        _isInleft = left;
        sideChanged = true;
        if (_isMoving) StopWalk(*c);
    }

    const float d = std::fabs(roleX - x);
    // Within reach of the role a walk still runs on to its beat point before it stops. A planned
    // stop is dropped, as this one replaces it.
    if (d <= grid + DIFF) {
        if (_isMoving) {
            if (arrived) StopWalk(*c);
            _isWillStop = false;
        } else if (sideChanged) {
            FaceYaw(*c, left ? 90.0f : -90.0f);
        }
        return Status::Failure;
    }

    // The flag makes the event fire once per approach; going back beyond two cells arms it again.
    // With cells of 2 and the role at 0, a monster coming from 10 fires it around 4.
    if (d > 2 * grid + DIFF) {
        _isPostArriveWaitingPointEvent = false;
    } else if (!_isPostArriveWaitingPointEvent) {
        _isPostArriveWaitingPointEvent = true;
        EventManager::Trigger(EventType::Monster_Arrive_WaitingPoint, std::any());
    }

    // A planned stop is carried out only once its point is reached. x is updated too, because the
    // distance to the next beat point is worked out from it below.
    if (_isWillStop && _isMoving) {
        const bool reached = left ? x >= _stopPos.x : x <= _stopPos.x;
        if (!reached) return Status::Failure;
        StopWalk(*c);
        PlaceAtX(*c, _stopPos.x);
        x = _stopPos.x;
    }

    const int32_t inView = Character::MonsterManager::Instance().GetViewMonsterCount();
    // With the view full, a monster outside it waits: a standing one stays put, a walking one
    // finishes its cell first. The test for more than zero lets one approach an empty view even
    // when the limit is 0.
    if (d > lane.viewOffset + DIFF && inView > 0 && inView >= lane.maxViewMonsterCount) {
        if (!_isMoving || _isWillStop) return Status::Failure;
        const Platform::Vector3 p = c->GetActorPosition();
        _stopPos = Platform::Vector3(_nextBeatPosX, p.y, p.z);
        _isWillStop = true;
        return Status::Failure;
    }
    if (_isMoving) return Status::Failure;

    // Without a positive cell length there is no beat point to walk to, and the division below
    // would fail. The flags change only after the character has accepted the move.
    if (grid <= 0 || !c->FSMMove(Platform::Vector3(left ? 1.0f : -1.0f, 0.0f, 0.0f))) return Status::Failure;
    _isMoving = true;
    _move2left = !left;
    // Picks the next cell border in walking direction. With origin 1, cells of 2 and x at 6, q is
    // 2.5 and the borders are 5 and 7. At x 5 both borders are 5, so a full cell is added to get 3
    // or 7.
    const float q = (x - _initPosX) / grid;
    const float lower = _initPosX + grid * std::floor(q);
    const float upper = _initPosX + grid * std::ceil(q);
    if (lower == upper)
        _nextBeatPosX = lower + (_move2left ? -grid : grid);
    else
        _nextBeatPosX = _move2left ? lower : upper;
    return Status::Failure;
}

// Does nothing while an earlier change is still in force; the arrival handler ends it.
void LevelControlAgent::ChangeMonsterSpeed() {
    if (_speedinng) return;
    auto& monsters = Character::MonsterManager::Instance();
    auto nearest = monsters.GetNearestMonster();
    if (!nearest || !nearest->Character) return;
    const float grid = LaneValues().grid;
    const float roleX = RolePosition().x;
    const float x = nearest->Character->GetActorPosition().x;
    const float waitingPoint = x < roleX ? roleX - 2 * grid : roleX + 2 * grid;
    const float base = nearest->Character->characterData.MoveSpeed->Base();
    // A monster that does not walk cannot be paced.
    if (base <= 0) return;
    // Needed speed divided by base speed, for reaching the waiting point in one beat. With 6 units
    // to go at 120 beats per minute, a beat lasts 0.5 s, the needed speed is 12, and a base of 3
    // gives factor 4. The factor from the nearest monster then applies to them all.
    const float factor = (std::fabs(waitingPoint - x) / (60.0f / AIInterface::GetBpm())) / base;
    _speedinng = true;
    monsters.ScaleAllMonstersSpeed(factor);
}

void LevelControlAgent::OnMonsterArriveWaitingPoint(const std::any&) {
    if (!_speedinng) return;
    _speedinng = false;
    Character::MonsterManager::Instance().ScaleAllMonstersSpeed(1.0f);
}

int32_t LevelControlAgent::GetActiveMonsterCount() { return Character::MonsterManager::Instance().GetViewMonsterCount(); }

}  // namespace Client
