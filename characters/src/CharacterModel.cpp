/*
 * Gives a character its visible body and pools such bodies by model path. Spawn takes one from its
 * pool, Reset binds it to a character, and Destroy unbinds it and hands it back through Recycle.
 * The resource may finish loading before or after Reset, so both Reset and OnResourceLoaded tell
 * the gfx controller and the face manager about a loaded model. Effects live in two places, the
 * controller and _gfxList, and pausing, resuming and flipping must reach both.
 */
#include "characters/CharacterModel.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterMessages.h"
#include "characters/CharacterUtility.h"
#include "assets/resource/ResourcePools.h"
#include "engine/Console.h"
#include "engine/RecyclableManager.h"
#include "platform/Format.h"
#include "platform/Prefetch.h"
#include "presentation/EffectManagers.h"
#include "presentation/audio/AudioEngine.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

const Platform::Color CharacterModel::DefaultMatColor{0.0f, 0.0f, 0.0f, 1.0f};
const Platform::Color CharacterModel::HurtMatColor{98.0f / 255.0f, 115.0f / 255.0f, 94.0f / 255.0f, 1.0f};

CharacterModel::CharacterModel()
    : _gfxController(std::make_unique<GfxController>(this)), _faceManager(std::make_unique<FaceManager>(this)) {
    // A timer of zero length stands for no hurt colour running.
    _matColorTimer.Redefine(0);
}

void CharacterModel::Reset(Character* character) {
    _destroyed = false;
    _character = character;
    _faceManager->Reset();
    _gfxController->Reset();
    // A pooled body may still be loaded from its last use. One that loads later gets the same two
    // calls from OnResourceLoaded.
    if (IsLoaded()) {
        _gfxController->OnModelLoaded();
        _faceManager->onModelLoaded();
    }
    // Undoes the disabling in Destroy. The clip speeds are restored below as well, in case the
    // last user left them paused.
    if (Platform::Animation* a = animation()) a->SetEnabled(true);
    ActiveShadow(true);
    ResumeAnimation();
}

void CharacterModel::Destroy() {
    _character = nullptr;
    _gfxController->Destroy();
    _faceManager->Destory();
    ReleaseSelfGfx();
    if (Platform::Animation* a = animation()) a->SetEnabled(false);
    if (RagdollEnabler* r = _ragdollEabler.get()) r->DeactiveRagdoll();
    RemoveAllChildModel();
    // Needs the model to be owned by a shared_ptr, otherwise shared_from_this throws. By now the
    // character pointer, effects and child models are already released, so nothing of the old user
    // goes into the pool.
    CharacterModelManager::Instance().Recycle(shared_from_this());
    // Stops Tick from doing anything until Reset clears the flag.
    _destroyed = true;
}

// Only a hint to the cache for the two objects that Tick visits first; it changes no state.
void CharacterModel::PrefetchTick() const {
    Platform::PrefetchLines(_gfxController.get(), 1);
    Platform::PrefetchLines(_faceManager.get(), 1);
}

