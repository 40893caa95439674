/*
 * Builds small object trees and checks how the Ex helpers read, search, activate and reparent
 * them, including what they do when handed a missing object. The fixture clears scene and OS state
 * around a test, so a tree or platform choice cannot leak into the next one. Some helpers report a
 * missing object as an error and others stay silent, so tests read the error log as well as the
 * return value. Switching the platform tells editor runs from device runs, which changes one
 * search through children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentExtension.h"
#include "engine/GameObjectExtension.h"
#include "engine/OS.h"
#include "engine/TransformExtension.h"
#include "platform/Application.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
using VantorEngine::ComponentExtension;
using VantorEngine::GameObjectExtension;
using VantorEngine::TransformExtension;

namespace {

struct Marker : Component {
    int tag = 0;
};

class SceneHelpersTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene::ResetForTests();
        VantorEngine::OS::ResetForTests();
    }
    // Application is reset as well because InEditor changes the platform, and a test run after
    // this one would otherwise inherit it.
    void TearDown() override {
        Scene::ResetForTests();
        Application::ResetForTests();
        VantorEngine::OS::ResetForTests();
        EngineTest::TearDown();
    }
    // OS is reset after the platform is set, not before, so that IsEditor answers for the new
    // platform; TypeLookupsInAndOutsideTheEditor asserts this on both passes.
    static void InEditor(bool editor) {
        Application::SetPlatform(editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::Android);
        VantorEngine::OS::ResetForTests();
    }
    // The object is created first and attached afterwards, so siblings stand in the order of the
    // calls; the search tests depend on that order.
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }
    // The handle is bound while the object is still alive, which makes it a reference to something
    // destroyed rather than a plain null. The missing-object test uses both kinds.
    static GameObjectHandle Destroyed() {
        GameObject* go = GameObject::Create("gone");
        GameObjectHandle h(go);
        Object::DestroyImmediate(go);
        return h;
    }
    std::vector<std::string> Errors() { return log().Messages(LogType::Error); }
};

// The count is read after Create, so only calls made by the helpers are compared. Setting true on
// an active object leaves the count as it was in the GameObject form and raises it by one in the
// Transform form.
TEST_F(SceneHelpersTest, SetActiveExWritesOnlyChangesWhileTheTransformFormAlwaysWrites) {
    GameObject* go = GameObject::Create("o");
    int before = go->setActiveCalls();
    GameObjectExtension::SetActiveEx(go, true);
    EXPECT_EQ(go->setActiveCalls(), before) << "already active: not touched";
    TransformExtension::SetActiveEx(go->transform(), true);
    EXPECT_EQ(go->setActiveCalls(), before + 1) << "set again although unchanged";
    GameObjectExtension::SetActiveEx(go, false);
    EXPECT_FALSE(go->activeSelf());
    TransformExtension::SetActiveEx(go->transform(), true);
    EXPECT_TRUE(TransformExtension::GetActiveEx(go->transform()));
    EXPECT_TRUE(Errors().empty());
}

// Deactivating the parent leaves the child's own flag true while its activeInHierarchy turns
// false. Both getters must report the former.
TEST_F(SceneHelpersTest, ActiveFlagsAreTheObjectsOwn) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = Child("c", parent);
    parent->SetActive(false);
    EXPECT_TRUE(GameObjectExtension::GetActiveSelfEx(child));
    EXPECT_TRUE(TransformExtension::GetActiveEx(child->transform()));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Errors().empty());
}

// Six calls log in a fixed order: two GetActiveSelfEx, two SetActiveEx, one GetActiveEx and one
// DetachFromParentEx, giving errors 0 to 5.
TEST_F(SceneHelpersTest, MissingObjectsLogTheirLinesAndGiveNeutralResults) {
    GameObjectHandle gone = Destroyed();
    EXPECT_FALSE(GameObjectExtension::GetActiveSelfEx(gone));
    EXPECT_FALSE(GameObjectExtension::GetActiveSelfEx(nullptr));
    TransformHandle noTransform;
    TransformExtension::SetActiveEx(noTransform, true);
    TransformExtension::SetActiveEx(noTransform, false);
    EXPECT_FALSE(TransformExtension::GetActiveEx(noTransform));
    TransformExtension::DetachFromParentEx(noTransform);
    auto errors = Errors();
    // An ASSERT, since the lines below index up to errors[5] and would read past the end of a
    // shorter list.
    ASSERT_EQ(errors.size(), 6u);
    // One message is compared whole to fix the prefix, with frame and time at zero; the rest are
    // searched for their own part only.
    EXPECT_EQ(errors[0], "[f=0, t=0.000] [[[ERROR]]][GameObject:GetActiveSelfEx()] gameObject is null");
    for (size_t i : {size_t(0), size_t(1)})
        EXPECT_NE(errors[i].find("[GameObject:GetActiveSelfEx()] gameObject is null"), std::string::npos);
    EXPECT_NE(errors[2].find("[Transform:SetActiveEx()] transform is null, value=True"), std::string::npos);
    EXPECT_NE(errors[3].find("[Transform:SetActiveEx()] transform is null, value=False"), std::string::npos);
    EXPECT_NE(errors[4].find("[Transform:GetActiveEx()] transform is null"), std::string::npos);
    EXPECT_NE(errors[5].find("[Transform:DetachFromParentEx()] transform is null"), std::string::npos);

    // The silent helpers do nothing on a missing object.
    log().Clear();
    EXPECT_EQ(GameObjectExtension::AddComponentEx<Marker>(gone), nullptr);
    EXPECT_EQ(GameObjectExtension::GetComponentEx<Marker>(gone), nullptr);
    EXPECT_EQ(GameObjectExtension::GetComponentInChildrenEx<Marker>(gone), nullptr);
    std::vector<Component*> results;
    GameObjectExtension::GetComponentsInChildrenEx(gone, "Marker", true, &results);
    GameObjectExtension::SetActiveEx(gone, false);
    GameObjectExtension::SetParentEx(gone, nullptr);
    EXPECT_EQ(TransformExtension::DeepFindEx(nullptr, "gone"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentEx(nullptr, "Marker"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentEx(nullptr, "Marker", "a"), nullptr);
    EXPECT_EQ(ComponentExtension::GetComponentEx(nullptr, &ComponentType::Of<Marker>()), nullptr);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Errors().empty());
}

// A second call hands back the component made by the first, so the pointer is the same and the
// count stays at one.
TEST_F(SceneHelpersTest, AddComponentExAddsOnce) {
    GameObject* go = GameObject::Create("o");
    Marker* first = GameObjectExtension::AddComponentEx<Marker>(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameObjectExtension::AddComponentEx<Marker>(go), first);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

// The walk visits root, A, the X under A, then the X directly under root. A search for X therefore
// gives the deeper one, where a level-by-level walk would give root's own child.
TEST_F(SceneHelpersTest, DeepFindExIsDepthFirstPreOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child("A", root);
    GameObject* deepX = Child("X", a);
    Child("X", root);
    EXPECT_EQ(TransformExtension::DeepFindEx(root->transform(), "root"), root->transform());
    EXPECT_EQ(TransformExtension::DeepFindEx(root->transform(), "X"), deepX->transform());
    EXPECT_EQ(TransformExtension::DeepFindEx(root->transform(), "x"), nullptr) << "case-sensitive";
    EXPECT_EQ(TransformExtension::DeepFindEx(root->transform(), ""), nullptr);
    a->SetActive(false);
    EXPECT_EQ(TransformExtension::DeepFindEx(root->transform(), "X"), deepX->transform()) << "inactive too";
}

// With the flag false, an object whose own active flag is off is left out with everything below
// it; with true, active flags are ignored. Results come in pre-order, so a1 under a precedes b.
TEST_F(SceneHelpersTest, GetComponentsInChildrenExHonoursOwnActiveFlags) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child("a", root);
    GameObject* a1 = Child("a1", a);
    GameObject* b = Child("b", root);
    Marker* mRoot = root->AddComponent<Marker>();
    Marker* mA1 = a1->AddComponent<Marker>();
    Marker* mB = b->AddComponent<Marker>();
    a->AddComponent<SphereCollider>();

    std::vector<Component*> found;
    GameObjectExtension::GetComponentsInChildrenEx(root, "Marker", false, &found);
    EXPECT_EQ(found, (std::vector<Component*>{mRoot, mA1, mB}));

    // a1 keeps its own flag on, yet mA1 disappears because the walk does not go below a.
    a->SetActive(false);
    found.clear();
    GameObjectExtension::GetComponentsInChildrenEx(root, "Marker", false, &found);
    EXPECT_EQ(found, (std::vector<Component*>{mRoot, mB})) << "a and its subtree are skipped";

    root->SetActive(false);
    found.clear();
    GameObjectExtension::GetComponentsInChildrenEx(root, "Marker", false, &found);
    EXPECT_TRUE(found.empty());
    // root and a are both inactive by now, and the three markers still come back. This form takes
    // the type instead of its name.
    GameObjectExtension::GetComponentsInChildrenEx(root, &ComponentType::Of<Marker>(), true, &found);
    EXPECT_EQ(found, (std::vector<Component*>{mRoot, mA1, mB}));

    found.clear();
    GameObjectExtension::GetComponentsInChildrenEx(root, "", true, &found);
    GameObjectExtension::GetComponentsInChildrenEx(root, nullptr, true, &found);
    GameObjectExtension::GetComponentsInChildrenEx(root, "Marker", true, nullptr);
    EXPECT_TRUE(found.empty());
}

// The path is relative to the given transform, with names split by slashes. The lookup gives null
// both when a step is absent, as with body/foot, and when the object reached has no such
// component, as with body.
TEST_F(SceneHelpersTest, TransformComponentLookupsByNameAndPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* body = Child("body", root);
    GameObject* hand = Child("hand", body);
    Marker* m = hand->AddComponent<Marker>();
    EXPECT_EQ(TransformExtension::GetComponentEx(root->transform(), "Marker", "body/hand"), m);
    EXPECT_EQ(TransformExtension::GetComponentEx(root->transform(), "Marker", "body/foot"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentEx(root->transform(), "Marker", "body"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentEx(root->transform(), "", "body/hand"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentEx(hand->transform(), "Marker"), m);
    EXPECT_EQ(TransformExtension::GetComponentEx(hand->transform(), "Transform"), hand->transform());
}

TEST_F(SceneHelpersTest, TypeLookupsInAndOutsideTheEditor) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = Child("child", root);
    auto* sphere = child->AddComponent<SphereCollider>();
    auto* marker = root->AddComponent<Marker>();
    child->SetActive(false);
    // Direct lookups must give the same answers on both platforms, even on the inactive child;
    // only the search through children below differs.
    for (bool editor : {false, true}) {
        InEditor(editor);
        ASSERT_EQ(VantorEngine::OS::IsEditor(), editor);
        EXPECT_EQ(GameObjectExtension::GetComponentEx(root, &ComponentType::Of<Marker>()), marker);
        EXPECT_EQ(GameObjectExtension::GetComponentEx(root, nullptr), nullptr);
        EXPECT_EQ(GameObjectExtension::GetComponentEx<SphereCollider>(child), sphere);
        EXPECT_EQ(ComponentExtension::GetComponentEx(marker, &ComponentType::Of<Transform>()), root->transform());
        EXPECT_EQ(ComponentExtension::GetComponentEx(marker, nullptr), nullptr);
    }
    // The engine's own search skips inactive children; the editor walk does not.
    InEditor(false);
    EXPECT_EQ(GameObjectExtension::GetComponentInChildrenEx<SphereCollider>(root), nullptr);
    InEditor(true);
    EXPECT_EQ(GameObjectExtension::GetComponentInChildrenEx<SphereCollider>(root), sphere);
    EXPECT_EQ(GameObjectExtension::GetComponentInChildrenEx<Marker>(root), marker);
}

// The parent is moved and turned so that a child keeping its local (1, 1, 1) would end up
// elsewhere in the world. The unchanged position shows that the helpers preserve world placement,
// not local values.
TEST_F(SceneHelpersTest, ReparentingKeepsTheWorldPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({3, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* item = GameObject::Create("item");
    item->transform()->SetPosition({1, 1, 1});
    GameObjectExtension::SetParentEx(item, parent->transform());
    EXPECT_EQ(item->transform()->parent(), parent->transform());
    EXPECT_EQ(item->transform()->position(), Vector3(1, 1, 1));
    TransformExtension::DetachFromParentEx(item->transform());
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_EQ(item->transform()->position(), Vector3(1, 1, 1));
    // item is attached again first, so the null parent at the end proves that the stale handle
    // detached it.
    TransformExtension::SetParentEx(item->transform(), parent->transform());
    GameObject* gone = GameObject::Create("gone");
    TransformHandle stale(gone->transform());
    Object::DestroyImmediate(gone);
    TransformExtension::SetParentEx(item->transform(), stale);
    EXPECT_EQ(item->transform()->parent(), nullptr) << "a missing parent means the scene root";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
