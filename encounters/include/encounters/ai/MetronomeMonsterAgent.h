#pragma once
// The agent of a monster's own tree. The monster spawn makes one for every monster of camp
// Monster whose template names a tree, with the monster as its argument; the tree hears the
// beat through it and acts only through its members: casts, turns, distance and free-cell
// checks against its target, placement, effects and speech.
#include <any>
#include <cstdint>
#include <memory>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "encounters/ai/HeldCharacter.h"
#include "platform/Math.h"
#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/Status.h"

namespace Client {

namespace Character {
class Character;
class Monster;
}  // namespace Character

// The argument a monster's agent is initialised with.
struct AIMonsterInfo {
    std::shared_ptr<Character::Monster> monster;
    // Whether the monster spawned left of the role; the agent does not read it.
    bool faceleft = false;
};

class MetronomeMonsterAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    using Status = Platform::BehaviorTree::Status;
    static constexpr float DIFF = 0.001f;

    int32_t BeatCount = 0;
    int32_t Counter_0 = 0;
    int32_t Counter_1 = 0;
    int32_t Counter_2 = 0;
    int32_t Counter_3 = 0;
    int32_t Counter_4 = 0;
    int32_t Counter_Beat = 0;
    int32_t LastBeatCount = 0;

    // Takes an AIMonsterInfo; starts from the last broadcast beat, so a monster spawned between
    // two beats does not see 0.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void PrefetchActors(int stage) const override;
    void OnBeatCountChanged(const std::any& data);

    // Casts: success when the cast succeeds, failure otherwise (also without a character).
    Status CastSkill(int32_t id);
    Status CastActiveSkill() { return CastActiveSkillByIndex(0); }
    Status CastNormalSkill() { return CastNormalSkillByIndex(0); }
    Status CastRandomActiveSkill();
    Status CastRandomNormalSkill();
    Status CastActiveSkillByIndex(int32_t index);
    Status CastNormalSkillByIndex(int32_t index);
    bool CheckCanAttack() { return true; }

    bool CheckIdleState();
    bool IsStun();
    // |x - target's x|.
    float Dist2Role();
    bool IsDist2RoleGreater(float dist) { return Dist2Role() > dist + DIFF; }
    bool IsDist2RoleLess(float dist) { return Dist2Role() < dist + DIFF; }
    // Whether a step of dist towards (away from) the target lands on a cell no other monster holds.
    bool CheckMoveToRole(float dist);
    bool CheckMoveAwayRole(float dist);
    void FaceToRole();
    void FaceAwayRole();
    void FaceToLeft() { Face(90.0f); }
    void FaceToRight() { Face(-90.0f); }
    // The nearest living, visible summon of the player's camp, or the role.
    void FindNearestTarget();
    void SyncPosWithRole(float offsetX);
    void FixPosition();
    void CheckScenePos() {}
    void EnableFSM(bool enable);
    void SetSkillInvisible(bool invisible);
    void PlayBirthGfx(int32_t gfxID);
    void PlayGfx(int32_t gfxID);
    void StopGfx();
    bool IsGfxPlaying();
    bool IsModelLoaded();
    void ShowBossDebut();
    void Bubble(int32_t bubbleId);
    // Current over maximum hit points; 0 without a character or with no maximum.
    float HpRatio();
    int32_t GetStage();
    int32_t GetRound();
    int32_t GetMaxRound();
    // Live monsters of a template.
    int32_t GetMonsterCount(int32_t monsterId);
    void Suicide();
    // Destroys the character at once, which also removes this agent's runner.
    void Destroy();

    bool IsInLeftOfRole();
    Platform::Vector3 GetTargetPostion();

    // The monster's record, null once its character is gone.
    std::shared_ptr<Character::Monster> GetMonster() const;
    // The actor id of the monster's character; 0 without one.
    int64_t CharacterId() const { return _char.Id(); }
    // The actor id of the character the monster measures itself against; 0: the role.
    int64_t TargetId() const { return _targetId; }

private:
    void ClearCounters();
    // The monster's character while it lives on, else null.
    Character::Character* Char() const;
    Status CastResult(bool success) const { return success ? Status::Success : Status::Failure; }
    void Face(float yaw);
    bool CellFree(float dist, bool towards);

    HeldCharacter _char;
    int64_t _targetId = 0;
    EventSubscriptions<MetronomeMonsterAgent> beat_{
        this, {{EventType::BeatCount_Change, &MetronomeMonsterAgent::OnBeatCountChanged}}};
};

}  // namespace Client
