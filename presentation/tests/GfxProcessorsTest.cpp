// Effect unit processors: timing, overlay tint, action effects placed on the actor, and the
// load queue that hands them their effect objects.
#include <gtest/gtest.h>

#include <limits>

#include "GfxFixture.h"
#include "RecordingGfxActor.h"
#include "assets/resource/ResourcePools.h"
#include "engine/EngineExceptions.h"
#include "platform/render/ParticleSystem.h"

using namespace Client;
using GfxTestSupport::GfxTest;
using GfxTestSupport::RecordingGfxActor;
using Platform::Vector3;

namespace {

// Compares each component with a fixed tolerance, since positions and scales read back through
// rotated parents carry rounding errors.
void ExpectVec(const Vector3& v, Vector3 expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-4);
    EXPECT_NEAR(v.y, expected.y, 1e-4);
    EXPECT_NEAR(v.z, expected.z, 1e-4);
}

// Sets up the resource manager and offers processors that already hold their effect object. Tests
// that need an object to arrive late build the processor by hand instead.
class GfxProcessorsTest : public GfxTest {
protected:
    void SetUp() override {
        // The base fixture is set up before Init makes the pool root and loads the sound bank.
        GfxTest::SetUp();
        GfxResourceManager::Instance().Init();
    }
    // An action processor on the actor with its effect object of "fx/a.ab" already held.
    GfxActionProcessorPtr Loaded(IGfxActor* owner, const std::string& path = "fx/a.ab") {
        // The path is set before Load, which requests whatever path the processor has at that
        // moment.
        auto p = std::make_shared<GfxActionProcessor>(owner);
        p->ResourcePath = path;
        p->Load();
        LoadUntilPooled(path);
        // A fatal assertion can't be used in a function that returns a value, so a failed load is
        // reported here and the test goes on.
        EXPECT_TRUE(p->EffectGameObject());
        return p;
    }
    // This is valid only while the processor holds an effect object; after Recycle or Dispose
    // there is nothing to dereference.
    static Platform::GameObject* Object(const GfxActionProcessorPtr& p) { return p->EffectGameObject()->GetGameObject(); }
    // Processors are given the address of this actor. Those local to a test are gone before the
    // fixture destroys it.
    RecordingGfxActor actor;
};

TEST_F(GfxProcessorsTest, StartProcessorTiming) {
    GfxStartProcessor once;  // life never set: stops at its first update
    once.Play(false);
    EXPECT_TRUE(once.IsPlaying());
    // Even a step of 0 seconds ends a processor without a life, and with no finish time it is
    // finished in the same step.
    once.Update(0);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(once.IsFinish());

    GfxStartProcessor timed;
    timed.SetLifeTime(1);
    timed.SetFinishTime(0.5f);
    timed.Play(false);
    std::vector<std::pair<bool, bool>> states;  // playing, finished after each 0.25 s step
    // Life 1 and finish time 0.5: the fourth step reaches 1.0 s and ends play, and its 0.25 s
    // already counts toward the tail. The fifth step completes the 0.5 s, so the processor
    // finishes at 1.25 s and not at 1.5 s.
    for (int i = 0; i < 6; ++i) {
        timed.Update(0.25f);
        states.emplace_back(timed.IsPlaying(), timed.IsFinish());
    }
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{
                          {true, false}, {true, false}, {true, false}, {false, false}, {false, true}, {false, true}}));

    GfxStartProcessor endless;
    // A negative life is stored as infinity, so the 100,000 s simulated below can't use it up.
    endless.SetLifeTime(-1);
    EXPECT_EQ(endless.LifeTime(), std::numeric_limits<float>::infinity());
    endless.Play(false);
    for (int i = 0; i < 100; ++i) endless.Update(1000);
    EXPECT_TRUE(endless.IsPlaying());

    EXPECT_THROW(timed.Flip(-1), VantorEngine::NotImplementedException);
}