void CharacterModel::Tick(float deltaTime) {
    if (_destroyed) return;
    _gfxController->Tick(deltaTime);
    _faceManager->Tick(deltaTime);
    // Counts a timed pause down. With 0.5 set and ticks of 0.2 it goes 0.3, 0.1, -0.1 and resumes
    // on the third. When no countdown runs, a pause without a time lasts until ResumeGfx is
    // called.
    if (_gfxPauseTime > 0) {
        _gfxPauseTime -= deltaTime;
        if (_gfxPauseTime <= 0) ResumeGfx();
    }
    if (!_gfxList.empty()) {
        // An effect whose holder went stale was finished by someone else and handed out again.
        _removeGfxList.clear();
        for (const auto& ref : _gfxList)
            if (ref.IsStale() || ref.Raw()->IsFinished()) _removeGfxList.push_back(ref);
        // Done in a second loop, because StopUniqueGfx erases from _gfxList and would invalidate
        // the iteration above.
        for (const auto& ref : _removeGfxList) StopUniqueGfx(ref);
        _removeGfxList.clear();
    }
    // The first test makes the colour reset happen once, on the tick that ends the hurt time, and
    // not on each tick after it.
    if (_matColorTimer.IsNotExceed() && _matColorTimer.Increase(deltaTime)) SetDefaultMaterialColor();
    Platform::Transform* shadow = _shadow.get();
    Platform::Transform* own = Transform();
    if (shadow && own) {
        Platform::Vector3 s = shadow->localScale();
        // The shadow's x scale takes the sign of the body's. Using the absolute value drops the
        // sign set last time, so the result does not alternate: body x -1 and shadow x 0.8 or -0.8
        // both give -0.8.
        const float sign = own->localScale().x < 0 ? -1.0f : 1.0f;
        shadow->SetLocalScale({sign * std::fabs(s.x), s.y, s.z});
        // Written again on each tick, so a turn of the body does not stay in the shadow's
        // rotation.
        shadow->SetRotation(Platform::Quaternion::Euler(-90.0f, 0.0f, -90.0f));
    }
}

// For callers that do not need to stop this one effect later; its unique id is dropped.
float CharacterModel::PlayGfx(int gfxID, GfxPlayMode playMode) {
    int uniqueID = GfxController::AllEffects;
    return PlayGfx(gfxID, uniqueID, playMode);
}

float CharacterModel::PlayGfx(int gfxID, int& uniqueID, GfxPlayMode playMode) {
    // Set before the id check, so the caller gets a defined value even when nothing is played. Ids
    // below 1 mean no effect and give a length of 0.
    uniqueID = GfxController::AllEffects;
    if (gfxID < 1) return 0.0f;
    return _gfxController->PlayGfx(gfxID, uniqueID, playMode, 0.0f, true);
}

void CharacterModel::StopGfx(int id, int uniqueID) { _gfxController->StopGfx(id, uniqueID); }

bool CharacterModel::IsGfxPlaying() const { return _gfxController->HasGfxPlaying(); }

// The timed pause also freezes the animation clips, which the overload without a time leaves
// running.
void CharacterModel::PauseGfx(float time) {
    _gfxPauseTime = time;
    PauseGfx();
    PauseAnimation();
}

void CharacterModel::PauseGfx() {
    _gfxController->PauseGfx(GfxController::AllEffects, GfxController::AllEffects);
    // A stale reference points to an effect that someone else now uses, so it must not be paused
    // from here.
    for (const auto& ref : _gfxList)
        if (!ref.IsStale()) ref.Raw()->Pause();
}

void CharacterModel::ResumeGfx() {
    _gfxController->ResumeGfx(GfxController::AllEffects, GfxController::AllEffects);
    for (const auto& ref : _gfxList)
        if (!ref.IsStale()) ref.Raw()->Resume();
    // Clears the countdown, so resuming early does not lead to a second resume from Tick.
    _gfxPauseTime = 0;
    ResumeAnimation();
}

void CharacterModel::SetGfxFlip(int num) {
    // An unchanged value costs nothing, so the flip may be set repeatedly.
    if (num == _flipValue) return;
    _flipValue = num;
    _gfxController->SetGfxFlip(num);
    for (const auto& ref : _gfxList)
        if (!ref.IsStale()) ref.Raw()->SetGfxFlip(num);
}

UniqueGfxRef CharacterModel::CreateAndPlayGfx(const std::string& attachBone, const std::string& path, float time,
                                              const Platform::Vector3& position, const Platform::Vector3& rotation,
                                              float scale, bool keepLocal, bool unflippable, bool worldRotation) {
    UniqueGfxRef ref = UniqueGfxUtility::CreateActorGfx(this, attachBone, path, time, position, rotation, scale, keepLocal,
                                                        unflippable, false, worldRotation);
    if (UniqueGfx* gfx = ref.Get("CreateAndPlayGfx")) gfx->Play(true);
    // Being in this list is what lets Tick clean the effect up and lets pause, flip and
    // ReleaseSelfGfx reach it.
    _gfxList.push_back(ref);
    return ref;
}

