/*
 * Runs one fighter from Reset through its ticks to Destroy. Moves, casts, stuns and death go as
 * events into a state machine, while separate processors carry the skills, effects, buffs,
 * statuses and forced moves; Tick advances them all. Position and rotation are stored here and
 * copied to a pooled model, which can be absent, so code that touches the model checks for it
 * first. Position changes are also reported to the monster manager, whose index would otherwise go
 * stale. Reset makes a destroyed character usable again.
 */
#include "characters/Character.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterMessages.h"
#include "characters/MonsterManager.h"
#include "encounters/AIAgent.h"
#include "encounters/TreeAgentManager.h"
#include "engine/Console.h"
#include "platform/Prefetch.h"
#include "platform/physics/Physics.h"
#include "engine/RecyclableManager.h"
#include "skills/BuffProcessor.h"
#include "skills/EffectProcessor.h"
#include "skills/MoveHelper.h"
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

using Skill::AttributeType;

Character::Character()
    : _effectProcessor(std::make_unique<Skill::EffectProcessor>(this)),
      _skillProcessor(std::make_unique<Skill::SkillProcessor>(this)),
      _buffProcessor(std::make_unique<Skill::BuffProcessor>(this)),
      _statusProcessor(std::make_unique<Skill::StatusProcessor>(this)),
      _moveHelperController(std::make_unique<Skill::MoveHelperController>(this)),
      _FSM(this) {
    _immnueNextDamageTimer.Exceed();
    // The processor belongs to this character alone, so the captured pointer stays valid for as
    // long as the callback can run.
    _statusProcessor->OnStatusFlagChanged = [this](FlagType type, bool enable) { OnStatusFlagChanged(type, enable); };
}

// Defined here because destroying the owned processors needs their full types, which this source
// includes.
Character::~Character() = default;

bool Character::IsPlayer() const { return CharacterManager::Instance().IsHostPlayer(this); }

// Life cycle.
void Character::Reset(std::shared_ptr<StaticData::CharacterDataTemplate> dataTemplate, Skill::CampType camp,
                      Skill::CharacterType characterType) {
    // The data must be in place before the plain Reset, which takes the model path, skills and gfx
    // ids from the template. The character must already be owned by a shared_ptr, or
    // shared_from_this throws.
    characterData.Init(shared_from_this(), std::move(dataTemplate), camp, characterType);
    Reset();
}

void Character::Reset() {
    // Has to come before ReloadModel, which multiplies the template's scale by it.
    _scaleRatio = 1.0f;
    _skillProcessor->Reset();
    _effectProcessor->Reset();
    _buffProcessor->Reset();
    _statusProcessor->Reset();
    _isDisposed = false;
    _isDead = false;
    _isZombie = false;
    _skillInvisible = false;
    _immnueNextDamageTimer.Exceed();
    _FSM.Reset();
    const auto& t = DataTemplate();
    // Without a template the path is empty; the skill lists then stay empty and the gfx ids become
    // 0.
    ReloadModel(t ? t->resourcePath.str() : std::string());
    agent = nullptr;
    SetSpecialIdleGfxId(0);
    _stealth = false;
    if (Model) Model->SetActive(true);
    NormalSkillIDList.clear();
    ActiveSkillIDList.clear();
    if (t) {
        // Copies the ids, so a later change to this character's list leaves the template that
        // others share as it was.
        if (t->normalSkillIds) NormalSkillIDList = *t->normalSkillIds;
        if (t->activeSkillIds) ActiveSkillIDList = *t->activeSkillIds;
    }
    // Follows the skill processor's Reset, so the passives go into the processor of the new life
    // and are not cleared with the old one.
    _AddTemplatePassiveSkills();
    ResetActionGfxIds();
    DisableRotate = false;
    // The list exists only once a summon was added. Clearing it forgets the summons without
    // calling Suicide on them.
    if (_summoners) _summoners->clear();
    IsFevering = false;
}

