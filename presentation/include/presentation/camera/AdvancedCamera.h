#pragma once
// The one game camera: the engine's main camera wrapped in a rig object ("CameraMgr") that the
// state machine moves and turns; the camera itself shakes inside the rig with a damped cosine.
// Operations on the engine camera fall back to neutral values while none is bound.
#include <memory>

#include "platform/Math.h"
#include "platform/scene/Camera.h"
#include "presentation/camera/CameraFSM.h"
#include "presentation/camera/TransformActor.h"

namespace VantorEngine {

class AdvancedCamera : public TransformActor {
public:
    static constexpr float _DefaultDampingFactor = 15.0f;
    static constexpr float _DefaultDampingAmplitude = 0.2f;
    static constexpr float _DefaultDampingFrequency = 10.0f;
    static constexpr float _DefaultDampingTime = 1000000.0f;
    static inline const Platform::Vector3 _DefaultDampingDirection = Platform::Vector3(0, 1, 0);

    explicit AdvancedCamera(Platform::Camera* camera);
    ~AdvancedCamera() override;

    // A zoom pose kept for the scripts; the rig never reads it.
    ZoomData ZoomContent;
    bool FollowAbsoluteRange = false;
    // x is world x, y is world z.
    Platform::Vector2 FollowCenter = Platform::Vector2(-30, 0);
    float FollowRange = 15;
    float FollowDistance = 10;
    bool FollowRelativeTargetPosition = true;
    bool FollowRelativeTargetRotation = false;
    Platform::Vector3 FollowRelativePosition = Platform::Vector3(0, 1, 0);
    Platform::Quaternion FollowRelativeRotation = Platform::Quaternion::identity();
    Platform::Quaternion RelativeTargetRotation = Platform::Quaternion::identity();
    float FollowSmoothTime = 0.1f;
    float DampingFactor = _DefaultDampingFactor;
    float DampingAmplitude = _DefaultDampingAmplitude;
    float DampingFrequency = _DefaultDampingFrequency;
    Platform::Vector3 DampingDirection = _DefaultDampingDirection;
    CameraTarget FollowTarget;
    bool IsDamping = false;
    bool FogEnabled = true;
    bool BloomEnabled = true;

    // Detaches the bound camera (world pose kept) and attaches the new one at the rig's origin.
    void SetCamera(Platform::Camera* camera);
    Platform::Camera* GetCamera() const { return _camera.get(); }

    void Follow(const CameraTarget& target);
    bool Stay();
    bool MoveTo(const Platform::Vector3& destination, float movingTime);
    void RotateRound(const Platform::Vector3& axis, float speed, const CameraTarget& target);
    void ZoomIn(const ZoomData& pose, float zoomIn, float stayTime, const CameraTarget& toTarget, bool autoExit);
    void ZoomOut(const ZoomData& pose, float zoomOut, const CameraTarget& fromTarget, bool autoExit);
    // Blends to the pose on `target`, holds, then blends back onto the follow target of this
    // moment; `direction` is not used.
    void Zoom(const ZoomData& pose, ZoomTargetDirection direction, const CameraTarget& target, float zoomInTime,
              float stayTime, float zoomOutTime, bool autoExit);
    void ZoomExit();
    bool ChangeZoomDirection(ZoomTargetDirection direction, float time, bool autoExit, const CameraTarget& fromTarget);
    bool IsFollow() const;
    bool IsMove() const;
    bool IsZoom() const;
    int CurrentStateType() const { return _fsm->CurrentStateType(); }

    float FOV() const;
    void SetFOV(float fov);
    float Near() const;
    void SetNear(float value);
    float Far() const;
    void SetFar(float value);
    Platform::Color BackgroundColor() const;
    void SetBackgroundColor(const Platform::Color& color);
    bool Visible() const;
    void SetVisible(bool visible);
    float GetFollowPlaneWidth() const;
    Platform::Ray ScreenPointToRay(const Platform::Vector3& screenPos) const;
    Platform::Vector3 WorldToSceenPoint(const Platform::Vector3& worldPos) const;

    void Damp();
    void Damp(float factor, float amplitude, float frequency, const Platform::Vector3& direction, float dampTime);
    void Damp(float factor, float amplitude, float frequency, bool randomDirection, float dampTime);

    // Once per frame: the state machine, the glides, then the shake.
    void Update(float deltaTime);

    // Post-effect switches. The components sit on the bound camera's object, added on first
    // need; without a bound camera these do nothing (fog: switch the global fog off).
    void SetShaderBloomID(int id);
    void SetShaderColorGradingID(int id);
    void SetShaderBloomEnabled(bool on);
    // Also the engine's global fog switch.
    void SetShaderFogEnabled(bool on);
    // Nothing while FogEnabled is false.
    void SetShaderFogID(int id);
    void SetRadialBlurActive(bool active);
    void SetRadialBlurParams(float intension);
    void SetRadialBlurCenterParams(float centerX, float centerY);

private:
    bool Send(FSM::FSMEvent& e) { return _fsm->Input(&e); }
    bool ZoomTargetGiven(const CameraTarget& target) const;
    void StartShake(float dampTime);
    void ShakeStep(float deltaTime);
    void DrawRandomDirection();
    void SetCameraLocalPosition(const Platform::Vector3& p);
    // The bound camera's object, or null.
    Platform::GameObject* CameraObject() const;

    Timer _dampingTimer;
    Platform::Handle<Platform::Camera> _camera;
    Platform::TransformHandle _cameraTransform;
    Platform::GameObjectHandle _cameraGameObject;
    bool _randomDirection = false;
    float lastCos = 1;
    std::unique_ptr<CameraFSM> _fsm;
};

}  // namespace VantorEngine
