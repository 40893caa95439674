/*
 * Checks how a pool clones a template object, takes clones back and releases them, including when
 * the scene destroys objects behind its back. Use hands out a free clone or a new one, and Recycle
 * returns it. The tests hold clones through handles, which turn false once the object is gone.
 */
#include "engine/GameObjectPool.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::GameObject;
using Platform::GameObjectHandle;
using VantorEngine::GameObjectPool;

class GameObjectPoolTest : public TestSupport::EngineTest {
protected:
    // The scene is shared static state, so it is cleared before and after each test, inside the
    // lifetime of the base fixture.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Scene::ResetForTests();
    }
    void TearDown() override {
        Platform::Scene::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(GameObjectPoolTest, ClonesTheTemplateAndTogglesActivity) {
    GameObject* original = GameObject::Create("Cell");
    GameObjectPool pool(3);
    pool.Template = original;
    pool.SetActive = true;
    pool.Reset();
    EXPECT_FALSE(original->activeSelf()) << "Reset deactivates the template";

    GameObjectHandle first = pool.Use();
    ASSERT_TRUE(first);
    EXPECT_NE(first.get(), original);
    EXPECT_TRUE(first->activeSelf());

    pool.Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Use(), first) << "a free clone is reused before a new one is made";
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(GameObjectPoolTest, NoTemplateHandsOutNothing) {
    GameObjectPool pool;
    EXPECT_FALSE(pool.Use());
    // Recycling null is ignored and does not add to the count.
    pool.Recycle(nullptr);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(GameObjectPoolTest, DestroyedObjectsAreIgnoredAndNeverHandedOut) {
    GameObject* original = GameObject::Create("Cell");
    GameObjectPool pool;
    pool.Template = original;
    GameObjectHandle clone = pool.Use();
    GameObject::DestroyImmediate(clone.get());
    pool.Recycle(clone);
    EXPECT_EQ(pool.Count(), 0) << "a destroyed object is not taken back";

    GameObjectHandle kept = pool.Use();
    pool.Recycle(kept);
    // Destroyed while sitting in the pool, so the pool now holds a dead handle that Use has to
    // pass over.
    GameObject::DestroyImmediate(kept.get());
    GameObjectHandle next = pool.Use();
    ASSERT_TRUE(next);
    EXPECT_FALSE(next == kept) << "the engine destroyed the pooled one; a fresh clone comes out";
}

TEST_F(GameObjectPoolTest, FullPoolAndDestroyReleaseSceneObjects) {
    GameObject* original = GameObject::Create("Cell");
    // With room for one free object, recycling a fills the pool; recycling b then pushes a out and
    // b takes its place.
    GameObjectPool pool(1);
    pool.Template = original;
    GameObjectHandle a = pool.Use();
    GameObjectHandle b = pool.Use();
    pool.Recycle(a);
    pool.Recycle(b);  // full: the newest free object (a) is destroyed
    // The handles are checked after the end of the frame, when pending destruction has been
    // carried out.
    Platform::Scene::EndOfFrame();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    // Releases the free object b, and the count falls to 0.
    pool.Destroy();
    Platform::Scene::EndOfFrame();
    EXPECT_FALSE(b);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(GameObjectHandle(original)) << "the template is not the pool's";
}

}  // namespace
