/*
 * Runs one pooled skill object through its life. Reset binds actors, template and timers, Start
 * places it, queues the create effects and sets it moving, and Tick advances the state machine and
 * releases effects by time, interval and collision. Finish releases the finish effects and ends in
 * Destroy, which drops the scene object and sets IsDisposed. Position and rotation are kept in
 * fields of their own, as the model may arrive later or not at all.
 */
#include "skills/SubCaster.h"

#include "assets/ResourceTools.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "platform/Prefetch.h"
#include "presentation/audio/AudioEngine.h"
#include "skills/ActorManagers.h"
#include "skills/CurveKeyFrameUtil.h"
#include "skills/EffectProcessor.h"
#include "skills/SubCasterFSM.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {
// A sphere whose bottom is this close to the ground touches it.
constexpr float kGroundTolerance = 0.0001f;
}  // namespace

SubCaster::SubCaster() = default;
SubCaster::~SubCaster() = default;

float SubCaster::GetActorRadius() { return _template ? _template->selfRadius : 0.0f; }

// Without a template this is false and Breakable is true, so the two answers stay opposites in
// that case as well.
bool SubCaster::IsSkillInvisible() { return _template && !_template->breakable; }

bool SubCaster::Breakable() const { return !_template || _template->breakable; }

void SubCaster::PlayAudio(const std::string& sfxName) {
    if (Platform::GameObject* go = _gameObject.get()) VantorEngine::AudioEngine::PostEvent(sfxName, go);
}

// The fourth actor is ignored: the target is only cleared here, and _InitPosition looks for a new
// one when Start runs.
void SubCaster::Reset(ISkillActor* rootCaster, ISkillActor* parent, ISkillActor* source, ISkillActor*,
                      TemplatePtr subCasterTemplate, bool perfectHit) {
    // The pooled sub-caster's machine, started as a new one.
    if (_fsm) {
        _fsm->Renew();
    } else {
        _fsm = std::make_unique<SubCasterFSM>(this);
    }
    _fsm->Reset();
    // The argument is moved from here on, so everything below has to read _template.
    _template = std::move(subCasterTemplate);
    _rootActor.Reset(rootCaster);
    _parentActor.Reset(parent);
    _sourceActor.Reset(source);
    targetActor.Clear();
    // Effects still held by the previous processor are neither ticked nor finished again.
    _effectProcessor = std::make_unique<EffectProcessor>(this);
    _campType = source ? source->GetCampType() : CampType::Self;
    _ownerCharacterType = source ? source->GetCharacterType() : CharacterType::None;
    IsDead = false;
    IsDisposed = false;
    PerfectHit = perfectHit;
    _attrCache.Cache(source);

    _hasMoveCurve = false;
    // The pooled curve may still hold the keys of an earlier life, so it is emptied even when the
    // new template brings none.
    _moveCurve.ClearKeys();
    if (_template && _template->moveCurveKeys && !_template->moveCurveKeys->empty()) {
        if (auto keys = CurveKeyFrameUtil::ToKeyFrames(_template->moveCurveKeys)) _moveCurve.SetKeys(std::move(*keys));
        _hasMoveCurve = true;
    }
    _nextCheckEffectIndex = 0;
    createEffectDatas.clear();
    _effectTimer.Redefine(_template ? _template->effectTime : 0.0f);
    _intervalTimer.Redefine(_template ? _template->intervalTime : 0.0f);
    // Counts as elapsed, so the first collision can come in the first tick even after an
    // endless cooldown of an earlier life.
    _collisionCDTimer.Redefine(0);
    // Comes after the template is set and the flags are cleared: the load callback turns away a
    // sub-caster that is dead or disposed, even if it runs at once.
    _LoadModel();
}

