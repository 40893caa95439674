// Effect object pools and the wrappers that drive a copy's emitters and trails.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "assets/resource/ResourcePools.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

using namespace Client;
using GfxTestSupport::GfxTest;
using Platform::GameObject;
using Platform::ParticleSystem;

namespace {

// Gathers every object a request hands out in one list, in order of delivery. A test clears the
// list before a new request, so that the counts that follow cover that request alone.
class GfxObjectsTest : public GfxTest {
protected:
    std::vector<GfxGameObjectPtr> got;
    // The handler captures the fixture by pointer, so it must not run after the test has ended.
    // The same handler serves several requests, which all append to one list.
    GfxGameObjectHandler Collect() {
        return [this](const GfxGameObjectPtr& o) { got.push_back(o); };
    }
};

TEST_F(GfxObjectsTest, RequestsWaitingForOneTemplateLoadGetDistinctHiddenCopiesInOrder) {
    // The delay keeps the load pending while the loop makes all three requests. The empty list and
    // the IsLoading check below depend on it.
    Platform::AssetBundle::SetAsyncLatencyFrames(3);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        GfxEffectGameObjectPools::GetGameObject("fx/a.ab", [&, i](const GfxGameObjectPtr& o) {
            order.push_back(i);
            got.push_back(o);
        });
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(GfxEffectGameObjectPools::IsLoading("fx/a.ab"));
    // Three requests leave one key in the node pool, since they share a single template load.
    EXPECT_EQ(VantorEngine::ResourceNodePool::GetResourcePrefabKeys(), std::vector<std::string>{"fx/a.ab"});
    LoadUntilPooled("fx/a.ab");
    int copies = 0;  // one prototype and three copies: one template load
    // A find from position 0 that returns 0 is a starts-with test, so the suffixes given to copies
    // don't matter.
    for (Platform::Transform* root : Platform::Scene::roots()) copies += root->gameObject()->name().rfind("fx_a", 0) == 0 ? 1 : 0;
    EXPECT_EQ(copies, 4);
    // This one stops the test on failure, because the lines below index entries 0 to 2.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    // Distinct wrappers could still share one scene object, so the objects are compared as well as
    // the wrappers.
    EXPECT_NE(got[0]->GetGameObject(), got[2]->GetGameObject());
    for (const auto& o : got) {
        // Hidden and recycled are separate states: a fresh copy is inactive but belongs to its
        // requester.
        EXPECT_FALSE(o->GetGameObject()->activeSelf());
        EXPECT_FALSE(o->IsRecycled());
        EXPECT_EQ(o->ResourcePath(), "fx/a.ab");
        EXPECT_EQ(o->GetParticleSystems().size(), 3u);
        EXPECT_EQ(o->GetTrailRenderers().size(), 1u);
    }
    EXPECT_FALSE(GfxEffectGameObjectPools::IsLoading("fx/a.ab"));
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/a.ab")->ToString(), "Protype : fx_a");

    // A returned copy is the next one handed out; the pool answers inside the request.
    GfxEffectGameObjectPools::Recycle("fx/a.ab", got[1]);
    EXPECT_TRUE(got[1]->IsRecycled());
    got.clear();
    // No frame runs between this request and the check, so the handler must be called before
    // GetGameObject returns. The recycled mark must be gone again by then.
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]->IsRecycled());
}

TEST_F(GfxObjectsTest, ALoadedTemplateCompletesInsideTheRequestAndAMissingOneGivesEmptyCopies) {
    // This loads the template through the node pool alone, so no effect pool exists for the path
    // when the request below arrives.
    VantorEngine::ResourceNodePool::LoadResourcePrefab("fx/b.ab", nullptr);
    // The loop is bounded, so a load that doesn't finish shows up as a failed check and not as a
    // hang.
    for (int i = 0; i < 10 && !VantorEngine::ResourceNodePool::GetResourcePrefab("fx/b.ab")->isLoaded(); ++i) Frame();
    GfxEffectGameObjectPools::GetGameObject("fx/b.ab", Collect());
    ASSERT_EQ(got.size(), 1u) << "completed within the request";
    EXPECT_EQ(got[0]->GetParticleSystems().size(), 1u);

    got.clear();
    GfxEffectGameObjectPools::GetGameObject("notes.ab", Collect());
    // The first request waits for the load and the second is answered by the finished pool, which
    // gives the two entries checked below.
    LoadUntilPooled("notes.ab");
    GfxEffectGameObjectPools::GetGameObject("notes.ab", Collect());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("notes.ab")->Protype()->name(), "Empty Gfx Resource");
    // A requester still gets a real scene object when the template is missing. Only its emitter
    // list is empty.
    EXPECT_NE(got[0]->GetGameObject(), nullptr);
    EXPECT_TRUE(got[0]->GetParticleSystems().empty());

    // An empty path is never answered.
    got.clear();
    GfxEffectGameObjectPools::GetGameObject("", Collect());
    // One frame passes before the check, so an answer delayed until the next frame would be caught
    // too.
    Frame();
    EXPECT_TRUE(got.empty());
}