// Takes a model for the path from the manager and puts it where the character already stands, so a
// model can be swapped in mid-life. Name and pose are applied only if the object and its transform
// already exist at this point.
void Character::ReloadModel(const std::string& path) {
    Model = CharacterModelManager::Instance().Spawn(path);
    Model->Reset(this);
    // A pooled model keeps its clone; one whose path failed once is not asked again.
    if (!Model->IsLoaded() && !Model->IsLoading() && Model->ModelPath().empty() && !path.empty()) Model->Load(path);
    const auto& t = DataTemplate();
    if (Platform::GameObject* go = Model->GameObject()) {
        go->SetName(Platform::Format(Messages::ModelNameFormat, t ? t->name.str() : std::string(), ID));
    }
    if (Platform::Transform* tr = Model->Transform()) {
        tr->SetPosition(_position);
        tr->SetRotation(_rotation);
        // A template scale of 1.2 with a ratio of 0.5 gives 0.6 on each axis. The x scale is
        // positive here; only SetRotation mirrors it.
        const float s = (t ? t->scale : 1.0f) * _scaleRatio;
        tr->SetLocalScale({s, s, s});
    }
    // The transform may have changed along with the model, so the index is told even though the
    // stored position is the same.
    MonsterManager::Instance().OnCharacterMoved(*this);
}

// Loads memory into the CPU cache ahead of use. Stage 0 fetches the character's own fields and
// stage 1 follows the pointers found there, so stage 1 pays off only when stage 0 ran a little
// earlier.
void Character::Prefetch(int stage) const {
    if (stage == 0) {
        // Covers one stretch from Model to the end of _rotation, so Model must stay declared
        // before _rotation: in the other order the length would be negative and wrap to a huge
        // unsigned number.
        const auto* front = reinterpret_cast<const char*>(&Model);
        Platform::PrefetchLines(front, static_cast<size_t>(reinterpret_cast<const char*>(&_rotation + 1) - front));
        // The length counts on scale being declared right after characterType.
        Platform::PrefetchLines(&characterData.characterType, sizeof characterData.characterType + sizeof characterData.scale);
        Platform::PrefetchLines(&_skillProcessor, sizeof _skillProcessor);
        Platform::PrefetchLines(&_FSM, sizeof _FSM);
    } else if (stage == 1) {
        if (Model) Platform::PrefetchLines(Model.get(), 1);
        Platform::PrefetchLines(_skillProcessor.get(), 1);
        if (const auto* state = _FSM.CurrentState()) Platform::PrefetchLines(state, 1);
    }
}

// Each stage goes one pointer further than the one before: own fields, then the processors and the
// model, then what those point to, then one step more. A caller with many characters gains by
// running one stage over several of them before starting the next.
void Character::PrefetchTick(int stage) const {
    if (stage == 0) {
        const auto* owned = reinterpret_cast<const char*>(&_effectProcessor);
        // Spans every member declared from _effectProcessor to _immnueNextDamageTimer. A member
        // moved out of that stretch is no longer fetched here, and swapping the two ends breaks
        // the length.
        Platform::PrefetchLines(owned, static_cast<size_t>(reinterpret_cast<const char*>(&_immnueNextDamageTimer + 1) - owned));
        Platform::PrefetchLines(&Model, sizeof Model);
        Platform::PrefetchLines(&IsFevering, sizeof IsFevering);
        Platform::PrefetchLines(&_FSM, sizeof _FSM);
    } else if (stage == 1) {
        if (const auto* state = _FSM.CurrentState()) Platform::PrefetchLines(state, 1);
        Platform::PrefetchLines(_moveHelperController.get(), sizeof(Skill::MoveHelperController));
        Platform::PrefetchLines(_skillProcessor.get(), sizeof(Skill::SkillProcessor));
        Platform::PrefetchLines(_effectProcessor.get(), sizeof(Skill::EffectProcessor));
        Platform::PrefetchLines(_buffProcessor.get(), sizeof(Skill::BuffProcessor));
        Platform::PrefetchLines(_statusProcessor.get(), sizeof(Skill::StatusProcessor));
        if (Model) Platform::PrefetchLines(Model.get(), sizeof(CharacterModel));
    } else if (stage == 2) {
        if (Model) Model->PrefetchTick();
        Platform::PrefetchFirst(_moveHelperController->Moves(), 0);
        _skillProcessor->Prefetch(0);
        _effectProcessor->Prefetch(0);
        _buffProcessor->Prefetch(0);
        _statusProcessor->Prefetch(0);
    } else if (stage == 3) {
        _skillProcessor->Prefetch(1);
        Platform::PrefetchFirst(_moveHelperController->Moves(), 1);
        _effectProcessor->Prefetch(1);
        _buffProcessor->Prefetch(1);
        _statusProcessor->Prefetch(1);
    }
}

Platform::Transform* Character::ModelTransform() const { return Model ? Model->Transform() : nullptr; }

