/*
 * Checks the raycast that hands back the custom info registered for the object it hits, either
 * through the hit object itself or through its direct parent. The tests share one three-level
 * chain of objects with a single collider on the lowest one, and vary which level holds an entry.
 * A test first builds the chain, then registers, then casts, since both the entries and the hit
 * depend on objects that exist by then. The scene and the registry are static state that would
 * carry over from one test to the next, so the fixture resets both before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/CustomHitInfo.h"
#include "engine/Physics.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace Platform;

namespace {

class CustomHitInfoTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene::ResetForTests();
        VantorEngine::Physics::ResetForTests();
    }
    void TearDown() override {
        Scene::ResetForTests();
        VantorEngine::Physics::ResetForTests();
        EngineTest::TearDown();
    }
    // grandparent - parent - child(collider) at z = 5.
    void BuildTree() {
        grandparent = GameObject::Create("grandparent");
        parent = GameObject::Create("parent");
        child = GameObject::Create("child");
        parent->transform()->SetParent(grandparent->transform());
        child->transform()->SetParent(parent->transform());
        child->transform()->SetPosition({0, 0, 5});
        child->AddComponent<SphereCollider>();
    }
    // The ray starts at the origin and runs along +z, so it meets the child's collider at z = 5,
    // well within the length of 100. A false result therefore means that no entry was found, not
    // that the ray missed.
    bool Cast(bool withParent, std::shared_ptr<VantorEngine::CustomHitInfo>& info) {
        return VantorEngine::Physics::RaycastCustomHitInfo(Ray({0, 0, 0}, {0, 0, 1}), 100.0f, Physics::AllLayers,
                                                           withParent, info);
    }
    GameObject* grandparent = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(CustomHitInfoTest, RegisteringOverwritesOneEntry) {
    VantorEngine::CustomHitInfo fresh;
    EXPECT_EQ(fresh.ID(), 0);
    EXPECT_EQ(fresh.Type(), 0);
    EXPECT_EQ(fresh.Param(), 0);
    BuildTree();
    VantorEngine::Physics::RegisterCustomHitInfo(child, 1, 2, 3);
    std::shared_ptr<VantorEngine::CustomHitInfo> first;
    ASSERT_TRUE(Cast(false, first));
    // The form without a parameter writes 0 over the earlier 3. The pointer taken before this call
    // must see the new values, so the entry has to be changed in place and not replaced.
    VantorEngine::Physics::RegisterCustomHitInfo(child, 4, 5);
    EXPECT_EQ(VantorEngine::Physics::Count(), 1u);
    std::shared_ptr<VantorEngine::CustomHitInfo> second;
    ASSERT_TRUE(Cast(false, second));
    EXPECT_EQ(second, first) << "the same entry, overwritten";
    EXPECT_EQ(second->ID(), 4);
    EXPECT_EQ(second->Type(), 5);
    EXPECT_EQ(second->Param(), 0) << "no parameter given";
}

TEST_F(CustomHitInfoTest, ParentLookupGoesOneLevelOnly) {
    BuildTree();
    std::shared_ptr<VantorEngine::CustomHitInfo> info;
    // The child holds the collider but no entry, so the plain cast fails and the cast with the
    // parent lookup finds 7.
    VantorEngine::Physics::RegisterCustomHitInfo(parent, 7, 8, 9);
    EXPECT_FALSE(Cast(false, info));
    ASSERT_TRUE(Cast(true, info));
    EXPECT_EQ(info->ID(), 7);

    // The parent's entry has to go first; otherwise the parent lookup would still succeed and say
    // nothing about the grandparent.
    VantorEngine::Physics::UnregisterCustomHitInfo(parent);
    VantorEngine::Physics::RegisterCustomHitInfo(grandparent, 1, 1, 1);
    EXPECT_FALSE(Cast(true, info)) << "two levels up is not searched";
    EXPECT_EQ(info, nullptr);
}

TEST_F(CustomHitInfoTest, MissesAndUnregisteredObjectsGiveNothing) {
    BuildTree();
    // Starts out non-null, so that a null pointer afterwards can come from nothing but the call
    // clearing it.
    std::shared_ptr<VantorEngine::CustomHitInfo> info = std::make_shared<VantorEngine::CustomHitInfo>();
    EXPECT_FALSE(VantorEngine::Physics::RaycastCustomHitInfo(Ray({0, 0, 0}, {0, 1, 0}), 100.0f, Physics::AllLayers,
                                                             true, info));
    EXPECT_EQ(info, nullptr) << "info is cleared on a miss";

    VantorEngine::Physics::RegisterCustomHitInfo(child, 3, 3);
    std::shared_ptr<VantorEngine::CustomHitInfo> held;
    ASSERT_TRUE(Cast(false, held));
    VantorEngine::Physics::UnregisterCustomHitInfo(child);
    EXPECT_FALSE(Cast(true, info));
    EXPECT_EQ(held->ID(), 3) << "an entry already handed out stays valid";
    // A layer mask that leaves the collider out finds nothing either.
    VantorEngine::Physics::RegisterCustomHitInfo(child, 3, 3);
    // The mask 1 << 5 selects layer 5 alone, and the child was not moved there, so its fresh entry
    // is not reached.
    EXPECT_FALSE(VantorEngine::Physics::RaycastCustomHitInfo(Ray({0, 0, 0}, {0, 0, 1}), 100.0f, 1 << 5, false, info));
}

TEST_F(CustomHitInfoTest, DestroyedObjects) {
    BuildTree();
    // The handle is taken while the child is alive, because the raw pointer must not be used after
    // the destruction. Registering through a handle whose object is gone adds no entry.
    GameObjectHandle h(child);
    Object::DestroyImmediate(child);
    VantorEngine::Physics::RegisterCustomHitInfo(h, 1, 1);
    EXPECT_EQ(VantorEngine::Physics::Count(), 0u);
    // An entry outlives its object until it is unregistered.
    VantorEngine::Physics::RegisterCustomHitInfo(parent, 1, 1);
    Object::DestroyImmediate(parent);
    EXPECT_EQ(VantorEngine::Physics::Count(), 1u);
}

}  // namespace
