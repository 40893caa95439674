/*
 * Covers the state that rendering code reads: camera projection, layers, textures, materials,
 * particle timing, trails, property blocks and static batches. No pixels are compared; the tests
 * set values and check what the objects report. The fixture fixes the screen size and registers
 * the render codecs, which the template tests need before they read components from JSON. Particle
 * tests advance time through an EngineLoop with a fixed frame length, so times can be stated
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/EngineLoop.h"
#include "platform/Screen.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/render/LayerMask.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/StaticBatchingUtility.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "testsupport/EngineTest.h"

using namespace Platform;

namespace {

class RenderStateTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected pixel positions below are derived from this size: the centre is (960, 540)
        // and the aspect 16:9.
        Screen::SetSize(1920, 1080);
        RegisterRenderTemplateCodecs();
    }
    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation) {
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

// The tolerance is passed by each caller because pixel positions, world points and unit directions
// differ in scale.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

TEST_F(RenderStateTest, ScreenPointsOfACameraAtTheOriginFacingForward) {
    Camera* cam = MakeCamera(Vector3::zero(), Quaternion::identity());
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    ExpectNear(cam->WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(960, 540, 10), 1e-3f);
    // The top right corner of the view at depth 10, and a point behind the camera keeps its
    // negative depth.
    const float halfHeight = 10.0f * std::tan(30.0f * 0.017453292f);
    ExpectNear(cam->WorldToScreenPoint(Vector3(halfHeight * 1920 / 1080, halfHeight, 10)), Vector3(1920, 1080, 10), 0.05f);
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(0, 0, -4)).z, 0);

    Ray centre = cam->ScreenPointToRay(Vector3(960, 540, 0));
    ExpectNear(centre.direction(), Vector3(0, 0, 1), 1e-6f);
    // Rays start on the near plane and not at the camera's position.
    ExpectNear(centre.origin(), Vector3(0, 0, cam->nearClipPlane), 1e-6f);
}

TEST_F(RenderStateTest, ScreenPointAndRayAgreeForATurnedCameraWithAViewport) {
    Camera* cam = MakeCamera(Vector3(3, 2, -5), Quaternion::Euler(20, 35, 0));
    cam->rect = Rect(0, 0.125f, 1, 0.75f);
    // Three quarters of 1080 rows. The viewport also starts an eighth of the way up, an offset
    // that both conversions have to apply in the same way.
    EXPECT_EQ(cam->pixelHeight(), 810);
    const Vector3 world(6, 1, 9);
    Vector3 screen = cam->WorldToScreenPoint(world);
    Ray ray = cam->ScreenPointToRay(screen);
    // The ray through the point's pixel passes through the point at its depth.
    Vector3 toPoint = world - ray.origin();
    // Projects the point onto the ray and takes the nearest point of the ray. It coincides with
    // the world point only if the ray really passes through it.
    Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction()));
    ExpectNear(closest, world, 1e-3f);

    cam->orthographic = true;
    screen = cam->WorldToScreenPoint(world);
    ray = cam->ScreenPointToRay(screen);
    // In an orthographic view the rays are parallel, so the pixel shifts the ray's origin and
    // leaves its direction alone.
    ExpectNear(ray.direction(), cam->transform()->forward(), 1e-5f);
    closest = ray.GetPoint(Vector3::Dot(world - ray.origin(), ray.direction()));
    ExpectNear(closest, world, 1e-3f);
}

TEST_F(RenderStateTest, ATargetTextureSetsThePixelViewport) {
    Camera* cam = MakeCamera(Vector3::zero(), Quaternion::identity());
    cam->targetTexture = std::make_shared<RenderTexture>(512, 256, 24);
    EXPECT_EQ(cam->pixelWidth(), 512);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The screen centre is now that of the 512 x 256 texture, and the 1920 x 1080 screen no longer
    // plays a part.
    ExpectNear(cam->WorldToScreenPoint(Vector3(0, 0, 3)), Vector3(256, 128, 3), 1e-3f);
}

TEST_F(RenderStateTest, NamedLayersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), LayerMask::Monster);
    // Names are case sensitive, and an unknown one gives -1. That must not be used as a shift
    // count, so GetMask below has to skip unknown names.
    EXPECT_EQ(LayerMask::NameToLayer("monster"), -1);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::UI), "UI");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::GetMask({"Player", "NPC"}), (1 << LayerMask::Player) | (1 << LayerMask::NPC));
    // The bits are combined with OR, so a repeated name counts once; adding them would produce the
    // bit of another layer.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Nowhere", "Player"}), 1 << LayerMask::Player);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{}), 0);
}

TEST_F(RenderStateTest, RenderTextureBufferFollowsItsSettings) {
    // The expected bytes are colour plus depth. For 256 x 128 that is 4 bytes per pixel, and a
    // 24-bit depth buffer adds 3 more. With mipmaps the colour part grows by a third: 64 * 64 * 2
    // = 8192 plus 2730, and the depth buffer of 8192 stays single, 19114 in total. A width of 0
    // holds nothing.
    struct Case {
        int width, height, depth;
        RenderTextureFormat format;
        bool mipmaps;
        size_t bytes;
    } cases[] = {
        {256, 128, 0, RenderTextureFormat::ARGB32, false, 256 * 128 * 4},
        {256, 128, 24, RenderTextureFormat::ARGB32, false, 256 * 128 * 4 + 256 * 128 * 3},
        {64, 64, 16, RenderTextureFormat::RGB565, true, 64 * 64 * 2 + 64 * 64 * 2 / 3 + 64 * 64 * 2},
        {0, 64, 16, RenderTextureFormat::ARGB32, false, 0},
    };
    for (const Case& c : cases) {
        RenderTexture rt(c.width, c.height, c.depth, c.format);
        rt.useMipMap = c.mipmaps;
        // A byte count of 0 marks the case in which creation has to fail.
        EXPECT_EQ(rt.Create(), c.bytes > 0);
        EXPECT_EQ(rt.byteSize(), c.bytes) << c.width << "x" << c.height;
        rt.Release();
        EXPECT_FALSE(rt.IsCreated());
        EXPECT_EQ(rt.byteSize(), 0u);
    }
}

TEST_F(RenderStateTest, MaterialKeywordsTexturePixelsAndShaderSupport) {
    Material m(Shader::Find("Builtin/Unlit"));
    m.EnableKeyword("FOG_ON");
    m.EnableKeyword("BLOOM");
    // Enabling a keyword twice keeps one entry in its first place, so a single disable is enough
    // to remove it.
    m.EnableKeyword("FOG_ON");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"FOG_ON", "BLOOM"}));
    m.DisableKeyword("FOG_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("FOG_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("BLOOM"));

    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->SetName("white");
    m.SetMainTexture(tex);
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTexture("_MainTex")->name(), "white");

    // A new texture starts out transparent black.
    EXPECT_EQ(tex->GetPixel(1, 1), Color(0, 0, 0, 0));
    tex->SetPixel(1, 0, Color(1, 0, 0, 1));
    tex->SetPixel(2, 0, Color(0, 1, 0, 1));  // outside: ignored
    EXPECT_EQ(tex->GetPixel(1, 0), Color(1, 0, 0, 1));
    // Pixels are stored row by row, x + y * width, so (1, 0) is index 1.
    EXPECT_EQ(tex->GetPixels()[1], Color(1, 0, 0, 1));
    // A 2 x 2 texture needs four colours. Three are refused as a whole, and the pixel set before
    // is still there.
    EXPECT_FALSE(tex->SetPixels(std::vector<Color>(3)));
    EXPECT_EQ(tex->GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_TRUE(tex->SetPixels(std::vector<Color>(4, Color(1, 1, 1, 1))));
    EXPECT_EQ(tex->GetPixel(0, 1), Color(1, 1, 1, 1));

    Shader shader("Custom/Glow", {});
    EXPECT_TRUE(shader.isSupported());
    shader.SetSupported(false);
    EXPECT_FALSE(shader.isSupported());
}

class ParticleSystemTest : public RenderStateTest {
protected:
    // Stops and clears the new system before setting the duration, because SetDuration is refused
    // while a system plays or has live particles. The caller gets a stopped system and starts it
    // when its test is ready.
    ParticleSystem* MakeSystem(GameObject* go, float duration, bool loop, float lifetime) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = loop;
        ps->startLifetime.constant = lifetime;
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        EXPECT_TRUE(ps->SetDuration(duration));
        return ps;
    }
    void Frames(EngineLoop& loop, int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
};

TEST_F(ParticleSystemTest, PlaysWithTheFrameLoopStopsAndLetsItsParticlesLiveOn) {
    EngineLoopOptions o;
    // A quarter of a second is exact in binary, so adding up frames brings no rounding error into
    // the times below.
    o.frameDelta = 0.25f;
    EngineLoop loop(o);
    GameObject* go = GameObject::Create("fx");
    ParticleSystem* ps = MakeSystem(go, 1.0f, false, 0.5f);
    ps->startDelayMultiplier = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Two frames of 0.25 s use up the delay of 0.5 s, and the system's own time starts after that.
    Frames(loop, 2);  // the delay
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    Frames(loop, 3);
    EXPECT_FLOAT_EQ(ps->time(), 0.75f);
    // Refused while playing: it returns false, logs an error and keeps the old duration.
    EXPECT_FALSE(ps->SetDuration(2.0f));
    EXPECT_EQ(log().Count(LogType::Error), 1u);
    EXPECT_FLOAT_EQ(ps->duration(), 1.0f);

    // Stop: emission ends at once; the particles live out their 0.5 s.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Still refused although the system no longer plays, since particles are alive. Once they have
    // died, two frames later, the same call succeeds.
    EXPECT_FALSE(ps->SetDuration(2.0f));
    Frames(loop, 1);
    EXPECT_TRUE(ps->IsAlive());
    Frames(loop, 1);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ps->SetDuration(2.0f));

    // Without a loop the cycle ends by itself: 2 s of emission, then the lifetime.
    ps->startDelayMultiplier = 0;
    ps->Play();
    Frames(loop, 8);
    EXPECT_FALSE(ps->isEmitting());
    // A cycle that ends by itself counts as playing until the last particles are gone. After Stop
    // above, isPlaying was false at once.
    EXPECT_TRUE(ps->isPlaying());
    Frames(loop, 2);
    EXPECT_TRUE(ps->isStopped());
    // Coming to rest rewinds the time, so the next Play starts from zero.
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, PauseSimulateAndLoopingTime) {
    EngineLoopOptions o;
    o.frameDelta = 0.25f;
    EngineLoop loop(o);
    GameObject* root = GameObject::Create("fx");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    ParticleSystem* a = MakeSystem(root, 2.0f, true, 1.0f);
    ParticleSystem* b = MakeSystem(child, 2.0f, true, 1.0f);

    a->Play();
    // Play reaches systems on child objects by default, and so does Pause below.
    EXPECT_TRUE(b->isPlaying());
    Frames(loop, 10);
    EXPECT_FLOAT_EQ(a->time(), 0.5f);  // 2.5 s into a 2 s loop
    a->Pause();
    Frames(loop, 2);
    EXPECT_TRUE(b->isPaused());
    EXPECT_FLOAT_EQ(b->time(), 0.5f);

    // Simulate leaves the systems paused where it put them; without children only the root.
    a->Simulate(0.75f, false, true);
    EXPECT_FLOAT_EQ(a->time(), 0.75f);
    EXPECT_FLOAT_EQ(b->time(), 0.5f);
    // Without a restart the step is added to where each system stands: 0.75 + 0.5 = 1.25 and 0.5 +
    // 0.5 = 1.0.
    a->Simulate(0.5f, true, false);
    EXPECT_FLOAT_EQ(a->time(), 1.25f);
    EXPECT_FLOAT_EQ(b->time(), 1.0f);
    Frames(loop, 1);
    EXPECT_FLOAT_EQ(a->time(), 1.25f);
    a->SetTime(5.0f);
    // A time past the end is clamped to the duration of 2. Wrapping it like the running loop would
    // give 1.
    EXPECT_FLOAT_EQ(a->time(), 2.0f);
}

TEST_F(ParticleSystemTest, ReactivationRestartsAPlayOnAwakeSystemAtTimeZero) {
    EngineLoopOptions o;
    o.frameDelta = 0.25f;
    EngineLoop loop(o);
    GameObject* go = GameObject::Create("fx");
    // Deactivated before the components are added, so that playOnAwake can be switched off on the
    // second system before anything starts it.
    go->SetActive(false);
    auto* awake = go->AddComponent<ParticleSystem>();
    auto* manual = go->AddComponent<ParticleSystem>();
    manual->playOnAwake = false;
    EXPECT_TRUE(awake->isStopped());
    go->SetActive(true);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_TRUE(manual->isStopped());
    Frames(loop, 3);
    EXPECT_FLOAT_EQ(awake->time(), 0.75f);
    // Started by hand, to show below that reactivation does not resume a system that merely
    // happened to be playing.
    manual->Play(false);

    go->SetActive(false);
    EXPECT_TRUE(awake->isStopped());
    // Deactivation discards live particles along with the playback; false limits the question to
    // this system without its children.
    EXPECT_FALSE(manual->IsAlive(false));
    go->SetActive(true);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FLOAT_EQ(awake->time(), 0.0f);
    EXPECT_TRUE(manual->isStopped());
}

TEST_F(ParticleSystemTest, TemplateRoundTripAndItsRefusals) {
    const char* text = R"({"name": "fx", "components": [{"type": "ParticleSystem", "duration": 1.5, "loop": false,
        "playOnAwake": false, "startDelay": 0.2, "simulationSpeed": 2,
        "startLifetime": {"mode": 3, "constantMin": 0.5, "constantMax": 1.5}}]})";
    std::string error;
    GameObject* tmpl = TemplateCodec::FromText(text, {}, error);
    ASSERT_NE(tmpl, nullptr) << error;
    auto* ps = tmpl->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration(), 1.5f);
    // The number 3 in the template stands for this mode, in which the lifetime lies between two
    // constants and Max() gives the larger one.
    EXPECT_EQ(ps->startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->startLifetime.Max(), 1.5f);
    EXPECT_FLOAT_EQ(ps->startDelayMultiplier, 0.2f);
    // Writing, reading and writing again must give the same JSON, which would expose a field that
    // one direction drops. Comparing the JSON avoids a field-by-field comparison of the objects.
    EXPECT_EQ(TemplateCodec::ToJson(*tmpl), TemplateCodec::ToJson(*TemplateCodec::FromJson(TemplateCodec::ToJson(*tmpl), {}, error)));

    GameObject* clone = GameObject::Instantiate(tmpl);
    auto* copy = clone->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copy->playOnAwake);
    EXPECT_FLOAT_EQ(copy->simulationSpeed, 2.0f);

    // Each text breaks one rule: a duration that is not positive, a mode number that does not
    // exist, a plain number in place of the curve object, and a clear flag value that is not
    // accepted. One bad field rejects the whole template.
    for (const char* bad : {R"({"components": [{"type": "ParticleSystem", "duration": 0}]})",
                            R"({"components": [{"type": "ParticleSystem", "startLifetime": {"mode": 9}}]})",
                            R"({"components": [{"type": "ParticleSystem", "startLifetime": 3}]})",
                            R"({"components": [{"type": "Camera", "clearFlags": 0}]})"}) {
        EXPECT_EQ(TemplateCodec::FromText(bad, {}, error), nullptr) << bad;
    }
}

}  // namespace

namespace {

TEST_F(RenderStateTest, TrailRendererTemplateRoundTripAndItsOwnMaterial) {
    const char* text = R"({"name": "fx", "components": [{"type": "TrailRenderer", "time": 0.4, "startWidth": 0.5,
        "endWidth": 0, "emitting": false, "sortingOrder": 3}]})";
    std::string error;
    GameObject* tmpl = TemplateCodec::FromText(text, {}, error);
    ASSERT_NE(tmpl, nullptr) << error;
    auto* trail = tmpl->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.5f);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.0f);
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(trail->sortingOrder, 3);
    // The same check as for particles: a second trip through JSON must change nothing.
    EXPECT_EQ(TemplateCodec::ToJson(*tmpl), TemplateCodec::ToJson(*TemplateCodec::FromJson(TemplateCodec::ToJson(*tmpl), {}, error)));

    // A clone's trail is a renderer of its own: its instance material spares the shared one.
    GameObject* clone = GameObject::Instantiate(tmpl);
    auto* copy = clone->GetComponent<TrailRenderer>();
    ASSERT_NE(copy, nullptr);
    auto shared = std::make_shared<Material>(Shader::Find("Builtin/Unlit"));
    shared->SetColor(Color(1, 1, 1, 1));
    copy->SetSharedMaterial(shared);
    // material() hands this renderer an instance of its own, so the colour change must not reach
    // the shared material or other users of it.
    copy->material()->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));
    // A lookup by base type has to find the derived renderer.
    EXPECT_EQ(clone->GetComponent<Renderer>(), copy);
}

TEST_F(RenderStateTest, PropertyOverridesLightMapsAndStaticBatches) {
    GameObject* root = GameObject::Create("root");
    GameObject* statics = GameObject::Create("static_nodes");
    statics->transform()->SetParent(root->transform(), false);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(statics->transform(), false);
    hidden->SetActive(false);
    auto* a = statics->AddComponent<MeshRenderer>();
    auto* b = hidden->AddComponent<MeshRenderer>();
    // Sits on the parent of the batch root, so combining downwards from statics must leave it out.
    auto* outside = root->AddComponent<MeshRenderer>();
    auto* skinned = statics->AddComponent<SkinnedMeshRenderer>();

    // One block serves many renderers: read, change, write back; the renderer keeps a copy.
    MaterialPropertyBlock block;
    block.SetFloat("_PassTime", 1);
    a->SetPropertyBlock(block);
    // Nothing was set on b yet, so reading it empties the block and the _PassTime value from a
    // does not leak into b.
    b->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty()) << "reading replaces what the block held";
    block.SetColor("_TintColor", Color(1, 0, 0, 0.5f));
    b->SetPropertyBlock(block);
    // Changes the caller's block after it was handed to b; b must still report the red tint below.
    block.SetColor("_TintColor", Color(0, 1, 0, 1));
    a->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_PassTime"), 1);
    EXPECT_FALSE(block.HasProperty("_TintColor"));
    b->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_TintColor"), Color(1, 0, 0, 0.5f));
    // Counts the writes to this renderer. It was read several times, but given a block once.
    EXPECT_EQ(b->propertyBlockWrites(), 1);
    EXPECT_FALSE(outside->HasPropertyBlock());
    GameObject* copy = GameObject::Instantiate(hidden);
    copy->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_TintColor"), Color(1, 0, 0, 0.5f)) << "a clone keeps the overrides";

    EXPECT_EQ(a->lightmapIndex, -1);
    // Scale 1 and offset 0 leave lightmap coordinates unchanged, and index -1 means that no
    // lightmap is assigned.
    EXPECT_EQ(a->lightmapScaleOffset, Vector4(1, 1, 0, 0));
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::CombinedDirectional);
    auto map = std::make_shared<Texture2D>();
    LightmapSettings::SetLightmaps({LightmapData{map, nullptr}});
    LightmapSettings::SetLightmapsMode(LightmapsMode::NonDirectional);
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, map);

    // A null root has to be accepted without effect, so callers need not check first.
    StaticBatchingUtility::Combine(nullptr);
    StaticBatchingUtility::Combine(statics);
    EXPECT_EQ(a->staticBatchRoot(), statics);
    EXPECT_TRUE(b->isPartOfStaticBatch()) << "inactive renderers are combined too";
    EXPECT_FALSE(outside->isPartOfStaticBatch());
    EXPECT_FALSE(skinned->isPartOfStaticBatch()) << "skinned meshes are not static";
}

}  // namespace
