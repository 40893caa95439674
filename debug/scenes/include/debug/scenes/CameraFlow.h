#pragma once
// A follow camera for developer scenes: it keeps its offset from the target, orbits the target
// about the vertical while the right mouse button is held and moves nearer or farther with the
// scroll wheel. Without a target, or with following off, it holds the pose it started with.
#include "platform/Behaviour.h"
#include "platform/Math.h"

class CameraFlow : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Transform> target;
    Platform::Vector3 offset = Platform::Vector3(-2, 2, 4);
    bool followTarget = false;

    void Start() override;
    void Update() override;

private:
    void Rotate();
    void Scale();

    Platform::Vector3 _fixedPosition;
    Platform::Vector3 _fixedRotation;
    Platform::Vector3 _fixedScale = Platform::Vector3::one();
};