void CharacterModel::StopUniqueGfx(const UniqueGfxRef& gfx) {
    // Compares staleness as well as the pointer. Effects are reused, so the list can hold the same
    // object twice, once through a stale reference and once through a live one.
    auto it = std::find_if(_gfxList.begin(), _gfxList.end(), [&](const UniqueGfxRef& ref) {
        return ref.Raw() == gfx.Raw() && ref.IsStale() == gfx.IsStale();
    });
    if (it == _gfxList.end()) return;
    // Copied before the erase, which destroys the element and would also invalidate gfx if the
    // caller passed a reference into this list.
    const UniqueGfxRef ref = *it;
    _gfxList.erase(it);
    // A stale entry is only dropped, since finishing it would end the effect of its new holder.
    if (!ref.IsStale()) GfxManager::Instance().FinishUniqueGfx(ref.Raw());
}

void CharacterModel::ReleaseSelfGfx() {
    for (const auto& ref : _gfxList)
        if (!ref.IsStale()) GfxManager::Instance().FinishUniqueGfx(ref.Raw());
    _gfxList.clear();
}

int CharacterModel::ChangeFace(int faceID, float lastTime) {
    return ChangeFace(faceID, lastTime, FaceManager::FaceLevel::ACTION, false);
}

int CharacterModel::ChangeFace(int faceID, float lastTime, FaceManager::FaceLevel level, bool isOverride) {
    return _faceManager ? _faceManager->ChangeFace(faceID, lastTime, level, isOverride) : -1;
}

// Without a character, as after Destroy, the default face is 0.
int CharacterModel::GetDefaultFaceID() { return _character ? _character->GetDefaultFaceID() : 0; }

void CharacterModel::SetOverlayColor(const Platform::Color& color) {
    _overlayColor = color;
    SetMaterialProperty(Messages::OverlayColorProperty, color);
}

// Tick puts the default colour back when the time is over. Another hit sets the time anew instead
// of adding to it.
void CharacterModel::SetHurtMaterialColor(float lastTime) {
    SetOverlayColor(HurtMatColor);
    _matColorTimer.Redefine(lastTime);
}

void CharacterModel::PlayAudio(const std::string& audioName) {
    if (Platform::GameObject* go = GameObject()) VantorEngine::AudioEngine::PostEvent(audioName, go);
}

void CharacterModel::ActiveShadow(bool active) {
    if (Platform::Transform* shadow = _shadow.get()) shadow->gameObject()->SetActive(active);
}

void CharacterModel::SetCarrayingsActive(bool active) {
    // Remembered even when the bone is missing, so OnResourceLoaded can apply it. ActiveShadow
    // keeps no such record.
    _isCarrayingsActive = active;
    if (Platform::Transform* c = _carrayings.get()) c->gameObject()->SetActive(active);
}

std::string CharacterModel::ToString() const {
    Platform::GameObject* go = GameObject();
    return std::string("Client.Character.CharacterModel") + " : " + (go ? go->name() : std::string());
}

