/*
 * Exercises the three ways loaded resources are kept for reuse: clones pooled per path, one shared
 * node per path, and a preloader that gathers nodes and loads them as a group. Loading runs in
 * steps, so a test calls Frame() to let a new path arrive, while a path that is ready is delivered
 * inside the call. The pools are static and outlive a test, so the fixture empties them. Destroyed
 * objects go at the end of the frame, which is why handles are checked only after EndOfFrame().
 */
#include <gtest/gtest.h>

#include "testsupport/ResourceFixture.h"
#include "assets/resource/ResourcePools.h"

using namespace ResourceFixture;
using Platform::GameObject;

namespace {

class PoolTest : public ResourceLayerTest {
protected:
    // The pools hold clones and nodes of the base fixture's resources, so they are emptied before
    // it is torn down.
    void TearDown() override {
        ResourceGameObjectPool::ClearPools();
        ResourceNodePool::Clear();
        ResourceLayerTest::TearDown();
    }
};

TEST_F(PoolTest, PooledClonesComeBackAndAreReused) {
    GameObject* first = nullptr;
    // With true the call returns a parent at once, and the clone is placed under it when it
    // arrives. With false it returns null, and the clone comes only through the callback.
    GameObject* parent = ResourceTools::LoadResourceGameObjectByPool("hero.ab", [&](GameObject* go) { first = go; }, true);
    ASSERT_TRUE(parent);
    EXPECT_EQ(first, nullptr) << "a new path delivers on a later step";
    Frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), parent->transform());
    EXPECT_EQ(first->name(), "hero");

    // Ready pool: delivered before the call returns.
    GameObject* second = nullptr;
    EXPECT_EQ(ResourceTools::LoadResourceGameObjectByPool("hero.ab", [&](GameObject* go) { second = go; }, false), nullptr);
    ASSERT_TRUE(second);

    auto pool = ResourceGameObjectPool::GetPool("hero.ab");
    ASSERT_TRUE(pool);
    // Taken out of its parent first, so that the clone itself is recycled and later comes back
    // without a parent.
    first->transform()->SetParent(nullptr);
    pool->Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    pool->Recycle(first);
    EXPECT_EQ(pool->freeCount(), 1) << "a clone already queued is not queued twice";
    EXPECT_TRUE(log().Contains("is already in the pool"));
    EXPECT_EQ(pool->Spawn(true), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), nullptr);

    pool->Recycle(first);
    int made = 0;
    // The number is a target for free clones, not an amount to add: one is free already, so 3 - 1
    // = 2 are made.
    pool->Preload(3, [&](GameObject*) { ++made; });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool->freeCount(), 3);

    // The wrapper parent is destroyed and its child pooled.
    GameObject* pooled = nullptr;
    // Taking a clone lowers the free count from 3 to 2, and recycling it below brings it back to
    // 3.
    GameObject* wrapper = ResourceTools::LoadResourceGameObjectByPool("hero.ab", [&](GameObject* go) { pooled = go; }, true);
    Platform::GameObjectHandle wrapperHandle(wrapper);
    ResourceTools::RecycleGameObjectByPool("hero.ab", wrapper, true);
    Platform::Scene::EndOfFrame();
    EXPECT_FALSE(wrapperHandle);
    EXPECT_EQ(pool->freeCount(), 3);
    EXPECT_FALSE(pooled->activeSelf());

    GameObject* stray = GameObject::Create("stray");
    Platform::GameObjectHandle strayHandle(stray);
    ResourceGameObjectPool::RecycleGameObject("nopool.ab", stray);
    Platform::Scene::EndOfFrame();
    EXPECT_FALSE(strayHandle) << "recycled for a path without pool: destroyed";
}

