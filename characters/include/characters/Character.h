#pragma once
// The one actor class of the fight: the host player and every monster, summon, trap, breakable
// and NPC monster. Pooled by the character manager: made once, reset from a data template for
// every life, ticked once a frame, destroyed, recycled.
//
// The character owns its skill, effect, buff and status processors and its forced-move
// controller.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "characters/CharacterFSM.h"
#include "engine/Timer.h"
#include "platform/Event.h"
#include "skills/CastSkillResult.h"
#include "skills/DamageInfo.h"
#include "skills/ISkillActor.h"

namespace StaticData {
struct CharacterDataTemplate;
}

namespace Client {
class AIAgent;
}

namespace Platform {
class Transform;
}

namespace Client::Skill {
class AttributeStatus;
class Effect;
class FlagStatus;
class MoveHelperController;
class SkillProcessor;
class Status;
class StunStatus;
}

namespace Client::Character {

class CharacterModel;

using Skill::FlagType;
using Skill::CastSkillResult;

enum class ActionGfx : std::uint8_t {
    Idle = 0,
    Move = 1,
    DamageTop = 2,
    DamageMiddle = 3,
    DamageBottom = 4,
    DeathTop = 5,
    DeathMiddle = 6,
    DeathBottom = 7,
    Count = 8,
};

// The payload of the death event: one object per character, refilled at each death.
class DeadInfo {
public:
    // The caster id of the killing hit, 0 without a caster.
    std::int64_t KillerId = 0;
    std::int64_t VictimId = 0;
};

// The summon's side of the owner's summon list.
class ISummoner {
public:
    virtual ~ISummoner() = default;
    virtual std::shared_ptr<Character> Owner() const = 0;
    virtual void SetOwner(const std::shared_ptr<Character>& owner) = 0;
    virtual bool SuicideWhenOwnerDead() const = 0;
    virtual void SetSuicideWhenOwnerDead(bool value) = 0;
    virtual void Suicide() = 0;
};

class Character : public Skill::ISkillActor {
public:
    static constexpr int MaxSummonerCount = 50;

    Character();
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    std::shared_ptr<Character> shared_from_this() {
        return std::static_pointer_cast<Character>(ISkillActor::shared_from_this());
    }

    // Life cycle.
    void Reset(std::shared_ptr<StaticData::CharacterDataTemplate> dataTemplate, Skill::CampType camp,
               Skill::CharacterType characterType);
    void Reset();
    void ReloadModel(const std::string& path);
    void Tick(float deltaTime);
    void Destroy();
    bool IsDisposed() const { return _isDisposed; }
    bool IsDead() const { return _isDead; }
    bool IsZombie() const { return _isZombie; }
    bool IsAlived() const { return !_isDead && !_isDisposed; }
    bool IsPlayer() const;
    const std::shared_ptr<StaticData::CharacterDataTemplate>& DataTemplate() const { return characterData.DataTemplate(); }

    // ISkillActor.
    std::shared_ptr<Skill::ISkillActor> GetRootActor() override { return ISkillActor::shared_from_this(); }
    std::int64_t GetID() override { return ID; }
    float GetVariableValue(Skill::AttributeType attrType) override;
    float GetVariableValue(int attrType) { return GetVariableValue(static_cast<Skill::AttributeType>(attrType)); }
    Skill::CampType GetCampType() override { return characterData.GetCampType(); }
    Platform::Vector3 GetActorPosition() override;
    Platform::Quaternion GetActorRotation() override { return _rotation; }
    float GetActorRadius() override { return characterData.radius; }
    float GetActorHeight() override { return characterData.height; }
    void OnSkillCast(Skill::SkillBase* skill) override;
    Skill::EffectProcessor* GetEffectProcessor() override { return _effectProcessor.get(); }
    Skill::SkillProcessor* GetSkillProcessor() { return _skillProcessor.get(); }
    void OnReceiveEffect(Skill::Effect* effect) override { OnRecieveEffect.Raise(effect); }
    bool IsSkillInvisible() override;
    bool IsActive() override { return IsAlived(); }
    Skill::BuffProcessor* GetBuffProcessor() override { return _buffProcessor.get(); }
    Skill::StatusProcessor* GetStatusProcessor() override { return _statusProcessor.get(); }
    Skill::CharacterType GetCharacterType() override { return characterData.characterType; }
    const std::vector<int>& GetBuffIDs() override;
    void PlayAudio(const std::string& audioName) override;