void SubCaster::_LoadModel() {
    // The model of the earlier life goes first; a template without a model path then leaves the
    // sub-caster with no scene object, which the setters allow for.
    if (Platform::GameObject* old = _gameObject.get()) Platform::Object::Destroy(old);
    _gameObject.Reset();
    if (!_template || _template->gfxPath.str().empty()) return;
    // The pooled object may be reused under another id before the template arrives; the late
    // completion of the earlier life must not clone a second object.
    std::weak_ptr<ISkillActor> weak = weak_from_this();
    // The id has to be assigned before Reset, as Spawn does, for the callback compares the current
    // one with the value taken here.
    const std::int64_t id = ID;
    VantorEngine::ResourceTools::LoadResourcePrefab(
        _template->gfxPath.str(), [weak, id](const VantorEngine::ResourcePrefabPtr& node) {
            auto self = std::static_pointer_cast<SubCaster>(weak.lock());
            if (!self || self->ID != id || self->IsDead || self->IsDisposed || !node) return;
            self->_OnModelLoaded(node->CloneGameObject(nullptr));
        });
}

void SubCaster::_OnModelLoaded(Platform::GameObject* clone) {
    if (!clone) return;
    _gameObject = clone;
    Platform::Transform* tr = clone->transform();
    // Uses the fields as they are now, not as they were when the load was requested, so moves made
    // in the meantime are not lost.
    tr->SetPosition(_position);
    tr->SetRotation(_rotation);
    const float s = _template ? _template->gfxScale : 1.0f;
    tr->SetLocalScale(Platform::Vector3(s, s, s));
}

void SubCaster::Start() {
    // Must precede the move event: on entering, the move state reads PositionTarget and
    // DirectionTarget, which are set in here.
    _InitPosition();
    if (_template && _template->createEffects)
        createEffectDatas.insert(createEffectDatas.end(), _template->createEffects->begin(), _template->createEffects->end());
    // A sub-caster without a track gets no move event and stays where _InitPosition put it.
    if (_template && _template->trackType != TrackType::None) {
        MoveEvent e;
        _fsm->Input(&e);
    }
}

void SubCaster::_InitPosition() {
    if (!_template) return;
    const auto& t = *_template;
    const Platform::Vector3 offset = t.position;
    const Platform::Quaternion euler = Platform::Quaternion::Euler(t.direction);
    std::shared_ptr<ISkillActor> parent = GetParent();
    // The search starts from the parent, not from the root or source actor, and may find nobody;
    // the relations below then use the parent instead.
    std::shared_ptr<ISkillActor> target = Character::CharacterManager::Instance().GetNearestOne(
        parent.get(), t.areaType, t.radius, t.range, t.height, t.targetType, t.characterType, false);
    targetActor.Reset(target.get());
    std::shared_ptr<ISkillActor> root = GetRootActor();

    // The offset is turned with the actor before it is added. An actor at (5, 0, 0), turned by 180
    // degrees about the y axis, places an offset of (0, 0, 2) at (5, 0, -2). Without an actor the
    // offset and angles count as world values.
    auto placeBy = [&](const std::shared_ptr<ISkillActor>& a) {
        if (!a) {
            _position = offset;
            _rotation = euler;
            return;
        }
        const Platform::Quaternion r = a->GetActorRotation();
        _position = a->GetActorPosition() + r * offset;
        _rotation = r * euler;
    };
    // Each relation falls back to the next broader one: target, parent, world.
    switch (t.posRelativeType) {
        case PosRelativeType::World: placeBy(nullptr); break;
        case PosRelativeType::Caster: placeBy(root ? root : parent); break;
        case PosRelativeType::Parent: placeBy(parent); break;
        case PosRelativeType::Target: placeBy(target ? target : parent); break;
        default: break;
    }
    // Only the rotation is replaced; the position keeps the offset already turned with the actor.
    if (t.useSelfDirection) _rotation = euler;

    auto aimBy = [&](const std::shared_ptr<ISkillActor>& a) {
        if (!a) return;
        const Platform::Quaternion r = a->GetActorRotation();
        PositionTarget = a->GetActorPosition() + r * t.positionTarget;
        DirectionTarget = r * t.directionTarget;
    };
    switch (t.posRelativeTypeTarget) {
        case PosRelativeType::World:
            PositionTarget = t.positionTarget;
            DirectionTarget = t.directionTarget;
            break;
        case PosRelativeType::Caster: aimBy(root ? root : parent); break;
        case PosRelativeType::Parent: aimBy(parent); break;
        case PosRelativeType::Target: aimBy(target ? target : parent); break;
        default: break;
    }
    _FixOnTheGround();
}

