/*
 * Runs effects through a timed life: Play starts the life timer, its end calls Stop, which starts
 * the finish timer, and the end of that calls Finish. One kind of processor carries the timing
 * alone, another also tints an actor, and the third drives a pooled effect object. That object
 * arrives through a callback, so state set before then is recorded and applied on completion.
 * Recycle gives the object back to its pool, while disposal destroys it.
 */
#include "presentation/gfx/GfxUnitProcessors.h"

#include "engine/EngineExceptions.h"
#include "presentation/PresentationMessages.h"
#include "presentation/gfx/GfxResourceManager.h"

namespace Client {

// Three-way comparison by LoadPriority: priorities 1 and 3 give -1, so the smaller one sorts
// first, and equal ones give 0.
int AbstractGfxUnitProcessor::Sort(const AbstractGfxUnitProcessor& lhs, const AbstractGfxUnitProcessor& rhs) {
    if (lhs.LoadPriority < rhs.LoadPriority) return -1;
    if (lhs.LoadPriority > rhs.LoadPriority) return 1;
    return 0;
}

void GfxTimedProcessor::_AdvanceTimers(float deltaTime) {
    // Stop marks the life timer as exceeded and resets the finish timer, so the next test can pass
    // in the same call and the finish timer takes this deltaTime too. Finish marks both as
    // exceeded, which keeps the second branch from calling it again.
    if (_isPlaying && _lifeTimer.Increase(deltaTime)) Stop();
    if (_lifeTimer.IsExceed() && _finishTimer.IsNotExceed() && _finishTimer.Increase(deltaTime)) Finish();
}

// ---- timing only ----

void GfxStartProcessor::Play(bool force) {
    if (force || !_isPlaying) _DoPlay();
}

void GfxStartProcessor::Stop() {
    if (_isPlaying) _DoStop();
}

void GfxStartProcessor::Finish() { _DoFinish(); }

void GfxStartProcessor::Flip(int) { throw VantorEngine::NotImplementedException(PresentationMessages::GfxFlipNotSupported); }

void GfxStartProcessor::_DoPlay() {
    _isPlaying = true;
    _lifeTimer.Reset();
    _finishTimer.Reset();
}

void GfxStartProcessor::_DoStop() {
    _isPlaying = false;
    _lifeTimer.Exceed();
    _finishTimer.Reset();
}

void GfxStartProcessor::_DoFinish() {
    _isPlaying = false;
    _lifeTimer.Exceed();
    _finishTimer.Exceed();
}

void GfxOverlayProcessor::_DoPlay() {
    GfxStartProcessor::_DoPlay();
    if (IGfxActor* actor = _actor.get()) actor->SetOverlayColor(OverlayColor);
}

void GfxOverlayProcessor::_DoStop() {
    GfxStartProcessor::_DoStop();
    if (IGfxActor* actor = _actor.get()) actor->SetOverlayColor(_DefaultOverlayColor);
}

void GfxOverlayProcessor::_DoFinish() {
    GfxStartProcessor::_DoFinish();
    // Repeated here because Finish can come without Stop, which would leave the tint on the actor.
    if (IGfxActor* actor = _actor.get()) actor->SetOverlayColor(_DefaultOverlayColor);
}

// ---- action ----

void GfxActionProcessor::Update(float deltaTime) {
    if (EnableTimer) _AdvanceTimers(deltaTime);
    if (_isPlaying) _TickFlip();
}

void GfxActionProcessor::Play(bool force) {
    if (!force && _isPlaying) return;
    // Recorded even with no object yet: a load that completes later reads the flag to decide
    // whether to show it. The timers below start now as well, so loading time counts as life.
    _isPlaying = true;
    if (_effectGameObject) {
        // Hiding first restarts the emitters.
        if (force) _effectGameObject->SetActive(false);
        _effectGameObject->SetActive(true);
        _SetEffect();
    }
    _lifeTimer.Reset();
    _finishTimer.Reset();
}

void GfxActionProcessor::Stop() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _lifeTimer.Exceed();
    _finishTimer.Reset();
    if (_effectGameObject) _effectGameObject->Stop();
}

// Unlike Stop it has no playing check, so it also ends an effect that has already stopped, and it
// hides the object at once.
void GfxActionProcessor::Finish() {
    _isPlaying = false;
    _lifeTimer.Exceed();
    _finishTimer.Exceed();
    if (_effectGameObject) _effectGameObject->SetActive(false);
}

// The timers are neither reset nor exceeded, so an effect paused during its life stands still
// until Resume and then counts on from the same point.
void GfxActionProcessor::Pause() {
    _isPlaying = false;
    if (_effectGameObject) _effectGameObject->Pause();
}

void GfxActionProcessor::Resume() {
    _isPlaying = true;
    if (_effectGameObject) _effectGameObject->Resume();
}

void GfxActionProcessor::Simulate(float time, bool restart) {
    if (_effectGameObject) _effectGameObject->Simulate(time, restart);
}

void GfxActionProcessor::ChangeDuration(float duration) {
    if (_effectGameObject) _effectGameObject->ChangeDuration(duration);
}

