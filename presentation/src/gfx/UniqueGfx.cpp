/*
 * Wraps one effect processor together with the sound and actor animation that go with it, and
 * offers creators that configure such effects and usually play them at once. Setters create the
 * processor when first needed and pass their values on; Play then asks for the effect object once
 * and starts everything. Effects come from GfxManager inside holders that refuse access once
 * stale, and recycling resets an effect before it goes back into the pool.
 */
#include "presentation/gfx/UniqueGfx.h"

#include "engine/Console.h"
#include "presentation/PresentationMessages.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/gfx/GfxManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace P = PresentationMessages;
using Platform::Quaternion;
using Platform::Vector3;

UniqueGfxPtr UniqueGfx::Create() { return UniqueGfxPtr(new UniqueGfx()); }

// Made on the first setter or Play, with the actor known by then. Methods that only act on a
// running effect test the pointer instead, so that they do not create a processor.
GfxActionProcessor& UniqueGfx::_Processor() {
    if (!__gfxActionProcessor) __gfxActionProcessor = std::make_shared<GfxActionProcessor>(_actor.get());
    return *__gfxActionProcessor;
}

void UniqueGfx::SetAttachTransform(Platform::Transform* value) {
    _attachTranform = value;
    _Processor().SetAttachTransform(value);
}

std::string UniqueGfx::ResourcePath() const {
    return __gfxActionProcessor && __gfxActionProcessor->ResourcePath ? *__gfxActionProcessor->ResourcePath : std::string();
}

void UniqueGfx::SetResourcePath(const std::string& value) { _Processor().ResourcePath = value; }

// The one value sets both stages of the processor: with 2 it stops after about 2 seconds, counts
// the finish time anew and finishes after about 4. EnableTimer is needed, as the processor
// otherwise does not advance its timers.
void UniqueGfx::SetLifeTime(float value) {
    _lifeTime.Redefine(value);
    GfxActionProcessor& p = _Processor();
    p.SetLifeTime(value);
    p.SetFinishTime(value);
    p.EnableTimer = true;
}

void UniqueGfx::SetPosition(const Vector3& value) {
    _position = value;
    _Processor().position = value;
}

void UniqueGfx::SetRotation(const Quaternion& value) {
    _rotation = value;
    _Processor().rotation = value;
}

void UniqueGfx::SetScale(float value) {
    _scale = value;
    _Processor().scale = value;
}

void UniqueGfx::SetKeepLocal(bool value) { _Processor().keepLocal = value; }
void UniqueGfx::SetUnflippable(bool value) { _Processor().unflippable = value; }
void UniqueGfx::SetWorldRotation(bool value) { _Processor().worldRotation = value; }

void UniqueGfx::SetCharacter(IGfxActor* actor) {
    // Stored before _Processor is called, since a processor created there takes its actor from
    // this field; SetActor covers one that already exists.
    _actor = GfxActorRef(actor);
    _Processor().SetActor(actor);
}

bool UniqueGfx::IsLoaded() const { return __gfxActionProcessor && __gfxActionProcessor->EffectGameObject(); }

void UniqueGfx::Play(bool force) {
    GfxActionProcessor& p = _Processor();
    if (!_effectLoaded) {
        // Free-standing effects load directly, not through the queue.
        _effectLoaded = true;
        p.Load();
    }
    // Restarted even when the processor ignores an unforced Play because it is already playing.
    _lifeTime.Reset();
    p.Play(force);
    // No sound while the object is still loading.
    if (!AudioEvent.empty() && p.EffectGameObject())
        VantorEngine::AudioEngine::PostEvent(AudioEvent, p.EffectGameObject()->GetGameObject());
    if (!ActionName.empty())
        if (IGfxActor* actor = _actor.get()) actor->PlayAnimation(ActionName, 0, true);
}

// Uses the processor's Finish, not its Stop, so the object is hidden at once and no finish period
// follows.
void UniqueGfx::_StopAction() {
    if (!__gfxActionProcessor) return;
    __gfxActionProcessor->Finish();
    if (!ActionName.empty())
        if (IGfxActor* actor = _actor.get()) actor->StopAnimation(ActionName);
}

