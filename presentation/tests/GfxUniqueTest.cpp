// Free-standing effects through the effect manager, and the judgement effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "GfxFixture.h"
#include "RecordingGfxActor.h"
#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/lua/LuaRegistrar.h"
#include "platform/lua/LuaState.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/gfx/JudgedGfxHelper.h"
#include "presentation/lua/GfxActorLua.h"

using namespace Client;
using GfxTestSupport::GfxTest;
using GfxTestSupport::RecordingGfxActor;
using Platform::Vector3;

namespace {

// Fixture for the manager tests. They compare exact sizes of the active list and the idle pool, so
// both singletons are reset before and after each test; an effect left over from one test would
// shift the counts of the next.
class GfxUniqueTest : public GfxTest {
protected:
    // The base fixture comes up first, then the singletons are reset and the manager is
    // initialised. Caching is switched on explicitly because the first test turns it off on the
    // same shared manager.
    void SetUp() override {
        GfxTest::SetUp();
        GfxManager::ResetForTests();
        JudgedGfxHelper::ResetForTests();
        manager().Init();
        manager().EnableGfxCache = true;
    }
    // Runs in the reverse direction: the singletons are reset while the base fixture is still up,
    // and the base is torn down last.
    void TearDown() override {
        GfxManager::ResetForTests();
        JudgedGfxHelper::ResetForTests();
        GfxTest::TearDown();
    }
    static GfxManager& manager() { return GfxManager::Instance(); }
    // One engine frame with the manager's tick.
    void Tick(float dt) {
        // The engine frame advances before the manager ticks, so what the manager does in this
        // tick belongs to the new frame.
        NextFrame();
        manager().Tick(dt);
    }
    static void Preload(const std::string& path) {
        // Takes an object and hands it straight back, which leaves an instance in the path's pool.
        // The path is captured by value because the callback may run after Preload has returned;
        // callers follow up with LoadUntilPooled to let the load complete.
        GfxEffectGameObjectPools::GetGameObject(path, [path](const GfxGameObjectPtr& o) { GfxEffectGameObjectPools::Recycle(path, o); });
    }
    static void ExpectVec(const Vector3& v, Vector3 e) {
        EXPECT_NEAR(v.x, e.x, 1e-4);
        EXPECT_NEAR(v.y, e.y, 1e-4);
        EXPECT_NEAR(v.z, e.z, 1e-4);
    }
};

// Runs the same life twice, once with the cache and once without, because only the ending differs:
// an idle entry in one case, a disposed effect and a destroyed object in the other.
TEST_F(GfxUniqueTest, AWorldEffectIsPlacedUnderThePoolRootAndPooledAfterItsLife) {
    for (bool cache : {true, false}) {
        manager().EnableGfxCache = cache;
        Preload("fx/b.ab");
        LoadUntilPooled("fx/b.ab");
        UniqueGfxUtility::PlayGfx("fx/b.ab", 1.0f, {1, 2, 3}, {0, 0, 0}, 1, false, false);
        // An ASSERT, since the next line indexes the list and must not run on an empty one.
        ASSERT_EQ(manager().ActiveGfxs().size(), 1u);
        // A copy of the list's pointer, so the effect can still be queried below after the manager
        // has dropped it from the active list.
        UniqueGfxPtr gfx = manager().ActiveGfxs()[0];
        ASSERT_TRUE(gfx->IsLoaded());
        Platform::Transform* fx = gfx->Processor()->EffectGameObject()->GetTranform();
        // Kept as a handle because the uncached pass destroys the object; IsAlive can then be
        // asked, where a plain pointer would dangle.
        Platform::GameObjectHandle go = fx->gameObject();
        ExpectVec(fx->position(), {1, 2, 3});
        EXPECT_EQ(fx->parent(), GfxResourceManager::Instance().PoolRoot());
        EXPECT_TRUE(go->activeSelf());
        // Four ticks of 0.25 add up to exactly 1.0, the whole life. The effect is still listed at
        // that point and the fifth tick removes it.
        for (int i = 0; i < 4; ++i) Tick(0.25f);
        EXPECT_EQ(manager().ActiveGfxs().size(), 1u) << "life over, finished at the next tick";
        Tick(0.25f);
        EXPECT_TRUE(manager().ActiveGfxs().empty());
        // With the cache the effect waits in the idle pool: its object is switched off and its
        // resource path cleared, so the next user starts without the old path.
        if (cache) {
            EXPECT_EQ(manager().IdlePool().Count(), 1);
            EXPECT_FALSE(go->activeSelf());
            EXPECT_TRUE(gfx->Processor()->ResourcePath == std::nullopt);
        } else {
            EXPECT_TRUE(gfx->IsDisposed());
            // The object's destruction is checked after one more frame, not directly after the
            // tick that disposed of the effect.
            Frame();
            EXPECT_FALSE(go.IsAlive());
        }
    }

    // Keep-local with no attach transform: stays at the scene's root.
    UniqueGfxUtility::PlayGfx("fx/b.ab", 1.0f, {1, 2, 3}, {0, 0, 0}, 1, true, false);
    // The sixth argument, true here and false in the loop above, is what changes the parent from
    // the pool root to none. The newest effect is the last in the list.
    EXPECT_EQ(manager().ActiveGfxs().back()->Processor()->EffectGameObject()->GetTranform()->parent(), nullptr);
}

// Covers three separate rules on one path: when the sound is posted, what Pause does to the
// lifetime, and what Stop does before the lifetime is over.
TEST_F(GfxUniqueTest, SoundOnlyWhenTheObjectIsReadyPauseKeepsTheLifeStopHidesAtOnce) {
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    auto posts = [&] { return sound.CallsStartingWith("PostEvent ").size(); };
    // The sound engine is a shared instance, so the test compares against a starting count instead
    // of expecting an absolute number of posts.
    const size_t before = posts();
    // Built by hand instead of through PlayGfx so that the audio event and the automatic finish
    // can be set before Play.
    UniqueGfxRef loading = GfxManager::Instance().CreateUniqueGfx(nullptr);
    UniqueGfx* a = loading.Get("test");
    a->SetResourcePath("fx/b.ab");
    a->SetLifeTime(1);
    a->AudioEvent = "Play_Spark";
    a->AutoFinish = true;
    a->Play(true);
    EXPECT_EQ(posts(), before) << "no sound while the template loads";
    LoadUntilPooled("fx/b.ab");
    EXPECT_TRUE(a->IsLoaded());
    // Finishing the load does not post the sound for the earlier Play; it takes the second Play
    // below to post it, and then exactly once.
    EXPECT_EQ(posts(), before);
    a->Play(true);
    EXPECT_EQ(posts(), before + 1) << "posted once the pool is ready";

    // Pause does not delay the finish.
    a->Pause();
    // Five ticks of 0.25 are one more than the life of 1 needs. If Pause froze the lifetime, the
    // effect would still be listed afterwards.
    for (int i = 0; i < 5; ++i) Tick(0.25f);
    EXPECT_TRUE(manager().ActiveGfxs().empty());

    // Stop hides at once; the effect returns to the pool at the end of its life.
    UniqueGfxUtility::PlayGfx("fx/b.ab", 1.0f, {0, 0, 0}, {0, 0, 0}, 1, false, false);
    UniqueGfxPtr s = manager().ActiveGfxs()[0];
    // A plain pointer is enough here, as it is used while the effect is still in the active list.
    Platform::GameObject* go = s->Processor()->EffectGameObject()->GetGameObject();
    s->Stop();
    EXPECT_FALSE(go->activeSelf());
    // Stop switches the object off but leaves the effect in the list; the ticks below have to run
    // its life out before it goes back.
    EXPECT_EQ(manager().ActiveGfxs().size(), 1u);
    for (int i = 0; i < 5; ++i) Tick(0.25f);
    EXPECT_TRUE(manager().ActiveGfxs().empty());
}

// Guards the removal of entries while the manager walks its list. The two expired effects stand in
// front of the third, so a careless removal would skip it and its remaining life would stay at
// 1.0.
TEST_F(GfxUniqueTest, TwoEffectsEndingInOneTickArePooledAndTheNextIsStillUpdated) {
    Preload("fx/b.ab");
    LoadUntilPooled("fx/b.ab");
    const int idleBefore = manager().IdlePool().Count();
    UniqueGfxUtility::PlayGfx("fx/b.ab", 0.0f, {}, {}, 1, false, false);
    UniqueGfxUtility::PlayGfx("fx/b.ab", 0.0f, {}, {}, 1, false, false);
    // Created without being started, since the test needs a reference to compare with later; Play
    // follows as a separate call.
    UniqueGfxRef third = UniqueGfxUtility::_CreateUniqueGFX("fx/b.ab", 1.0f, {}, {}, 1, false, false);
    third.Get("test")->Play(true);
    Tick(0.25f);
    ASSERT_EQ(manager().ActiveGfxs().size(), 1u);
    EXPECT_EQ(manager().ActiveGfxs()[0], third.Raw());
    // 1.0 minus one tick of 0.25 leaves 0.75, so the third effect was updated once, neither
    // skipped nor ticked twice.
    EXPECT_FLOAT_EQ(third.Raw()->RemainingLife(), 0.75f) << "updated in the same tick";
    EXPECT_EQ(manager().IdlePool().Count(), idleBefore + 2);
    (void)idleBefore;
}

// Both references end up with the same raw pointer, so the address alone can't tell the old user
// from the new one. RemoveGfx must refuse the old reference even though the object it points at is
// alive and active.
TEST_F(GfxUniqueTest, AStaleHolderCannotFinishTheNextUsersEffect) {
    UniqueGfxRef first = UniqueGfxUtility::_CreateUniqueGFX("fx/b.ab", -1, {}, {}, 1, false, false);
    EXPECT_TRUE(UniqueGfxUtility::RemoveGfx(first));
    EXPECT_TRUE(manager().ActiveGfxs().empty());
    UniqueGfxRef second = UniqueGfxUtility::_CreateUniqueGFX("fx/b.ab", -1, {}, {}, 1, false, false);
    ASSERT_EQ(second.Raw(), first.Raw()) << "the pool handed the same effect out again";
    // Cleared here so that the single warning counted below can be put down to the stale removal.
    log().Clear();
    EXPECT_FALSE(UniqueGfxUtility::RemoveGfx(first));
    EXPECT_EQ(manager().ActiveGfxs().size(), 1u) << "the new user's effect runs on";
    EXPECT_EQ(log().Count(Platform::LogType::Warning), 1u);
    // An empty reference is refused as well. It comes after the warning count, so the test leaves
    // open whether this case logs.
    EXPECT_FALSE(UniqueGfxUtility::RemoveGfx(UniqueGfxRef()));

    // Before any reuse a second return keeps one pool entry.
    EXPECT_TRUE(UniqueGfxUtility::RemoveGfx(second));
    // Returning the same reference twice succeeds both times but must not add a second pool entry;
    // two entries for one effect would hand it to two users at once.
    EXPECT_TRUE(UniqueGfxUtility::RemoveGfx(second));
    EXPECT_EQ(manager().IdlePool().Count(), 1);
}

// Follows an actor's effect from a null actor, through a bone that exists, to a bone that does
// not.
TEST_F(GfxUniqueTest, ActorEffectsFollowTheirBoneAndAnimateTheActor) {
    RecordingGfxActor actor;
    Platform::Transform* hand = actor.AddBone("hand_r", {4, 0, 0});
    // A null actor gives a null reference instead of an effect without an owner.
    EXPECT_TRUE(UniqueGfxUtility::CreateActorGfx(nullptr, "hand_r", "fx/b.ab", 1, {}, {}, 1, true, false, true, false).IsNull());
    UniqueGfxRef ref = UniqueGfxUtility::CreateActorGfx(&actor, "hand_r", "fx/b.ab", 1, {0, 1, 0}, {0, 0, 0}, 1, true, false, true, false);
    UniqueGfx* gfx = ref.Get("test");
    // Set before Play, because the animation started on the actor takes its name from here.
    gfx->ActionName = "cast";
    gfx->Play(true);
    LoadUntilPooled("fx/b.ab");
    ASSERT_TRUE(gfx->IsLoaded());
    Platform::Transform* fx = gfx->Processor()->EffectGameObject()->GetTranform();
    EXPECT_EQ(fx->parent(), hand);
    // The bone stands at (4, 0, 0) and the effect is offset by (0, 1, 0), which gives (4, 1, 0) in
    // the world.
    ExpectVec(fx->position(), {4, 1, 0});
    EXPECT_EQ(actor.calls.back(), "PlayAnimation cast 0 True");
    for (int i = 0; i < 5; ++i) Tick(0.25f);
    // The end of the effect also stops the animation it started, so the actor isn't left in it.
    EXPECT_EQ(actor.calls.back(), "StopAnimation cast");
    EXPECT_TRUE(manager().ActiveGfxs().empty());

    // A missing bone places the effect relative to the scene's root.
    UniqueGfxRef rootRef = UniqueGfxUtility::CreateActorGfx(&actor, "nope", "fx/b.ab", 1, {0, 1, 0}, {}, 1, true, false, true, false);
    rootRef.Get("test")->Play(true);
    // No loading step is needed this time, as the template was loaded for the first effect.
    EXPECT_EQ(rootRef.Raw()->Processor()->EffectGameObject()->GetTranform()->parent(), nullptr);
}

// Registers effects by kind and plays them by that number, including gaps and numbers outside the
// accepted range.
TEST_F(GfxUniqueTest, JudgementEffectsByKind) {
    Preload("fx/b.ab");
    LoadUntilPooled("fx/b.ab");
    JudgedGfxHelper::RegigeterJudgeGfx(5, "fx/b.ab");
    // With a time of 0 the effect is still placed and visible until a tick runs, which is why it
    // can be inspected before the Tick below.
    JudgedGfxHelper::PlayJudgeGfx(5, 0.0f, {7, 0, 0});
    ASSERT_EQ(manager().ActiveGfxs().size(), 1u);
    UniqueGfxPtr shown = manager().ActiveGfxs()[0];
    EXPECT_TRUE(shown->Processor()->EffectGameObject()->GetGameObject()->activeSelf());
    ExpectVec(shown->Processor()->EffectGameObject()->GetTranform()->position(), {7, 0, 0});
    Tick(0.02f);
    EXPECT_TRUE(manager().ActiveGfxs().empty()) << "time 0 finishes at the next tick";
    EXPECT_EQ(manager().IdlePool().Count(), 1);

    JudgedGfxHelper::RegigeterJudgeGfx(7, "fx/b.ab");
    // Registering kind 7 stretches the table to seven entries. Kind 6 now has an entry but no
    // effect, so playing it must do nothing.
    EXPECT_EQ(JudgedGfxHelper::JudgeGfxs().size(), 7u);
    JudgedGfxHelper::PlayJudgeGfx(6, 1.0f, {});
    EXPECT_TRUE(manager().ActiveGfxs().empty());
    // Kinds 0 and 33 are both refused and leave the table at seven entries.
    for (int kind : {0, 33}) JudgedGfxHelper::RegigeterJudgeGfx(kind, "fx/a.ab");
    EXPECT_EQ(JudgedGfxHelper::JudgeGfxs().size(), 7u);
    // Kind 8 lies just past the end of the table and kind 0 below its start; neither may index it.
    JudgedGfxHelper::PlayJudgeGfx(8, 1.0f, {});
    JudgedGfxHelper::PlayJudgeGfx(0, 1.0f, {});
    EXPECT_TRUE(manager().ActiveGfxs().empty());
}

// Separates the three bulk calls: StopAllUniqueGfx moves active effects to the idle pool without a
// tick, Release empties that pool but spares active ones, and RecycleAllUniqueGfx clears the
// active list.
TEST_F(GfxUniqueTest, StopAllFinishesAndReleaseDestroysOnlyIdleEffects) {
    UniqueGfxUtility::PlayGfx("fx/b.ab", -1, {}, {}, 1, false, false);
    UniqueGfxUtility::PlayGfx("fx/b.ab", -1, {}, {}, 1, false, false);
    manager().StopAllUniqueGfx();
    EXPECT_TRUE(manager().ActiveGfxs().empty());
    EXPECT_EQ(manager().IdlePool().Count(), 2);
    // Played again so that Release meets one active effect besides the idle ones.
    UniqueGfxUtility::PlayGfx("fx/b.ab", -1, {}, {}, 1, false, false);
    manager().Release();
    EXPECT_EQ(manager().IdlePool().Count(), 0);
    EXPECT_EQ(manager().ActiveGfxs().size(), 1u);
    manager().RecycleAllUniqueGfx();
    EXPECT_TRUE(manager().ActiveGfxs().empty());
}

}  // namespace

