#pragma once
// The running state of one effect unit: whether it plays, how long it lives and how long its
// tail lasts, and for an action unit the effect object it shows on the actor. Timelines and
// free-standing effects own their processors; the load queue and waiting completions only
// refer to them weakly.
#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "engine/Disposable.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "presentation/gfx/GfxGameObject.h"
#include "presentation/gfx/IGfxActor.h"

namespace Client {

class AbstractGfxUnitProcessor : public VantorEngine::Disposable {
public:
    // The load queue's sort key.
    float LoadPriority = 0;
    // The effect template's logical path; none once recycled or disposed.
    std::optional<std::string> ResourcePath;

    // -1, 0 or 1 as the priorities compare.
    static int Sort(const AbstractGfxUnitProcessor& lhs, const AbstractGfxUnitProcessor& rhs);

    virtual void Update(float deltaTime) = 0;
    virtual void Play(bool force) = 0;
    virtual void Stop() = 0;
    virtual void Finish() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsFinish() const = 0;
    virtual void Pause() = 0;
    virtual void Flip(int num) = 0;
    virtual void Resume() = 0;
    virtual void Load() = 0;
    virtual void Recycle() = 0;
    virtual float LifeTime() const { return -1; }
    virtual void SetLifeTime(float value) {}

    bool HasResourcePath() const { return ResourcePath && !ResourcePath->empty(); }
};

using GfxUnitProcessorPtr = std::shared_ptr<AbstractGfxUnitProcessor>;

// The life and the tail after it, shared by the concrete processors.
class GfxTimedProcessor : public AbstractGfxUnitProcessor {
public:
    bool IsPlaying() const override { return _isPlaying; }
    bool IsFinish() const override { return _lifeTimer.IsExceed() && _finishTimer.IsExceed(); }
    // A negative value is endless.
    float LifeTime() const override { return _lifeTimer.Total(); }
    void SetLifeTime(float value) override { _lifeTimer.Redefine(value); }
    float FinishTime() const { return _finishTimer.Total(); }
    void SetFinishTime(float value) { _finishTimer.Redefine(value); }

protected:
    // The life runs while playing and stops the processor when it ends (a life never set
    // ends at the first update); then the tail runs, the ending step counting toward it.
    void _AdvanceTimers(float deltaTime);

    bool _isPlaying = false;
    VantorEngine::Timer _lifeTimer;
    VantorEngine::Timer _finishTimer;
};

// Timing only: audio, screen, face and free-standing-effect units.
class GfxStartProcessor : public GfxTimedProcessor {
public:
    GfxStartProcessor() = default;

    void Update(float deltaTime) override { _AdvanceTimers(deltaTime); }
    void Play(bool force) override;
    void Stop() override;
    void Finish() override;
    void Pause() override { _isPlaying = false; }
    // Timelines flip only action units.
    void Flip(int num) override;
    void Resume() override { _isPlaying = true; }
    void Load() override {}
    void Recycle() override {}

protected:
    void _DoDispose(bool isManualDisposing) override {}
    virtual void _DoPlay();
    virtual void _DoStop();
    virtual void _DoFinish();
};

// Tints the actor while it plays.
class GfxOverlayProcessor final : public GfxStartProcessor {
public:
    explicit GfxOverlayProcessor(IGfxActor* actor) : _actor(actor) {}
    Platform::Color OverlayColor;

protected:
    void _DoPlay() override;
    void _DoStop() override;
    void _DoFinish() override;

private:
    GfxActorRef _actor;
    Platform::Color _DefaultOverlayColor{0, 0, 0, 1};
};

// Shows an effect object placed on the actor (or on a transform, or in the world).
class GfxActionProcessor final : public GfxTimedProcessor, public std::enable_shared_from_this<GfxActionProcessor> {
public:
    static constexpr int NoFlip = INT_MAX;

    explicit GfxActionProcessor(IGfxActor* actor) : _actor(actor) {}

    // Whether the life and finish timers run.
    bool EnableTimer = true;
    Platform::Vector3 position;
    Platform::Quaternion rotation = Platform::Quaternion::identity();
    // The rotation is set in world space after placement.
    bool worldRotation = false;
    // The effect stays a child of the attach transform; otherwise it is placed once and then
    // hangs under the pool root where it appeared.
    bool keepLocal = false;
    // The flip at placement is skipped.
    bool unflippable = false;
    float scale = 1;

    void Update(float deltaTime) override;
    void Play(bool force) override;
    void Stop() override;
    void Finish() override;
    void Pause() override;
    void Flip(int num) override { _FlipEffect(num, false, false); }
    void Resume() override;
    void Load() override;
    void Recycle() override;

    void Simulate(float time, bool restart);
    void ChangeDuration(float duration);
    void SetPlayingTime(float time);

    const GfxGameObjectPtr& EffectGameObject() const { return _effectGameObject; }
    void SetEffectGameObject(GfxGameObjectPtr value) { _effectGameObject = std::move(value); }
    Platform::Transform* AttachTransform() const { return _attachTransform.get(); }
    // Re-applies the placement.
    void SetAttachTransform(Platform::Transform* value);
    void SetActor(IGfxActor* actor) { _actor = GfxActorRef(actor); }
    IGfxActor* Actor() const { return _actor.get(); }
    int ActorFlip() const { return _actorFlip; }

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    void _LoadGfxGameObjectCompleted(const GfxGameObjectPtr& gameObject);
    static void _ReturnToPool(const GfxGameObjectPtr& gameObject);
    void _SetEffect();
    void _FlipEffect(int num, bool init, bool unflippableFlag);
    void _TickFlip();
    void _Clear();

    GfxGameObjectPtr _effectGameObject;
    Platform::TransformHandle _effectTransform;
    Platform::TransformHandle _attachTransform;
    GfxActorRef _actor;
    int _actorFlip = NoFlip;
};

using GfxActionProcessorPtr = std::shared_ptr<GfxActionProcessor>;

}  // namespace Client
