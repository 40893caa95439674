#pragma once
// Clouds of a scene module that scroll along x with the frame time and wrap round from the
// end to the start; they keep the height and depth of the first cloud.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/scene/SceneRef.h"
#include "platform/scene/Transform.h"

class SceneCloudSpawner : public Platform::Behaviour {
public:
    SceneCloudSpawner() = default;
    SceneCloudSpawner(const SceneCloudSpawner& other)
        : Behaviour(other), StartXPos(other.StartXPos), EndXPos(other.EndXPos), Speed(other.Speed),
          Transforms(other.Transforms) {}

    float StartXPos = 0;
    float EndXPos = 0;
    float Speed = 0;
    std::vector<Platform::SceneRef<Platform::Transform>> Transforms;

    // Takes y and z from the first cloud.
    void Start() override;
    void Update() override;
    void RemapReferences(const Platform::CloneMap& map) override;

private:
    float _y = 0;
    float _z = 0;
};