    // Attributes.
    void ChangeVariableValue(Skill::AttributeType attrType, float baseAddition, float addition, float ratio,
                             float baseAdditionMax, float additionMax, float ratioMax);
    void ChangeVariableValue(int attrType, float min, float max, bool isAbsolute, bool isBase);
    void ChangeCampType(Skill::CampType type) { characterData.SetCampType(type); }
    int GetDefaultFaceID() const { return characterData.defaultFaceID; }

    // Position and facing.
    Platform::Vector3 GetPosition() { return GetActorPosition(); }
    Platform::Quaternion GetRotation() { return _rotation; }
    void SetPosition(const Platform::Vector3& pos);
    void SetRotation(const Platform::Quaternion& rotation);
    void LookAt(const Platform::Vector3& target);
    void SetScale(float scale);
    // Whether a yaw draws the model mirrored: strictly between 45 and 135 degrees.
    static bool IsMirroredYaw(float yawDegrees) { return yawDegrees > 45.0f && yawDegrees < 135.0f; }
    // The facing last applied by SetRotation: -1 mirrored, 1 not (the model's gfx flip).
    int FlipValue() const { return _flipValue; }
    // The model's transform, or null.
    Platform::Transform* ModelTransform() const;
    // Asks the memory for what a tree step reads of this character: stage 0 its own fields,
    // stage 1 (once stage 0 has had time to arrive) its model and skills. A hint only.
    void Prefetch(int stage) const;
    // The same for a frame's tick, in kTickPrefetchStages stages, each reading only what the
    // stage before has asked for: the fields, the processors and model, their lists, the lists'
    // first elements. A hint only.
    static constexpr int kTickPrefetchStages = 4;
    void PrefetchTick(int stage) const;
    bool Stealth() const { return _stealth; }
    void SetStealth(bool stealth);
    int SpecialIdleGfxId() const { return _specialIdleGfxId; }
    void SetSpecialIdleGfxId(int id);

    // State-machine inputs; each answers whether the state changed.
    bool FSMMove(const Platform::Vector3& dir);
    bool FSMMoveTo(const Platform::Vector3& dest, float movingTime);
    bool FSMStopMove();
    bool InterruptSkill();
    bool FSMIdle() { return _FSMToIde(); }
    bool _FSMToIde();
    void _EnableFSM(bool enable);
    bool IsIdle() const { return _FSM.CurrentStateType() == CharacterStateType::Idle && _FSM.IsValid(); }
    bool IsMove() const { return _FSM.CurrentStateType() == CharacterStateType::Move; }
    bool IsStun() const { return _FSM.CurrentStateType() == CharacterStateType::Stun; }
    bool IsCastingSkill() const { return _FSM.CurrentStateType() == CharacterStateType::CastSkill; }
    bool BeginStun(Skill::StunLevel stunLevel);
    bool FinishStun();
    bool _FSMCastSkill(std::shared_ptr<Skill::Skill> skill);
    bool _FSMStun(float time);
    bool _FSMStunFinish();
    bool _FSMDead(const Skill::DamageInfo& info);
    bool _FSMRevive(int type);
    bool _FSMGiveUpRevive();
    CharacterFSM& FSM() { return _FSM; }
    // What the cast state asks of its skill.
    static bool IsSkillEffecting(Skill::Skill* skill);
    static void InterruptSkillOf(Skill::Skill* skill);

