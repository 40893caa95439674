#pragma once
// Switches the physics parts of a model between animated and simulated: its rigid bodies (and
// those of its active children), their character joints and their colliders.
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace Client::Character {

class RagdollEnabler : public Platform::Component {
public:
    RagdollEnabler() = default;
    // A clone gathers the parts of its own object.
    RagdollEnabler(const RagdollEnabler& other) : Component(other) {}

    void Awake() override { SetUp(); }
    // Gathers the parts once: bodies animated without collisions, joints projected, colliders
    // off. AddComponent wakes the component only on an active object, so callers may call it.
    void SetUp();

    void ActivateRagdoll() { SetSimulated(true); }
    void DeactiveRagdoll() { SetSimulated(false); }
    void ReUseComponent() { DeactiveRagdoll(); }
    bool HasRagDoll() const;
    std::vector<Platform::Rigidbody*> GetRigidbodies() const;

private:
    void SetSimulated(bool simulated);
    bool _setUp = false;
    std::vector<Platform::Handle<Platform::Rigidbody>> _lstRigidBodys;
    std::vector<Platform::Handle<Platform::Collider>> _lstColliders;
    std::vector<Platform::Handle<Platform::CharacterJoint>> _lstJoints;
};

}  // namespace Client::Character
