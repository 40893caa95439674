// The camera, screen, time and sound effects over real characters of the "skills" fixture, the
// real camera rig, the time manager and the sound substitute.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/TimeManager.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceTools.h"
#include "engine/OS.h"
#include "platform/Application.h"
#include "platform/assets/BundleFile.h"
#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "combattest/EffectRecords.h"
#include "combattest/Fighters.h"
#include "platform/Random.h"
#include "platform/EngineLoop.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/EffectManagers.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/post/InverseColor.h"
#include "presentation/post/RadialBlur.h"
#include "presentation/ui/Manifest.h"
#include "platform/ui/RectTransform.h"
#include "platform/Screen.h"
#include "platform/scene/Camera.h"
#include "presentation/audio/AudioEngine.h"
#include "skills/EffectProcessor.h"
#include "skills/PresentationEffects.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using CombatTest::Key;
using CombatTest::Record;
using CombatTest::SpawnMonster;
using Platform::Vector3;

namespace {

// Base for the presentation tests. The hero owns the effects and the slime is the enemy they find.
// An effect gets time either through Frame(), which moves the engine loop, the time manager and
// the processor together, or through a direct processor().Tick(dt), which leaves the game clock
// alone. The camera rig is a third clock: it moves by its own Update calls in the tests.
class PresentationEffectsTest : public CombatTest::DuelFixture {
protected:
    // The time manager and the camera manager are singletons, so both are reset before the
    // characters tick and before the new camera is given to the rig. Resetting the camera manager
    // after SetCamera would throw that camera away.
    void SetUp() override {
        DuelFixture::SetUp();
        Client::TimeManager::Instance().ResetForTests();
        VantorEngine::CameraManager::ResetForTests();
        hero->Tick(0);
        slime->Tick(0);
        // The rig shakes and projects only with an engine camera.
        cameraObject_ = Platform::GameObject::Create("Main Camera");
        camera_ = cameraObject_->AddComponent<Platform::Camera>();
        rig().SetCamera(camera_);
        Platform::EngineLoopOptions o;
        o.frameDelta = 0.05f;
        loop_ = std::make_unique<Platform::EngineLoop>(o);
        // One frame is run in advance so that the time manager already holds a 0.05 s delta when a
        // test adds its first effect. The assertion is fatal: if the step differs, the test body
        // does not run, as every frame count in the tests is worked out from 0.05.
        loop_->RunFrame();
        Client::TimeManager::Instance().Update();
        ASSERT_FLOAT_EQ(Client::TimeManager::Instance().GetUnscaleDeltaTime(), 0.05f);
    }
    // Undoes SetUp in roughly the reverse order. The singletons outlive the fixture, so a time
    // scale or a camera left behind by one test would reach the next one.
    void TearDown() override {
        loop_.reset();
        Client::TimeManager::Instance().ResetForTests();
        VantorEngine::CameraManager::ResetForTests();
        DuelFixture::TearDown();
    }
    EffectProcessor& processor() { return *hero->GetEffectProcessor(); }
    // One engine frame of 0.05 s of real time, the game clock's update, then the effects with
    // the scaled delta.
    void Frame() {
        // The order matters. Update takes in the frame that has just run, and the effects then get
        // that frame's scaled delta; with the calls swapped they would work from the frame before.
        loop_->RunFrame();
        Client::TimeManager::Instance().Update();
        processor().Tick(Client::TimeManager::Instance().GetGlobalDeltaTime());
    }
    // A count of frames stands for real time: n frames are n × 0.05 s, so 10 frames are 0.5 s,
    // whatever the time scale is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
    // Plain pointers that the fixture does not free. Tests use them to reach the components that
    // effects put on the camera object.
    Platform::GameObject* cameraObject_ = nullptr;
    Platform::Camera* camera_ = nullptr;
    // Looks for the id that AddEffect returned among the effects still ticking. It turns false
    // once the processor has dropped the effect from that list, so it tests removal and not merely
    // a finished timer.
    bool Running(int id) {
        for (const auto& e : processor().TickingEffects())
            if (e->GetUniqueID() == id) return true;
        return false;
    }
    // The scale that the TimeScale and ChangeTimeScale effects write; 1 is normal speed. The
    // special time scale is separate and is seen through a listener.
    static float Extra() { return Client::TimeManager::Instance().GlobalTimeScale(); }
    // Asks the manager on each call instead of keeping a reference, because SetUp and TearDown
    // reset the manager.
    VantorEngine::AdvancedCamera& rig() { return *VantorEngine::CameraManager::Instance().MainCamera; }
};

}  // namespace

