/*
 * Each frame either puts the camera at the target plus the offset and then lets the mouse change
 * that offset, or restores the local pose captured in Start.
 */
#include "debug/scenes/CameraFlow.h"

#include "SceneMessages.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/scene/Transform.h"

using Platform::Input;
using Platform::Quaternion;
using Platform::Transform;
using Platform::Vector3;

namespace M = VantorEngine::SceneMessages;

namespace {

constexpr int kSecondaryButton = 1;
constexpr float kDegreesPerAxisUnit = 10;
constexpr float kDistancePerScrollUnit = 5;

}  // namespace

void CameraFlow::Start() {
    Transform* t = transform();
    _fixedPosition = t->localPosition();
    _fixedRotation = t->localEulerAngles();
    _fixedScale = t->localScale();
}

void CameraFlow::Update() {
    Transform* t = transform();
    Transform* followed = target.get();
    if (followTarget && followed) {
        t->SetPosition(followed->position() + offset);
        Rotate();
        Scale();
        return;
    }
    t->SetLocalPosition(_fixedPosition);
    t->SetLocalRotation(Quaternion::Euler(_fixedRotation));
    t->SetLocalScale(_fixedScale);
}

// Update calls this only with a live target, which is dereferenced unchecked here. An axis value
// of 0.5 orbits by 5 degrees.
void CameraFlow::Rotate() {
    if (!Input::GetMouseButton(kSecondaryButton)) return;
    const float x = Input::GetAxis("Mouse X");
    Platform::EngineConsole::Log(Platform::Format("{0}{1}", M::InputX, x));
    Transform* t = transform();
    const Vector3 center = target->position();
    t->RotateAround(center, Vector3::up(), x * kDegreesPerAxisUnit);
    // Update rebuilds the position from the offset, so without this the orbit would be lost on the
    // next frame.
    offset = t->position() - center;
}

void CameraFlow::Scale() {
    // No lower limit: a length below zero puts the camera on the other side.
    offset = offset.normalized() * (offset.magnitude() + Input::GetAxis("Mouse ScrollWheel") * kDistancePerScrollUnit);
}