void CharacterModel::OnResourceLoaded(Platform::GameObject* go) {
    Model::OnResourceLoaded(go);
    // Children may have been added before this body had any bones, so they are attached now.
    for (auto& [index, child] : _childModels)
        if (child.model) AttachChildToBone(child.model->GameObject(), child.attachBone);
    _carrayings = GetBone(Messages::CarrayingsBone);
    _shadow = GetBone(Messages::ShadowBone);
    SetCarrayingsActive(_isCarrayingsActive);
    _gfxController->OnModelLoaded();
    _faceManager->onModelLoaded();
    SetDefaultMaterialColor();
    if (!_ragdollEabler.get()) {
        // Looks for an existing component first, so an object that already carries one does not
        // get a second.
        RagdollEnabler* r = go->GetComponent<RagdollEnabler>();
        if (!r) r = go->AddComponent<RagdollEnabler>();
        r->SetUp();
        _ragdollEabler = r;
    }
    // The name of the current action survives an unload, and the clip is started again on the new
    // object. It must be forced, because PlayAnimation otherwise ignores a request for the action
    // it already holds as current.
    if (!_curActionName.empty()) PlayAnimation(_curActionName, static_cast<int>(Platform::PlayMode::StopAll), true);
}

void CharacterModel::OnResourceUnloaded(Platform::GameObject* go) {
    // The bones and the ragdoll belong to the object being unloaded, so the cached references are
    // cleared before the base class runs. The children are recycled here too, ahead of the base
    // call.
    _carrayings = nullptr;
    _shadow = nullptr;
    _ragdollEabler = nullptr;
    RemoveAllChildModel();
    Model::OnResourceUnloaded(go);
}

// Clip animation.
bool CharacterModel::CheckAction(const std::string& name) {
    // Callers use the result of GetAction without a null check once this returns true. A missing
    // clip is reported and the caller gives up.
    if (HasAction(name)) return true;
    Platform::GameObject* go = GameObject();
    VantorEngine::Console::LogDesiner(Platform::Format(Messages::AnimationNotFound, go ? go->name() : std::string(), name));
    return false;
}

void CharacterModel::PlayAnimation(const std::string& animationName, int playMode, bool force) {
    Platform::Animation* a = animation();
    if (!a || !CheckAction(animationName)) return;
    Platform::AnimationState* state = GetAction(animationName);
    const auto mode = static_cast<Platform::PlayMode>(playMode);
    state->layer = 0;
    // Matches part of the name, so a clip called fight_idle takes this path too. Here force has no
    // effect: the crossfade happens even if the same idle is already current.
    if (animationName.find("idle") != std::string::npos) {
        // Every idle clip starts at the same, script-set point of its loop.
        state->time = CharacterUtility::IdlePassTime;
        a->CrossFade(animationName, 0.1f, mode);
        _curActionName = animationName;
    } else if (animationName == _curActionName) {
        // Without force, a request for the current action leaves it running undisturbed.
        if (!force) return;
        // A clip that plays once is stopped first so that Play begins it anew. Loop and PingPong
        // clips are not interrupted.
        if (state->wrapMode != Platform::WrapMode::Loop && state->wrapMode != Platform::WrapMode::PingPong)
            a->Stop(animationName);
        a->Play(animationName, mode);
    } else {
        _curActionName = animationName;
        state->time = 0;
        a->CrossFade(animationName, 0.1f, mode);
    }
}

void CharacterModel::AdditiveAnimation(const std::string& animationName, int animationLayer) {
    Platform::Animation* a = animation();
    if (!a || !CheckAction(animationName)) return;
    Platform::AnimationState* state = GetAction(animationName);
    const int layer = state->layer;
    // The layer is changed only around the queued call and put back afterwards, so later uses of
    // the same clip do not inherit it.
    state->layer = animationLayer;
    a->CrossFadeQueued(animationName, 0.1f, Platform::QueueMode::PlayNow);
    state->layer = layer;
}

void CharacterModel::PlayBlendAnimation(const std::string& actionName, float targetWeight, float fadeTime) {
    Platform::Animation* a = animation();
    if (!a || !CheckAction(actionName)) return;
    // Blending in the same action again stops it first, so that it starts over.
    if (actionName == _curBlendActionName) a->Stop(actionName);
    a->Blend(actionName, targetWeight, fadeTime);
    _curBlendActionName = actionName;
}