namespace {

// Drives the same helpers through the Lua bindings. The template is pooled beforehand, so the
// script sees a loaded effect right after creating it.
TEST_F(GfxUniqueTest, ScriptsPlayJudgementsAndHoldEffectsThatGoStale) {
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    Preload("fx/b.ab");
    LoadUntilPooled("fx/b.ab");
    state->DoString(
        "Client.JudgedGfxHelper.RegigeterJudgeGfx(3, 'fx/b.ab')\n"
        "Client.JudgedGfxHelper.PlayJudgeGfx(3, 1.0, Platform.Vector3.New(1, 2, 3))\n"
        "held = Client.UIGfxManager.Instance:CreateAndPlayGfx(nil, 'fx/b.ab', 0.5, Platform.Vector3.New(0, 0, 0), Platform.Vector3.New(0, 0, 0), 1)\n");
    // One is the judgement effect with a life of 1.0, the other the script's own with 0.5.
    EXPECT_EQ(manager().ActiveGfxs().size(), 2u);
    EXPECT_FALSE(state->DoString<bool>("return held:IsFinished()"));
    EXPECT_TRUE(state->DoString<bool>("return held:IsLoaded()"));
    EXPECT_EQ(state->DoString<std::string>("return held.ResourcePath"), "fx/b.ab");
    Tick(0.5f);
    // The first tick uses up the 0.5 of life, and the effect reads as finished while it is still
    // waiting to be removed.
    EXPECT_TRUE(state->DoString<bool>("return held:IsFinished()"));
    Tick(0.5f);
    // The one left is the judgement effect: two ticks of 0.5 bring its 1.0 down to 0, and it would
    // go at the next tick.
    EXPECT_EQ(manager().ActiveGfxs().size(), 1u) << "the script's effect finished and went back";
    // The pool hands it out again: the script's holder is stale and stops nothing.
    UniqueGfxUtility::PlayGfx("fx/b.ab", -1, {}, {}, 1, false, false);
    EXPECT_FALSE(state->DoString<bool>("return Client.UniqueGfxUtility.RemoveGfx(held)"));
    // The judgement effect and the newly played one; the refused removal took neither away.
    EXPECT_EQ(manager().ActiveGfxs().size(), 2u);
    EXPECT_TRUE(state->DoString<bool>("Client.GfxManager.Instance.FakeLoad = true return Client.GfxManager.Instance.FakeLoad"));
    // The interpreter goes first, so the values scripts hold are released before the binder is
    // reset.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

// An actor that no shared owner keeps: scripts hold it as a checked handle.
TEST_F(GfxUniqueTest, AScriptsActorWithoutAnOwnerReadsAsNoneOnceDestroyed) {
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    {
        Platform::Lua::Registrar r(state->L());
        // Registered without members, as the script just passes the actor along and calls nothing
        // on it.
        r.Class<RecordingGfxActor>("RecordingGfxActor").End();
        r.Finish();
    }
    RegisterGfxActorClass<RecordingGfxActor>();
    // A sole owner, so the reset further down really destroys the actor while the script still
    // holds it.
    auto actor = std::make_unique<RecordingGfxActor>();
    actor->AddBone("hand_r", {1, 0, 0});
    UniqueGfxRef held = UniqueGfxUtility::CreateActorGfx(actor.get(), "hand_r", "fx/b.ab", 1, {}, {}, 1, false, false, true, false);
    state->Set("held", held);
    state->DoString(
        "actor = held.Character\n"
        "again = Client.UniqueGfxUtility.CreateActorGfx(actor, 'hand_r', 'fx/b.ab', 1, Platform.Vector3.New(0, 0, 0),\n"
        "    Platform.Vector3.New(0, 0, 0), 1, false, false, true, false)\n"
        "again.ActionName = 'wave'\n"
        "again:Play(true)\n");
    // Searched for anywhere in the recorded calls, so the check doesn't depend on what else the
    // actor was asked to do.
    EXPECT_NE(std::find(actor->calls.begin(), actor->calls.end(), "PlayAnimation wave 0 True"), actor->calls.end());
    ASSERT_EQ(manager().ActiveGfxs().size(), 2u);
    // The effect made by the script carries the very same actor pointer, so the trip from C++ to
    // Lua and back lost nothing.
    EXPECT_EQ(manager().ActiveGfxs()[1]->Character(), actor.get());
    actor.reset();
    // The Lua global still holds its handle to the destroyed actor. Reading the character gives
    // nil, and passing the old handle on creates nothing instead of reaching freed memory.
    EXPECT_TRUE(state->DoString<bool>(
        "assert(held.Character == nil)\n"
        "return Client.UniqueGfxUtility.CreateActorGfx(actor, 'hand_r', 'fx/b.ab', 1, Platform.Vector3.New(0, 0, 0),\n"
        "    Platform.Vector3.New(0, 0, 0), 1, false, false, true, false) == nil"));
    EXPECT_EQ(manager().ActiveGfxs().size(), 2u) << "a destroyed actor makes no effect";
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