    // Skills.
    CastSkillResult CastSkill(int skillId, bool perfectHit);
    CastSkillResult CastNormalSkill(int index);
    CastSkillResult CastActiveSkill(int index);
    CastSkillResult CheckCanCastSkill(int skillId);
    CastSkillResult CheckCanCastSkill(Skill::Skill* skill);
    Skill::Skill* GetCurSkill() const;
    void SkillHoldUp(int skillId);
    bool IsSkillHoldUp = false;
    void AddPassiveSkill(int passiveSkillId, const Platform::Delegate<void()>& onEffect);
    bool RemovePassiveSkill(int passiveSkillId);
    void ClearSkill();
    void ClearPassiveSkill();
    void RefreshPassiveSkill();
    void ResetPassiveSkill();
    void RecoverSkillCooling(float time, float timeRatio);
    void SetWeaponActionGfxIds(int templateId);
    void ResetActionGfxIds();
    int ActionGfxId(ActionGfx slot) const { return _actionGfxIds[static_cast<int>(slot)]; }
    int idleGfxID() const { return ActionGfxId(ActionGfx::Idle); }
    int moveGfxID() const { return ActionGfxId(ActionGfx::Move); }
    int damageTopGfxID() const { return ActionGfxId(ActionGfx::DamageTop); }
    int damageMiddleGfxID() const { return ActionGfxId(ActionGfx::DamageMiddle); }
    int damageBottomGfxID() const { return ActionGfxId(ActionGfx::DamageBottom); }
    int deathTopGfxID() const { return ActionGfxId(ActionGfx::DeathTop); }
    int deathMiddleGfxID() const { return ActionGfxId(ActionGfx::DeathMiddle); }
    int deathBottomGfxID() const { return ActionGfxId(ActionGfx::DeathBottom); }

    // Statuses and flags. Each adder answers the added status, or null (a refused one goes back
    // to its pool).
    std::shared_ptr<Skill::StunStatus> AddStunStatus(float stunTime, Skill::StunLevel stunLevel, int stunGfxID,
                                                     float stunCurrTime, bool isSave);
    std::shared_ptr<Skill::FlagStatus> AddFlagStatus(FlagType flag, float time, float currTime, bool isSave);
    std::shared_ptr<Skill::AttributeStatus> AddAttributeStatus(Skill::AttributeType attr, float addition, float ratio,
                                                               float time, const std::string& expression,
                                                               float expressionAddition, float currTime, bool isSave);
    bool RemoveStatus(const std::shared_ptr<Skill::Status>& status);
    void RemoveStatus(const std::vector<std::shared_ptr<Skill::Status>>& statuslist);
    void SetStatusFlag(FlagType type, bool enable);
    bool GetStatusFlag(FlagType type) const;
    void SetSkillInvisible(bool invisible) { _skillInvisible = invisible; }

    // Forced moves (CharacterMove.cpp). Each refused move answers false and adds nothing.
    // A FixPosition move to the point within the time (the speed follows x alone).
    void ForceMove(const Platform::Vector3& targetPos, float time);
    bool Blink(const Platform::Vector3& pos, bool fitBossPos);
    // A knock-back effect's push away from its owner, or an auto-move effect's move.
    bool DoBeatBack(Skill::Effect* effect);
    bool DoAutoMove(Skill::Effect* effect);
    // The x offset that keeps a move out of the span of every hostile boss: the span's near
    // edge before its middle, its far edge after it; 0 when the move would go nowhere.
    float _GetFitDistance(float moveDistance);
    void StopAllMoveHelper();
    bool IsAutoMoving() const;
    bool IgnoreFixPos() const;
    Skill::MoveHelperController& MoveHelpers() { return *_moveHelperController; }

    // The physics capsule on the model's scene object (scripts only).
    void AddCharacterController();
    void RemoveCharacterController();

    // Summons.
    void AddSummoner(const std::shared_ptr<ISummoner>& summoner);
    void RemoveSummoner(const std::shared_ptr<ISummoner>& summoner);
    const std::list<std::shared_ptr<ISummoner>>* Summoners() const { return _summoners.get(); }
    // Replaces the list (none: no list, as before the first AddSummoner).
    void SetSummoners(std::unique_ptr<std::list<std::shared_ptr<ISummoner>>> summoners) {
        _summoners = std::move(summoners);
    }