// The state machine goes first and the model last, so the model's tick comes after this frame's
// state, moves, skills and statuses have been worked through. The model is tested because Destroy
// lets go of it.
void Character::Tick(float deltaTime) {
    _FSM.Tick(deltaTime);
    _moveHelperController->Tick(deltaTime);
    _skillProcessor->Tick(deltaTime);
    _effectProcessor->Tick(deltaTime);
    _buffProcessor->Tick(deltaTime);
    _statusProcessor->Tick(deltaTime);
    _immnueNextDamageTimer.Increase(deltaTime);
    if (IsFevering) _TickFever(deltaTime);
    if (Model) Model->Tick(deltaTime);
}

// Listeners hear of the end first, while the model, agent and processors are still attached, and
// the delegates are emptied afterwards so that nothing from this life is called in the next. A
// call on a character already disposed does nothing.
void Character::Destroy() {
    if (_isDisposed) return;
    OnDestroy.Raise(this);
    OnDestroy.Clear();
    OnDead.Clear();
    OnRecieveEffect.Clear();
    OnHpChanged.Clear();
    OnMpChanged.Clear();
    _buffProcessor->OnDestroy();
    // The character lets go of its model: the pool may lend it to another character before
    // this one is recycled, and this one's last ticks must not tick it again.
    if (Model) {
        Model->Destroy();
        Model = nullptr;
        // Its position is its own from now on.
        MonsterManager::Instance().OnCharacterMoved(*this);
    }
    _effectProcessor->StopAllEffect();
    _moveHelperController->Clear();
    if (agent) {
        TreeAgentManager::Instance().Remove(agent);
        agent = nullptr;
    }
    _isDisposed = true;
    // The model is already gone, so this only stores the id and stops no gfx.
    SetSpecialIdleGfxId(0);
    _CheckFeverFinish();
}

// Attributes.
float Character::GetVariableValue(AttributeType attrType) {
    CharacterData& d = characterData;
    const int n = static_cast<int>(attrType);
    switch (n) {
        case 1: return d.Attack->Value();
        case 2: return d.Hp->Value();
        case 3: return d.Hp->Max()->Value();
        case 4: return d.Mp->Value();
        case 5: return d.Mp->Max()->Value();
        case 6: return d.DamageIncrease->Value();
        case 7: return d.DamageDecrease->Value();
        case 8: return d.PerfectBonus->Value();
        case 9: return d.PerfectRange->Value();
        case 10: return d.CDReduction->Value();
        case 11: return d.ResistStun->Value();
        case 12: return d.Defence->Value();
        case 13: return d.Attack->Min()->Value();
        case 14: return d.Attack->Max()->Value();
        case 15: return d.Fever->Value();
        case 16: return d.Fever->Max()->Value();
        case 17: return d.FeverGen->Value();
        case 18: return d.FeverLoss->Value();
        case 19: return d.FeverHitLoss->Value();
        case 20:
        case 21:
        // The three numbers from 20 on map to elements 0 to 2, so 21 reads element 1.
        case 22: return d.AttributeDamageIncrease[n - 20]->Value();
        case 31: return d.HealingRate->Value();
        default: return -1.0f;
    }
}

namespace {

// Adds to each input on its own, so bonuses sum up instead of compounding: two ratios of 0.1 on a
// ratio of 1 give 1.2, not 1.21. Calling it again with negated amounts takes a bonus back, apart
// from float rounding.
void Add(AttributeVariable& v, float base, float addition, float ratio) {
    v.SetBase(v.Base() + base);
    v.SetAddition(v.Addition() + addition);
    v.SetRatio(v.Ratio() + ratio);
}

// A new maximum keeps the current share of it, and a living share never rounds down to 0.
void AddToRangeMax(AttributeVariableRange& range, float base, float addition, float ratio) {
    // Both numbers must be read before Add changes the maximum, or the old share would be lost.
    const float h = range.Value();
    const float m = range.Max()->Value();
    Add(*range.Max(), base, addition, ratio);
    // With 50 of 200 and a base raised by 100 at ratio 1, the result is 50 / 200 * 300 = 75. The 1
    // has to be the first argument: if value and maximum were both 0, the quotient is NaN, and
    // std::max then returns its first argument. SetValue still holds the result within the bounds.
    range.SetValue(std::max(1.0f, h / m * range.Max()->Value()));
}

}  // namespace

