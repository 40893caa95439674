/*
 * Casts rays at spheres and boxes placed in a real scene and checks which collider is hit, where,
 * and under which filters. Colliders are found through their game objects, so the scene and the
 * static physics settings are both reset around each test. Distances are worked out from the
 * shapes' world transforms, so these tests also cover how position, rotation and scale reach a
 * collider.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

using namespace Platform;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::ResetForTests();
        Physics::ResetForTests();
    }
    void TearDown() override {
        Scene::ResetForTests();
        Physics::ResetForTests();
    }
    // Puts a sphere collider on a new object of its own and returns it; the object can be reached
    // from it through gameObject() or transform().
    static SphereCollider* Sphere(const char* name, Vector3 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
};

TEST_F(PhysicsTest, NearestHitWins) {
    // The farther sphere is created first, so returning the first match instead of the nearest
    // would fail.
    Sphere("far", {0, 0, 10});
    SphereCollider* near = Sphere("near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));
    EXPECT_EQ(hit.collider(), near);
    EXPECT_EQ(hit.transform(), near->transform());
    // The ray direction has length 2, but distances are in world units along the normalised
    // direction: centre 5 minus radius 0.5 is 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
    // Too short, pointing away, starting inside, or with no direction: no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 4.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, -1)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 5), Vector3(1, 0, 0), 0.4f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0)));
}

TEST_F(PhysicsTest, LayersActiveStateAndTriggers) {
    SphereCollider* s = Sphere("s", {0, 0, 5});
    s->gameObject()->SetLayer(8);
    // The mask holds one bit per layer number: 1 << 8 admits layer 8, and its complement admits
    // the others.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, 1 << 8));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, ~(1 << 8)));
    s->gameObject()->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << "ignore-raycast layer by default";
    s->gameObject()->SetLayer(31);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, Physics::AllLayers));
    // Back on the default layer, so that the misses below come from the disabled collider, the
    // inactive object and the trigger setting, one at a time.
    s->gameObject()->SetLayer(0);
    s->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
    s->SetEnabled(true);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
    s->gameObject()->SetActive(true);
    s->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
    // Triggers were hit under the default setting just above; the switch applies to queries as a
    // whole and not to one collider.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
}

TEST_F(PhysicsTest, ShapesFollowTheirTransforms) {
    // A child sphere under a scaled parent: centre and radius scale with it.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    SphereCollider* s = Sphere("child", {0, 0, 0});
    s->transform()->SetParent(parent->transform(), false);
    s->transform()->SetLocalPosition({0, 0, 1});
    RaycastHit hit;
    // The parent's scale of 2 moves the child's centre from z 1 to z 2 and doubles its radius from
    // 0.5 to 1. The surface is met at z 1, which is 11 from the start at z -10.
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, -10}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 11.0f, 1e-4f) << "centre at z 2, radius 1";

    // A turned, stretched box.
    GameObject* boxObject = GameObject::Create("box");
    boxObject->transform()->SetPosition({0, 0, 20});
    boxObject->transform()->SetEulerAngles({0, 90, 0});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->size = {4, 1, 1};  // 4 along local x, which now points along world -z
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, ~0));
    EXPECT_EQ(hit.collider(), box);
    // Half of the length 4 reaches from the centre at z 20 back to z 18. Without the turn the
    // front face would be at 19.5.
    EXPECT_NEAR(hit.distance, 18.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // The box is 1 high, so its top is at y 0.5 and a ray at 0.6 passes over it.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.6f, 0), Vector3(0, 0, 1), 100)) << "above the box";
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 20), Vector3(0, 0, 1), 100)) << "starts inside";
}

}  // namespace