    // Damage intake, hit points and mana.
    bool Damage(Skill::DamageInfo& info);
    void ChangeHp(float changeNum, const Skill::DamageInfo& info);
    void ChangeHp(float changeNum);
    void ChangeMp(float changeNum);
    void Suicide();
    void SetImmnueNextDamage(float time);
    bool IsImmnueNextDamage() const { return _immnueNextDamageTimer.IsNotExceed(); }

    // Death and revive.
    void Zombie(bool isZombie) { _isZombie = isZombie; }
    void TryRevive(bool revive, int type);
    void Revive(int type);

    // Fever (the host player only).
    void DamageGenFever(const Skill::DamageInfo& info);
    void HitLossFever();
    void CheckFeverStart();
    void _CheckFeverFinish();
    void _TickFever(float delta);

    // The hit record of Suicide: no caster, a bottom death.
    static const Skill::DamageInfo& DeadDamageInfo();

    // What a monster's tree step reads of its character, packed at the front: a room steps
    // every monster each beat, and scattered fields cost a line each.
    // Lent by the model pool between Reset and Destroy.
    std::shared_ptr<CharacterModel> Model;
    bool DisableRotate = false;

private:
    bool _isDisposed = false;
    bool _isDead = false;
    float _scaleRatio = 1.0f;
    int _flipValue = 1;
    Platform::Quaternion _rotation = Platform::Quaternion::identity();

public:
    // Events.
    Platform::Event<Character*> OnDestroy;
    Platform::Event<Character*> OnDead;
    Platform::Event<Skill::Effect*> OnRecieveEffect;
    Platform::Event<float> OnHpChanged;
    Platform::Event<float> OnMpChanged;

    CharacterData characterData;
    Platform::Vector3 LastPosition;
    std::int64_t ID = 0;
    std::shared_ptr<AIAgent> agent;
    bool IsFevering = false;
    std::vector<int> NormalSkillIDList;
    std::vector<int> ActiveSkillIDList;
    const std::shared_ptr<DeadInfo>& GetDeadInfo() const { return _deadInfo; }

private:
    void _OnHpChanged(float changeNum, const Skill::DamageInfo& info);
    void _OnMpChanged(float changeNum);
    void _Dead(const Skill::DamageInfo& damageInfo);
    void _MakeSummonersToDeath();
    void _PlayDamageAnim(const Skill::DamageInfo& info);
    void _AddTemplatePassiveSkills();

    std::unique_ptr<std::list<std::shared_ptr<ISummoner>>> _summoners;
    std::unique_ptr<Skill::EffectProcessor> _effectProcessor;
    std::unique_ptr<Skill::SkillProcessor> _skillProcessor;
    std::unique_ptr<Skill::BuffProcessor> _buffProcessor;
    std::unique_ptr<Skill::StatusProcessor> _statusProcessor;
    std::unique_ptr<Skill::MoveHelperController> _moveHelperController;
    std::vector<std::shared_ptr<Character>> _nearNeedFitCharacter;
    void OnStatusFlagChanged(FlagType flagType, bool flagEnable);
    bool _skillInvisible = false;
    VantorEngine::Timer _immnueNextDamageTimer;
    bool _isZombie = false;
    Platform::Vector3 _position;
    int _specialIdleGfxId = 0;
    bool _stealth = false;
    std::vector<int> _buffIDList;
    std::shared_ptr<DeadInfo> _deadInfo = std::make_shared<DeadInfo>();
    MoveDirectionEvent _moveDirEvent;
    MoveToEvent _moveToEvent;
    StopMoveEvent _stopMoveEvent;
    CastSkillEvent _castSkillEvent;
    InterruptSkillEvent _interruptSkillEvent;
    StunEvent _stunEvent;
    StunFinishEvent _stunFinishEvent;
    DeadEvent _deadEvent;
    ReviveEvent _reviveEvent;
    GiveUpReviveEvent _giveUpReviveEvent;
    std::array<int, static_cast<int>(ActionGfx::Count)> _actionGfxIds{};
    CharacterFSM _FSM;
};

}  // namespace Client::Character