void UniqueGfx::OnFinish() {
    _StopAction();
    _lifeTime.Exceed();
    // Done last, when effect and animation have already ended. shared_from_this needs a shared_ptr
    // owner, which Create provides.
    if (AutoFinish) GfxManager::Instance().FinishUniqueGfx(shared_from_this());
}

// Leaves this object's own life timer running and does not report to GfxManager, unlike OnFinish.
void UniqueGfx::Stop() { _StopAction(); }

void UniqueGfx::Pause() {
    if (!__gfxActionProcessor) return;
    __gfxActionProcessor->Pause();
    if (IGfxActor* actor = _actor.get()) actor->PauseAnimation();
}

void UniqueGfx::Resume() {
    if (!__gfxActionProcessor) return;
    __gfxActionProcessor->Resume();
    if (IGfxActor* actor = _actor.get()) actor->ResumeAnimation();
}

void UniqueGfx::Update(float deltaTime) {
    if (__gfxActionProcessor) __gfxActionProcessor->Update(deltaTime);
    _lifeTime.Increase(deltaTime);
}

void UniqueGfx::_ResetState() {
    _actor = GfxActorRef();
    if (__gfxActionProcessor) {
        __gfxActionProcessor->SetActor(nullptr);
        // The processor outlives a recycling and CreateAndPlayGfx does not set keepLocal, so
        // without this the value of the previous use would carry over.
        __gfxActionProcessor->keepLocal = true;
    }
    AudioEvent.clear();
    ActionName.clear();
    _attachTranform.Reset();
    _effectLoaded = false;
}

void UniqueGfx::Recycle() {
    if (__gfxActionProcessor) __gfxActionProcessor->Recycle();
    _ResetState();
}

void UniqueGfx::OnDestroy() { _DoDispose(true); }

void UniqueGfx::_DoDispose(bool) {
    if (__gfxActionProcessor) __gfxActionProcessor->Dispose();
    _ResetState();
}

void UniqueGfx::SetGfxFlip(int num) {
    if (__gfxActionProcessor) __gfxActionProcessor->Flip(num);
}

void UniqueGfx::Simulate(float time, bool restart) {
    if (__gfxActionProcessor) __gfxActionProcessor->Simulate(time, restart);
}

void UniqueGfx::ChangeDuration(float duration) {
    if (__gfxActionProcessor) __gfxActionProcessor->ChangeDuration(duration);
}

void UniqueGfx::SetPlayingTime(float time) {
    if (__gfxActionProcessor) __gfxActionProcessor->SetPlayingTime(time);
}

// ---- holders and pool ----

UniqueGfx* UniqueGfxRef::Get(const char* operation) const {
    // An empty holder is refused silently, a stale one with a warning in which operation names the
    // caller.
    if (!_gfx) return nullptr;
    if (IsStale()) {
        VantorEngine::Console::LogWarning(P::UniqueGfxStale, _gfx->ResourcePath(), operation);
        return nullptr;
    }
    return _gfx.get();
}

void UniqueGfxPool::Recycle(UniqueGfxPtr it) {
    // An effect already in the pool is skipped; a second entry could hand the same object to two
    // users.
    if (!it || Holds(it)) return;
    it->Recycle();
    Pool::Recycle(std::move(it));
}

// ---- creation ----

namespace {

// What every creator sets: path, life, placement; auto-finish on.
void Configure(UniqueGfx& gfx, const std::string& path, float time, const Vector3& position, const Vector3& rotation, float scale) {
    gfx.SetResourcePath(path);
    gfx.SetLifeTime(time);
    gfx.SetPosition(position);
    gfx.SetRotation(Quaternion::Euler(rotation));
    gfx.SetScale(scale);
    gfx.AutoFinish = true;
}

}  // namespace

