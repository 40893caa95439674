/*
 * Turns effect templates into what the player sees and hears: camera shake and zoom, blur,
 * inverted colours, swinging UI parts, paused visuals, sounds and changed time scales. The hooks
 * that need a template cast effectData to their own type and cope with a mismatch, mostly by doing
 * nothing. Lasting effects follow one path: activation stores state and applies the first value,
 * ticks follow the effect timer, and deactivation puts the neutral value back. Much of what they
 * change is global, such as the main camera and the time scales, so effects running together
 * overwrite each other's values.
 */
#include "skills/PresentationEffects.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "app/TimeManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/scene/Camera.h"
#include "platform/ui/RectTransform.h"
#include "presentation/EffectManagers.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/ui/Manifest.h"
#include "skills/CurveKeyFrameUtil.h"
#include "skills/ISkillActor.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {

namespace SD = StaticData;
using Client::Character::Character;

// "The smallest positive float" of the engine: the smallest denormal.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

template <class T>
const T* DataOf(const std::shared_ptr<SD::EffectTemplate>& data) {
    // Null for missing data as well as for a template of another type, so one test at the caller
    // covers both.
    return dynamic_cast<const T*>(data.get());
}

VantorEngine::AdvancedCamera* MainCamera() { return VantorEngine::CameraManager::Instance().MainCamera.get(); }

}  // namespace

// Damp.
void DampEffect::_Damp() {
    const auto* t = DataOf<SD::DampEffectTemplate>(effectData);
    auto owner = Owner();
    if (!t || !owner) return;
    // The camera shakes only if some target matches the template's own area and type filter.
    if (!Client::Character::CharacterManager::Instance().HasTarget(owner.get(), t->areaType, t->radius, t->range, t->height,
                                                          t->targetType, t->characterType, false))
        return;
    // A duration of zero or less is passed on as -1.
    const float time = t->dampTime > kEpsilon ? t->dampTime : -1.0f;
    VantorEngine::AdvancedCamera* camera = MainCamera();
    if (!camera) return;
    if (t->random) camera->Damp(t->factor, t->amplitude, t->frequency, true, time);
    else camera->Damp(t->factor, t->amplitude, t->frequency, t->direction, time);
}

// CutFrame.
void CutFrameEffect::_OnStart() {
    const auto* t = DataOf<SD::CutFrameEffectTemplate>(effectData);
    if (!t) return;
    CharacterList list;
    Collection(list, false);
    // Leaving here keeps a miss from pausing the attacker, who is added to the list only
    // afterwards.
    if (list.empty()) return;
    // The attacker pauses with its victims.
    if (auto owner = Owner()) {
        // The owner need not be a character itself, so its root actor is looked up. The search
        // below keeps an attacker that was already collected from being paused twice.
        if (auto root = std::dynamic_pointer_cast<Character>(owner->GetRootActor())) {
            if (std::find(list.begin(), list.end(), root) == list.end()) list.push_back(root);
        }
    }
    for (const auto& c : list) {
        if (c->Model) c->Model->PauseGfx(t->cutFrameTime);
        c->OnReceiveEffect(this);
    }
}

