/*
 * Drives a camera rig: the scene camera hangs under the rig's own object with a zero local pose,
 * so the rig carries the shot and the camera's local position stays free for the shake. Follow,
 * move, rotate and zoom calls are turned into events for a state machine, which Update ticks
 * before the base actor and the shake. The camera is held by handle and may be missing; its
 * property getters then return defaults and their setters do nothing. Bloom, color grading and
 * radial blur are components on the camera's object, while fog is written to the global render
 * settings.
 */
#include "presentation/camera/AdvancedCamera.h"

#include <cmath>
#include <limits>

#include "engine/GameObjectExtension.h"
#include "platform/EngineConsole.h"
#include "platform/Random.h"
#include "platform/RenderSettings.h"
#include "presentation/post/Bloom.h"
#include "presentation/post/RadialBlur.h"
#include "presentation/post/TonemappingColorGrading.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "presentation/PresentationMessages.h"

namespace VantorEngine {

using Platform::Quaternion;
using Platform::Vector3;

namespace {

constexpr float kDegToRad = 0.017453292f;
// The smallest positive float.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
const Vector3 kBackward(0, 0, -1);

}  // namespace

AdvancedCamera::AdvancedCamera(Platform::Camera* camera)
    : TransformActor(Platform::GameObject::Create(Client::PresentationMessages::RigObjectName), true),
      _dampingTimer(_DefaultDampingTime) {
    // The timer starts out expired, since no shake is running yet.
    _dampingTimer.Exceed();
    _fsm = std::make_unique<CameraFSM>(this);
    _fsm->Reset();
    SetCamera(camera);
}

// The camera belongs to the scene, not to the rig: it outlives the rig's object.
AdvancedCamera::~AdvancedCamera() {
    // Has to come before Dispose, while the rig still exists and the camera can be detached from
    // it.
    SetCamera(nullptr);
    Dispose();
}

void AdvancedCamera::SetCamera(Platform::Camera* camera) {
    // The outgoing camera keeps its world pose when detached, so it stays where it was. The
    // incoming one is attached without that and its local pose is reset, so it takes over the
    // rig's view.
    if (Platform::Transform* old = _cameraTransform.get()) old->SetParent(nullptr, true);
    _camera = camera;
    if (!camera) {
        _cameraTransform.Reset();
        _cameraGameObject.Reset();
        return;
    }
    Platform::Transform* t = camera->transform();
    _cameraTransform = t;
    _cameraGameObject = camera->gameObject();
    if (Platform::Transform* rig = Transform()) t->SetParent(rig, false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale(Vector3::one());
}

// ---- state machine operations -----------------------------------------------------------------

void AdvancedCamera::Follow(const CameraTarget& target) {
    // The target is stored even when it is empty; in that case no event is sent and the current
    // state goes on.
    FollowTarget = target;
    if (!HasTarget(target)) return;
    CameraFollowEvent e;
    Send(e);
}

bool AdvancedCamera::Stay() {
    // The follow target is dropped before the event is sent, here and in MoveTo, so the state
    // machine no longer finds one when it handles the event.
    FollowTarget.reset();
    CameraStayEvent e;
    return Send(e);
}

bool AdvancedCamera::MoveTo(const Vector3& destination, float movingTime) {
    FollowTarget.reset();
    CameraMoveEvent e;
    e.Destination = destination;
    e.MovingTime = movingTime;
    return Send(e);
}

void AdvancedCamera::RotateRound(const Vector3& axis, float speed, const CameraTarget& target) {
    // FollowTarget is left alone: the object to circle travels in the event only.
    CameraRotateEvent e;
    e.axis = axis;
    e.rotationSpeed = speed;
    e.target = target;
    Send(e);
}

bool AdvancedCamera::ZoomTargetGiven(const CameraTarget& target) const {
    if (HasTarget(target)) return true;
    Platform::EngineConsole::LogError(Client::PresentationMessages::NoZoomTarget);
    return false;
}

namespace {

std::shared_ptr<CameraZoomDirectionEvent> ZoomEvent(const ZoomData& pose, ZoomTargetDirection direction,
                                                    const CameraTarget& target, float time, float hold, bool autoExit) {
    auto e = std::make_shared<CameraZoomDirectionEvent>();
    e->ZoomDirectionData = pose;
    e->Direction = direction;
    e->Target = target;
    e->Time = time;
    e->HoldTime = hold;
    e->AutoExit = autoExit;
    return e;
}

}  // namespace

void AdvancedCamera::ZoomIn(const ZoomData& pose, float zoomIn, float stayTime, const CameraTarget& toTarget, bool autoExit) {
    if (!ZoomTargetGiven(toTarget)) return;
    Send(*ZoomEvent(pose, ZoomTargetDirection::To, toTarget, zoomIn, stayTime, autoExit));
}

void AdvancedCamera::ZoomOut(const ZoomData& pose, float zoomOut, const CameraTarget& fromTarget, bool autoExit) {
    if (!ZoomTargetGiven(fromTarget)) return;
    // The same direction as ZoomIn: only Zoom's chained leg blends back.
    Send(*ZoomEvent(pose, ZoomTargetDirection::To, fromTarget, zoomOut, 0, autoExit));
}

void AdvancedCamera::Zoom(const ZoomData& pose, ZoomTargetDirection, const CameraTarget& target, float zoomInTime,
                          float stayTime, float zoomOutTime, bool autoExit) {
    if (!ZoomTargetGiven(target)) return;
    auto a = ZoomEvent(pose, ZoomTargetDirection::To, target, zoomInTime, stayTime, autoExit);
    // The way back is prepared now and chained to the first event. It aims at the follow target as
    // it stands at this moment and has no hold time; a later Follow does not alter it.
    a->AotuNextEvent = ZoomEvent(pose, ZoomTargetDirection::From, FollowTarget, zoomOutTime, 0, autoExit);
    Send(*a);
}

void AdvancedCamera::ZoomExit() {
    CameraZoomExitEvent e;
    Send(e);
}

bool AdvancedCamera::ChangeZoomDirection(ZoomTargetDirection, float, bool, const CameraTarget& fromTarget) {
    if (!IsZoom()) return false;
    if (!HasTarget(fromTarget)) Platform::EngineConsole::LogError(Client::PresentationMessages::NoZoomTarget);
    return true;
}

bool AdvancedCamera::IsFollow() const { return CurrentStateType() == CameraFSMStateType::Follow; }
bool AdvancedCamera::IsMove() const { return CurrentStateType() == CameraFSMStateType::Move; }
bool AdvancedCamera::IsZoom() const { return CurrentStateType() == CameraFSMStateType::Zoom; }

// ---- engine camera ---------------------------------------------------------------------------

float AdvancedCamera::FOV() const {
    auto* c = GetCamera();
    return c ? c->fieldOfView : 0.0f;
}
void AdvancedCamera::SetFOV(float fov) {
    if (auto* c = GetCamera()) c->fieldOfView = fov;
}
float AdvancedCamera::Near() const {
    auto* c = GetCamera();
    return c ? c->nearClipPlane : 0.0f;
}
void AdvancedCamera::SetNear(float value) {
    if (auto* c = GetCamera()) c->nearClipPlane = value;
}
float AdvancedCamera::Far() const {
    auto* c = GetCamera();
    return c ? c->farClipPlane : 0.0f;
}
void AdvancedCamera::SetFar(float value) {
    if (auto* c = GetCamera()) c->farClipPlane = value;
}
Platform::Color AdvancedCamera::BackgroundColor() const {
    auto* c = GetCamera();
    return c ? c->backgroundColor : Platform::Color(1, 1, 1, 1);
}
void AdvancedCamera::SetBackgroundColor(const Platform::Color& color) {
    if (auto* c = GetCamera()) c->backgroundColor = color;
}
bool AdvancedCamera::Visible() const {
    auto* c = GetCamera();
    // Needs both an enabled component and an object active in its hierarchy. SetVisible changes
    // only the component, so this can stay false after SetVisible(true).
    return c && c->enabled() && c->gameObject()->activeInHierarchy();
}
void AdvancedCamera::SetVisible(bool visible) {
    if (auto* c = GetCamera()) c->SetEnabled(visible);
}

float AdvancedCamera::GetFollowPlaneWidth() const {
    auto* c = GetCamera();
    if (!c) return 0.0f;
    // Rotating a vector does not change its length, so d is the size of FollowDistance. With
    // distance 10, a field of view of 60 and aspect 1.5, the plane is 10 * 2 * tan(30°) = 11.55
    // high and 17.32 wide.
    float d = (((FollowRelativeRotation * RelativeTargetRotation) * kBackward) * FollowDistance).magnitude();
    return d * 2.0f * std::tan(FOV() * kDegToRad / 2.0f) * c->aspect();
}

Platform::Ray AdvancedCamera::ScreenPointToRay(const Vector3& screenPos) const {
    auto* c = GetCamera();
    return c ? c->ScreenPointToRay(screenPos) : Platform::Ray();
}

Vector3 AdvancedCamera::WorldToSceenPoint(const Vector3& worldPos) const {
    auto* c = GetCamera();
    return c ? c->WorldToScreenPoint(worldPos) : Vector3::zero();
}

// ---- shake -----------------------------------------------------------------------------------

void AdvancedCamera::SetCameraLocalPosition(const Vector3& p) {
    // Without a bound camera a shake only keeps its parameters.
    if (Platform::Transform* t = _cameraTransform.get()) t->SetLocalPosition(p);
}

void AdvancedCamera::StartShake(float dampTime) {
    if (dampTime > kTiny) {
        // The product in float: 10 × 0.3f is 3, not a little over.
        float periods = DampingFrequency * dampTime;
        // Rounds up to whole periods and adds a quarter, because the cosine is zero there and a
        // shake ended by the timer stops near the centre. Frequency 10 with a dampTime of 0.32
        // gives 3.2 periods, rounded up to 4, so the timer runs 4.25 / 10 = 0.425.
        _dampingTimer.Redefine((static_cast<float>(static_cast<int>(std::ceil(periods))) + 0.25f) / DampingFrequency);
    } else {
        // Zero and negative times, such as the -1 passed by the parameterless Damp, select the
        // default duration.
        _dampingTimer.Redefine(_DefaultDampingTime);
    }
    SetCameraLocalPosition(Vector3::zero());
    IsDamping = true;
}

void AdvancedCamera::Damp() {
    Damp(_DefaultDampingFactor, _DefaultDampingAmplitude, _DefaultDampingFrequency, _DefaultDampingDirection, -1);
}

void AdvancedCamera::Damp(float factor, float amplitude, float frequency, const Vector3& direction, float dampTime) {
    DampingFactor = factor;
    DampingAmplitude = amplitude;
    DampingFrequency = frequency;
    DampingDirection = direction;
    StartShake(dampTime);
    // The caller's direction has to hold for the whole shake, so redrawing is switched off,
    // including any left on by an earlier random shake.
    _randomDirection = false;
}

void AdvancedCamera::Damp(float factor, float amplitude, float frequency, bool randomDirection, float dampTime) {
    DampingFactor = factor;
    DampingAmplitude = amplitude;
    DampingFrequency = frequency;
    _randomDirection = randomDirection;
    // Used as it stands when no random direction is wanted, and overwritten by the draw below
    // otherwise.
    DampingDirection = Vector3(-1, 0, 0);
    if (_randomDirection) DrawRandomDirection();
    StartShake(dampTime);
}

void AdvancedCamera::DrawRandomDirection() {
    float r[6];
    for (float& v : r) v = Platform::Random::Range(1.0f, 2.0f);
    // Three of the draws are magnitudes from 1 to 2, and the other three only decide signs. Draws
    // of 1.2, 1.8, 1.7, 1.1, 1.5 and 1.6 give (1.2, -1.8, 1.5) before normalizing. No magnitude is
    // below 1, so each axis keeps at least a third of the final length.
    auto sign = [](float x) { return x > 1.5f ? 1.0f : -1.0f; };
    DampingDirection = Vector3(r[0] * sign(r[2]), r[1] * sign(r[3]), r[4] * sign(r[5])).normalized();
}

void AdvancedCamera::ShakeStep(float deltaTime) {
    // Without a camera the timer does not advance either, so the shake stands still and IsDamping
    // stays set.
    if (!_cameraTransform.get()) return;
    const bool exceeded = _dampingTimer.Increase(deltaTime);
    const double t = _dampingTimer.Current();
    // The offset is amplitude times a decaying exponential times a cosine. With amplitude 1,
    // factor 2 and frequency 10, at t = 0.1 the decay is 0.82 and the cosine has completed one
    // turn to 1, so the camera is 0.82 along the direction.
    const float e = static_cast<float>(std::exp(-(static_cast<double>(DampingFactor) * t)));
    const double omega = static_cast<double>(DampingFrequency) * 6.283185307179586;
    const float c = static_cast<float>(std::cos(omega * t));
    SetCameraLocalPosition(DampingDirection * (DampingAmplitude * e * c));
    // A new direction is drawn only where the cosine is zero or has just changed sign. The offset
    // is near zero there, so the change of direction does not show as a jump.
    if ((std::fabs(c) < kTiny || c * lastCos < 0) && _randomDirection) DrawRandomDirection();
    lastCos = c;
    // Without a damping factor the swing does not fade, so the timer has to end it. With a factor
    // the timer is not consulted, and the shake runs until its envelope has shrunk to zero in
    // float.
    const bool ended = DampingFactor < kTiny ? exceeded : DampingAmplitude * e < kTiny;
    if (ended) {
        // The last offset is taken back, otherwise the camera would stay shifted against the rig.
        SetCameraLocalPosition(Vector3::zero());
        _dampingTimer.Exceed();
        IsDamping = false;
    }
}

void AdvancedCamera::Update(float deltaTime) {
    _fsm->Tick(deltaTime);
    TransformActor::Tick(deltaTime);
    // Touches only the camera's local position, so the shake rides on the pose the rig was given
    // in this update.
    if (IsDamping) ShakeStep(deltaTime);
}

// Null as soon as the camera component is gone, even if the object that carried it still exists.
Platform::GameObject* AdvancedCamera::CameraObject() const { return _camera.get() ? _cameraGameObject.get() : nullptr; }

void AdvancedCamera::SetShaderBloomID(int id) {
    Platform::GameObject* go = CameraObject();
    if (!go) return;
    auto* bloom = VantorEngine::GameObjectExtension::AddComponentEx<ArtEffect::Bloom>(go);
    if (!bloom) return;
    bloom->runAdd = true;
    // The changed flag is raised only for a different id, so setting the same id again does not
    // signal a new template.
    if (bloom->_shaderBloomTemplateID != id) {
        bloom->_shaderBloomTemplateID = id;
        bloom->_shaderBloomTemplateChanged = true;
    }
    // An id of zero or less is still stored but keeps the effect off, as does BloomEnabled being
    // false. Color grading below depends on the id alone.
    bloom->SetEnabled(BloomEnabled && id > 0);
}

void AdvancedCamera::SetShaderColorGradingID(int id) {
    Platform::GameObject* go = CameraObject();
    if (!go) return;
    auto* grading = VantorEngine::GameObjectExtension::AddComponentEx<ArtEffect::TonemappingColorGrading>(go);
    if (!grading) return;
    grading->runAdd = true;
    if (grading->_shaderTonemappingColorGradingTemplateID != id) {
        grading->_shaderTonemappingColorGradingTemplateID = id;
        grading->_shaderTonemappingColorGradingTemplateChanged = true;
    }
    grading->SetEnabled(id > 0);
}

void AdvancedCamera::SetShaderBloomEnabled(bool on) {
    // Kept even without a camera or a bloom component, because SetShaderBloomID reads it when it
    // sets the effect up.
    BloomEnabled = on;
    Platform::GameObject* go = CameraObject();
    if (!go) return;
    if (auto* bloom = go->GetComponent<ArtEffect::Bloom>()) bloom->SetEnabled(BloomEnabled && bloom->_shaderBloomTemplateID > 0);
}

void AdvancedCamera::SetShaderFogEnabled(bool on) {
    FogEnabled = on;
    Platform::RenderSettings::fog() = on;
}

void AdvancedCamera::SetShaderFogID(int id) {
    // An id passed while fog is off is not remembered, so it has to be passed again once fog is
    // back on.
    if (!FogEnabled) return;
    using Platform::RenderSettings;
    std::shared_ptr<StaticData::ShaderFogTemplate> fog;
    if (id > 0 && _camera.get()) fog = StaticData::TemplateManager::Instance().GetTemplate<StaticData::ShaderFogTemplate>(id, true);
    if (!fog) {
        // Reached with an id of zero or less, without a camera, or when no template is found.
        // FogEnabled stays true, so a later valid id brings the fog back.
        RenderSettings::fog() = false;
        return;
    }
    // The template's own `enabled` has no say: a template means fog.
    RenderSettings::fog() = true;
    RenderSettings::fogColor() = fog->fogColor;
    RenderSettings::fogMode() = static_cast<Platform::FogMode>(fog->mode);
    RenderSettings::fogStartDistance() = fog->fogStart;
    RenderSettings::fogEndDistance() = fog->fogEnd;
    RenderSettings::fogDensity() = fog->fogDensity;
}

void AdvancedCamera::SetRadialBlurActive(bool active) {
    Platform::GameObject* go = CameraObject();
    if (!go) return;
    auto* blur = go->GetComponent<ArtEffect::RadialBlur>();
    // The component is created the first time blur is switched on; switching it off on a camera
    // that has none adds nothing.
    if (!blur && active) blur = go->AddComponent<ArtEffect::RadialBlur>();
    if (blur) blur->SetEnabled(active);
}

void AdvancedCamera::SetRadialBlurParams(float intension) {
    Platform::GameObject* go = CameraObject();
    // Does not create the component, so a strength set before blur was first activated is dropped.
    // The centre below follows the same rule.
    if (auto* blur = go ? go->GetComponent<ArtEffect::RadialBlur>() : nullptr) blur->Strength = intension;
}

void AdvancedCamera::SetRadialBlurCenterParams(float centerX, float centerY) {
    Platform::GameObject* go = CameraObject();
    if (auto* blur = go ? go->GetComponent<ArtEffect::RadialBlur>() : nullptr) {
        blur->CenterX = centerX;
        blur->CenterY = centerY;
    }
}

}  // namespace VantorEngine
