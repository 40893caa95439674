// The effect preview tool: its start-up, the key table, the kept free-standing effect, the
// camera shakes and the quit step.
#include "debug/scenes/GfxEditorGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SceneFixture.h"
#include "assets/ResourceManager.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/gfx/GfxUnitProcessors.h"

namespace {

using Platform::Input;
using Platform::KeyCode;
using Platform::Vector3;
using VantorEngine::GfxEditorGame;
using VantorEngine::GfxEditorMain;

// Each test builds the "gfx" scene anew, then drives it through key taps, direct calls and whole
// frames. The game pointer is fetched in SetUp and holds until TearDown resets the singleton.
class GfxToolTest : public SceneFixture::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The base fixture's reset list does not cover this singleton, so it is cleared here,
        // before Build makes the scene that uses it.
        GfxEditorGame::ResetForTests();
        ASSERT_EQ(VantorEngine::DevScenes::Build("gfx"), "");
        // Tests read the model root straight after set-up, so the model must have loaded within
        // these frames.
        Frames(5);
        game = &GfxEditorGame::Instance();
    }
    // The base goes first, so the loop shuts down, and the quit step with it, before this
    // singleton is reset.
    void TearDown() override {
        SceneTest::TearDown();
        GfxEditorGame::ResetForTests();
    }
    // Costs two frames, one with the key down and one with it up. The second makes the next tap of
    // the same key a fresh press.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    // The space after the name ends it, so a count for SFX_Attack_Fist1 leaves out a name such as
    // SFX_Attack_Fist10. Covers the posts since the calls were last cleared.
    int Posted(const std::string& event) {
        const auto calls = sound().CallsStartingWith("PostEvent name=" + event + " ");
        return static_cast<int>(calls.size());
    }
    // Compares whole messages, so "Zoom" is not found in "ZoomExit".
    bool Logged(const std::string& text) {
        const auto m = log().Messages();
        return std::any_of(m.begin(), m.end(), [&](const std::string& l) { return l == text; });
    }
    static VantorEngine::AdvancedCamera& Rig() { return *VantorEngine::CameraManager::Instance().MainCamera; }
    // Collects the durations of the particle systems under the kept effect, so that two results
    // can be compared item by item. The list is empty while the effect, its processor or its
    // effect object is missing, which is why callers first assert that it is not.
    std::vector<float> Durations() {
        std::vector<float> out;
        Client::UniqueGfx* gfx = game->CachedGfx().Get("test");
        if (!gfx || !gfx->Processor() || !gfx->Processor()->EffectGameObject()) return out;
        for (auto* p : gfx->Processor()->EffectGameObject()->GetGameObject()->GetComponentsInChildren<Platform::ParticleSystem>())
            out.push_back(p->duration());
        return out;
    }
    GfxEditorGame* game = nullptr;
};

TEST_F(GfxToolTest, StartUpHearsAtTheMainCameraAndHangsTheModelUnderHero) {
    ASSERT_NE(GfxEditorMain::Instance, nullptr);
    EXPECT_TRUE(Platform::Application::runInBackground());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
    EXPECT_EQ(VantorEngine::AudioEngine::ListenerObject(), Platform::Camera::main()->gameObject());
    EXPECT_TRUE(Client::GfxManager::Instance().EnableGfxCache);
    EXPECT_TRUE(VantorEngine::ResourceManager::Instance().IsInited);
    // The prefix ends without a space, so anything that follows the bank name still matches. A
    // second load of the bank would fail the count.
    EXPECT_EQ(sound().CallsStartingWith("LoadBank name=Effect").size(), 1u);
    auto& actor = *game->Charater();
    ASSERT_NE(actor.ModelRoot(), nullptr);
    EXPECT_EQ(actor.ModelRoot()->parent()->name(), "hero");
    // The follow camera of the main camera is fed the model root.
    ASSERT_NE(game->cameraFlow(), nullptr);
    EXPECT_EQ(game->cameraFlow()->target.get(), actor.ModelRoot());
    // The comparison is exact: after the set-up frames the camera must sit at the offset with no
    // lag left.
    EXPECT_EQ(Platform::Camera::main()->transform()->position(), actor.ModelRoot()->position() + game->cameraFlow()->offset);
}