// UIDamp.
void UIDampEffect::_OnActivate() {
    const auto* t = DataOf<SD::UIDampEffectTemplate>(effectData);
    // The timer is marked as run out and the lists are emptied first, so that an early return
    // leaves nothing for _OnTick to move.
    _dampingTimer.Exceed();
    _uiTrans.clear();
    _uiOrgPos.clear();
    if (!t) return;
    Platform::GameObject* uiRoot = Platform::GameObject::Find("UIRoot");
    if (t->UIDampList && uiRoot) {
        for (const auto& data : *t->UIDampList) {
            if (!data) continue;
            Platform::Transform* child = uiRoot->transform()->Find(data->UIRoot.str());
            if (!child || !data->UIDamps) continue;
            auto* manifest = child->gameObject()->GetComponent<VantorEngine::Manifest>();
            if (!manifest) continue;
            for (const auto& name : *data->UIDamps) {
                if (auto* rect = manifest->GetItem<Platform::RectTransform>(name.str())) {
                    // Both lists grow together: entry i of _uiOrgPos is the resting place of entry
                    // i of _uiTrans, and the tick and deactivation code rely on that.
                    _uiTrans.emplace_back(rect->transform());
                    _uiOrgPos.push_back(rect->transform()->localPosition());
                }
            }
        }
    }
    // The draws come in this order, always five.
    _dampingFactor = t->dampingFactor + Platform::Random::Range(-5.0f, 5.0f);
    _dampingAmplitude = t->dampingAmplitude + Platform::Random::Range(-20.0f, 20.0f);
    _dampingFrequency = t->dampingFrequency + Platform::Random::Range(-0.2f, 0.2f);
    const float x = t->dampingDirection.x + Platform::Random::Range(-0.2f, 0.2f);
    const float y = t->dampingDirection.y + Platform::Random::Range(-0.2f, 0.2f);
    // Normalizing keeps the drawn direction from changing the strength of the swing, which comes
    // from the amplitude alone. z stays 0, so the parts move within the UI plane.
    _dampingDirection = Platform::Vector3(x, y, 0).normalized();
    _dampingTimer.Reset();
}

void UIDampEffect::_OnTick(float deltaTime) {
    float offset = 0;
    if (_dampingTimer.IsNotExceed()) {
        _dampingTimer.Increase(deltaTime);
        const float time = _dampingTimer.Current();
        // A cosine inside an exponentially shrinking envelope. With amplitude 100, factor 5 and
        // frequency 5, the envelope at 0.2 seconds is 100 * exp(-1), about 36.8, and the cosine
        // has finished one full turn, so the offset is 36.8.
        const float envelope = _dampingAmplitude * std::exp(-_dampingFactor * time);
        // Since kEpsilon is the smallest positive float, this is true only for an envelope of zero
        // or less. A template amplitude of 10 with a draw of -15 gives -5 and ends the swing on
        // its first tick.
        if (envelope < kEpsilon) _dampingTimer.Exceed();
        else offset = envelope * std::cos(_dampingFrequency * 2.0f * std::numbers::pi_v<float> * time);
    }
    // Positions are computed from the stored resting place and not from the current one, so
    // offsets do not add up. Once the timer has run out the offset is 0 and the parts sit at rest.
    // A transform may be gone by now, hence the test.
    for (size_t i = 0; i < _uiTrans.size(); ++i)
        if (Platform::Transform* tr = _uiTrans[i].get()) tr->SetLocalPosition(_uiOrgPos[i] + _dampingDirection * offset);
}

// The resting places are written back before the lists are cleared, because a swing can be cut off
// at any offset.
void UIDampEffect::_OnDeactivate() {
    for (size_t i = 0; i < _uiTrans.size(); ++i)
        if (Platform::Transform* tr = _uiTrans[i].get()) tr->SetLocalPosition(_uiOrgPos[i]);
    _uiTrans.clear();
    _uiOrgPos.clear();
}

// Screen effects.
void SkillScreenEffect::_OnActivate() {
    if (auto t = std::dynamic_pointer_cast<SD::SkillScreenEffectTemplate>(effectData))
        ScreenEffectManager::Instance().ApplyEffects(t);
}

// Curves.
void CurveEffect::_SetCurve(const StaticData::Array<std::shared_ptr<StaticData::CurveKeyFrame>>& keys) {
    // Missing keys give an empty curve, so an instance used again does not keep the curve of its
    // last run.
    auto converted = CurveKeyFrameUtil::ToKeyFrames(keys);
    _curve.SetKeys(converted ? std::move(*converted) : std::vector<Platform::Keyframe>{});
}

void CurveEffect::Recycle() {
    _curve.ClearKeys();
    CollectableEffect::Recycle();
}

// TimeScale.
void TimeScaleEffect::_OnActivate() {
    const auto* t = DataOf<SD::TimeScaleEffectTemplate>(effectData);
    _SetCurve(t ? t->CurveKeys : std::nullopt);
    // The value at time 0 is applied here, so the scale changes at once and not on the first tick.
    TimeManager::Instance().SetGlobalExtraTimeScale(_curve.Evaluate(0));
}