TEST_F(PresentationEffectsTest, ATimeScaleCurveRunsOnBaseScaledTime) {
    auto t = Record<StaticData::TimeScaleEffectTemplate>(EffectType::TimeScale, 0.5f);
    // Each key is a time and a value: the scale climbs from 0.2 at 0 s to 1.0 at 0.5 s. If the
    // effect ran on scaled time, its first frame would move it by about 0.2 × 0.05 = 0.01 s, and
    // the ten frames below would not reach the end.
    t->CurveKeys = std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{Key(0, 0.2f), Key(0.5f, 1.0f)};
    processor().AddEffect(t, nullptr, hero.get(), false, false);
    // No frame has run since AddEffect, so the first curve value is applied during activation.
    EXPECT_FLOAT_EQ(Extra(), 0.2f) << "slowed at once";
    Frames(5);
    EXPECT_GT(Extra(), 0.2f);
    EXPECT_LT(Extra(), 1.0f);
    // Nine frames make 0.45 s, just short of the end: the scale is still below 1 and the effect is
    // still listed. The tenth frame below brings it to 0.5 s.
    Frames(4);
    EXPECT_LT(Extra(), 1.0f);
    EXPECT_EQ(processor().TickingEffects().size(), 1u);
    Frame();
    EXPECT_FLOAT_EQ(Extra(), 1.0f) << "over after 0.5 s of base-scaled time, whatever the scaled time";

    // Stopped early, it gives 1 at once.
    const int id = processor().AddEffect(t, nullptr, hero.get(), false, false);
    // One frame leaves the curve near its start, so the scale is clearly below 1 and the stop has
    // something to put back.
    Frame();
    EXPECT_LT(Extra(), 1.0f);
    // No frame follows the stop before the check, so the scale has to be restored inside
    // StopEffect itself.
    processor().StopEffect(id);
    EXPECT_FLOAT_EQ(Extra(), 1.0f);
}

