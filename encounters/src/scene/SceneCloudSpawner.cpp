/*
 * Moves a set of transforms along x by Speed each frame and sends those that pass below EndXPos
 * back to the StartXPos side, all at the y and z that Start read from the first transform.
 */
#include "encounters/scene/SceneCloudSpawner.h"

#include "platform/Time.h"

void SceneCloudSpawner::Start() {
    if (Transforms.empty()) return;
    if (Platform::Transform* first = Transforms.front().Get(this)) {
        _y = first->localPosition().y;
        _z = first->localPosition().z;
    }
}

void SceneCloudSpawner::Update() {
    const float step = Platform::Time::deltaTime() * Speed;
    for (const auto& ref : Transforms) {
        Platform::Transform* t = ref.Get(this);
        if (!t) continue;
        float x = t->localPosition().x - step;
        if (x < EndXPos) x = StartXPos + (EndXPos - x);
        t->SetLocalPosition(Platform::Vector3(x, _y, _z));
    }
}

void SceneCloudSpawner::RemapReferences(const Platform::CloneMap& map) {
    for (auto& ref : Transforms) ref.Remap(map);
}