// Returns whether the effect is still alive. Before its targets are collected it stays alive
// without using up any time. The step passed in is ignored.
bool TimeScaleEffect::Tick(float) {
    if (!IsActive()) return false;
    if (!_collected) return true;
    // Base-scaled time: the slow-down must not slow its own end.
    const bool exceeded = _effectTimer.Increase(TimeManager::Instance().GetGlobalBaseDeltaTime());
    // The last curve value is written before deactivation sets the scale back to 1. In the other
    // order the curve's value would be what remains.
    _OnTick(0);
    if (exceeded) _OnDeactivate();
    return IsActive();
}

void TimeScaleEffect::_OnTick(float) {
    TimeManager::Instance().SetGlobalExtraTimeScale(_curve.Evaluate(_effectTimer.Current()));
}

void TimeScaleEffect::_OnDeactivate() {
    TimeManager::Instance().SetGlobalExtraTimeScale(1);
    _curve.ClearKeys();
}

// SpecialTimeScale.
void SpecialTimeScaleEffect::_OnActivate() {
    const auto* t = DataOf<SD::SpecialTimeScaleEffectTemplate>(effectData);
    // Without a template the time is 0, which also keeps the line that reads t below from being
    // reached.
    const float slow = t ? t->slowEffectTime : 0.0f;
    _effectTimer.Redefine(slow);
    // A zero slow time ends inside this activation; its ratio is never applied.
    if (slow > 0) TimeManager::Instance().SetSpecialTimeScale(t->effectTime / slow);
}

bool SpecialTimeScaleEffect::Tick(float) {
    if (!IsActive()) return false;
    if (!_collected) return true;
    // Base time is used here too, so slowEffectTime is not lengthened by the scale this effect
    // sets.
    if (_effectTimer.Increase(TimeManager::Instance().GetGlobalBaseDeltaTime())) _OnDeactivate();
    return IsActive();
}

void SpecialTimeScaleEffect::_OnDeactivate() { TimeManager::Instance().SetSpecialTimeScale(1); }

// CameraZoom.
CameraZoomEffect::CameraZoomEffect() : _zoomTarget(std::make_shared<CameraZoomTarget>()) {
    _zoomData.FollowDistance = 20;
    _zoomData.FollowRelativePosition = Platform::Vector3(0, 1, 0);
    _zoomData.FollowRelativeRotation = Platform::Quaternion::identity();
}

void CameraZoomEffect::_OnActivate() {
    const auto* t = DataOf<SD::CameraZoomEffectTemplate>(effectData);
    auto owner = Owner();
    _camera = VantorEngine::CameraManager::Instance().MainCamera;
    if (!t || !owner || !_camera || _receivers.empty()) return;
    const auto& first = _receivers.front();
    // The zoom aims at the midpoint between the owner and the first receiver, taken once at
    // activation; later receivers have no influence.
    _zoomTarget->SetPosition((owner->GetActorPosition() + first->GetActorPosition()) / 2.0f);
    _zoomData.FollowDistance = t->followDistance;
    // Relative position and rotation are copied from the camera as it is now, so that the zoom
    // changes the distance and keeps the view angle.
    _zoomData.FollowRelativePosition = _camera->FollowRelativePosition;
    _zoomData.FollowRelativeRotation = _camera->FollowRelativeRotation;
    // The middle duration is what remains of the effect after both transitions: 3 seconds with 0.5
    // in and 0.5 out leaves 2.
    _camera->Zoom(_zoomData, VantorEngine::ZoomTargetDirection::To, _zoomTarget, t->zoomInTime,
                  t->effectTime - t->zoomInTime - t->zoomOutTime, t->zoomOutTime, true);
}

void CameraZoomEffect::Recycle() {
    // The camera reference is dropped so that a pooled instance does not hold on to it.
    _camera = nullptr;
    CollectableEffect::Recycle();
}