TEST_F(PresentationEffectsTest, SpecialAndChangedTimeScales) {
    float special = 1.0f;
    // The local variable mirrors the last value handed to the listener, which is how the test sees
    // the special scale.
    Client::TimeManager::Instance().AddSpecialTimeScaleChanged(Client::TimeManager::Listener([&](float v) { special = v; }));
    auto slow = Record<StaticData::SpecialTimeScaleEffectTemplate>(EffectType::SpecialTimeScale, 0.5f);
    // The slow time replaces the record's 0.5 s as the length of the effect. 38 frames are 1.9 s,
    // still slowed; 41 frames are 2.05 s, over. The spare frame on either side of 2 s keeps float
    // rounding out of the result.
    slow->slowEffectTime = 2.0f;
    processor().AddEffect(slow, nullptr, hero.get(), false, false);
    EXPECT_FLOAT_EQ(special, 0.25f);
    Frames(38);
    EXPECT_FLOAT_EQ(special, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(special, 1.0f) << "after 2 s";

    // With no slow time it ends inside its activation at 1.
    slow->slowEffectTime = 0.0f;
    // Set by hand to a value that is not 1. The variable already held 1 from the previous part, so
    // without this the check below would pass even if the listener were not called.
    special = 0.5f;
    processor().AddEffect(slow, nullptr, hero.get(), false, false);
    EXPECT_FLOAT_EQ(special, 1.0f);

    // A changed scale outlives its effect; a later curve's end sets 1.
    auto change = Record<StaticData::ChangeTimeScaleEffectTemplate>(EffectType::ChangeTimeScale, 0.2f);
    change->ratio = 0.5f;
    processor().AddEffect(change, nullptr, hero.get(), false, false);
    Frames(5);
    EXPECT_FLOAT_EQ(Extra(), 0.5f);
    auto curve = Record<StaticData::TimeScaleEffectTemplate>(EffectType::TimeScale, 0.2f);
    // A single key gives a flat curve at 0.8, so the 1 read at the end cannot come from the curve.
    // It also shows that the end writes 1 and does not bring back the 0.5 that was set before the
    // curve began. The effect lasts 0.2 s, which is four frames, and six are run.
    curve->CurveKeys = std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{Key(0, 0.8f)};
    processor().AddEffect(curve, nullptr, hero.get(), false, false);
    Frames(6);
    EXPECT_FLOAT_EQ(Extra(), 1.0f);
}

TEST_F(PresentationEffectsTest, CameraShakesAndZooms) {
    // Damp: a zero damp time shakes without limit; a limited one ends; nobody in the area, no shake.
    auto damp = std::make_shared<StaticData::DampEffectTemplate>(*Record<StaticData::DampEffectTemplate>(EffectType::Damp, 0));
    damp->factor = 0;
    damp->amplitude = 0.2f;
    damp->frequency = 10;
    damp->direction = {0, 1, 0};
    damp->dampTime = 0;
    processor().AddEffect(damp, nullptr, hero.get(), false, false);
    // From here the rig is updated directly and the processor is not ticked. The effect only
    // starts the shake; how long it lasts is up to the rig.
    EXPECT_TRUE(rig().IsDamping);
    EXPECT_EQ(rig().DampingDirection, Vector3(0, 1, 0));
    // 100 updates of 0.1 s are 10 s, far beyond any length that the frequency of 10 and a zero
    // damp time could suggest.
    for (int i = 0; i < 100; ++i) rig().Update(0.1f);
    EXPECT_TRUE(rig().IsDamping) << "no limit";
    // The template is changed in place and added again. The limited shake takes over from the
    // endless one: its limit is (5 + 0.25) / 10 = 0.525 s, and six updates of 0.1 s pass it where
    // five would not.
    damp->dampTime = 0.5f;
    processor().AddEffect(damp, nullptr, hero.get(), false, false);
    for (int i = 0; i < 6; ++i) rig().Update(0.1f);
    EXPECT_FALSE(rig().IsDamping) << "(ceil(10 × 0.5) + 0.25) / 10 s";
    // The random form draws its own direction.
    for (int i = 0; i < 10; ++i) rig().Update(0.1f);
    // Fatal because the next part starts a shake and expects true, which would prove nothing if
    // the old shake were still on.
    ASSERT_FALSE(rig().IsDamping);
    // The template still holds the direction (0, 1, 0), so a different direction with a z part can
    // only come from the draw.
    damp->random = true;
    processor().AddEffect(damp, nullptr, hero.get(), false, false);
    EXPECT_TRUE(rig().IsDamping);
    EXPECT_NE(rig().DampingDirection, Vector3(0, 1, 0));
    EXPECT_NE(rig().DampingDirection.z, 0.0f);
    // Lets the random shake run out first, so that the false below says something about the effect
    // with no targets.
    for (int i = 0; i < 10; ++i) rig().Update(0.1f);
    damp->targetType = EffectTargetType::None;
    processor().AddEffect(damp, nullptr, hero.get(), false, false);
    EXPECT_FALSE(rig().IsDamping);

    // Zoom: to the midpoint of owner and first receiver, holding effectTime - in - out.
    auto zoom = Record<StaticData::CameraZoomEffectTemplate>(EffectType::CameraZoom, 1.0f);
    // The stay is 1.0 - 0.2 - 0.3 = 0.5 s. The camera therefore arrives at 0.2 s, holds until 0.7
    // s and is back with its follow target at 1.0 s.
    zoom->zoomInTime = 0.2f;
    zoom->zoomOutTime = 0.3f;
    zoom->followDistance = 4;
    // The offset has no x part, so the camera's x can be compared directly with the x of whatever
    // it follows.
    rig().FollowRelativePosition = Vector3(0, 2, 0);
    auto away = std::make_shared<CameraZoomEffect::CameraZoomTarget>();
    away->SetPosition({20, 0, 0});
    rig().Follow(away);
    // Three seconds of updates let the rig settle on the target at x 20, far from the fight, so
    // that the zoom has a clear distance to cover.
    for (int i = 0; i < 30; ++i) rig().Update(0.1f);
    processor().AddEffect(zoom, nullptr, hero.get(), false, false);
    EXPECT_TRUE(rig().IsZoom());
    for (int i = 0; i < 4; ++i) rig().Update(0.1f);
    EXPECT_NEAR(rig().GetPosition().x, 1.0f, 1e-3f) << "on the midpoint of x 0 and x 2";
    for (int i = 0; i < 2; ++i) rig().Update(0.1f);
    EXPECT_NEAR(rig().GetPosition().x, 1.0f, 1e-3f) << "still held at 0.6 s";
    // Now at 0.9 s, inside the 0.3 s way out that began at 0.7 s. The camera is moving from x 1
    // towards x 20, so x has to have grown.
    for (int i = 0; i < 3; ++i) rig().Update(0.1f);
    EXPECT_GT(rig().GetPosition().x, 1.05f) << "going back to the follow target after the 0.5 s stay";
}

TEST_F(PresentationEffectsTest, SoundsAndVisualEffectsOnCharacters) {
    auto& engine = Platform::Sound::HeadlessSoundEngine::Instance();
    // A second monster gives the enemy effects below two receivers, which separates one call per
    // receiver from one call per effect.
    auto other = SpawnMonster(4.0f);
    other->Tick(0);
    // Drops whatever the engine recorded while the characters were set up, so the counts below
    // belong to the effect alone.
    engine.ClearCalls();
    auto sfx = Record<StaticData::PlaySFXEffectTemplate>(EffectType::PlaySFX, 0, EffectTargetType::Self);
    sfx->areaType = EffectAreaType::Infinity;
    sfx->sfxName = "Play_Slash";
    sfx->targetType = EffectTargetType::Self;
    processor().AddEffect(sfx, nullptr, hero.get(), false, false);
    // Self collects nobody but the owner here; the Self rule is what matters: once, on the owner.
    auto posts = engine.CallsStartingWith("PostEvent name=Play_Slash");
    // The sound object's id is derived from the game object of the hero's model, so finding it in
    // the recorded call shows on whom the sound was posted.
    const std::string heroId = std::to_string(VantorEngine::AudioEngine::SoundObjectId(hero->Model->GameObject()));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find("object=" + heroId), std::string::npos);
    engine.ClearCalls();
    sfx->targetType = EffectTargetType::Enemy;
    processor().AddEffect(sfx, nullptr, hero.get(), false, false);
    EXPECT_EQ(engine.CallsStartingWith("PostEvent name=Play_Slash").size(), 2u) << "one per receiver";

    auto unique = Record<StaticData::PlayUniqueGFXEffectTemplate>(EffectType::PlayUniqueGFX, 0.5f);
    unique->gfxPath = "fx/spark.ab";
    unique->scale = 1;
    processor().AddEffect(unique, nullptr, hero.get(), false, false);
    // One visual effect sits on each enemy's own model, and the owner's list stays empty because
    // the owner is not a receiver.
    EXPECT_EQ(slime->Model->GfxList().size(), 1u);
    EXPECT_EQ(other->Model->GfxList().size(), 1u);
    EXPECT_TRUE(hero->Model->GfxList().empty());
}

