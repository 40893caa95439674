/*
 * Collects the rigidbodies, joints and colliders below a game object once, switched off, and later
 * turns physics on or off for all of them together.
 */
#include "characters/RagdollEnabler.h"

namespace Client::Character {

void RagdollEnabler::SetUp() {
    // Without a game object _setUp stays false, so a later call can still do the work.
    if (_setUp || !gameObject()) return;
    _setUp = true;
    _lstRigidBodys.clear();
    _lstColliders.clear();
    _lstJoints.clear();
    for (Platform::Rigidbody* body : gameObject()->GetComponentsInChildren<Platform::Rigidbody>()) {
        _lstRigidBodys.emplace_back(body);
        // Bodies start out kinematic and without collisions, so physics does not move them until
        // SetSimulated(true).
        body->detectCollisions = false;
        body->isKinematic = true;
        if (auto* joint = body->GetComponent<Platform::CharacterJoint>()) {
            joint->enableProjection = true;
            _lstJoints.emplace_back(joint);
        }
        if (auto* collider = body->GetComponent<Platform::Collider>()) {
            collider->SetEnabled(false);
            _lstColliders.emplace_back(collider);
        }
    }
}

void RagdollEnabler::SetSimulated(bool simulated) {
    for (auto& h : _lstRigidBodys) {
        // A handle may yield null, so each is checked at every use.
        if (Platform::Rigidbody* body = h.get()) {
            body->detectCollisions = simulated;
            body->isKinematic = !simulated;
        }
    }
    for (auto& h : _lstColliders)
        if (Platform::Collider* c = h.get()) c->SetEnabled(simulated);
}

// Asks for a body still present, not whether SetUp ran.
bool RagdollEnabler::HasRagDoll() const {
    for (const auto& h : _lstRigidBodys)
        if (h.get()) return true;
    return false;
}

std::vector<Platform::Rigidbody*> RagdollEnabler::GetRigidbodies() const {
    std::vector<Platform::Rigidbody*> bodies;
    for (const auto& h : _lstRigidBodys)
        if (Platform::Rigidbody* body = h.get()) bodies.push_back(body);
    return bodies;
}

}  // namespace Client::Character