void SubCaster::Tick(float deltaTime) {
    if (IsDisposed) return;
    // The end of life is tested before all else, so the tick in which the time runs out neither
    // moves the sub-caster nor releases create or interval effects.
    if (_effectTimer.Increase(deltaTime)) {
        Finish();
        return;
    }
    _fsm->Tick(deltaTime);
    // Create effects are stored in order of their start time.
    while (_nextCheckEffectIndex < static_cast<int>(createEffectDatas.size())) {
        const auto& effect = createEffectDatas[static_cast<size_t>(_nextCheckEffectIndex)];
        // With start times 0, 0.5 and 2 and a current time of 0.6, the first two are released and
        // the loop stops at the third, which the next tick tests again. One entry out of order
        // would hold back those behind it. An empty entry does not stop the loop.
        if (effect && effect->startTime > _effectTimer.Current()) break;
        // Advanced before the release, so the index already points past this effect while its code
        // runs.
        ++_nextCheckEffectIndex;
        _Release(effect);
    }
    _effectProcessor->Tick(deltaTime);
    // At most one release per tick: an interval of 0.1 and a step of 0.35 give one, not three. The
    // timer is restarted before the effects run.
    if (_intervalTimer.Increase(deltaTime)) {
        _intervalTimer.Redefine(_template ? _template->intervalTime : 0.0f);
        if (_template) _ReleaseAll(_template->intervalEffects);
    }
    // The cooldown advances in each tick that gets this far, but detection runs only once it has
    // elapsed. _DetectCollision releases the collision effects itself, so they come before the
    // finish effects. The template is tested again because those effects run in between.
    if (_collisionCDTimer.Increase(deltaTime) && _DetectCollision() && _template && _template->destroyWhenCollison) {
        Finish();
    }
    // Comes last, as the state machine and the effects above may have moved the sub-caster.
    _FixOnTheGround();
}

// The stages must run in order, because each follows pointers that an earlier one fetched: first
// this object, then its machine and processor, then what those point to. Nothing is changed.
void SubCaster::PrefetchTick(int stage) const {
    if (stage == 0) {
        // The fields a tick reads and writes run up to the scene object's handle.
        const auto* self = reinterpret_cast<const char*>(this);
        // The range runs from the start of the object through _gameObject, so a field used in Tick
        // but declared after the handle is not fetched.
        Platform::PrefetchLines(self, static_cast<size_t>(reinterpret_cast<const char*>(&_gameObject + 1) - self));
    } else if (stage == 1) {
        if (_fsm) Platform::PrefetchLines(_fsm.get(), 1);
        if (_effectProcessor) Platform::PrefetchLines(_effectProcessor.get(), sizeof(EffectProcessor));
    } else if (stage == 2) {
        if (_fsm) {
            if (const auto* state = _fsm->CurrentState()) Platform::PrefetchLines(state, 1);
        }
        if (_effectProcessor) _effectProcessor->Prefetch(0);
    } else if (stage == 3) {
        if (_effectProcessor) _effectProcessor->Prefetch(1);
    }
}

// Empty entries are dropped here, which lets the callers pass list elements unchecked.
void SubCaster::_Release(const std::shared_ptr<StaticData::EffectTemplate>& effect) {
    if (effect) _effectProcessor->AddEffect(effect, nullptr, this, false, PerfectHit);
}