TEST_F(PresentationEffectsTest, CutFramePausesTheReceiversAndTheAttackerOnlyWhenItHits) {
    auto cut = Record<StaticData::CutFrameEffectTemplate>(EffectType::CutFrame, 0);
    cut->cutFrameTime = 0.15f;
    // With no area there are no receivers, and then the attacker is left alone too. The same
    // template is given an endless area below, which makes the slime a receiver and so pauses the
    // hero as well.
    cut->areaType = EffectAreaType::None;
    processor().AddEffect(cut, nullptr, hero.get(), false, false);
    EXPECT_EQ(hero->Model->GfxPauseTime(), 0.0f) << "an empty area pauses nobody";
    cut->areaType = EffectAreaType::Infinity;
    processor().AddEffect(cut, nullptr, hero.get(), false, false);
    EXPECT_FLOAT_EQ(slime->Model->GfxPauseTime(), 0.15f);
    EXPECT_FLOAT_EQ(hero->Model->GfxPauseTime(), 0.15f) << "the attacker pauses with its victims";
}

TEST_F(PresentationEffectsTest, UIDampShakesManifestItemsAndPutsThemBack) {
    auto damp = Record<StaticData::UIDampEffectTemplate>(EffectType::UIDamp, 0.3f);
    damp->dampingFactor = 10;
    damp->dampingAmplitude = 30;
    damp->dampingFrequency = 2;
    damp->dampingDirection = {1, 0, 0};
    auto data = std::make_shared<StaticData::UIDampData>();
    data->UIRoot = "hud";
    // The name "missing" gets no manifest entry anywhere in this test. It has to be passed over
    // without keeping "hp" from shaking.
    data->UIDamps = std::vector<StaticData::NullableString>{"hp", "missing"};
    damp->UIDampList = std::vector<std::shared_ptr<StaticData::UIDampData>>{data};

    // Without "UIRoot" nothing shakes, the effect still runs for its time, and five draws are taken.
    Platform::Random::InitState(7);
    const int id = processor().AddEffect(damp, nullptr, hero.get(), false, false);
    // The effect lasts 0.3 s: it is still running at 0.2 s and gone at 0.4 s, though there is
    // nothing on screen to move.
    processor().Tick(0.2f);
    EXPECT_TRUE(Running(id));
    processor().Tick(0.2f);
    EXPECT_FALSE(Running(id));
    // This is the sixth value after the seed if the effect took exactly five draws, and the ticks
    // took none. The replay below throws away five values from the same seed and compares the
    // sixth, so one draw more or less would show.
    const float afterFive = Platform::Random::value();
    Platform::Random::InitState(7);
    for (int i = 0; i < 5; ++i) Platform::Random::value();
    EXPECT_EQ(Platform::Random::value(), afterFive);

    // With the root and its manifest the item moves along the drawn direction and comes back.
    auto* root = Platform::GameObject::Create("UIRoot");
    auto* hud = Platform::GameObject::Create("hud");
    hud->transform()->SetParent(root->transform(), false);
    auto* hp = Platform::GameObject::Create("hp");
    hp->transform()->SetParent(hud->transform(), false);
    // The rectangle lays the element out; its place comes from the anchored position.
    hp->AddComponent<Platform::RectTransform>()->SetAnchoredPosition({5, 5});
    ASSERT_EQ(hp->transform()->localPosition(), Vector3(5, 5, 0));
    auto* manifest = hud->AddComponent<VantorEngine::Manifest>();
    // The manifest turns the listed name into the RectTransform found at the child path "hp". The
    // effect reaches the element by this entry.
    manifest->Items.push_back({"hp", VantorEngine::ManifestValue::AtPath("hp", "RectTransform")});
    // Replays the effect's draws ahead of time. The calls need the same order and ranges as the
    // effect's own, since each draw moves the generator on. The first three results are not
    // needed, and the seed is set again below so that the effect draws the same numbers.
    Platform::Random::InitState(11);
    Platform::Random::Range(-5.0f, 5.0f);
    Platform::Random::Range(-20.0f, 20.0f);
    Platform::Random::Range(-0.2f, 0.2f);
    // The drawn offset is added to the template's direction (1, 0, 0). Draws of 0.1 and -0.1 would
    // give the direction (1.1, -0.1).
    const float dx = 1.0f + Platform::Random::Range(-0.2f, 0.2f);
    const float dy = Platform::Random::Range(-0.2f, 0.2f);
    Platform::Random::InitState(11);
    processor().AddEffect(damp, nullptr, hero.get(), false, false);
    processor().Tick(0.05f);
    const Vector3 moved = hp->transform()->localPosition();
    EXPECT_NE(moved, Vector3(5, 5, 0));
    EXPECT_EQ(moved.z, 0.0f);
    // Factor, amplitude and frequency come first; the direction's x and y are the last two draws.
    const Vector3 shift = (moved - Vector3(5, 5, 0)).normalized();
    const Vector3 expected = Vector3(dx, dy, 0).normalized();
    // The dot product of two unit vectors is 1 when they point the same way and -1 when they are
    // opposite. The absolute value accepts both, because the element may be on either side of its
    // place at this moment.
    EXPECT_NEAR(std::fabs(shift.x * expected.x + shift.y * expected.y), 1.0f, 1e-4f);
    // Together with the first tick this makes 0.45 s, past the 0.3 s length. The exact comparison
    // below asks for the stored place itself, not for a shake that has almost faded.
    for (int i = 0; i < 8; ++i) processor().Tick(0.05f);
    EXPECT_EQ(hp->transform()->localPosition(), Vector3(5, 5, 0)) << "back at its place";
}