TEST_F(GfxProcessorsTest, OverlayTintsTheActorAndRevertsToOpaqueBlack) {
    GfxOverlayProcessor overlay(&actor);
    overlay.OverlayColor = {1, 0, 0, 1};
    overlay.SetLifeTime(2);
    overlay.Play(false);
    // The tint is set by Play itself, before any update.
    EXPECT_EQ(actor.overlay, Platform::Color(1, 0, 0, 1));
    // Seven steps make 1.75 s, just short of the 2 s life; the eighth reaches it exactly, as 0.25
    // has no rounding error.
    for (int i = 0; i < 7; ++i) overlay.Update(0.25f);
    EXPECT_EQ(actor.overlay, Platform::Color(1, 0, 0, 1));
    overlay.Update(0.25f);
    EXPECT_EQ(actor.overlay, Platform::Color(0, 0, 0, 1));
    // The colour is written once at the start and once at the end, and not on each update.
    EXPECT_EQ(actor.calls, (std::vector<std::string>{"SetOverlayColor 1 0 0 1", "SetOverlayColor 0 0 0 1"}));

    // An overlay that outlives its actor does nothing to it.
    auto gone = std::make_unique<RecordingGfxActor>();
    GfxOverlayProcessor orphan(gone.get());
    // The actor is destroyed while the processor still refers to it, so Play and Finish have to
    // notice that it is gone before they use it.
    gone.reset();
    orphan.Play(false);
    orphan.Finish();
    EXPECT_THROW(orphan.Flip(1), VantorEngine::NotImplementedException);
}

TEST_F(GfxProcessorsTest, ActionEmittersStopAtTheLifeAndTheObjectHidesAfterTheTail) {
    auto p = Loaded(&actor);
    p->SetLifeTime(1);
    p->SetFinishTime(0.5f);
    p->Play(false);
    Platform::GameObject* go = Object(p);
    EXPECT_TRUE(go->activeSelf());
    // The state is read from the emitter on each call, so the same lambda serves before and after
    // the life runs out.
    auto emitting = [&] { return p->EffectGameObject()->GetParticleSystems()[0]->isEmitting(); };
    for (int i = 0; i < 3; ++i) p->Update(0.25f);
    EXPECT_TRUE(emitting());
    p->Update(0.25f);  // 1.0 s
    // Emission ends with the life, but the object stays active so that particles already in the
    // air can fade out.
    EXPECT_FALSE(emitting());
    EXPECT_TRUE(go->activeSelf()) << "the tail keeps the object shown";
    p->Update(0.25f);  // 1.25 s: the ending step counted toward the tail
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(p->IsFinish());

    // Resume after the life ran out plays again; the next update stops it and the tail runs.
    p->Resume();
    EXPECT_TRUE(p->IsPlaying());
    // Resume does not reset the elapsed time: one step of 0.25 s ends play again, although the
    // life is 1 s.
    p->Update(0.25f);
    EXPECT_FALSE(p->IsPlaying());

    // A negative finish time never hides.
    auto q = Loaded(&actor);
    q->SetLifeTime(1);
    q->SetFinishTime(-1);
    q->Play(false);
    // Forty steps are 10 s, far beyond the life of 1 s. Play has ended, yet the object is still
    // shown.
    for (int i = 0; i < 40; ++i) q->Update(0.25f);
    EXPECT_FALSE(q->IsPlaying());
    EXPECT_TRUE(Object(q)->activeSelf());

    // Without its timers the processor plays until told otherwise.
    q->EnableTimer = false;
    // The life is still 1 s, so the same 10 s that ended play before show that the timer is
    // ignored.
    q->Play(true);
    for (int i = 0; i < 40; ++i) q->Update(0.25f);
    EXPECT_TRUE(q->IsPlaying());
}