TEST_F(GfxObjectsTest, RequestsForATemplateTheNodePoolIsStillLoadingAreAnsweredWhenItLoads) {
    // A room preload has asked the node pool for the template before any effect needs it.
    Platform::AssetBundle::SetAsyncLatencyFrames(3);
    auto node = VantorEngine::ResourceNodePool::LoadResourcePrefab("fx/a.ab", nullptr);
    ASSERT_TRUE(node);
    // The node must still be loading here; otherwise the requests would take the path of an
    // already loaded template.
    ASSERT_FALSE(node->isLoaded());
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(GfxEffectGameObjectPools::IsLoading("fx/a.ab"));
    LoadUntilPooled("fx/a.ab");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(got[0]->GetParticleSystems().size(), 3u);
    EXPECT_FALSE(GfxEffectGameObjectPools::IsLoading("fx/a.ab"));
    // The same node as before means the requests joined the running load and did not start or
    // register another one.
    EXPECT_EQ(VantorEngine::ResourceNodePool::GetResourcePrefab("fx/a.ab"), node) << "one template load";

    // The preload's node is removed before it loads (a room change): the waiting request is
    // served by a load of its own.
    got.clear();
    auto removed = VantorEngine::ResourceNodePool::LoadResourcePrefab("fx/b.ab", nullptr);
    GfxEffectGameObjectPools::GetGameObject("fx/b.ab", Collect());
    // The removal has to come after the request and before the load ends, so that a request is
    // already waiting on the node that goes away.
    VantorEngine::ResourceNodePool::RemoveResourcePrefab("fx/b.ab");
    LoadUntilPooled("fx/b.ab");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->GetParticleSystems().size(), 1u);
    EXPECT_FALSE(GfxEffectGameObjectPools::IsLoading("fx/b.ab"));
    // A different node under the same key shows that the template was loaded anew for the waiting
    // request.
    EXPECT_NE(VantorEngine::ResourceNodePool::GetResourcePrefab("fx/b.ab"), removed);
}

TEST_F(GfxObjectsTest, PlaceholderSwitchGivesHiddenFakesWithoutLoadingAndKeepsTheirPools) {
    GfxResourceManager::Instance().SetFakeLoad(true);
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    // There is no wait before this check: a placeholder is delivered inside the request.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/a.ab")->Protype()->name(), "Fake Gfx Resource");
    EXPECT_TRUE(VantorEngine::ResourceNodePool::GetResourcePrefabKeys().empty()) << "no template load";
    got[0]->SetActive(true);
    EXPECT_FALSE(got[0]->GetGameObject()->activeSelf()) << "nothing is shown while the switch is on";

    GfxResourceManager::Instance().SetFakeLoad(false);
    EXPECT_FALSE(GfxResourceManager::Instance().FakeLoad());
    got.clear();
    // The pool made while the switch was on still exists for this path, so it answers with another
    // fake copy even though the switch is now off.
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/a.ab")->Protype()->name(), "Fake Gfx Resource");
    got[0]->SetActive(true);
    // Placeholders obey SetActive again once the switch is off, which also leaves this object
    // shown for the next step.
    EXPECT_TRUE(got[0]->GetGameObject()->activeSelf());

    // Switching on hides every live effect object, also ones already shown.
    GfxResourceManager::Instance().SetFakeLoad(true);
    EXPECT_FALSE(got[0]->GetGameObject()->activeSelf());
}

TEST_F(GfxObjectsTest, ReturnAfterThePoolIsGoneWarnsAndDestroysAndASecondReturnIsIgnored) {
    GfxEffectGameObjectPools::GetGameObject("fx/b.ab", Collect());
    LoadUntilPooled("fx/b.ab");
    // By now the pool exists, so this second object arrives at once and both can be in use
    // together.
    GfxEffectGameObjectPools::GetGameObject("fx/b.ab", Collect());
    ASSERT_EQ(got.size(), 2u);

    GfxEffectGameObjectPools::Recycle("fx/b.ab", got[1]);
    // The second return must not add another idle entry. With the same wrapper stored twice, two
    // later requests would share one object.
    GfxEffectGameObjectPools::Recycle("fx/b.ab", got[1]);
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/b.ab")->Count(), 1);

    // Handles are used here because the objects may be destroyed before they are asked about
    // again.
    Platform::GameObjectHandle inUse = got[0]->GetGameObject();
    Platform::GameObjectHandle idle = got[1]->GetGameObject();
    GfxEffectGameObjectPools::RemovePool("fx/b.ab");
    EXPECT_TRUE(GfxEffectGameObjectPools::GetAllKeys().empty());
    // Destruction is checked after a frame has run, here and at the end of the test.
    Frame();
    EXPECT_FALSE(idle.IsAlive()) << "idle items go with their pool";
    EXPECT_TRUE(inUse.IsAlive()) << "items in use are not tracked";

    // Clearing the log ties the message below to this one late return.
    log().Clear();
    // With the pool gone there is nowhere to store the object, so returning it destroys it.
    GfxEffectGameObjectPools::Recycle("fx/b.ab", got[0]);
    EXPECT_TRUE(log().Contains(
        "当回收该GfxGameObject fx/b.ab时，GfxGameObjectPool已经销毁，请检查逻辑,应保持回收GfxGameObject在前而销毁GfxGameObjectPool在后"));
    Frame();
    EXPECT_FALSE(inUse.IsAlive());
}