TEST_F(PresentationEffectsTest, ScreenEffectsAndVisualEffectsById) {
    auto screen = Record<StaticData::SkillScreenEffectTemplate>(EffectType::ScreenEffect, 0.4f);
    screen->UIEffectList = std::vector<StaticData::NullableString>{"flash", "vignette"};
    processor().AddEffect(screen, nullptr, hero.get(), false, false);
    const auto& shown = Client::ScreenEffectManager::Instance().NewEffects();
    // Fatal, because the lines below index both entries. The list gives one screen effect per
    // path, in the template's order, and the effect's own time becomes the length of its timer.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->ResoucePath(), "flash");
    EXPECT_FLOAT_EQ(shown[0]->EffectTimer().Total(), 0.4f);
    EXPECT_EQ(shown[1]->ResoucePath(), "vignette");

    // A gfx by id on every receiver, stopping what they played.
    auto gfxTemplate = std::make_shared<StaticData::GfxDataTemplate>();
    gfxTemplate->ID = 70;
    // Longer than the effect's 0.2 s, and no tick runs before the checks, so the gfx cannot have
    // run out by then.
    gfxTemplate->time = 5;
    gfxTemplate->speed = 1;
    StaticData::TemplateManager::Instance().Add(gfxTemplate);
    // True if at least one gfx under this id is playing. A gfx that is stopped but still listed
    // does not count.
    auto playing = [](Client::Character::Character& c, int id) {
        for (const auto& [key, list] : c.Model->gfxController().Gfxs())
            if (key == id)
                for (const auto& gfx : list)
                    if (gfx->IsPlaying()) return true;
        return false;
    };
    auto gfx = Record<StaticData::PlayGFXEffectTemplate>(EffectType::PlayGFX, 0.2f);
    gfx->gfxID = 70;
    processor().AddEffect(gfx, nullptr, hero.get(), false, false);
    EXPECT_TRUE(playing(*slime, 70));
    EXPECT_FALSE(playing(*hero, 70)) << "the owner is no enemy of itself";
}