void SubCaster::_ReleaseAll(const std::optional<std::vector<std::shared_ptr<StaticData::EffectTemplate>>>& effects) {
    if (!effects) return;
    // The lists are the template's: held, as an effect may end this sub-caster and with it the
    // template's last holder.
    const TemplatePtr keep = _template;
    for (const auto& effect : *effects) _Release(effect);
}

bool SubCaster::_DetectCollision() {
    if (!_template) return false;
    const auto& t = *_template;
    if (!t.detectGroundCollision && !t.detectTargetCollision) return false;
    // _FixOnTheGround holds a sphere at a height equal to its radius. At radius 0.5 that gives 0.5
    // - 0.5 = 0, which is within the tolerance, so a sphere resting on the ground counts as a hit.
    bool hit = t.detectGroundCollision && _position.y - t.selfRadius <= kGroundTolerance;
    // The character test runs whenever the ground did not hit, target detection set or not.
    if (!hit) {
        hit = Character::CharacterManager::Instance().HasTarget(this, EffectAreaType::SphereAbs, t.selfRadius, 0, 0,
                                                               t.collisionTargetType, t.collisionCharacterType, false);
    }
    if (hit) _DoCollideEffect();
    return hit;
}

void SubCaster::_DoCollideEffect() {
    if (!_template) return;
    // The cooldown starts before the effects are released, and also when Break asks for the
    // collision effects without a collision.
    _collisionCDTimer.Redefine(_template->collisionCD);
    _ReleaseAll(_template->collisionEffects);
}

void SubCaster::_FixOnTheGround() {
    if (!_template || !_template->onTheGround) return;
    // The ground lies at height 0. With radius 0.5, a height of 0.2 leaves the bottom at -0.3, and
    // the centre is lifted to 0.5; a sphere above the ground is not pulled down.
    if (_position.y - _template->selfRadius < 0)
        SetPosition(Platform::Vector3(_position.x, _template->selfRadius, _position.z));
}

// Once IsDead is set, further calls do nothing until Reset clears it. The finish effects are
// handed to the processor before it is told to stop.
void SubCaster::Finish() {
    if (IsDead) return;
    if (_template) _ReleaseAll(_template->finishEffects);
    _effectProcessor->StopAllEffect();
    IsDead = true;
    Destroy();
}

// An unbreakable sub-caster refuses before any effect is released. Without the finish effects the
// way leads straight to Destroy, so IsDead stays false and only IsDisposed marks the end.
bool SubCaster::Break(bool triggerCollideEffect, bool triggerFinishEffect) {
    if (!Breakable()) return false;
    if (triggerCollideEffect) _DoCollideEffect();
    if (triggerFinishEffect) Finish();
    else Destroy();
    return true;
}

// May be called repeatedly, as the pool and the manager do with sub-casters that have already
// ended. It does not unlist anything: the manager's walk finds IsDisposed and recycles the object.
void SubCaster::Destroy() {
    if (IsDisposed) return;
    if (Platform::GameObject* go = _gameObject.get()) Platform::Object::Destroy(go);
    _gameObject.Reset();
    IsDisposed = true;
}

// The field is set even without a model; _OnModelLoaded applies it once there is one.
void SubCaster::SetPosition(const Platform::Vector3& pos) {
    _position = pos;
    if (Platform::GameObject* go = _gameObject.get()) go->transform()->SetPosition(pos);
}

void SubCaster::SetRotation(const Platform::Quaternion& rot) {
    _rotation = rot;
    if (Platform::GameObject* go = _gameObject.get()) go->transform()->SetRotation(rot);
}

void SubCaster::LookAt(const Platform::Vector3& target) {
    const Platform::Vector3 direction = target - _position;
    // A zero vector has no direction to look in, so the rotation stays as it is, for instance when
    // a move has already reached its point.
    if (direction != Platform::Vector3::zero()) SetRotation(Platform::Quaternion::LookRotation(direction, Platform::Vector3::up()));
}

}  // namespace Client::Skill