// Shifts an attribute's inputs, not its result. Only attack, number 1, uses the three Max
// arguments, because both its ends move; the others ignore them. The current Hp, Mp and fever (2,
// 4 and 15) have no case and are left alone.
void Character::ChangeVariableValue(AttributeType attrType, float baseAddition, float addition, float ratio,
                                    float baseAdditionMax, float additionMax, float ratioMax) {
    CharacterData& d = characterData;
    const int n = static_cast<int>(attrType);
    switch (n) {
        case 1:
            Add(*d.Attack->Min(), baseAddition, addition, ratio);
            Add(*d.Attack->Max(), baseAdditionMax, additionMax, ratioMax);
            return;
        case 3: AddToRangeMax(*d.Hp, baseAddition, addition, ratio); return;
        case 5: AddToRangeMax(*d.Mp, baseAddition, addition, ratio); return;
        case 6: Add(*d.DamageIncrease, baseAddition, addition, ratio); return;
        case 7: Add(*d.DamageDecrease, baseAddition, addition, ratio); return;
        case 8: Add(*d.PerfectBonus, baseAddition, addition, ratio); return;
        case 9: Add(*d.PerfectRange, baseAddition, addition, ratio); return;
        case 10: Add(*d.CDReduction, baseAddition, addition, ratio); return;
        case 11: Add(*d.ResistStun, baseAddition, addition, ratio); return;
        case 12: Add(*d.Defence, baseAddition, addition, ratio); return;
        case 13: Add(*d.Attack->Min(), baseAddition, addition, ratio); return;
        case 14: Add(*d.Attack->Max(), baseAddition, addition, ratio); return;
        // Unlike Hp and Mp, the current fever is not rescaled to keep its share of the new
        // maximum.
        case 16: Add(*d.Fever->Max(), baseAddition, addition, ratio); return;
        case 17: Add(*d.FeverGen, baseAddition, addition, ratio); return;
        case 18: Add(*d.FeverLoss, baseAddition, addition, ratio); return;
        case 19: Add(*d.FeverHitLoss, baseAddition, addition, ratio); return;
        case 20:
        case 21:
        case 22: Add(*d.AttributeDamageIncrease[n - 20], baseAddition, addition, ratio); return;
        case 31: Add(*d.HealingRate, baseAddition, addition, ratio); return;
        default: return;
    }
}

// Chooses which input the amounts go to: the ratio if not absolute, else the base or the addition.
// On base 100 and ratio 1.5, an amount of 10 raises the result by 15 as base but by 10 as
// addition, and 0.1 as ratio raises it by 10.
void Character::ChangeVariableValue(int attrType, float min, float max, bool isAbsolute, bool isBase) {
    const auto t = static_cast<AttributeType>(attrType);
    if (!isAbsolute) {
        ChangeVariableValue(t, 0, 0, min, 0, 0, max);
    } else if (isBase) {
        ChangeVariableValue(t, min, 0, 0, max, 0, 0);
    } else {
        ChangeVariableValue(t, 0, min, 0, 0, max, 0);
    }
}

// Position and facing: the model's transform when there is one, else the stored values.
Platform::Vector3 Character::GetActorPosition() {
    Platform::Transform* tr = ModelTransform();
    return tr ? tr->position() : _position;
}

void Character::SetPosition(const Platform::Vector3& pos) {
    // Takes the stored position, not the model's, and must run before that is overwritten.
    LastPosition = _position;
    _position = pos;
    if (Platform::Transform* tr = ModelTransform()) tr->SetPosition(pos);
    // Comes after both writes, so the index finds the new place whether it reads the model or the
    // stored value.
    MonsterManager::Instance().OnCharacterMoved(*this);
}

// A dead character, or one with DisableRotate set, keeps its facing. Without a model only the
// rotation is stored, and ReloadModel applies it to the next one.
void Character::SetRotation(const Platform::Quaternion& rotation) {
    if (DisableRotate || _isDead) return;
    _rotation = rotation;
    Platform::Transform* tr = ModelTransform();
    if (!tr) return;
    tr->SetRotation(rotation);
    const bool mirrored = IsMirroredYaw(rotation.eulerAngles().y);
    const float s = characterData.scale * _scaleRatio;
    // Facing the mirrored way is done by a negative x scale: a scale of 1.2 becomes (-1.2, 1.2,
    // 1.2). The gfx get the same sign below, so they flip with the body.
    tr->SetLocalScale({mirrored ? -s : s, s, s});
    _flipValue = mirrored ? -1 : 1;
    Model->SetGfxFlip(_flipValue);
}