namespace {

// The post effects need their shaders: a shader bundle in the built-in folder, mapped.
class ImageEffectsTest : public PresentationEffectsTest {
protected:
    void SetUp() override {
        PresentationEffectsTest::SetUp();
        std::vector<Platform::BundleEntry> entries;
        // The entry is named by the part after the slash, such as "RadialBlur", while the JSON
        // inside keeps the full name "Hidden/RadialBlur".
        for (const std::string name : {"Hidden/RadialBlur", "Hidden/InverseColor"})
            entries.push_back({name.substr(name.find('/') + 1), Platform::AssetKind::Shader, R"({"name":")" + name + R"("})"});
        std::string bytes, error;
        ASSERT_TRUE(Platform::BundleFile::Write(entries, bytes, error)) << error;
        Platform::Application::SetStreamingAssetsPath(root() + "/streaming");
        const std::filesystem::path folder = std::filesystem::path(root()) / "streaming/resFolder";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "shader.1a2b.ab", std::ios::binary) << bytes;
        // The mapping has to agree with the bundle's file name and byte count, so the size is
        // taken from the same buffer: 300 bytes would give "shader.1a2b.ab,300,300,0". Both
        // streams are temporaries that close at the end of their statements, so the files are
        // complete before Init runs.
        std::ofstream(folder / "mapping", std::ios::binary) << "shader.1a2b.ab," << bytes.size() << "," << bytes.size() << ",0\n";
        // The streaming path and the files have to be in place before this, and the base URL has
        // to be set up before the resource manager starts.
        VantorEngine::LoadResourceUrlUtils::InitBaseUrl();
        VantorEngine::ResourceManager::Instance().Init();
        Platform::Screen::SetSize(1920, 1080);
    }
    // Resets the resource singletons first and leaves the base fixture for last, the reverse of
    // SetUp, so that later tests do not inherit paths into this test's folder.
    void TearDown() override {
        VantorEngine::ResourceManager::ResetForTests();
        VantorEngine::LoadResourceUrlUtils::ResetForTests();
        VantorEngine::StreamingAssetssHelper::ResetForTests();
        VantorEngine::OS::ResetForTests();
        PresentationEffectsTest::TearDown();
    }
};

}  // namespace