TEST_F(GfxToolTest, APlaysOneKeptEffectAgainAndFChangesItsDurationOnlyOnceItExists) {
    // F before any A: only the endless shake.
    Tap(KeyCode::F);
    EXPECT_TRUE(Rig().IsDamping);
    EXPECT_EQ(Rig().DampingFactor, 30);
    EXPECT_EQ(Rig().DampingAmplitude, 1);
    EXPECT_EQ(Rig().DampingFrequency, 1);
    EXPECT_TRUE(game->CachedGfx().IsNull());

    Tap(KeyCode::A);
    // The effect arrives some frames after the key, so these run on top of the two that Tap takes.
    Frames(3);
    ASSERT_FALSE(game->CachedGfx().IsNull());
    const auto kept = game->CachedGfx().Raw();
    EXPECT_EQ(Client::GfxManager::Instance().ActiveGfxs().size(), 1u);
    EXPECT_EQ(kept->AttachTransform()->name(), "hh_root");
    EXPECT_EQ(game->Charater()->CurActionName(), "attack_01");
    Tap(KeyCode::A);
    // The same pointer and a single active effect show that the second A replays the kept object
    // instead of making another.
    EXPECT_EQ(game->CachedGfx().Raw(), kept);
    EXPECT_EQ(Client::GfxManager::Instance().ActiveGfxs().size(), 1u);
    EXPECT_EQ(Posted("SFX_Attack_Fist1"), 1) << "the second play has its object to sound on";

    const std::vector<float> before = Durations();
    ASSERT_FALSE(before.empty());
    Tap(KeyCode::F);
    const std::vector<float> after = Durations();
    ASSERT_EQ(after.size(), before.size());
    // Relies on demo content whose durations differ from what F sets; an effect already at those
    // values would fail here.
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(*std::max_element(after.begin(), after.end()), 10);

    // S pauses the effect and the model, D resumes them.
    Tap(KeyCode::S);
    auto* anim = game->Charater()->ModelInstance()->GetComponentInChildren<Platform::Animation>();
    for (const auto& s : anim->states()) EXPECT_EQ(s->speed, 0);
    Tap(KeyCode::D);
    for (const auto& s : anim->states()) EXPECT_EQ(s->speed, 1);
}

// The upper bound of Range is exclusive: Range(-2, 2) yields -2 to 1, Range(1, 2) only 1 and
// Range(4, 15) 4 to 14.
TEST_F(GfxToolTest, ShakesDrawWholeNumberDirectionsAndDampTimeLastsFourToFourteenSeconds) {
    for (int seed : {1, 7, 12345}) {
        Platform::Random::InitState(seed);
        // Drawing from a copy foretells what DampTime will draw without advancing the real source.
        // It works only while the copy makes the same draws in the same order: x, y, z, frequency,
        // seconds.
        Platform::RandomSource copy = Platform::Random::source();
        Vector3 direction;
        // Separate statements fix the order of the draws; as constructor arguments they could be
        // evaluated in any order.
        direction.x = static_cast<float>(copy.Range(-2, 2));
        direction.y = static_cast<float>(copy.Range(-2, 2));
        direction.z = static_cast<float>(copy.Range(-2, 2));
        // This draw can only give 1 but must stay, since without it the next one would no longer
        // line up with the seconds.
        EXPECT_EQ(copy.Range(1, 2), 1);
        const int seconds = copy.Range(4, 15);
        ASSERT_GE(seconds, 4);
        ASSERT_LE(seconds, 14);
        game->DampTime();
        EXPECT_EQ(Rig().DampingDirection, direction) << seed;
        EXPECT_EQ(Rig().DampingFrequency, 1);
        EXPECT_EQ(Rig().DampingFactor, 0);
        EXPECT_EQ(Rig().DampingAmplitude, 4);
        // The rig shakes for ceil(1 x t) + 0.25 seconds; the scene never ticks it, so the test does.
        const int frames = static_cast<int>(std::round((seconds + 0.25f) * 10));
        // For 4 seconds, 4.25 x 10 = 42.5 rounds to 43, so 42 steps reach 4.2 and the shake still
        // runs. The step of 0.2 below brings it to 4.4, past 4.25.
        for (int i = 0; i < frames - 1; ++i) Rig().Update(0.1f);
        EXPECT_TRUE(Rig().IsDamping) << seed;
        Rig().Update(0.2f);
        EXPECT_FALSE(Rig().IsDamping) << seed;
    }
    for (int i = 0; i < 50; ++i) {
        game->Damp();
        for (float v : {Rig().DampingDirection.x, Rig().DampingDirection.y, Rig().DampingDirection.z}) {
            EXPECT_GE(v, -2);
            EXPECT_LE(v, 1);
            // Equal to its own floor means a whole number.
            EXPECT_EQ(v, std::floor(v));
        }
    }
}

TEST_F(GfxToolTest, CameraOperationsHandTheRigTheirRequests) {
    // Drops the start-up messages, so that Logged sees only what the calls below write.
    log().Clear();
    game->Zoom();
    EXPECT_TRUE(Logged("Zoom"));
    // The request is logged but starts no zoom, and the later ChangeZoomDirectionFrom check
    // depends on that.
    EXPECT_FALSE(Rig().IsZoom());
    Tap(KeyCode::UpArrow);
    EXPECT_TRUE(Rig().IsMove());
    game->FollowHostPlayer();
    // The cast gives both sides the same pointer type, so the test compares identity.
    EXPECT_EQ(Rig().FollowTarget, std::static_pointer_cast<VantorEngine::ITransform>(game->Charater()));
    game->RotateRoundPlayer();
    EXPECT_EQ(Rig().FollowRelativePosition, Vector3(0, 5, 0));
    game->ChangeZoomDirectionFrom();
    EXPECT_FALSE(Logged("You have to specify zoom target")) << "no zoom runs";
    game->ZoomExit();
    EXPECT_TRUE(Logged("ZoomExit"));
}

