#pragma once
// Free-standing effects: one effect object with its own life, not part of a running timeline,
// placed on a bone, on any transform or at a world position, optionally with a sound event and
// an animation of its actor. The effect manager updates, finishes and pools them.
#include <memory>
#include <string>

#include "engine/Disposable.h"
#include "engine/Pool.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "presentation/gfx/GfxUnitProcessors.h"
#include "presentation/gfx/IGfxActor.h"

namespace Client {

class UniqueGfx;
using UniqueGfxPtr = std::shared_ptr<UniqueGfx>;

class UniqueGfx : public VantorEngine::Disposable, public std::enable_shared_from_this<UniqueGfx> {
public:
    static UniqueGfxPtr Create();

    bool AutoFinish = false;
    std::string AudioEvent;
    std::string ActionName;

    Platform::Transform* AttachTransform() const { return _attachTranform.get(); }
    // Re-applies the placement when an object is present.
    void SetAttachTransform(Platform::Transform* value);
    std::string ResourcePath() const;
    void SetResourcePath(const std::string& value);
    // A negative value is endless.
    void SetLifeTime(float value);
    Platform::Vector3 Position() const { return _position; }
    void SetPosition(const Platform::Vector3& value);
    Platform::Quaternion Rotation() const { return _rotation; }
    void SetRotation(const Platform::Quaternion& value);
    float Scale() const { return _scale; }
    void SetScale(float value);
    void SetKeepLocal(bool value);
    void SetUnflippable(bool value);
    void SetWorldRotation(bool value);
    IGfxActor* Character() const { return _actor.get(); }
    void SetCharacter(IGfxActor* actor);

    void Play(bool force);
    void OnFinish();
    void Stop();
    void Pause();
    void Resume();
    void Update(float deltaTime);
    virtual void Recycle();
    virtual void OnDestroy();
    void SetGfxFlip(int num);
    bool IsFinished() const { return _lifeTime.IsExceed(); }
    bool IsLoaded() const;
    void Simulate(float time, bool restart);
    void ChangeDuration(float duration);
    void SetPlayingTime(float time);

    // Bumped each time the manager hands the effect out; a holder from an earlier use is stale.
    int Generation() const { return _generation; }
    void NextGeneration() { ++_generation; }
    float RemainingLife() const { return _lifeTime.Remain(); }
    const GfxActionProcessorPtr& Processor() const { return __gfxActionProcessor; }

protected:
    UniqueGfx() = default;
    void _DoDispose(bool isManualDisposing) override;

private:
    GfxActionProcessor& _Processor();
    void _ResetState();
    void _StopAction();

    GfxActorRef _actor;
    Platform::Vector3 _position;
    Platform::Quaternion _rotation = Platform::Quaternion::identity();
    float _scale = 1;
    VantorEngine::Timer _lifeTime;
    bool _effectLoaded = false;
    Platform::TransformHandle _attachTranform;
    GfxActionProcessorPtr __gfxActionProcessor;
    int _generation = 0;
};

// A free-standing effect as its creator holds it. Once the effect went back to the pool and was
// handed out again, the holder is stale: operations through it do nothing and log a warning.
class UniqueGfxRef {
public:
    UniqueGfxRef() = default;
    explicit UniqueGfxRef(UniqueGfxPtr gfx) : _gfx(std::move(gfx)), _generation(_gfx ? _gfx->Generation() : 0) {}
    // The effect while this holder is current; null (with a warning naming the operation) once
    // stale, null without a word for an empty holder.
    UniqueGfx* Get(const char* operation) const;
    bool IsStale() const { return _gfx && _gfx->Generation() != _generation; }
    bool IsNull() const { return !_gfx; }
    const UniqueGfxPtr& Raw() const { return _gfx; }

private:
    UniqueGfxPtr _gfx;
    int _generation = 0;
};

class UniqueGfxPool final : public VantorEngine::Pool<UniqueGfxPtr> {
public:
    explicit UniqueGfxPool(int max) : Pool(max) {}
    UniqueGfxPtr Use() override { return Pool::Use(); }
    void Recycle(UniqueGfxPtr it) override;

protected:
    void DestroyItem(UniqueGfxPtr& gfx) override { gfx->OnDestroy(); }
    UniqueGfxPtr CreateItem() override { return UniqueGfx::Create(); }
};

struct UniqueGfxUtility {
    // Not played; none without an actor. `rotation` in Euler degrees.
    static UniqueGfxRef CreateActorGfx(IGfxActor* actor, const std::string& attachBone, const std::string& path, float time,
                                       const Platform::Vector3& position, const Platform::Vector3& rotation, float scale,
                                       bool keepLocal, bool unflippable, bool autoFinish, bool worldRotation);
    static void PlayAttachGfx(Platform::Transform* attachment, const std::string& path, float time,
                              const Platform::Vector3& localPos, const Platform::Vector3& localRot);
    static void PlayGfx(const std::string& path, float time, const Platform::Vector3& position,
                        const Platform::Vector3& rotation, float scale, bool keepLocal, bool unflippable);
    static UniqueGfxRef _CreateUniqueGFX(const std::string& path, float time, const Platform::Vector3& position,
                                         const Platform::Vector3& rotation, float scale, bool keepLocal, bool unflippable);
    // False for none (and for a stale holder); otherwise hands the effect back to the manager.
    static bool RemoveGfx(const UniqueGfxRef& gfx);
};

class UIGfxManager : public VantorEngine::Disposable {
public:
    static UIGfxManager& Instance();
    // The first action unit of the template on the transform.
    void PlayGfx(Platform::Transform* attachTransform, int id);
    UniqueGfxRef CreateAndPlayGfx(Platform::Transform* attachTransform, const std::string& path, float time,
                                  const Platform::Vector3& position, const Platform::Vector3& rotation, float scale);

protected:
    void _DoDispose(bool) override {}
};

}  // namespace Client
