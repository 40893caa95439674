/*
 * Checks scene nodes, and the models that load a resource into such a node. The node tests work on
 * bare objects and compare local with world values through attaching, disposal and recycling. The
 * model tests start a load, step frames until the clone arrives, and then look at its bones,
 * animation and materials. Loading is asynchronous, so whatever depends on the clone needs a frame
 * after Load.
 */
#include <gtest/gtest.h>

#include "testsupport/ResourceFixture.h"
#include "assets/scene/Model.h"

using namespace ResourceFixture;
using Platform::GameObject;
using Platform::Vector3;

namespace {

class NodeTest : public TestSupport::EngineTest {};

TEST_F(NodeTest, PlacementScaleAndHierarchy) {
    Node parent;
    parent.SetScale(2.0f);
    Node child;
    // The offset is local: under a parent scaled by 2, (1, 0, 0) lands at world (2, 0, 0).
    parent.AttachChild(&child, Vector3(1, 0, 0));
    child.SetScale(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(child.GetScale(), Vector3(0.5f, 0.5f, 0.5f)) << "scale is local unless asked";
    EXPECT_EQ(child.GetPosition(), Vector3(2, 0, 0)) << "position is world unless asked";
    EXPECT_EQ(child.GetPosition(Space::Self), Vector3(1, 0, 0));

    Node odd;
    odd.SetScale(Vector3(4, 1, 2));
    Node inner;
    odd.AttachChild(&inner);
    // The local scale is worked out per axis from the parent's (4, 1, 2): 2/4, 2/1 and 2/2 give
    // (0.5, 2, 1).
    inner.SetScale(Vector3(2, 2, 2), Space::World);
    EXPECT_EQ(inner.GetScale(), Vector3(0.5f, 2, 1));

    const auto before = inner.GetRotation();
    // A zero vector has no direction to face, so the call must leave the rotation alone.
    inner.SetRotation(Vector3::zero(), Vector3::up());
    EXPECT_EQ(inner.GetRotation(), before);
    inner.SetRotation(Vector3::right(), Vector3::up());
    EXPECT_EQ(inner.GetForward(), Vector3::right());

    Node big;
    big.SetScale(3.0f);
    big.SetPosition(Vector3(5, 5, 5));
    // Attaching without an offset resets the local placement, so the scale of 3 and the position
    // set above are both lost.
    parent.AttachChild(&big);
    EXPECT_EQ(big.GetScale(), Vector3::one());
    EXPECT_EQ(big.GetPosition(Space::Self), Vector3::zero());
    EXPECT_EQ(parent.GetChildCount(), 2);
}

TEST_F(NodeTest, OwnershipDisposeAndRecycle) {
    GameObject* borrowed = GameObject::Create("borrowed");
    // The handles tell whether an object still exists, which a raw pointer cannot do once the
    // object is destroyed.
    Platform::GameObjectHandle borrowedHandle(borrowed);
    // With false the node only borrows the object, and disposing of the node must leave it alive.
    Node user(borrowed, false);
    Node owner;
    Platform::GameObjectHandle ownedHandle(owner.GameObject());
    user.Dispose();
    owner.Dispose();
    // A disposed node answers with neutral values instead of reaching for its object.
    EXPECT_EQ(owner.GetPosition(), Vector3::zero());
    EXPECT_EQ(owner.GetScale(), Vector3::one());
    EXPECT_EQ(owner.GetInstanceID(), 0);
    EXPECT_FALSE(owner.IsActive());
    EXPECT_EQ(owner.GetForward(), Vector3::forward());
    owner.SetPosition(Vector3(1, 1, 1));  // nothing, and no crash
    // Destruction waits for the end of the frame, so the handles are checked only after it.
    Platform::Scene::EndOfFrame();
    EXPECT_TRUE(borrowedHandle);
    EXPECT_FALSE(ownedHandle) << "an owned object is gone after the frame";

    Node parent;
    parent.SetPosition(Vector3(3, 0, 0));
    Node child;
    parent.AttachChild(&child, Vector3(1, 0, 0));
    // Recycling detaches and hides the child but keeps its world position, 3 + 1 = 4 on x.
    child.Recycle();
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetPosition(), Vector3(4, 0, 0));
    EXPECT_FALSE(child.IsActive());
}

class ResourceObjectTest : public ResourceLayerTest {};

// Notes which objects the load callbacks receive and in what order, and still runs the base
// handlers.
struct Recorder : Model {
    std::vector<std::string> calls;
    Platform::GameObject* loaded = nullptr;
    Platform::GameObject* unloaded = nullptr;
    bool childOfNodeWhenUnloaded = false;
    void OnResourceLoaded(Platform::GameObject* go) override {
        Model::OnResourceLoaded(go);
        loaded = go;
        calls.push_back("loaded");
    }
    void OnResourceUnloaded(Platform::GameObject* go) override {
        unloaded = go;
        // Read before the base handler runs, so it shows the hierarchy as it was when the callback
        // was entered.
        childOfNodeWhenUnloaded = go->transform()->parent() == Transform();
        Model::OnResourceUnloaded(go);
        calls.push_back("unloaded");
    }
};

TEST_F(ResourceObjectTest, LoadUnloadAndRefusals) {
    Recorder obj;
    ASSERT_TRUE(obj.Load("hero.ab"));
    EXPECT_TRUE(obj.IsLoading());
    // A second Load is refused while the first is pending, and neither this nor the refused Unload
    // cancels the first.
    EXPECT_FALSE(obj.Load("hero.ab"));
    EXPECT_TRUE(log().Contains("ResourceObject.Load Error With Path : hero.ab"));
    EXPECT_FALSE(obj.Unload()) << "nothing is loaded yet";
    Frame();
    ASSERT_TRUE(obj.IsLoaded()) << "the clone still came";
    EXPECT_FALSE(obj.IsLoading());
    EXPECT_EQ(obj.Resource()->transform()->parent(), obj.Transform());
    ASSERT_TRUE(obj.Unload());
    EXPECT_EQ(obj.loaded, obj.unloaded);
    EXPECT_TRUE(obj.childOfNodeWhenUnloaded);
    EXPECT_EQ(obj.calls, (std::vector<std::string>{"loaded", "unloaded"}));
    ASSERT_TRUE(obj.Load("model.ab")) << "another path after Unload";
    Frame();
    EXPECT_TRUE(obj.IsLoaded());

    Recorder early;
    early.Load("hero.ab");
    early.Dispose();
    Frame();
    EXPECT_EQ(early.loaded, nullptr) << "disposed while loading: no clone";

    Recorder broken;
    ASSERT_TRUE(broken.Load("broken.ab"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(broken.IsLoading());
    EXPECT_FALSE(broken.IsLoaded());
    // A failed load leaves the object neither loading nor loaded, yet it does not accept another
    // path.
    EXPECT_FALSE(broken.Load("hero.ab"));
}

TEST_F(ResourceObjectTest, ModelsIndexBonesActionsAndMaterials) {
    Model model;
    GameObject* sword = GameObject::Create("sword");
    Node holder;
    // Gives the sword a known parent, so that an attach that does nothing can be told from one
    // that detaches it.
    holder.AttachChild(sword->transform());
    model.AttachChildToBone(sword, "hand_r");
    EXPECT_EQ(sword->transform()->parent(), holder.Transform()) << "before loading nothing moves";
    EXPECT_FALSE(model.PlayAction("idle")) << "no animation yet";

    model.Load("model.ab");
    Frame();
    ASSERT_TRUE(model.IsLoaded());
    ASSERT_TRUE(model.GetBone("hand_r"));
    // The model holds two bones of this name, and the position tells which of them was indexed.
    EXPECT_EQ(model.GetBone("hand_r")->localPosition(), Vector3(2, 0, 0)) << "the later of two bones wins";
    EXPECT_TRUE(model.HasAction("attack")) << "the first child's animation serves";
    model.AttachChildToBone(sword, "hand_r");
    EXPECT_EQ(sword->transform()->parent(), model.GetBone("hand_r"));

    ASSERT_TRUE(model.PlayAction("attack"));
    EXPECT_TRUE(model.PlayActionQueued("idle"));
    EXPECT_FALSE(model.GetAction("idle")->enabled);
    // Moves the animation by hand past the end of "attack", so the test does not depend on real
    // time.
    model.animation()->Advance(0.6f);
    EXPECT_TRUE(model.GetAction("idle")->enabled) << "the queued action starts when the playing one ends";
    EXPECT_FALSE(model.PlayAction("dance"));

    model.SetMaterialProperty("_OverlayColor", Platform::Color(1, 0, 0, 1));
    model.SetMaterialProperty("_NoSuchKey", 1.0f);
    auto renderers = model.Resource()->GetComponentsInChildren<Platform::Renderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->material()->GetColor("_OverlayColor"), Platform::Color(1, 0, 0, 1));
    // A property is set only on materials that already have it: the second renderer's lacks this
    // key and must not gain it, and an unknown key is added to neither.
    EXPECT_FALSE(renderers[1]->material()->HasProperty("_OverlayColor"));
    EXPECT_FALSE(renderers[1]->material()->HasProperty("_NoSuchKey"));
}

// A character hidden while its model loads (a stealthy one) still gets its bones and renderers,
// which are indexed only once.
TEST_F(ResourceObjectTest, AModelLoadedWhileHiddenIndexesItsBonesAndRenderers) {
    Model model;
    // Hidden before the load, so the indexing has to find bones and renderers under an inactive
    // node.
    model.SetActive(false);
    model.Load("model.ab");
    Frame();
    ASSERT_TRUE(model.IsLoaded());
    EXPECT_TRUE(model.GetBone("hand_r"));
    EXPECT_EQ(model.RendererCount(), 2);
    model.SetActive(true);
    // Reaches the materials through the renderers indexed while hidden, so an empty index would
    // leave the colour unchanged.
    model.SetMaterialProperty("_OverlayColor", Platform::Color(0, 1, 0, 1));
    auto renderers = model.Resource()->GetComponentsInChildren<Platform::Renderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->material()->GetColor("_OverlayColor"), Platform::Color(0, 1, 0, 1));
}

}  // namespace