void CharacterModel::StopAnimation(const std::string& actionName) {
    if (Platform::Animation* a = animation()) a->Stop(actionName);
    // Forgetting the name lets the next PlayAnimation start the clip again, and keeps
    // OnResourceLoaded from bringing a stopped action back.
    if (_curActionName == actionName) _curActionName.clear();
    if (_curBlendActionName == actionName) _curBlendActionName.clear();
}

void CharacterModel::StopAllAnimation() {
    _curActionName.clear();
    _curBlendActionName.clear();
    if (Platform::Animation* a = animation()) a->Stop();
}

// Pauses by setting the speed to zero, so the clips keep their place.
void CharacterModel::PauseAnimation() {
    if (Platform::Animation* a = animation())
        for (const auto& s : a->states()) s->speed = 0.0f;
}

// Sets every speed to 1, not to the value it had before the pause.
void CharacterModel::ResumeAnimation() {
    if (Platform::Animation* a = animation())
        for (const auto& s : a->states()) s->speed = 1.0f;
}

float CharacterModel::GetAnimationLength(const std::string& animationName) {
    if (Platform::AnimationState* state = GetAction(animationName)) return state->length;
    VantorEngine::Console::LogError(Platform::Format(Messages::NoAnimeName, animationName));
    return 0.0f;
}

// Child models.
std::shared_ptr<VantorEngine::Model> CharacterModel::LoadChildModel(int index, const std::string& modelPath,
                                                                    const std::string& attachBone) {
    // Frees the slot first, so a model already there is recycled and not just overwritten. With
    // the same path, the reuse below may hand back that very model.
    RemoveChildModel(index);
    auto model = VantorEngine::RecyclableManager::Instance().Reuse<VantorEngine::Model>(modelPath);
    // A reused model can be loaded or loading already, and only one that is neither needs a load.
    if (!model->IsLoaded() && !model->IsLoading()) model->Load(modelPath);
    model->SetActive(true);
    _childModels[index] = ChildModel{attachBone, model};
    AttachChildToBone(model->GameObject(), attachBone);
    return model;
}

void CharacterModel::RemoveChildModel(int index) {
    auto it = _childModels.find(index);
    if (it == _childModels.end()) return;
    // The pointer is moved out before the erase, because the model is still needed for recycling
    // and its path.
    std::shared_ptr<VantorEngine::Model> model = std::move(it->second.model);
    _childModels.erase(it);
    if (model) VantorEngine::RecyclableManager::Instance().Recycle(model, model->ModelPath());
}

void CharacterModel::RemoveAllChildModel() {
    std::map<int, ChildModel> children;
    // The map is emptied before anything is recycled, so a repeated call, as when an unload
    // follows Destroy, finds no children to recycle twice.
    children.swap(_childModels);
    for (auto& [index, child] : children)
        if (child.model) VantorEngine::RecyclableManager::Instance().Recycle(child.model, child.model->ModelPath());
}

std::shared_ptr<VantorEngine::Model> CharacterModel::GetChildModel(int index) const {
    auto it = _childModels.find(index);
    return it == _childModels.end() ? nullptr : it->second.model;
}

// Adds only what is still loading, the body as well as its children.
void CharacterModel::PreloadCharacterModel(VantorEngine::ResourcePreloader* preloader) {
    if (!preloader) return;
    if (IsLoading()) preloader->Add(ResourceNode());
    for (const auto& [index, child] : _childModels)
        if (child.model && child.model->IsLoading()) preloader->Add(child.model->ResourceNode());
}

// The ragdoll.
RagdollEnabler* CharacterModel::Ragdoll() const { return _ragdollEabler.get(); }

bool CharacterModel::HasRagDoll() const {
    RagdollEnabler* r = _ragdollEabler.get();
    return r && r->HasRagDoll();
}