void Character::LookAt(const Platform::Vector3& target) {
    Platform::Vector3 diff = target - GetActorPosition();
    // A target on the character's own position gives no direction to turn to, so the facing stays.
    if (diff.x == 0 && diff.y == 0 && diff.z == 0) return;
    SetRotation(Platform::Quaternion::LookRotation(diff));
}

void Character::SetScale(float scale) {
    _scaleRatio = scale;
    Platform::Transform* tr = ModelTransform();
    if (!tr) return;
    const float s = characterData.scale * scale;
    // The sign of the present x scale tells whether the model is mirrored and is carried over:
    // data scale 1.2 with a new ratio of 2 gives x = -2.4 on a mirrored model.
    tr->SetLocalScale({tr->localScale().x > 0 ? s : -s, s, s});
}

void Character::SetStealth(bool stealth) {
    _stealth = stealth;
    if (Model) Model->SetActive(!stealth);
}

void Character::SetSpecialIdleGfxId(int id) {
    _specialIdleGfxId = id;
    // The Idle state's tick then plays the new idle gfx.
    if (Model && IsIdle() && id != idleGfxID()) Model->StopGfx(GfxController::AllEffects, GfxController::AllEffects);
}

// State-machine inputs.
bool Character::FSMMove(const Platform::Vector3& dir) {
    if (GetStatusFlag(FlagType::CantMove)) return false;
    // The event is a member that the next call overwrites, so a state that needs the direction
    // later must copy it. The other inputs reuse their events the same way.
    _moveDirEvent.direction = dir;
    return _FSM.Input(&_moveDirEvent);
}

bool Character::FSMMoveTo(const Platform::Vector3& dest, float movingTime) {
    if (GetStatusFlag(FlagType::CantMove)) return false;
    _moveToEvent.destination = dest;
    _moveToEvent.movingTime = movingTime;
    return _FSM.Input(&_moveToEvent);
}

bool Character::FSMStopMove() { return _FSM.Input(&_stopMoveEvent); }

bool Character::InterruptSkill() { return _FSM.Input(&_interruptSkillEvent); }

bool Character::_FSMToIde() { return _FSM.ChangeState(CharacterStateType::Idle, nullptr); }

void Character::_EnableFSM(bool enable) {
    // Without this test, enabling the machine would put a dead character back into Idle.
    if (_isDead) return;
    if (enable) {
        _FSMToIde();
    } else {
        _FSM.Disable();
    }
}

// The level plays no part here; AddStunStatus weighs it against the resistance before it creates a
// status. True means the stun was attempted, since the state machine's own answer is not passed
// on.
bool Character::BeginStun(Skill::StunLevel) {
    if (_isDead || _isDisposed) return false;
    // The default state ignores every event: a stun begun before the first tick (a restored
    // battle save, a hit in the spawn frame) would be lost while its status lives on.
    if (_FSM.IsValid() && _FSM.CurrentStateType() == CharacterStateType::Default) _FSMToIde();
    // The running skill is interrupted first, so it gets its own event before the stun event
    // arrives.
    InterruptSkill();
    _FSMStun(-1.0f);
    return true;
}

bool Character::FinishStun() {
    _FSMStunFinish();
    return true;
}

bool Character::_FSMCastSkill(std::shared_ptr<Skill::Skill> skill) {
    _castSkillEvent.skill = std::move(skill);
    const bool changed = _FSM.Input(&_castSkillEvent);
    // The event lives as long as the character, so a pointer left in it would keep the skill alive
    // long after the cast.
    _castSkillEvent.skill = nullptr;
    return changed;
}

bool Character::_FSMStun(float time) {
    _stunEvent.stunTime = time;
    return _FSM.Input(&_stunEvent);
}

bool Character::_FSMStunFinish() { return _FSM.Input(&_stunFinishEvent); }

bool Character::_FSMDead(const Skill::DamageInfo& info) {
    // A machine that is not valid is put into Idle first, so that the death event meets a state
    // that can take it.
    if (!_FSM.IsValid()) _FSMToIde();
    _deadEvent.damageInfo = info;
    return _FSM.Input(&_deadEvent);
}

bool Character::_FSMRevive(int type) {
    _reviveEvent.type = type;
    return _FSM.Input(&_reviveEvent);
}

bool Character::_FSMGiveUpRevive() { return _FSM.Input(&_giveUpReviveEvent); }