// Visual effects and sounds on characters.
void PlayUniqueGFXEffect::_OnActivate() {
    const auto* t = DataOf<SD::PlayUniqueGFXEffectTemplate>(effectData);
    if (!t) return;
    for (const auto& r : _receivers) {
        // A receiver without a model shows nothing but is still told about the effect, as in
        // PlayGFXEffect.
        if (r->Model)
            r->Model->CreateAndPlayGfx(t->gfxAttachBone.str(), t->gfxPath.str(), t->effectTime, t->position, t->rotation,
                                       t->scale, t->local, t->unflippable, false);
        r->OnReceiveEffect(this);
    }
}

void PlaySFXEffect::_OnActivate() {
    const auto* t = DataOf<SD::PlaySFXEffectTemplate>(effectData);
    if (!t) return;
    const std::string sfx = t->sfxName.str();
    if (t->targetType == EffectTargetType::Self) {
        // Once on the owner, however many receivers were collected.
        if (auto owner = Owner()) {
            owner->PlayAudio(sfx);
            owner->OnReceiveEffect(this);
        }
        return;
    }
    for (const auto& r : _receivers) {
        r->PlayAudio(sfx);
        r->OnReceiveEffect(this);
    }
}

void PlayGFXEffect::_OnActivate() {
    const auto* t = DataOf<SD::PlayGFXEffectTemplate>(effectData);
    if (!t) return;
    for (const auto& r : _receivers) {
        if (r->Model) r->Model->PlayGfx(t->gfxID, GfxPlayMode::StopAll);
        r->OnReceiveEffect(this);
    }
}

// RadialBlur.
void RadialBlurEffect::_OnActivate() {
    const auto* t = DataOf<SD::RadialBlurEffectTemplate>(effectData);
    _SetCurve(t ? t->IntensionKeys : std::nullopt);
    VantorEngine::AdvancedCamera* camera = MainCamera();
    if (!camera) return;
    camera->SetRadialBlurActive(true);
    auto owner = Owner();
    if (Platform::Camera* engineCamera = camera->GetCamera(); engineCamera && owner) {
        // The blur is centred on the middle of the owner's body, half its height above its
        // position. This is done only at activation, so the centre does not follow an owner who
        // moves.
        const Platform::Vector3 centre = owner->GetActorPosition() + Platform::Vector3(0, owner->GetActorHeight() * 0.5f, 0);
        const Platform::Vector3 p = engineCamera->WorldToScreenPoint(centre);
        // Pixels become fractions of the screen: 960 on a screen 1920 wide gives 0.5.
        camera->SetRadialBlurCenterParams(p.x / static_cast<float>(Platform::Screen::width()),
                                          p.y / static_cast<float>(Platform::Screen::height()));
    }
    camera->SetRadialBlurParams(_curve.Evaluate(0));
}

void RadialBlurEffect::_OnTick(float) {
    if (VantorEngine::AdvancedCamera* camera = MainCamera()) camera->SetRadialBlurParams(_curve.Evaluate(_effectTimer.Current()));
}

void RadialBlurEffect::_OnDeactivate() {
    // The camera is fetched afresh and may be missing, but the curve is cleared either way.
    if (VantorEngine::AdvancedCamera* camera = MainCamera()) camera->SetRadialBlurActive(false);
    _curve.ClearKeys();
}

// InvertColor.
void InvertColorEffect::_OnActivate() {
    Platform::GameObject* uiCamera = Platform::GameObject::Find("UICamera");
    if (!uiCamera) return;
    auto* effect = uiCamera->GetComponent<VantorEngine::ArtEffect::InverseColor>();
    // The component is remembered so that deactivation switches off the same one. It may be null
    // here or gone by then, which is why _OnDeactivate tests it again.
    _effect = effect;
    if (effect) effect->SetEnabled(true);
}

void InvertColorEffect::_OnDeactivate() {
    if (auto* effect = _effect.get()) effect->SetEnabled(false);
    _effect = nullptr;
}

// Writes the same global extra scale as TimeScaleEffect, so the later write wins, and a
// TimeScaleEffect that ends also replaces this ratio with 1.
void ChangeTimeScaleEffect::_OnActivate() {
    if (const auto* t = DataOf<SD::ChangeTimeScaleEffectTemplate>(effectData))
        TimeManager::Instance().SetGlobalExtraTimeScale(t->ratio);
}

}  // namespace Client::Skill