bool CharacterModel::ActiveRagDoll(const Platform::Vector3& force, const Platform::Vector3& torgue) {
    RagdollEnabler* r = _ragdollEabler.get();
    // On false nothing has been changed, and the body stays under animation.
    if (!_character || !r || !r->HasRagDoll()) return false;
    // The same scale goes to all three axes: a body facing left at x -1.2 with scale 1.2 becomes
    // (1.2, 1.2, 1.2).
    const float s = _character->characterData.scale;
    // Also undoes the facing mirror.
    if (Platform::Transform* t = Transform()) t->SetLocalScale({s, s, s});
    r->ActivateRagdoll();
    // Clips would otherwise go on writing the bones that physics now moves.
    if (Platform::Animation* a = animation()) a->SetEnabled(false);
    // The torque is given relative to the push, whose direction counts as forward. With a force
    // along x, a torque of (0, 0, 5) becomes (5, 0, 0).
    const Platform::Vector3 turned = Platform::Quaternion::LookRotation(force) * torgue;
    for (Platform::Rigidbody* body : r->GetRigidbodies()) {
        // Raised before the impulses are applied, since a rigidbody's spin is clamped to this
        // limit.
        body->maxAngularVelocity = 200.0f;
        body->maxDepenetrationVelocity = 200.0f;
        // Each body gets the full force, not a share of it, so a ragdoll with more bodies receives
        // more in total: 10 bodies at force 20 take 200.
        body->AddForce(force, Platform::ForceMode::Impulse);
        body->AddTorque(turned, Platform::ForceMode::Impulse);
    }
    if (const auto& t = _character->DataTemplate()) PlayGfx(t->deathRagdollGfxID, GfxPlayMode::StopAll);
    return true;
}

void CharacterModel::DeactiveRagDoll() {
    RagdollEnabler* r = _ragdollEabler.get();
    if (!r) return;
    // The ragdoll lets go of the bones before animation takes them over again.
    r->DeactiveRagdoll();
    if (Platform::Animation* a = animation()) a->SetEnabled(true);
}

// The manager.
std::shared_ptr<CharacterModel> CharacterModelManager::Spawn(const std::string& modelPath) {
    // The lookup creates an empty slot for a new path, which the next line fills with a pool.
    auto& pool = _modelPools[modelPath];
    if (!pool) pool = std::make_unique<CharacterModelPool>(modelPath);
    std::shared_ptr<CharacterModel> model = pool->Use();
    // Recycle finds the pool through this path, so it must be the key used here.
    model->_poolPath = modelPath;
    return model;
}

void CharacterModelManager::Recycle(const std::shared_ptr<CharacterModel>& model) {
    if (!model) {
        VantorEngine::Console::LogError(Messages::RecycleModelNull);
        return;
    }
    CharacterModelPool* pool = GetPool(model->PoolPath());
    // Happens when the pool was removed while the model was in use. The model is then reported and
    // not pooled.
    if (!pool) {
        VantorEngine::Console::LogError(Messages::RecycleModelFailed + model->PoolPath());
        return;
    }
    // Moves the model out of the way before it waits in the pool.
    model->SetPosition(CharacterUtility::FarPosition);
    pool->Recycle(model);
}

std::vector<std::string> CharacterModelManager::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [path, pool] : _modelPools) keys.push_back(path);
    return keys;
}

// Models already handed out are not called back; recycling one of them later ends in the error
// above unless Spawn has made a pool for that path again.
void CharacterModelManager::RemovePool(const std::string& modelPath) {
    auto it = _modelPools.find(modelPath);
    if (it == _modelPools.end()) return;
    it->second->Destroy();
    _modelPools.erase(it);
}

// Returns null for an unknown path and, unlike Spawn, creates nothing.
CharacterModelPool* CharacterModelManager::GetPool(const std::string& modelPath) {
    auto it = _modelPools.find(modelPath);
    return it == _modelPools.end() ? nullptr : it->second.get();
}

void CharacterModelManager::ResetForTests() {
    for (auto& [path, pool] : _modelPools) pool->Destroy();
    _modelPools.clear();
}

}  // namespace Client::Character