// Skills.
bool Character::IsSkillEffecting(Skill::Skill* skill) { return skill && skill->Effecting; }

void Character::InterruptSkillOf(Skill::Skill* skill) {
    if (skill) skill->Interrupt();
}

// Nothing changes until the check has passed, so a refused cast leaves the running skill alone.
// Then the old skill is interrupted, the new one starts, the state machine takes it over, and
// passives that react to a cast are triggered last.
CastSkillResult Character::CastSkill(int skillId, bool perfectHit) {
    // The shared pointer keeps the skill alive through the interrupt and whatever the cast sets
    // off.
    std::shared_ptr<Skill::Skill> skill = _skillProcessor->GetSkillShared(skillId);
    const CastSkillResult result = CheckCanCastSkill(skill.get());
    if (result != CastSkillResult::Success) return result;
    if (IsCastingSkill()) InterruptSkill();
    skill->CastSkill(perfectHit);
    // Cleared for each cast, so SkillHoldUp can report once for the new skill.
    IsSkillHoldUp = false;
    _FSMCastSkill(skill);
    Skill::PassiveSkillUtility::InputCastSkillTrigger(this, skillId);
    return CastSkillResult::Success;
}

namespace {

// An id of 0 or less counts as an empty slot and fails like an index outside the list, with a log
// line. The index is compared as a signed number, so a negative one is caught before the cast to
// size_t.
CastSkillResult CastByIndex(Character& c, const std::vector<int>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] > 0) {
        return c.CastSkill(list[static_cast<size_t>(index)], false);
    }
    VantorEngine::Console::LogError(Messages::InvalidIndex, index);
    return CastSkillResult::Failed;
}

}  // namespace

CastSkillResult Character::CastNormalSkill(int index) { return CastByIndex(*this, NormalSkillIDList, index); }

CastSkillResult Character::CastActiveSkill(int index) { return CastByIndex(*this, ActiveSkillIDList, index); }

CastSkillResult Character::CheckCanCastSkill(int skillId) {
    Skill::Skill* skill = _skillProcessor->GetSkill(skillId);
    return skill ? CheckCanCastSkill(skill) : CastSkillResult::Failed;
}

// The order decides the answer: a dead or disposed character, or a missing skill, gives Failed
// even during a stun. Only then does the skill judge for itself, given the skill now being cast or
// null.
CastSkillResult Character::CheckCanCastSkill(Skill::Skill* skill) {
    if (_isDead || !skill || _isDisposed) return CastSkillResult::Failed;
    if (IsStun()) return CastSkillResult::Stun;
    return skill->CheckCanCastSkill(GetCurSkill());
}

Skill::Skill* Character::GetCurSkill() const {
    if (!IsCastingSkill()) return nullptr;
    // The static cast relies on the CastSkill slot of the state machine holding a CastSkillState.
    return static_cast<CastSkillState*>(_FSM.State(CharacterStateType::CastSkill))->skill.get();
}

// Passes on only the first release of a cast; repeats do nothing until CastSkill clears the flag.
void Character::SkillHoldUp(int) {
    if (IsSkillHoldUp) return;
    _skillProcessor->OnHoldUp();
    IsSkillHoldUp = true;
}

void Character::OnSkillCast(Skill::SkillBase* skill) {
    // The cost is negated because ChangeMp takes a change: a cost of 30 passes -30. A skill
    // without a template costs nothing.
    if (skill && skill->dataTemplate) ChangeMp(-skill->dataTemplate->cost);
}

void Character::AddPassiveSkill(int passiveSkillId, const Platform::Delegate<void()>& onEffect) {
    _skillProcessor->AddPassiveSkill(passiveSkillId, true, onEffect);
}

bool Character::RemovePassiveSkill(int passiveSkillId) { return _skillProcessor->RemovePassiveSkill(passiveSkillId); }

void Character::ClearSkill() { _skillProcessor->ClearSkill(); }

void Character::ClearPassiveSkill() { _skillProcessor->ClearPassiveSkill(); }

void Character::RefreshPassiveSkill() { _skillProcessor->RefreshPassiveSkill(); }

// Passives gained since the reset go too; only those named by the template come back.
void Character::ResetPassiveSkill() {
    ClearPassiveSkill();
    _AddTemplatePassiveSkills();
}