TEST_F(GfxToolTest, GfxActionsPlayByIdAndStopPauseResumeReachEveryTimelineOfTheId) {
    auto& controller = game->Charater()->gfxController();
    // Looks the list up afresh on each call and returns a copy, because play and stop may change
    // the controller's map. An id without an entry gives an empty list, which the size assertion
    // catches before the indexing.
    auto timelines = [&] {
        for (const auto& [id, list] : controller.Gfxs())
            if (id == 200) return list;
        return std::vector<Client::GfxPtr>();
    };
    game->PlayGfxAction(200);
    ASSERT_EQ(timelines().size(), 1u);
    EXPECT_TRUE(timelines()[0]->IsPlaying());
    game->PauseGfxAction(200);
    // Read right after the pause, this value serves twice: the clock must equal it after three
    // paused frames and exceed it after three resumed ones.
    const float paused = timelines()[0]->Clock();
    Frames(3);
    EXPECT_EQ(timelines()[0]->Clock(), paused);
    game->ResumeGfxAction(200);
    Frames(3);
    EXPECT_GT(timelines()[0]->Clock(), paused);
    game->StopGfxAction(200);
    EXPECT_FALSE(timelines()[0]->IsPlaying());
    // A missing template is a designer error and plays nothing.
    log().Clear();
    game->PlayGfxAction(424242);
    const auto m = log().Messages();
    // Only the id is looked for, so the rest of the message may change freely.
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const std::string& l) { return l.find("id = 424242") != std::string::npos; }));
}

TEST_F(GfxToolTest, QuitStopsTheSoundReleasesTheFacadeAndDisposesTheResources) {
    sound().ClearCalls();
    // TearDown shuts the same loop down again, so Shutdown has to tolerate a second call.
    loop().Shutdown();
    EXPECT_EQ(GfxEditorMain::Instance, nullptr);
    EXPECT_FALSE(VantorEngine::ResourceManager::Instance().IsInited);
    const auto& calls = sound().Calls();
    auto stop = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("StopAll", 0) == 0; });
    auto term = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Term", 0) == 0; });
    ASSERT_NE(stop, calls.end());
    ASSERT_NE(term, calls.end());
    // Positions in the recorded list give the order: sounds are stopped before the engine is
    // terminated. Both iterators were checked against the end first, as a missing call would make
    // the distance meaningless.
    EXPECT_LT(stop - calls.begin(), term - calls.begin());
}

TEST_F(GfxToolTest, ReloadingTheModelMovesItToTheNewParentOnceItHasLoaded) {
    auto* other = Platform::GameObject::Create("stage");
    other->transform()->SetPosition(Vector3(4, 0, 0));
    // Kept for comparing addresses only; once the new model is in, the old transform may be gone
    // and must not be dereferenced.
    Platform::Transform* before = game->Charater()->ModelRoot();
    // The parent has to be set before the reload, which hangs the new model under hero.
    GfxEditorMain::Instance->hero = other->transform();
    GfxEditorMain::Instance->ReloadCharacterModel("model/hero.ab");
    EXPECT_EQ(game->Charater()->ModelRoot(), before) << "the old model stays until the new one is there";
    Frames(4);
    Platform::Transform* root = game->Charater()->ModelRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root, before);
    EXPECT_EQ(root->parent(), other->transform());
    EXPECT_EQ(game->Charater()->GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(game->Charater()->ModelPath(), "model/hero.ab");
    // The follow camera is looked up again and follows the new root.
    EXPECT_EQ(game->cameraFlow()->target.get(), root);
}

TEST_F(GfxToolTest, WithoutAFollowCameraTheFrameStillTicksTheCharacterAndTheEffects) {
    Platform::Object::DestroyImmediate(game->cameraFlow());
    // Repeats the lookup after the component is destroyed, so that the game holds null and not the
    // old camera.
    game->_SetCameraFlow();
    EXPECT_EQ(game->cameraFlow(), nullptr);
    game->PlayGfxAction(200);
    float clock = 0;
    for (const auto& [id, list] : game->Charater()->gfxController().Gfxs())
        if (id == 200) clock = list.at(0)->Clock();
    Frames(3);
    for (const auto& [id, list] : game->Charater()->gfxController().Gfxs())
        if (id == 200) {
            // A clock that moved on shows that the frame did not stop at the missing camera.
            EXPECT_GT(list.at(0)->Clock(), clock);
        }
    Tap(KeyCode::A);
    EXPECT_FALSE(game->CachedGfx().IsNull());
}

}  // namespace