void GfxActionProcessor::SetPlayingTime(float time) {
    Play(true);
    if (_effectGameObject) _effectGameObject->SetTime(time);
}

void GfxActionProcessor::SetAttachTransform(Platform::Transform* value) {
    _attachTransform = value;
    _SetEffect();
}

void GfxActionProcessor::Load() {
    if (HasResourcePath() && !_effectGameObject) {
        // The completion may come after this processor was recycled or freed: it holds it
        // weakly, and an object nobody waits for any more goes back to its pool.
        std::weak_ptr<GfxActionProcessor> self = weak_from_this();
        GfxEffectGameObjectPools::GetGameObject(*ResourcePath, [self](const GfxGameObjectPtr& gameObject) {
            if (auto processor = self.lock()) {
                processor->_LoadGfxGameObjectCompleted(gameObject);
            } else {
                _ReturnToPool(gameObject);
            }
        });
        return;
    }
    if (!HasResourcePath() && _effectGameObject && !_effectGameObject->ResourcePath().empty()) {
        if (keepLocal) GfxResourceManager::Instance().Attach(_effectTransform.get());
        GfxEffectGameObjectPools::Recycle(_effectGameObject->ResourcePath(), _effectGameObject);
        _effectGameObject.reset();
        _effectTransform.Reset();
    }
}

void GfxActionProcessor::_ReturnToPool(const GfxGameObjectPtr& gameObject) {
    if (!gameObject) return;
    GfxResourceManager::Instance().Attach(gameObject->GetTranform());
    GfxEffectGameObjectPools::Recycle(gameObject->ResourcePath(), gameObject);
}

void GfxActionProcessor::_LoadGfxGameObjectCompleted(const GfxGameObjectPtr& gameObject) {
    if (!gameObject) return;
    // No path means the processor was cleared while the load was running, so the object is not
    // wanted here.
    if (!ResourcePath) {
        _ReturnToPool(gameObject);
        return;
    }
    // Two loads can be under way, as Load tests only for an object already received; the later
    // arrival replaces the earlier one.
    if (_effectGameObject) _ReturnToPool(_effectGameObject);
    _effectGameObject = gameObject;
    if (_isPlaying) {
        gameObject->SetActive(false);
        gameObject->SetActive(true);
    } else {
        gameObject->SetActive(false);
    }
    _effectTransform = gameObject->GetTranform();
    _SetEffect();
}

void GfxActionProcessor::_SetEffect() {
    Platform::Transform* effect = _effectTransform.get();
    if (!effect) return;
    // Scale and rotation are rewritten below, so the remembered flip is dropped; otherwise
    // _FlipEffect would see an unchanged value and return before applying it again.
    _actorFlip = NoFlip;
    effect->SetParent(_attachTransform.get(), true);
    effect->SetLocalPosition(position);
    if (!worldRotation) effect->SetLocalRotation(rotation);
    effect->SetLocalScale({scale, scale, scale});
    if (IGfxActor* actor = _actor.get()) _FlipEffect(actor->GetFlipValue(), true, unflippable);
    // Comes after the local placement, which is measured from the attach transform set above.
    if (!keepLocal) GfxResourceManager::Instance().Attach(effect);
    // Last, so that it overrides the turn a flip may have added.
    if (worldRotation) effect->SetRotation(rotation);
}

// The value is remembered even for an unflippable effect. With scale 2 a flip of -1 gives local
// scale (-2, -2, 2) and turns z by 180 degrees. With init set, a flip of 1 adds no turn; without
// it either sign adds 180, so going to -1 and back comes to a full 360.
void GfxActionProcessor::_FlipEffect(int num, bool init, bool unflippableFlag) {
    if (num == _actorFlip) return;
    _actorFlip = num;
    Platform::Transform* effect = _effectTransform.get();
    if (!effect || unflippableFlag) return;
    const float s = static_cast<float>(num) * scale;
    effect->SetLocalScale({s, s, scale});
    Platform::Vector3 euler = effect->eulerAngles();
    if (!init || num < 0) euler.z += 180;
    effect->SetEulerAngles(euler);
}

// Only an effect kept under its parent follows the actor's turns; a detached one keeps the facing
// it was placed with.
void GfxActionProcessor::_TickFlip() {
    if (!keepLocal) return;
    IGfxActor* actor = _actor.get();
    if (!actor) return;
    const int flip = actor->GetFlipValue();
    if (flip != _actorFlip) Flip(flip);
}

void GfxActionProcessor::_Clear() {
    ResourcePath.reset();
    _effectGameObject.reset();
    _effectTransform.Reset();
    _attachTransform.Reset();
    _isPlaying = false;
    _lifeTimer.Reset();
    _finishTimer.Reset();
    _actor = GfxActorRef();
    _actorFlip = NoFlip;
}

void GfxActionProcessor::Recycle() {
    if (_effectGameObject) _ReturnToPool(_effectGameObject);
    _Clear();
}

void GfxActionProcessor::_DoDispose(bool) {
    if (_effectGameObject) {
        GfxResourceManager::Instance().Detach(_effectGameObject->GetTranform());
        _effectGameObject->OnDestroy();
        _effectGameObject->Dispose();
    }
    _Clear();
}

}  // namespace Client