void Character::_AddTemplatePassiveSkills() {
    const auto& t = DataTemplate();
    if (!t || !t->passiveSkillIds) return;
    for (int id : *t->passiveSkillIds) _skillProcessor->AddPassiveSkill(id, true, {});
}

void Character::RecoverSkillCooling(float time, float timeRatio) { _skillProcessor->RecoverSkillCooling(time, timeRatio); }

void Character::SetWeaponActionGfxIds(int templateId) {
    auto t = std::dynamic_pointer_cast<StaticData::WeaponTemplate>(
        StaticData::TemplateManager::Instance().GetTemplate(Messages::WeaponTemplateType, templateId));
    // An unknown id, a template of another type or a weapon without gfx data leaves the present
    // ids in use.
    if (!t || !t->actionGfxMeta) return;
    const auto& m = *t->actionGfxMeta;
    // The order of the eight ids must match the one in ResetActionGfxIds, because the array tells
    // them apart by position alone.
    _actionGfxIds = {m.idleGfxID,        m.moveGfxID,     m.damageTopGfxID,    m.damageMiddleGfxID,
                     m.damageBottomGfxID, m.deathTopGfxID, m.deathMiddleGfxID, m.deathBottomGfxID};
}

void Character::ResetActionGfxIds() {
    const auto& t = DataTemplate();
    if (!t) {
        _actionGfxIds.fill(0);
        return;
    }
    _actionGfxIds = {t->idleGfxID,        t->moveGfxID,     t->damageTopGfxID,    t->damageMiddleGfxID,
                     t->damageBottomGfxID, t->deathTopGfxID, t->deathMiddleGfxID, t->deathBottomGfxID};
}

// Flags and invisibility.
bool Character::IsSkillInvisible() {
    return _skillInvisible || _isDead || _isDisposed || GetStatusFlag(FlagType::CancelCollision);
}

// Fills and returns one member list, so the next call overwrites what an earlier caller still
// refers to. Buffs that have not started are left out.
const std::vector<int>& Character::GetBuffIDs() {
    _buffIDList.clear();
    for (const auto& buff : _buffProcessor->GetAllBuffs()) {
        if (buff->IsStarted()) _buffIDList.push_back(buff->GetID());
    }
    return _buffIDList;
}

// Statuses.
namespace {

template <class S>
std::shared_ptr<S> Added(Skill::StatusProcessor& processor, std::shared_ptr<S> status, float time, float currTime) {
    // If the processor refuses the status, it is recycled here and the caller gets null, so nobody
    // goes on using an object that may be handed out again.
    if (processor.AddStatus(status, time, currTime)) return status;
    VantorEngine::RecyclableManager::Instance().Recycle(status);
    return nullptr;
}

}  // namespace

std::shared_ptr<Skill::StunStatus> Character::AddStunStatus(float stunTime, Skill::StunLevel stunLevel, int stunGfxID,
                                                            float stunCurrTime, bool isSave) {
    if (_isDead || _isDisposed) return nullptr;
    // Both sides are compared as whole numbers: a resistance of 1.9 counts as 1, so it stops a
    // stun of level 1 but not one of level 2.
    if (static_cast<int>(GetVariableValue(AttributeType::ResistStun)) >= static_cast<int>(stunLevel)) return nullptr;
    // Turns away a time of zero. A negative time passes this test and reaches the processor.
    if (std::fabs(stunTime) <= std::numeric_limits<float>::denorm_min()) return nullptr;
    auto status = std::dynamic_pointer_cast<Skill::StunStatus>(Skill::SkillUtility::CreateStatus(Skill::StatusType::Stun, nullptr));
    if (!status) return nullptr;
    status->Reset(stunLevel, stunGfxID);
    status->SetIsSave(isSave);
    return Added(*_statusProcessor, status, stunTime, stunCurrTime);
}

std::shared_ptr<Skill::FlagStatus> Character::AddFlagStatus(FlagType flag, float time, float currTime, bool isSave) {
    auto status = std::dynamic_pointer_cast<Skill::FlagStatus>(Skill::SkillUtility::CreateStatus(Skill::StatusType::Flag, nullptr));
    if (!status) return nullptr;
    // Flag and save mark are set before the processor sees the status, so it is complete when
    // added.
    status->Reset(flag);
    status->SetIsSave(isSave);
    return Added(*_statusProcessor, status, time, currTime);
}

