/*
 * Wraps one model for effect previews: it loads the prefab, places the clone under a parent, plays
 * its animations and passes effect calls on to a GfxController. Loading ends in a callback, so
 * until then the class works without a model: setters do nothing, getters return defaults, and
 * PlayAnimation just notes the name. When the model arrives, the callback replaces the old one,
 * refreshes the root, animation and material references, starts the noted animation and finally
 * informs the controller. Tick must be called each frame for the effects to advance.
 */
#include "debug/scenes/GfxCharater.h"

#include <algorithm>
#include <cctype>

#include "SceneMessages.h"
#include "assets/ResourceTools.h"
#include "engine/Console.h"
#include "engine/TransformExtension.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/AudioEngine.h"

namespace VantorEngine {

namespace M = SceneMessages;
using Client::GfxController;

namespace {

// The short fade serves changes of the main animation and additive clips; blend clips fade in ten
// times as slowly, on a layer of their own.
constexpr float kCrossFade = 0.1f;
constexpr float kBlendFade = 1.0f;
constexpr int kBlendLayer = 1;

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

GfxCharater::GfxCharater()
    : _modelPath(M::DefaultModelPath),
      _curActionName(M::DefaultActionName),
      _gfxController(std::make_unique<GfxController>(this)) {}

GfxCharater::~GfxCharater() = default;

// Loads the stored path again and drops the running effects. RebuildCharacter in the editor game
// calls ReloadModel directly and so skips the second step.
void GfxCharater::Reset() {
    ReloadModel(_modelPath);
    _gfxController->Dispose();
}

// The path is stored as written but requested in lower case: "Hero/Body" asks for "hero/body".
void GfxCharater::ReloadModel(const std::string& path) {
    _modelPath = path;
    _Load(Lower(path));
}

void GfxCharater::_ReloadModel() { _Load(_modelPath); }

void GfxCharater::_Load(const std::string& path) {
    // The load may end after the actor is gone.
    std::weak_ptr<const void> alive = Liveness();
    // The callback captures a bare this, so the liveness token has to be tested before any member
    // is touched.
    ResourceTools::LoadResourcePrefab(path, [this, alive](const ResourcePrefabPtr& prefab) {
        if (!alive.expired()) _OnResourceLoaded(prefab);
    });
}

void GfxCharater::_OnResourceLoaded(const ResourcePrefabPtr& prefab) {
    // Cloned before the current model goes, so that a failed load keeps it.
    Platform::GameObject* clone = prefab ? prefab->CloneGameObject(nullptr) : nullptr;
    // A null prefab and a failed clone both end here. The warning names the prefab's own path if
    // there is one, else the requested path.
    if (!clone) {
        Console::LogWarning(M::ModelLoadFailed, prefab ? prefab->localPath() : _modelPath);
        return;
    }
    if (Platform::GameObject* old = _model.get()) Platform::Object::Destroy(old);
    _model = clone;
    Platform::Transform* root = clone->transform();
    _modelRoot = root;
    // Parented without keeping the world position and then reset, so the model sits exactly on its
    // parent, whatever transform the prefab was saved with. The parent is read now, not when the
    // load began.
    root->SetParent(parent.get(), false);
    root->SetLocalPosition(Vector3::zero());
    root->SetLocalRotation(Quaternion::identity());
    root->SetLocalScale(Vector3::one());
    _animation = clone->GetComponentInChildren<Platform::Animation>();
    // Also undoes an earlier PauseAnimation: a newly loaded model runs at normal speed.
    if (_animation.get()) _SetSpeed(1);
    // The name equals the current one, so with force set PlayAnimation takes its stop-and-play
    // branch and starts the clip without a cross-fade.
    if (!_curActionName.empty()) PlayAnimation(_curActionName, static_cast<int>(Platform::PlayMode::StopAll), true);
    // Materials of the old model must not stay in the list, or SetOverlayColor would go on
    // colouring them.
    materials.clear();
    for (Platform::Renderer* r : clone->GetComponentsInChildren<Platform::Renderer>()) {
        if (auto m = r->material()) materials.push_back(std::move(m));
    }
    // Comes last, when bones, animation and materials all belong to the new model.
    _gfxController->OnModelLoaded();
}

int GfxCharater::PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode) {
    // AllEffects is the starting value and is what the caller gets back if the controller assigns
    // no other id. Passed to StopGfx or PauseGfx, it does not single out one effect.
    int uniqueID = GfxController::AllEffects;
    _gfxController->PlayGfx(gfxData, uniqueID, playMode);
    return uniqueID;
}

int GfxCharater::PlayGfx(int id) {
    int uniqueID = GfxController::AllEffects;
    _gfxController->PlayGfx(id, uniqueID, Client::GfxPlayMode::StopAll, 0, true);
    return uniqueID;
}

void GfxCharater::PauseGfx(int id, int uniqueID) { _gfxController->PauseGfx(id, uniqueID); }
void GfxCharater::ResumeGfx(int id, int uniqueID) { _gfxController->ResumeGfx(id, uniqueID); }
void GfxCharater::StopGfx(int id, int uniqueID) { _gfxController->StopGfx(id, uniqueID); }
void GfxCharater::ClearGfxs() { _gfxController->Dispose(); }
void GfxCharater::Tick(float deltaTime) { _gfxController->Tick(deltaTime); }

void GfxCharater::Destroy() {
    if (Platform::GameObject* model = _model.get()) Platform::Object::Destroy(model);
}

// Replaces whatever was attached before. The old holders are destroyed first, so they are gone
// even if the new model or the bone is not found.
void GfxCharater::AttachBone(const std::string& modelPath, const std::string& attachBone) {
    for (const auto& holder : _childrenBones)
        if (Platform::GameObject* go = holder.get()) Platform::Object::Destroy(go);
    _childrenBones.clear();
    Platform::GameObject* holder = ResourceTools::LoadResourceGameObjectByPool(modelPath, nullptr, true);
    Platform::Transform* bone = GetAttachBone(attachBone);
    if (!bone || !holder) return;
    bone->DetachChildren();
    Platform::Transform* t = holder->transform();
    // Position and rotation are reset to the bone's, but the scale stays as the loaded object has
    // it.
    t->SetParent(bone, false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::identity());
    _childrenBones.emplace_back(holder);
}

Vector3 GfxCharater::GetPosition() const {
    Platform::Transform* root = _modelRoot.get();
    return root ? root->position() : Vector3::zero();
}

Quaternion GfxCharater::GetRotation() const {
    Platform::Transform* root = _modelRoot.get();
    return root ? root->rotation() : Quaternion::identity();
}

// Without a model the value is dropped, not kept for later: a model that arrives afterwards starts
// at its parent's origin.
void GfxCharater::SetPosition(const Vector3& position) {
    if (Platform::Transform* root = _modelRoot.get()) root->SetPosition(position);
}

void GfxCharater::SetRotation(const Quaternion& rotation) {
    if (Platform::Transform* root = _modelRoot.get()) root->SetRotation(rotation);
}

// Switches the main animation. A name the model does not have returns early and leaves the current
// name alone, so the next reload does not ask for a missing clip.
void GfxCharater::PlayAnimation(const std::string& animationName, int playMode, bool force) {
    if (animationName.empty()) return;
    if (Platform::Animation* a = _animation.get()) {
        Platform::AnimationState* state = a->State(animationName);
        if (!state) return;
        const auto mode = static_cast<Platform::PlayMode>(playMode);
        // AdditiveAnimation or PlayBlendAnimation may have moved this same state to another layer;
        // as main animation it belongs on layer 0.
        state->layer = 0;
        if (animationName == _curActionName) {
            // Stopping first makes the clip start over instead of carrying on from where it is.
            if (force) a->Stop();
            a->Play(animationName, mode);
        } else {
            // A state keeps its time from the last use, so it is rewound before the fade begins.
            state->time = 0;
            a->CrossFade(animationName, kCrossFade, mode);
        }
    }
    // Also without a model: the name is played when the model arrives.
    _curActionName = animationName;
}

// Plays a clip on its own layer over the main animation. The current name is not changed, so after
// a reload only the main animation comes back.
void GfxCharater::AdditiveAnimation(const std::string& animationName, int animationLayer) {
    Platform::Animation* a = _animation.get();
    if (animationName.empty() || !a) return;
    Platform::AnimationState* state = a->State(animationName);
    if (!state) return;
    state->layer = animationLayer;
    a->CrossFadeQueued(animationName, kCrossFade, Platform::QueueMode::PlayNow);
}

void GfxCharater::PlayBlendAnimation(const std::string& animNam, float, float) {
    Platform::Animation* a = _animation.get();
    Platform::AnimationState* state = a ? a->State(animNam) : nullptr;
    if (!state) return;
    state->layer = kBlendLayer;
    a->CrossFade(animNam, kBlendFade);
}

void GfxCharater::StopAnimation(const std::string& actionName) {
    if (Platform::Animation* a = _animation.get()) a->Stop(actionName);
}

// Speed belongs to the states, so all of them are set, not just the playing one. Pausing with 0
// keeps each clip at its present time, and resuming sets 1 throughout.
void GfxCharater::_SetSpeed(float speed) {
    if (Platform::Animation* a = _animation.get())
        for (const auto& s : a->states()) s->speed = speed;
}

void GfxCharater::PauseAnimation() { _SetSpeed(0); }
void GfxCharater::ResumeAnimation() { _SetSpeed(1); }

void GfxCharater::PlayAudio(const std::string& audioName) { AudioEngine::PostEvent(audioName, _model.get()); }

int GfxCharater::ChangeFace(int, float) { return -1; }
int GfxCharater::GetFlipValue() { return -1; }

// Reaches the materials collected when the model was loaded; objects hung on a bone later by
// AttachBone are not among them.
void GfxCharater::SetOverlayColor(const Platform::Color& color) {
    for (const auto& m : materials) m->SetColor(M::OverlayColor, color);
}

// Falls back in steps: the named bone, then the default root bone, then the model's root. Null
// therefore means that there is no model, not that the name was wrong.
Platform::Transform* GfxCharater::GetAttachBone(const std::string& attachBoneName) {
    Platform::Transform* root = _modelRoot.get();
    if (!root) return nullptr;
    if (Platform::Transform* bone = TransformExtension::DeepFindEx(root, attachBoneName)) return bone;
    if (Platform::Transform* bone = TransformExtension::DeepFindEx(root, M::RootBone)) return bone;
    return root;
}

}  // namespace VantorEngine