TEST_F(GfxObjectsTest, SetTimeSkipsDelaysAndTwoConstantLifetimesOnTheFirstCallOnly) {
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    LoadUntilPooled("fx/a.ab");
    ASSERT_EQ(got.size(), 1u);
    auto emitters = got[0]->GetParticleSystems();
    ASSERT_EQ(emitters.size(), 3u);
    ParticleSystem* early = emitters[0];
    ParticleSystem* late = emitters[1];
    ParticleSystem* random = emitters[2];
    // These two checks pin the order of the emitters in the test asset: index 0 has the 0.2 s
    // delay and index 2 the two-constant lifetime.
    ASSERT_FLOAT_EQ(early->startDelayMultiplier, 0.2f);
    ASSERT_EQ(random->startLifetime.mode, Platform::ParticleSystemCurveMode::TwoConstants);

    got[0]->SetTime(0.5f);
    // An emitter's time is the requested time less its start delay: 0.5 - 0.2 = 0.3.
    EXPECT_NEAR(early->time(), 0.3f, 1e-6);
    // The second emitter's delay is longer than 0.5 s, so its time is held at 0 and does not go
    // negative.
    EXPECT_FLOAT_EQ(late->time(), 0.0f);
    EXPECT_FLOAT_EQ(random->time(), 0.0f) << "skipped on the first call";

    // The time is absolute and not added to the last call: the first emitter goes to 1.0 - 0.2 =
    // 0.8, and the second to 0.3, which puts its delay at 0.7.
    got[0]->SetTime(1.0f);
    EXPECT_NEAR(early->time(), 0.8f, 1e-6);
    EXPECT_NEAR(late->time(), 0.3f, 1e-6);
    EXPECT_FLOAT_EQ(random->time(), 1.0f) << "takes part from the second call on";
}

TEST_F(GfxObjectsTest, WrapperDrivesAllEmittersAndTrails) {
    GfxEffectGameObjectPools::GetGameObject("fx/a.ab", Collect());
    LoadUntilPooled("fx/a.ab");
    ASSERT_EQ(got.size(), 1u);
    GfxGameObject& fx = *got[0];
    // Showing the object is enough to start its emitters; no separate play call is made.
    fx.SetActive(true);
    for (ParticleSystem* ps : fx.GetParticleSystems()) EXPECT_FALSE(ps->isStopped());

    fx.Pause();
    for (ParticleSystem* ps : fx.GetParticleSystems()) EXPECT_TRUE(ps->isPaused());
    // Trails have no pause of their own here, so the wrapper disables them on Pause and enables
    // them again on Resume.
    EXPECT_FALSE(fx.GetTrailRenderers()[0]->enabled());
    fx.Resume();
    for (ParticleSystem* ps : fx.GetParticleSystems()) EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(fx.GetTrailRenderers()[0]->enabled());
    fx.Stop();
    // The check is on emission, since particles that are already alive may outlast a stop.
    for (ParticleSystem* ps : fx.GetParticleSystems()) EXPECT_FALSE(ps->isEmitting());

    fx.ChangeDuration(2.5f);
    for (ParticleSystem* ps : fx.GetParticleSystems()) EXPECT_FLOAT_EQ(ps->duration(), 2.5f);
    // Neither Stop nor the new duration hides the object. Hiding is left to the caller.
    EXPECT_TRUE(fx.GetGameObject()->activeSelf());

    // A destroyed emitter is skipped.
    Platform::Object::DestroyImmediate(fx.GetParticleSystems()[1]);
    // The list drops from three to two, so indexes after the destroyed emitter shift. Don't keep
    // an index across such a change.
    EXPECT_EQ(fx.GetParticleSystems().size(), 2u);
    fx.Simulate(0.4f, true);
    // Simulate leaves the remaining emitters paused at the simulated time.
    EXPECT_TRUE(fx.GetParticleSystems()[0]->isPaused());

    // A disposed wrapper leaves the list of all wrappers.
    EXPECT_EQ(GfxGameObject::AllObjects().size(), 1u);
    // The reference stays valid after Dispose because the list in the fixture still holds the
    // wrapper.
    fx.Dispose();
    EXPECT_TRUE(GfxGameObject::AllObjects().empty());
}

}  // namespace
