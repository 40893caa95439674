/*
 * Exercises the scene graph from object creation through parenting, lookup, cloning and the frame
 * loop to destruction, mostly with small components that write their callbacks into the fixture's
 * journal. Scene, time, application and console state belongs to the whole process, so the fixture
 * resets it before and after a test. Console messages above plain log level land in errors, and
 * tests count them to prove that a refused operation was also reported. Objects that may be gone
 * are watched through handles, which turn false, because a raw pointer can't tell.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/EngineLoop.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

using namespace Platform;

namespace {

// Records its life-cycle calls into a shared journal.
struct Probe : Behaviour {
    // Points at the fixture's vector and owns nothing. A clone copies the pointer along with the
    // label, so original and copy write identical lines into the same journal. Null makes Note do
    // nothing.
    std::vector<std::string>* journal = nullptr;
    int value = 0;
    std::string label;
    Probe() = default;
    Probe(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
};

struct Plain : Component {
    std::vector<int> data;
};

// The deleted copy constructor is what cloning trips over. Declaring it also suppresses the
// implicit default constructor, so that one has to be asked for explicitly or
// AddComponent<Uncopyable>() would not compile.
struct Uncopyable : Component {
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
};

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::ResetForTests();
        Time::ResetForTests();
        Application::ResetForTests();
        EngineConsole::ResetForTests();
        // The callback holds this, so it must not outlive the fixture; TearDown resets the console
        // for that reason. It is added after the console reset so that it starts out on a clean
        // console.
        EngineConsole::AddCallback(EngineConsole::Callback([this](const std::string& m, const std::string&, LogType t) {
            if (t != LogType::Log) errors.push_back(m);
        }));
    }
    void TearDown() override {
        // The scene goes first, while journal, errors and the console callback still exist: probes
        // left over from a test may write to them as they are destroyed.
        Scene::ResetForTests();
        EngineConsole::ResetForTests();
        Time::ResetForTests();
        Application::ResetForTests();
    }
    std::vector<std::string> journal;
    std::vector<std::string> errors;
};

TEST_F(SceneGraphTest, InstanceIdsAreUniqueAndNeverReused) {
    // Object ids and transform ids go into one set, so the two kinds may not share a number
    // either. Three rounds of 20 objects put 120 ids in it.
    std::set<int> seen;
    std::vector<GameObjectHandle> handles;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            GameObject* go = GameObject::Create("o");
            EXPECT_NE(go->GetInstanceID(), 0);
            EXPECT_TRUE(seen.insert(go->GetInstanceID()).second);
            EXPECT_TRUE(seen.insert(go->transform()->GetInstanceID()).second);
            handles.emplace_back(go);
        }
        // handles keeps growing over the rounds. In the second round it holds 40 entries, 20 of
        // them already dead, so get() gives null for those and DestroyImmediate has to accept it.
        for (auto& h : handles) Object::DestroyImmediate(h.get());
    }
    // Slots were reused, yet no old handle reaches a new object.
    for (auto& h : handles) EXPECT_FALSE(h);
    // A reset must not restart the id counter. If it did, the new object would get an id that is
    // already in seen and insert would report false.
    Scene::ResetForTests();
    EXPECT_TRUE(seen.insert(GameObject::Create("after reset")->GetInstanceID()).second);
}

TEST_F(SceneGraphTest, DestroyWaitsForTheEndOfTheFrame) {
    EngineLoop loop;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Probe* probe = child->AddComponent<Probe>(&journal, "child");
    GameObjectHandle hp(parent), hc(child);
    TransformHandle ht(child->transform());
    Handle<Probe> hprobe(probe);

    // Sits on an object of its own, outside the tree it destroys, so it is still there in
    // LateUpdate to look at the handles. Both flags begin false, so a true one proves that
    // LateUpdate ran and that the handle still resolved.
    struct Destroyer : Behaviour {
        GameObjectHandle target;
        bool aliveInLate = false, childAliveInLate = false;
        GameObjectHandle child;
        void Update() override {
            if (Time::frameCount() == 1) Object::Destroy(target.get());
        }
        void LateUpdate() override {
            aliveInLate = static_cast<bool>(target);
            childAliveInLate = static_cast<bool>(child);
        }
    };
    auto& d = loop.Create<Destroyer>("destroyer");
    d.target = hp;
    d.child = hc;
    loop.RunFrame();
    EXPECT_TRUE(d.aliveInLate);
    EXPECT_TRUE(d.childAliveInLate);
    // Only the parent was passed to Destroy; the child, its transform and its probe must go with
    // it.
    for (bool alive : {bool(hp), bool(hc), bool(ht), bool(hprobe)}) EXPECT_FALSE(alive);
    EXPECT_TRUE(hp == nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_THROW(hc->name(), NullReferenceException);
    // The doomed child still gets its start and update in that frame, and only afterwards disable
    // and destroy, in that order.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:awake", "child:enable", "child:start", "child:update",
                                                 "child:disable", "child:destroy"}));
    // A second destroy of a missing object, or of a handle's null, is harmless.
    Object::Destroy(hp.get());
    Object::DestroyImmediate(hc.get());
    // A further frame must run with the destroyed objects gone. The frame count is past 1, so
    // Destroyer asks for nothing this time.
    loop.RunFrame();
}

TEST_F(SceneGraphTest, DestroyInsideDestroyCallbacksIsSafe) {
    struct Chain : Component {
        GameObjectHandle other;
        void OnDestroy() override { Object::DestroyImmediate(other.get()); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(b->transform());
    a->AddComponent<Chain>()->other = b;
    c->AddComponent<Chain>()->other = a;  // destroys a while a is being destroyed
    GameObjectHandle ha(a), hb(b), hc(c);
    // Destroying a runs its Chain, which destroys b and with it the child c. The Chain on c then
    // asks for a again, which is still being destroyed, so that inner call must return without
    // starting over. All three end up gone and the object count is 0.
    Object::DestroyImmediate(a);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
    EXPECT_EQ(Scene::objectCount(), 0);
}

TEST_F(SceneGraphTest, TransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("o");
    Object::Destroy(go->transform());
    Object::DestroyImmediate(go->transform());
    // Runs the deferred destruction, so a transform wrongly queued by Destroy would be gone by the
    // next line. The delayed and the immediate call are both refused, with one error apiece.
    Scene::EndOfFrame();
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(SceneGraphTest, LifeCycleFollowsActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    // Switched off before the child is attached, so the probe is added beneath an inactive
    // ancestor although the child's own flag stays true. Awake has to wait until the whole chain
    // is active.
    parent->SetActive(false);
    child->transform()->SetParent(parent->transform());
    Probe* probe = child->AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.empty()) << "no awake while inactive in the hierarchy";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No start appears, since that comes from the frame loop and no frame runs here.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable"}));
    journal.clear();
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Moving from an active parent to the top level leaves the child active, so it adds no line.
    // The five entries come from the two SetEnabled calls, the two SetActive calls and the move
    // under off. Awake is not repeated.
    child->transform()->SetParent(nullptr);
    Transform* off = GameObject::Create("off")->transform();
    off->gameObject()->SetActive(false);
    child->transform()->SetParent(off);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:enable", "c:disable", "c:enable", "c:disable"}));
    journal.clear();
    // A component that never woke gets no destroy callback.
    Probe* sleeper = off->gameObject()->AddComponent<Probe>(&journal, "s");
    Object::DestroyImmediate(sleeper);
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    // The child c hangs under off and goes with it. It was already disabled by the move, so only
    // destroy is left to report.
    Object::DestroyImmediate(off->gameObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:destroy"}));
}

TEST_F(SceneGraphTest, SetParentRefusesItsOwnSubtree) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    b->SetParent(a);
    c->SetParent(b);
    // The chain is a > b > c, so putting a under c would close a loop. The call returns false,
    // logs an error and leaves the existing links as they were; a transform as its own parent is
    // refused the same way.
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_EQ(c->root(), a);
}

TEST_F(SceneGraphTest, FindByNameAndPath) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* b2 = GameObject::Create("b")->transform();
    a->SetParent(root);
    b->SetParent(a);
    b2->SetParent(root);
    EXPECT_EQ(root->Find("a/b"), b);
    // Path lookup matches a name among direct children only: the other b, one level down under a,
    // is not considered. The global GameObject::Find below does descend, and reaches a's child
    // before b2.
    EXPECT_EQ(root->Find("b"), b2);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), b->gameObject()) << "depth first";
    EXPECT_EQ(GameObject::Find("root/a/b"), b->gameObject());
    // Switches off a only; b keeps its own flag but is inactive through its parent, which is
    // enough to hide it from the global search.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("b"), b2->gameObject()) << "inactive objects are not found";
    EXPECT_EQ(GameObject::Find("root/a/b"), nullptr);
    EXPECT_EQ(root->Find("a/b"), b) << "relative paths include inactive children";
    EXPECT_EQ(GameObject::Find("nothing"), nullptr);
    EXPECT_EQ(root->GetChild(1), b2);
    // An index past the last child gives null rather than an exception.
    EXPECT_EQ(root->GetChild(2), nullptr);
    b2->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b2);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
}

TEST_F(SceneGraphTest, ComponentsByTypeAndTypeName) {
    GameObject* go = GameObject::Create("o");
    auto* sphere = go->AddComponent<SphereCollider>();
    auto* probe = go->AddComponent<Probe>();
    EXPECT_EQ(go->GetComponent<Collider>(), sphere);
    EXPECT_EQ(go->GetComponent("SphereCollider"), sphere);
    EXPECT_EQ(go->GetComponent("Collider"), sphere) << "a base class name finds the derived component";
    EXPECT_EQ(go->GetComponent("Probe"), probe);
    EXPECT_EQ(go->GetComponent("Behaviour"), probe);
    EXPECT_EQ(go->GetComponent("Transform"), go->transform());
    EXPECT_EQ(go->GetComponent("BoxCollider"), nullptr);
    EXPECT_EQ(go->GetComponent(""), nullptr);
    EXPECT_EQ(probe->typeName(), "Probe");

    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    auto* box = child->AddComponent<BoxCollider>();
    child->SetActive(false);
    EXPECT_EQ(go->GetComponentInChildren<BoxCollider>(), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<BoxCollider>(true), box);
    // The one hit is the sphere on go itself: the search includes the object it starts from.
    // Passing true adds the inactive child's box, after the parent's own collider.
    EXPECT_EQ(go->GetComponentsInChildren<Collider>().size(), 1u);
    EXPECT_EQ(go->GetComponentsInChildren<Collider>(true), (std::vector<Collider*>{sphere, box}));
    // The upward search starts on an inactive object and still finds the probe on its parent.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), probe);
}

TEST_F(SceneGraphTest, CloneCopiesATemplateTree) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    root->transform()->SetPosition({1, 2, 3});
    leaf->transform()->SetLocalPosition({0, 5, 0});
    leaf->SetActive(false);
    mid->SetLayer(9);
    auto* data = leaf->AddComponent<Plain>();
    data->data = {1, 2, 3};
    data->SetEnabled(false);
    mid->AddComponent<Probe>(&journal, "mid")->value = 7;
    mid->AddComponent<Uncopyable>();
    // Drops the awake and enable lines of the template's own probe, so whatever is in the journal
    // later comes from the copy.
    journal.clear();

    GameObject* copy = GameObject::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root");
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
    Transform* cmid = copy->transform()->Find("mid");
    Transform* cleaf = copy->transform()->Find("mid/leaf");
    // Fatal on purpose, as the lines below dereference both pointers.
    ASSERT_TRUE(cmid && cleaf);
    EXPECT_EQ(cmid->gameObject()->layer(), 9);
    EXPECT_FALSE(cleaf->gameObject()->activeSelf());
    EXPECT_TRUE(cmid->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(cleaf->localPosition(), Vector3(0, 5, 0));
    auto* cdata = cleaf->gameObject()->GetComponent<Plain>();
    ASSERT_NE(cdata, nullptr);
    EXPECT_NE(cdata, data);
    EXPECT_EQ(cdata->data, data->data);
    EXPECT_FALSE(cdata->enabled());
    auto* cprobe = cmid->gameObject()->GetComponent<Probe>();
    ASSERT_NE(cprobe, nullptr);
    EXPECT_EQ(cprobe->value, 7);
    // The component that can't be copied is left out, while the rest of the tree is still cloned.
    EXPECT_EQ(cmid->gameObject()->GetComponent<Uncopyable>(), nullptr);
    EXPECT_EQ(errors.size(), 1u) << "the uncopyable component is reported";
    EXPECT_EQ(journal, (std::vector<std::string>{"mid:awake", "mid:enable"})) << "only the copy wakes";

    // Changes the copy in several places, then reads the template back: a vector, name or
    // transform shared between the two would show here.
    cdata->data.push_back(4);
    cleaf->gameObject()->SetName("renamed");
    cleaf->SetLocalPosition({9, 9, 9});
    cprobe->value = 8;
    EXPECT_EQ(data->data, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(leaf->name(), "leaf");
    EXPECT_EQ(leaf->transform()->localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(mid->GetComponent<Probe>()->value, 7);

    Transform* holder = GameObject::Create("holder")->transform();
    holder->SetPosition({100, 0, 0});
    GameObject* local = GameObject::Instantiate(mid, holder);
    EXPECT_EQ(local->transform()->parent(), holder);
    // With a parent given, the copy keeps its local position, so it follows holder rather than
    // staying where the template stands in the world.
    EXPECT_EQ(local->transform()->localPosition(), mid->transform()->localPosition());
}

TEST_F(SceneGraphTest, BehavioursAddedWithoutTheirClassAreNotSlicedByClones) {
    EngineLoop loop;
    auto owned = std::make_unique<Probe>(&journal, "added");
    owned->value = 3;
    // Taken before the move, because owned is null afterwards.
    Probe* raw = owned.get();
    loop.Add(std::move(owned));
    ASSERT_NE(raw->gameObject(), nullptr);
    EXPECT_EQ(raw->objectName(), "");
    GameObject* copy = GameObject::Instantiate(raw->gameObject());
    // GetComponent also matches derived types, so null rules out a copied Probe as well as a
    // stripped Behaviour that would have lost value and label. The component is skipped and
    // reported instead.
    EXPECT_EQ(copy->GetComponent<Behaviour>(), nullptr) << "no bare Behaviour copy of a Probe";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneGraphTest, FrameLoopDrivesSceneBehaviours) {
    EngineLoop loop;
    Probe& made = loop.Create<Probe>("Made", &journal, "made");
    EXPECT_EQ(made.objectName(), "Made");
    ASSERT_NE(made.gameObject(), nullptr);
    EXPECT_EQ(GameObject::Find("Made"), made.gameObject());
    GameObject* other = GameObject::Create("other");
    Probe* off = other->AddComponent<Probe>(&journal, "off");
    off->SetEnabled(false);
    struct Thrower : Behaviour {
        void Update() override { throw InvalidOperationException("boom"); }
    };
    other->AddComponent<Thrower>();
    // Added behind Thrower on the same object, so its update line proves that an exception stops
    // neither the later components nor the frame.
    other->AddComponent<Probe>(&journal, "after");
    journal.clear();
    loop.RunFrame();
    // Starts for the whole scene come before the first update. The disabled probe gets neither.
    EXPECT_EQ(journal, (std::vector<std::string>{"made:start", "after:start", "made:update", "after:update"}));
    EXPECT_EQ(errors.size(), 1u) << "the failure is logged and the frame goes on";
    made.DontDestroyOnLoad();
    EXPECT_TRUE(made.gameObject()->dontDestroyOnLoad());
    journal.clear();
    // Shutdown also takes the object marked with DontDestroyOnLoad. The probe labelled off is
    // already disabled, so it gets destroy without disable; it does get destroy because it woke
    // before it was switched off.
    loop.Shutdown();
    EXPECT_EQ(Scene::objectCount(), 0);
    // Object by object in root order: disables, then destroys.
    EXPECT_EQ(journal, (std::vector<std::string>{"made:disable", "made:destroy", "after:disable", "off:destroy",
                                                 "after:destroy"}));
}

}  // namespace

namespace {

// Takes its own object away as soon as it wakes.
struct SelfDestroyer : Component {
    void Awake() override { Object::DestroyImmediate(gameObject()); }
};

}  // namespace

// Awake runs inside AddComponent, so the new component is gone before the call returns. Null is
// the only answer that doesn't leave the caller with a dangling pointer.
TEST_F(SceneGraphTest, AddComponentWhoseAwakeDestroysItsObjectGivesNull) {
    GameObject* go = GameObject::Create("doomed");
    GameObjectHandle h(go);
    EXPECT_EQ(go->AddComponent<SelfDestroyer>(), nullptr);
    EXPECT_FALSE(h);
}

TEST_F(SceneGraphTest, CloneUnderAParentInsideTheTemplateKeepsEachFlag) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    b->SetActive(false);

    // The new parent is part of the tree being copied. If the copy were attached while children
    // are still being walked, the walk would meet it under a and copy it again; a childless ca
    // shows that it didn't. Only b was switched off, so only its copy may be inactive.
    GameObject* copy = GameObject::Instantiate(root, a->transform());
    ASSERT_NE(copy, nullptr);
    Transform* ca = copy->transform()->Find("a");
    Transform* cb = copy->transform()->Find("b");
    ASSERT_TRUE(ca && cb);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(ca->gameObject()->activeSelf());
    EXPECT_FALSE(cb->gameObject()->activeSelf());
    EXPECT_EQ(ca->childCount(), 0) << "the copy does not copy itself";
}
