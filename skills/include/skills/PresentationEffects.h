#pragma once
// The effect classes that make a skill felt rather than change the rules: camera shakes and
// zooms, hit stop, shaking interface elements, full-screen interface effects, colour
// inversion, changes of the game's time scales, and sounds and visual effects on characters.
#include <memory>
#include <vector>

#include "assets/scene/Node.h"
#include "platform/AnimationCurve.h"
#include "presentation/camera/AdvancedCamera.h"
#include "presentation/post/InverseColor.h"
#include "skills/Effect.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

// Shakes the main camera at its start and on every interval while the area holds a target.
class DampEffect : public Effect {
public:
    void _OnStart() override { _Damp(); }
    void _OnInterval() override { _Damp(); }

private:
    void _Damp();
};

// The hit stop: pauses the receivers' effects and clips, and the attacker's with them.
class CutFrameEffect : public Effect {
public:
    void _OnStart() override;
};

// Shakes named interface elements under "UIRoot" with a damped cosine.
class UIDampEffect : public CollectableEffect {
public:
    void _OnActivate() override;
    void _OnTick(float deltaTime) override;
    void _OnDeactivate() override;

private:
    float _dampingFactor = 0;
    float _dampingAmplitude = 0;
    float _dampingFrequency = 0;
    Platform::Vector3 _dampingDirection;
    VantorEngine::Timer _dampingTimer{-1.0f};
    std::vector<Platform::TransformHandle> _uiTrans;
    std::vector<Platform::Vector3> _uiOrgPos;
};

class SkillScreenEffect : public CollectableEffect {
public:
    void _OnActivate() override;
};

// A collectable effect that follows a curve of its record; the keys are set at activation and
// cleared at deactivation and recycling.
class CurveEffect : public CollectableEffect {
public:
    void Recycle() override;

protected:
    void _SetCurve(const StaticData::Array<std::shared_ptr<StaticData::CurveKeyFrame>>& keys);
    Platform::AnimationCurve _curve;
};

// The global extra time scale along a curve over base-scaled time.
class TimeScaleEffect : public CurveEffect {
public:
    bool Tick(float deltaTime) override;
    void _OnActivate() override;
    void _OnTick(float deltaTime) override;
    void _OnDeactivate() override;
};

// The special clock runs `effectTime` seconds while `slowEffectTime` seconds of base-scaled
// time pass.
class SpecialTimeScaleEffect : public CollectableEffect {
public:
    bool Tick(float deltaTime) override;
    void _OnActivate() override;
    void _OnDeactivate() override;
};

class CameraZoomEffect : public CollectableEffect {
public:
    // A stand-still point the camera zooms to.
    class CameraZoomTarget : public VantorEngine::ITransform {
    public:
        Platform::Vector3 GetPosition() const override { return _pos; }
        Platform::Quaternion GetRotation() const override { return _rot; }
        void SetPosition(const Platform::Vector3& pos) override { _pos = pos; }
        void SetRotation(const Platform::Quaternion& rotation) override { _rot = rotation; }

    private:
        Platform::Vector3 _pos;
        Platform::Quaternion _rot = Platform::Quaternion::identity();
    };

    CameraZoomEffect();
    void Recycle() override;
    void _OnActivate() override;
    void _OnDeactivate() override { _camera = nullptr; }
    const std::shared_ptr<CameraZoomTarget>& ZoomTarget() const { return _zoomTarget; }

private:
    std::shared_ptr<VantorEngine::AdvancedCamera> _camera;
    std::shared_ptr<CameraZoomTarget> _zoomTarget;
    VantorEngine::ZoomData _zoomData;
};

class PlayUniqueGFXEffect : public CollectableEffect {
public:
    void _OnActivate() override;
};

class PlaySFXEffect : public CollectableEffect {
public:
    void _OnActivate() override;
};

class PlayGFXEffect : public CollectableEffect {
public:
    void _OnActivate() override;
};

// The main camera's radial blur, centred on the owner, its strength along a curve.
class RadialBlurEffect : public CurveEffect {
public:
    void _OnActivate() override;
    void _OnTick(float deltaTime) override;
    void _OnDeactivate() override;
};

// Switches the colour inversion of the interface camera.
class InvertColorEffect : public CollectableEffect {
public:
    void _OnActivate() override;
    void _OnDeactivate() override;

private:
    Platform::Handle<VantorEngine::ArtEffect::InverseColor> _effect;
};

// Sets the global extra time scale; nothing undoes it.
class ChangeTimeScaleEffect : public CollectableEffect {
public:
    void _OnActivate() override;
};

}  // namespace Client::Skill