UniqueGfxRef UniqueGfxUtility::CreateActorGfx(IGfxActor* actor, const std::string& attachBone, const std::string& path, float time,
                                              const Vector3& position, const Vector3& rotation, float scale, bool keepLocal,
                                              bool unflippable, bool autoFinish, bool worldRotation) {
    // No actor gives an empty holder. Otherwise the effect comes back configured but not started,
    // and the caller has to call Play.
    if (!actor) return {};
    UniqueGfxRef ref = GfxManager::Instance().CreateUniqueGfx(actor);
    UniqueGfx* gfx = ref.Get("CreateActorGfx");
    gfx->SetAttachTransform(actor->GetAttachBone(attachBone));
    Configure(*gfx, path, time, position, rotation, scale);
    // Configure has just switched this on, so the caller's choice must be written after it.
    gfx->AutoFinish = autoFinish;
    gfx->SetKeepLocal(keepLocal);
    gfx->SetUnflippable(unflippable);
    gfx->SetWorldRotation(worldRotation);
    return ref;
}

UniqueGfxRef UniqueGfxUtility::_CreateUniqueGFX(const std::string& path, float time, const Vector3& position, const Vector3& rotation,
                                                float scale, bool keepLocal, bool unflippable) {
    UniqueGfxRef ref = GfxManager::Instance().CreateUniqueGfx(nullptr);
    UniqueGfx* gfx = ref.Get("_CreateUniqueGFX");
    Configure(*gfx, path, time, position, rotation, scale);
    gfx->SetKeepLocal(keepLocal);
    gfx->SetUnflippable(unflippable);
    return ref;
}

void UniqueGfxUtility::PlayAttachGfx(Platform::Transform* attachment, const std::string& path, float time, const Vector3& localPos,
                                     const Vector3& localRot) {
    // keepLocal is on, so the effect stays under the attachment, and localPos and localRot are
    // measured from it.
    UniqueGfxRef ref = _CreateUniqueGFX(path, time, localPos, localRot, 1, true, false);
    UniqueGfx* gfx = ref.Get("PlayAttachGfx");
    gfx->SetAttachTransform(attachment);
    gfx->Play(true);
}

// Gives no holder back, so the caller cannot remove the effect and its end is left to the
// auto-finish set by Configure.
void UniqueGfxUtility::PlayGfx(const std::string& path, float time, const Vector3& position, const Vector3& rotation, float scale,
                               bool keepLocal, bool unflippable) {
    UniqueGfxRef ref = _CreateUniqueGFX(path, time, position, rotation, scale, keepLocal, unflippable);
    ref.Get("PlayGfx")->Play(true);
}

bool UniqueGfxUtility::RemoveGfx(const UniqueGfxRef& gfx) {
    // A stale holder logs a warning and gives false, so an effect that has since passed to another
    // user is not ended.
    if (gfx.IsNull() || !gfx.Get("RemoveGfx")) return false;
    GfxManager::Instance().FinishUniqueGfx(gfx.Raw());
    return true;
}

UIGfxManager& UIGfxManager::Instance() {
    static auto* instance = new UIGfxManager();
    return *instance;
}

UniqueGfxRef UIGfxManager::CreateAndPlayGfx(Platform::Transform* attachTransform, const std::string& path, float time,
                                            const Vector3& position, const Vector3& rotation, float scale) {
    UniqueGfxRef ref = GfxManager::Instance().CreateUniqueGfx(nullptr);
    UniqueGfx* gfx = ref.Get("CreateAndPlayGfx");
    gfx->SetAttachTransform(attachTransform);
    Configure(*gfx, path, time, position, rotation, scale);
    gfx->Play(true);
    return ref;
}

void UIGfxManager::PlayGfx(Platform::Transform* attachTransform, int id) {
    auto data = StaticData::TemplateManager::Instance().GetTemplate<StaticData::GfxDataTemplate>(id, true);
    // Only the first action of the template is played; a missing template or an empty list plays
    // nothing.
    if (!data || !data->gfxActions || data->gfxActions->empty() || !data->gfxActions->front()) return;
    const StaticData::GfxAction& unit = *data->gfxActions->front();
    CreateAndPlayGfx(attachTransform, unit.gfxPath.has_value() ? unit.gfxPath.str() : std::string(), unit.time, unit.position,
                     unit.rotation.eulerAngles(), unit.scale);
}

}  // namespace Client