TEST_F(GfxProcessorsTest, PlacementFlipsScalesAndParents) {
    Platform::Transform* hand = actor.AddBone("hand_r", {5, 0, 0});
    // The direction is set before SetAttachTransform, which reads it when it places the effect.
    actor.flip = -1;
    auto p = Loaded(&actor);
    p->scale = 2;
    p->keepLocal = true;
    p->SetAttachTransform(hand);
    Platform::Transform* fx = Object(p)->transform();
    EXPECT_EQ(fx->parent(), hand);
    // A flip of -1 turns x and y of the scale from 2 to -2 and leaves z at 2. It also turns the
    // effect by 180 degrees about z.
    ExpectVec(fx->localScale(), {-2, -2, 2});
    EXPECT_NEAR(fx->eulerAngles().z, 180, 1e-3);

    actor.flip = 1;
    // The first processor still holds its object, so this one gets a different copy and the two
    // placements don't mix.
    auto q = Loaded(&actor);
    q->scale = 2;
    q->keepLocal = true;
    q->SetAttachTransform(hand);
    Platform::Transform* fq = Object(q)->transform();
    ExpectVec(fq->localScale(), {2, 2, 2});
    EXPECT_NEAR(fq->eulerAngles().z, 0, 1e-3);

    // A keep-local effect follows the actor's turn on its next update.
    q->SetLifeTime(-1);
    // The life was made endless so that the update below can't end the effect before it follows
    // the turn.
    q->Play(false);
    actor.flip = -1;
    q->Update(0.1f);
    ExpectVec(fq->localScale(), {-2, -2, 2});
    EXPECT_NEAR(fq->eulerAngles().z, 180, 1e-3);
    // The processor remembers the direction it last applied.
    EXPECT_EQ(q->ActorFlip(), -1);

    // Unflippable: the placement skips the flip.
    auto u = Loaded(&actor);
    // The actor still faces -1 here, so an unchanged scale of 1 shows that the flip was left out.
    u->unflippable = true;
    u->keepLocal = true;
    u->SetAttachTransform(hand);
    ExpectVec(Object(u)->transform()->localScale(), {1, 1, 1});

    // Not keep-local: placed on the bone, then hung under the pool root at that world pose.
    auto w = Loaded(&actor);
    w->position = {0, 1, 0};
    // The bone is at (5, 0, 0) and the offset is (0, 1, 0), which gives the world position (5, 1,
    // 0).
    w->keepLocal = false;
    actor.flip = 1;
    w->SetAttachTransform(hand);
    Platform::Transform* fw = Object(w)->transform();
    EXPECT_EQ(fw->parent(), GfxResourceManager::Instance().PoolRoot());
    EXPECT_EQ(fw->parent()->gameObject()->name(), "GfxPool");
    ExpectVec(fw->position(), {5, 1, 0});
    // Under the pool root the effect doesn't move with the bone. Play places it again: (9, 9, 9)
    // plus the offset gives (9, 10, 9).
    hand->SetPosition({9, 9, 9});
    w->Play(false);
    w->Update(0.1f);
    ExpectVec(fw->position(), {9, 10, 9});  // placed again when played

    // World rotation is applied after placement.
    auto r = Loaded(&actor);
    r->worldRotation = true;
    r->rotation = Platform::Quaternion::Euler({0, 90, 0});
    // The rotation is set before attaching, because attaching is what applies it.
    r->SetAttachTransform(hand);
    EXPECT_NEAR(Object(r)->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(GfxProcessorsTest, AnObjectArrivingWhileNotPlayingStaysHiddenUntilPlayed) {
    // With a delay of two frames both requests are still open when the processors' states are set
    // up.
    Platform::AssetBundle::SetAsyncLatencyFrames(2);
    auto idle = std::make_shared<GfxActionProcessor>(&actor);
    idle->ResourcePath = "fx/b.ab";
    idle->Load();
    auto playing = std::make_shared<GfxActionProcessor>(&actor);
    playing->ResourcePath = "fx/b.ab";
    playing->SetLifeTime(-1);
    // Play comes before Load here, so the processor is already playing when it has no object yet.
    playing->Play(false);
    playing->Load();
    EXPECT_FALSE(idle->EffectGameObject());
    LoadUntilPooled("fx/b.ab");
    ASSERT_TRUE(idle->EffectGameObject());
    EXPECT_FALSE(Object(idle)->activeSelf());
    // An arriving object takes its visibility from the processor's state at that moment: shown for
    // the playing one, hidden for the idle one.
    EXPECT_TRUE(Object(playing)->activeSelf());
    idle->Play(false);
    EXPECT_TRUE(Object(idle)->activeSelf());
}

TEST_F(GfxProcessorsTest, RecycleReturnsTheObjectAndDisposeDestroysIt) {
    auto p = Loaded(&actor, "fx/b.ab");
    p->scale = 3;
    p->keepLocal = true;
    // The test keeps its own reference, since the processor lets go of the wrapper when it is
    // recycled.
    GfxGameObjectPtr obj = p->EffectGameObject();
    p->Recycle();
    EXPECT_FALSE(p->ResourcePath);
    EXPECT_FALSE(p->EffectGameObject());
    EXPECT_EQ(p->Actor(), nullptr);
    // Path, object and actor are cleared but placement is not, so a reused processor keeps its old
    // scale until a new one is set.
    EXPECT_FLOAT_EQ(p->scale, 3) << "placement values stay";
    EXPECT_TRUE(obj->IsRecycled());
    // The returned object is hung under the pool root, so it no longer depends on a bone of the
    // actor.
    EXPECT_EQ(obj->GetTranform()->parent(), GfxResourceManager::Instance().PoolRoot());

    // A path set back to empty returns the held object.
    auto e = Loaded(&actor, "fx/b.ab");
    GfxGameObjectPtr held = e->EffectGameObject();
    e->ResourcePath = std::string();
    e->Load();
    EXPECT_FALSE(e->EffectGameObject());
    EXPECT_TRUE(held->IsRecycled());

    auto d = Loaded(&actor, "fx/b.ab");
    // Dispose differs from Recycle in that the scene object is destroyed and not returned, which
    // is why a handle is kept to ask about it.
    Platform::GameObjectHandle go = Object(d);
    d->Dispose();
    Frame();
    EXPECT_FALSE(go.IsAlive());
    EXPECT_FALSE(d->EffectGameObject());
}

TEST_F(GfxProcessorsTest, ACompletionForAProcessorGoneOrRecycledReturnsTheObject) {
    Platform::AssetBundle::SetAsyncLatencyFrames(2);
    auto freed = std::make_shared<GfxActionProcessor>(&actor);
    freed->ResourcePath = "fx/b.ab";
    freed->Load();
    auto recycled = std::make_shared<GfxActionProcessor>(&actor);
    recycled->ResourcePath = "fx/b.ab";
    recycled->Load();
    // Recycled while its load is still pending, this processor is alive when the object arrives
    // but no longer wants it.
    recycled->Recycle();
    // Dropping the last reference frees the processor with its request still open, so the
    // completion must not rely on it being alive.
    freed.reset();
    LoadUntilPooled("fx/b.ab");
    EXPECT_FALSE(recycled->EffectGameObject());
    // Each completion handed its object straight back, so the second got the first's again.
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/b.ab")->Count(), 1) << "back in the pool";

    // Two loads waiting at once: the later object replaces the earlier, which goes back.
    GfxEffectGameObjectPools::RemovePool("fx/b.ab");
    // Both the pool and the loaded template are removed. With either left in place, the loads
    // below might be answered at once and not wait together.
    VantorEngine::ResourceNodePool::RemoveResourcePrefab("fx/b.ab");
    auto twice = std::make_shared<GfxActionProcessor>(&actor);
    twice->ResourcePath = "fx/b.ab";
    twice->Load();
    twice->Load();
    LoadUntilPooled("fx/b.ab");
    ASSERT_TRUE(twice->EffectGameObject());
    // Two objects were delivered. One is held and the replaced one is idle, so the count is 1 and
    // nothing is lost.
    EXPECT_EQ(GfxEffectGameObjectPools::GetPool("fx/b.ab")->Count(), 1);
}

TEST_F(GfxProcessorsTest, QueueServesTwoOrFourPerFrameAndDropsTheSoonestOverflow) {
    struct Case {
        int queued, loaded, left;
    };
    // The queue keeps at most 32 entries: of 40, 8 are dropped and 4 served, leaving 28. Nine
    // entries are also served four at a time (5 left), while eight are served two at a time (6
    // left).
    for (Case c : {Case{40, 4, 28}, Case{8, 2, 6}, Case{9, 4, 5}, Case{1, 1, 0}}) {
        // Each case starts with an empty queue, so entries left by the last one don't count.
        GfxResourceManager::ResetForTests();
        std::vector<GfxActionProcessorPtr> ps;
        for (int i = 0; i < c.queued; ++i) {
            auto p = std::make_shared<GfxActionProcessor>(&actor);
            // Lives of 0, 1, 2 and so on give rising priorities, so the index in the list is also
            // the place in the queue.
            p->SetLifeTime(static_cast<float>(i));
            GfxResourceManager::Instance().LoadGfxResource(p, "fx/b.ab");
            ps.push_back(p);
        }
        // The queue is served once per frame, so each case needs a frame of its own.
        NextFrame();
        GfxResourceManager::Instance().Tick(0.02f);
        auto left = GfxResourceManager::Instance().QueuedProcessors();
        EXPECT_EQ(static_cast<int>(left.size()), c.left) << c.queued;
        // The lowest priorities were dropped, the next ones loaded, the rest wait in order.
        const int dropped = std::max(0, c.queued - 32);
        if (!left.empty()) {
            // With 40 queued, 8 dropped and 4 loaded, the first one still waiting is number 12.
            EXPECT_EQ(left.front(), ps[dropped + c.loaded]) << c.queued;
        }
        GfxResourceManager::Instance().Tick(0.02f);
        EXPECT_EQ(static_cast<int>(GfxResourceManager::Instance().QueuedProcessors().size()), c.left)
            << "a second tick in one frame serves nothing";
        LoadUntilPooled("fx/b.ab");
        int withObject = 0;
        // Dropped processors count as without an object here, as do those still waiting.
        for (const auto& p : ps) withObject += p->EffectGameObject() ? 1 : 0;
        EXPECT_EQ(withObject, c.loaded) << c.queued;
    }
}

TEST_F(GfxProcessorsTest, QueuePriorityIsGameTimePlusLifeAndDisposedProcessorsLeaveIt) {
    NextFrame();
    // The time is read after the frame change and no frame passes before the requests, so the
    // priorities are computed from the same value.
    const float now = Platform::Time::time();
    auto looping = std::make_shared<GfxActionProcessor>(&actor);
    looping->SetLifeTime(std::numeric_limits<float>::max());
    auto shortLived = std::make_shared<GfxActionProcessor>(&actor);
    shortLived->SetLifeTime(0.5f);
    auto nan = std::make_shared<GfxActionProcessor>(&actor);
    // A NaN life gives a NaN priority, for which every less-than comparison is false. Sorting
    // needs an explicit place for it, and that place is last.
    nan->SetLifeTime(std::numeric_limits<float>::quiet_NaN());
    auto& queue = GfxResourceManager::Instance();
    queue.LoadGfxResource(looping, "fx/b.ab");
    queue.LoadGfxResource(nan, "fx/b.ab");
    queue.LoadGfxResource(shortLived, "fx/b.ab");
    // A null processor is ignored and adds no entry, so three remain.
    queue.LoadGfxResource(nullptr, "fx/b.ab");
    EXPECT_FLOAT_EQ(shortLived->LoadPriority, now + 0.5f);
    EXPECT_EQ(*shortLived->ResourcePath, "fx/b.ab");
    EXPECT_EQ(queue.QueuedProcessors(),
              (std::vector<GfxUnitProcessorPtr>{shortLived, looping, nan}));

    // A processor queued twice and then disposed leaves no entry.
    queue.LoadGfxResource(shortLived, "fx/b.ab");
    // Queuing the same processor again adds an entry; duplicates are not merged.
    EXPECT_EQ(queue.QueuedProcessors().size(), 4u);
    // Removal takes out both entries of the processor, not just the first.
    queue.DestroyGfxResource(shortLived);
    EXPECT_TRUE(shortLived->IsDisposed());
    EXPECT_EQ(queue.QueuedProcessors(), (std::vector<GfxUnitProcessorPtr>{looping, nan}));

    // A processor freed while queued is skipped.
    looping.reset();
    // The queue does not own its processors, so releasing these references frees them while they
    // are still queued.
    nan.reset();
    NextFrame();
    queue.Tick(0.02f);
    EXPECT_TRUE(queue.QueuedProcessors().empty());
}

TEST_F(GfxProcessorsTest, AProcessorQueuedAgainTakesItsNewPlaceWithBothEntries) {
    NextFrame();
    auto first = std::make_shared<GfxActionProcessor>(&actor);
    first->SetLifeTime(0.5f);
    auto second = std::make_shared<GfxActionProcessor>(&actor);
    second->SetLifeTime(2.0f);
    auto& queue = GfxResourceManager::Instance();
    queue.LoadGfxResource(first, "fx/b.ab");
    queue.LoadGfxResource(second, "fx/b.ab");
    // Configured again with a longer life: its earlier entry moves behind the other too.
    first->SetLifeTime(5.0f);
    queue.LoadGfxResource(first, "fx/b.ab");
    // The priority is kept on the processor and not on the entry. Raising it from 0.5 s to 5 s
    // therefore moves the old entry as well, and both end up behind the one at 2 s.
    EXPECT_EQ(queue.QueuedProcessors(), (std::vector<GfxUnitProcessorPtr>{second, first, first}));
}

TEST_F(GfxProcessorsTest, InitLoadsTheBankAndMakesThePoolRootReleaseUndoesBoth) {
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    // Looks for a sound call that starts with the given name and also mentions the effect bank, so
    // calls for other banks don't count.
    auto mentions = [&](const std::string& prefix) {
        for (const auto& c : sound.CallsStartingWith(prefix))
            if (c.find("gfx_effect") != std::string::npos) return true;
        return false;
    };
    EXPECT_EQ(GfxResourceManager::Instance().GfxAudioEffect(), "gfx_effect");
    EXPECT_TRUE(mentions("LoadBank"));
    Platform::GameObjectHandle root = GfxResourceManager::Instance().PoolRoot()->gameObject();
    EXPECT_EQ(Platform::GameObject::Find("GfxPool"), root.get());

    // A loaded effect ensures that there is a pool for Release to remove; otherwise the empty key
    // list would prove nothing.
    auto p = Loaded(&actor, "fx/b.ab");
    GfxResourceManager::Instance().Release();
    // The unload call is looked for after the audio engine's late update has run.
    VantorEngine::AudioEngine::LateUpdate();
    EXPECT_TRUE(mentions("UnloadBank"));
    EXPECT_TRUE(GfxEffectGameObjectPools::GetAllKeys().empty());
    // The manager forgets the root at once, while the scene object itself is checked after a
    // frame.
    EXPECT_EQ(GfxResourceManager::Instance().PoolRoot(), nullptr);
    Frame();
    EXPECT_FALSE(root.IsAlive());
}

}  // namespace