std::shared_ptr<Skill::AttributeStatus> Character::AddAttributeStatus(AttributeType attr, float addition, float ratio,
                                                                      float time, const std::string& expression,
                                                                      float expressionAddition, float currTime,
                                                                      bool isSave) {
    auto status = std::dynamic_pointer_cast<Skill::AttributeStatus>(
        Skill::SkillUtility::CreateStatus(Skill::StatusType::Attribute, nullptr));
    if (!status) return nullptr;
    status->Reset(attr, addition, ratio, expression, expressionAddition);
    status->SetIsSave(isSave);
    return Added(*_statusProcessor, status, time, currTime);
}

bool Character::RemoveStatus(const std::shared_ptr<Skill::Status>& status) {
    // Recycles only what the processor really gave up, so removing the same status again does not
    // recycle it a second time.
    if (!status || !_statusProcessor->RemoveStatus(status)) return false;
    VantorEngine::RecyclableManager::Instance().Recycle(status);
    return true;
}

void Character::RemoveStatus(const std::vector<std::shared_ptr<Skill::Status>>& statuslist) {
    // The list must not shrink during the loop, so a caller has to pass one that the removals do
    // not edit.
    for (const auto& status : statuslist) RemoveStatus(status);
}

void Character::SetStatusFlag(FlagType type, bool enable) { _statusProcessor->SetStatusFlag(type, enable); }

bool Character::GetStatusFlag(FlagType type) const { return _statusProcessor->GetStatusFlag(type); }

// Setting a flag must also end what is already under way: FSMMove, for example, refuses only new
// moves while CantMove is set. Clearing a flag restarts nothing, and flags without a case return
// before the position is fixed.
void Character::OnStatusFlagChanged(FlagType flagType, bool flagEnable) {
    if (!flagEnable) return;
    switch (flagType) {
        case FlagType::CantBeatBack: _moveHelperController->StopByType(Skill::AutoMoveType::BeatBack); break;
        case FlagType::CantAutoMove: _moveHelperController->StopByType(Skill::AutoMoveType::AutoMove); break;
        case FlagType::CantMove: FSMStopMove(); break;
        default: return;
    }
    Skill::SkillUtility::FixPosition(CharacterManager::Instance().Role().get(), this);
}

void Character::PlayAudio(const std::string& audioName) {
    if (Model) Model->PlayAudio(audioName);
}

void Character::AddCharacterController() {
    Platform::GameObject* go = Model ? Model->GameObject() : nullptr;
    if (!go || go->GetComponent<Platform::CharacterController>()) return;
    auto* c = go->AddComponent<Platform::CharacterController>();
    c->radius = 1.2f * characterData.radius;
    c->height = 1.5f * characterData.height;
    // Half of the 1.5 height factor, so the capsule stands on the model's origin: a height of 2
    // gives a capsule 3 tall, centred at 1.5, with its lower end at 0.
    c->center = {0.0f, 0.75f * characterData.height, 0.0f};
}

void Character::RemoveCharacterController() {
    Platform::GameObject* go = Model ? Model->GameObject() : nullptr;
    if (!go) return;
    // Removed at once, so an AddCharacterController later in the same frame does not find the old
    // one and return early.
    if (auto* c = go->GetComponent<Platform::CharacterController>()) Platform::Object::DestroyImmediate(c);
}

// Summons.
void Character::AddSummoner(const std::shared_ptr<ISummoner>& summoner) {
    if (!_summoners) _summoners = std::make_unique<std::list<std::shared_ptr<ISummoner>>>();
    auto& list = *_summoners;
    // A summon already listed keeps its place in the age order.
    if (std::find(list.begin(), list.end(), summoner) != list.end()) return;
    // True once the list is full. With a limit of 3 and three entries, the oldest dies and the new
    // one makes three again.
    if (static_cast<int>(list.size()) > MaxSummonerCount - 1) {
        // Its death handler may already take it off the list, so it is removed by identity.
        std::shared_ptr<ISummoner> oldest = list.front();
        if (oldest) oldest->Suicide();
        auto it = std::find(list.begin(), list.end(), oldest);
        if (it != list.end()) list.erase(it);
    }
    list.push_back(summoner);
}

// May run from inside AddSummoner, when the oldest summon's death takes it off the list. One that
// is not listed is ignored.
void Character::RemoveSummoner(const std::shared_ptr<ISummoner>& summoner) {
    if (!_summoners) return;
    auto it = std::find(_summoners->begin(), _summoners->end(), summoner);
    if (it != _summoners->end()) _summoners->erase(it);
}

}  // namespace Client::Character