TEST_F(PoolTest, NodePoolKeepsOneNodePerPath) {
    int late = 0;
    auto first = ResourceNodePool::LoadResourceItem("skin.ab", [&](const ResourceItemPtr&) { ++late; });
    EXPECT_EQ(late, 1) << "handled inside: the node pool sees it loaded";
    // Uses up this step's loading allowance, so fx.ab cannot finish inside the call the way
    // skin.ab did.
    SpendBudget();
    int never = 0;
    ResourceNodePool::LoadResourceItem("fx.ab", [&](const ResourceItemPtr&) { ++never; });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(never, 0) << "the first call for an unloaded path never calls its handler";
    int again = 0;
    EXPECT_EQ(ResourceNodePool::LoadResourceItem("skin.ab", [&](const ResourceItemPtr&) { ++again; }), first);
    EXPECT_EQ(again, 1);

    auto node = ResourceNodePool::LoadResourcePrefab("hero.ab", nullptr);
    Frame();
    // Fetched while the node is still pooled, because the pool no longer returns it after the
    // removal.
    auto bundle = node->prefabItem()->assetBundle();
    ResourceNodePool::RemoveResourcePrefab("hero.ab");
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_EQ(ResourceNodePool::GetResourcePrefab("hero.ab"), nullptr);

    log().Clear();
    ResourceNodePool::PrintAllResourcePaths();
    // The logged line has a prefix before the text. The search finds the "] [" that ends it, and
    // two characters on is the "[" where the text starts.
    const std::string printed = log().Messages().back();
    EXPECT_EQ(printed.substr(printed.find("] [") + 2),
              "[ResourceNodePool]:\nResourceItemPaths Total Count:2\n  fx.ab\n  skin.ab\n"
              "ResourcePrefabPaths Total Count:0\n")
        << printed;
}

TEST_F(PoolTest, PreloadersCollectOneNodePerPath) {
    ResourcePreloader preloader;
    auto a = ResourceTools::LoadResourceItem("skin.ab");
    auto b = ResourceTools::LoadResourceItem("skin.ab/tex");
    auto group = ResourceTools::LoadResourceGroup(std::make_shared<NodeList>(NodeList{a, ResourceTools::LoadResourceItem("fx.ab")}));
    preloader.Add(group);
    preloader.Add(b);
    // Three leaves go in: skin.ab, fx.ab and skin.ab/tex. The last one counts under its bundle's
    // path, skin.ab, so two remain.
    EXPECT_EQ(preloader.GetNodes()->size(), 2u) << "the group is flattened and one path gives one entry";
    // Marks a path as present without giving it a node: Contains knows it, but the list stays at
    // two.
    preloader.Add(EmptyResourceNode::Instance(), "marked.ab");
    EXPECT_TRUE(preloader.Contains("marked.ab"));
    EXPECT_EQ(preloader.GetNodes()->size(), 2u);
    preloader.Add(ResourceTools::LoadResourceGroup(std::make_shared<NodeList>()));
    // A complete node that lacks only ILocalPath. The preloader needs a path to file it under, so
    // it logs the node instead.
    struct NoPath : IResourceNode {
        void Kill() override {}
        bool isKilled() const override { return false; }
        bool isLoaded() const override { return true; }
        bool isUseless() const override { return true; }
        float progress() const override { return 1; }
        std::int64_t size() const override { return 0; }
        std::optional<std::string> error() const override { return std::nullopt; }
        std::string ToString() const override { return "nameless"; }
    };
    preloader.Add(std::make_shared<NoPath>());
    EXPECT_TRUE(log().Contains("[ResourcePreloader._AddLeafNode()] node does not implement ILocalPath, node=nameless."));

    auto pools = std::make_shared<ResourcePreloader>();
    pools->PreloadByGameObjectPool("hero.ab");
    pools->PreloadByGameObjectPool("model.ab");
    pools->PreloadByGameObjectPool("hero.ab");
    EXPECT_EQ(pools->GetNodes()->size(), 2u);
    int done = 0;
    ResourceTools::LoadResourceGroup(pools, [&](const ResourceGroupPtr&) { ++done; });
    // The loop is bounded, so a load that never finishes fails the check below instead of hanging
    // the run.
    for (int i = 0; i < 5 && done == 0; ++i) Frame();
    EXPECT_EQ(done, 1);
    Frame();
    for (const char* path : {"hero.ab", "model.ab"}) {
        auto pool = ResourceGameObjectPool::GetPool(path);
        ASSERT_TRUE(pool) << path;
        // One free clone for each path, although hero.ab was asked for twice.
        EXPECT_EQ(pool->freeCount(), 1) << path;
    }
}

}  // namespace