TEST_F(ImageEffectsTest, RadialBlurFollowsItsCurveAndInversionSwitchesTheInterfaceCamera) {
    auto* cameraObject = cameraObject_;
    auto* camera = camera_;
    auto blur = Record<StaticData::RadialBlurEffectTemplate>(EffectType::RadialBlur, 0.4f);
    blur->IntensionKeys = std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{Key(0, 0.0f), Key(0.4f, 0.8f)};
    processor().AddEffect(blur, nullptr, hero.get(), false, false);
    // The effect itself puts the component on the camera's object; the test did not add one. The
    // check is fatal because the pointer is used from here on.
    auto* effect = cameraObject->GetComponent<VantorEngine::ArtEffect::RadialBlur>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->enabled());
    // The blur is centred on the middle of the hero's height. Screen pixels are divided by the
    // size set in SetUp, so a point at x 960 would give 960 / 1920 = 0.5.
    const Vector3 p = camera->WorldToScreenPoint(hero->GetActorPosition() + Vector3(0, hero->GetActorHeight() * 0.5f, 0));
    EXPECT_FLOAT_EQ(effect->CenterX, p.x / 1920.0f);
    EXPECT_FLOAT_EQ(effect->CenterY, p.y / 1080.0f);
    EXPECT_FLOAT_EQ(effect->Strength, 0.0f);
    // Half of the 0.4 s curve, so the strength is half of 0.8. The next tick reaches the end,
    // where the component is disabled but stays on the camera.
    processor().Tick(0.2f);
    EXPECT_NEAR(effect->Strength, 0.4f, 1e-3f);
    processor().Tick(0.2f);
    EXPECT_FALSE(effect->enabled()) << "switched off at the end";

    auto invert = Record<StaticData::EffectTemplate>(EffectType::InvertColor, 0.2f);
    processor().AddEffect(invert, nullptr, hero.get(), false, false);  // no "UICamera": skipped
    auto* uiCamera = Platform::GameObject::Create("UICamera");
    auto* inverse = uiCamera->AddComponent<VantorEngine::ArtEffect::InverseColor>();
    // Switched off by hand first, so that finding it enabled afterwards is the effect's doing.
    inverse->SetEnabled(false);
    processor().AddEffect(invert, nullptr, hero.get(), false, false);
    EXPECT_TRUE(inverse->enabled());
    processor().Tick(0.25f);
    EXPECT_FALSE(inverse->enabled());
}
