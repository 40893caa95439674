// The scene decoration the scripts drive with the music: rhythm objects, the beat indicator,
// the rhythm clusters of scene modules, clouds, scene objects, the scene light and batching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/lua/LuaBinder.h"
#include "combattest/CombatWorld.h"
#include "encounters/scene/AnimationHelp.h"
#include "encounters/scene/ClusterRhythm.h"
#include "encounters/scene/SceneCloudSpawner.h"
#include "encounters/scene/SceneCodecs.h"
#include "encounters/scene/SceneLight.h"
#include "encounters/scene/SceneModuleManifest.h"
#include "encounters/scene/SceneObject.h"
#include "encounters/scene/VisualRhythm.h"
#include "client/EntryHooks.h"
#include "client/Game.h"
#include "platform/EngineLoop.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/lua/LuaState.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/RenderCodecs.h"
#include "platform/scene/Light.h"
#include "presentation/ui/Manifest.h"
#include "testsupport/ResourceFixture.h"

namespace {

using namespace Client;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

// A null parent makes a root object. Passing false keeps the child's local transform, so it starts
// at its parent's origin.
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Reads the tint from the renderer's property block and not from its material, which is where
// TintColorObject writes it. A material shared by several renderers thus stays unchanged.
Color TintOf(const Platform::Renderer& r) {
    Platform::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block.GetColor(TintColorObject::TintColorProperty);
}

// The pass time is likewise a per-renderer value, read back under the property name that
// ClusterRhythm writes.
float PassTimeOf(const Platform::Renderer& r) {
    Platform::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block.GetFloat(ClusterRhythm::PassTimeProperty);
}

// Bundles of the decoration: a strip with an emitter and a child emitter, a board, a pointer.
class DecorationTest : public ResourceFixture::ResourceLayerTest {
protected:
    void SetUp() override {
        ResourceLayerTest::SetUp();
        // The bundles below name component and data types such as ParticleSystem and LightMapData,
        // so their codecs have to be known before a test loads one.
        Platform::RegisterRenderTemplateCodecs();
        RegisterSceneCodecs();
    }
    void PutMoreBundles() override {
        using Platform::AssetKind;
        // Strip and sparks each have an emitter and a renderer, so a loaded strip reports two of
        // both. The nesting lets a test notice a child being handled twice.
        Put("rhythm/strip.ab", ResourceFixture::Bundle({{"strip", AssetKind::Template, R"({"name":"strip",
            "components":[{"type":"ParticleSystem","duration":5},{"type":"MeshRenderer"}],
            "children":[{"name":"sparks","components":[{"type":"ParticleSystem","duration":5},{"type":"MeshRenderer"}]}]})"}}));
        Put("rhythm/range.ab", ResourceFixture::Bundle({{"range", AssetKind::Template,
            R"({"name":"range","components":[{"type":"MeshRenderer"}]})"}}));
        // The pointer takes its material from its own bundle, and it has one looping and one
        // single-run clip because rhythm sampling treats the two differently.
        Put("rhythm/pointer.ab", ResourceFixture::Bundle({{"pointer", AssetKind::Template, R"({"name":"pointer",
            "components":[{"type":"MeshRenderer","materials":["glow"]},{"type":"Animation","clip":"spin","clips":[
                {"name":"spin","length":2,"wrapMode":"Loop"},{"name":"pop","length":1,"wrapMode":"Once"}]}]})"},
            {"glow", AssetKind::Material, R"({"shader":"Builtin/Unlit"})"}}));
        Put("scene/lightmap.ab", ResourceFixture::Bundle({{"map", AssetKind::Texture2D, R"({"width":16,"height":16})"}}));
        Put("scene/lightmap4.ab", ResourceFixture::Bundle({{"map4", AssetKind::Texture2D, R"({"width":8,"height":8})"}}));
        // The records are matched to modules by name. module1 has three entries for two renderers,
        // module2 starts with an index of -1 beside a scale that must never show up, and bare
        // names a module built without the light node.
        Put("scene/lightdata.ab", ResourceFixture::Bundle({{"data", AssetKind::Data, R"({"type":"LightMapData","datas":[
            {"name":"module1","datas":[{"lightmapIndex":1,"lightmapScaleOffset":[0.5,0.5,0,0]},
                                       {"lightmapIndex":2,"lightmapScaleOffset":[0.5,0.5,0.5,0]},
                                       {"lightmapIndex":3,"lightmapScaleOffset":[1,1,0,0]}]},
            {"name":"module2","datas":[{"lightmapIndex":-1,"lightmapScaleOffset":[9,9,9,9]},
                                       {"lightmapIndex":4,"lightmapScaleOffset":[0.25,0.25,0,0]}]},
            {"name":"bare","datas":[{"lightmapIndex":5,"lightmapScaleOffset":[1,1,0,0]}]}]})"}}));
    }
    // Loads finish in the frames after they are asked for, so a test runs a few frames before it
    // looks at renderers, emitters or animations.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(DecorationTest, PointersFollowThePointerPositionWithinTheRange) {
    VisualRhythm rhythm("rhythm/strip.ab", "rhythm/range.ab", "rhythm/pointer.ab");
    Frames();
    EXPECT_EQ(rhythm.GameObject()->name(), "VisualRhythm");
    // Children in the order they were made: right strip, left strip, board, right, left pointers.
    std::vector<VantorEngine::Node*> order = {rhythm.rightStrip().get(), rhythm.leftStrip().get(), rhythm.rangeBoard().get(),
                                              rhythm.rightPointers()[0].get(), rhythm.rightPointers()[1].get(),
                                              rhythm.leftPointers()[0].get(), rhythm.leftPointers()[1].get()};
    // The order of the children matters beyond this test: the script test further down finds the
    // first right pointer as child 3.
    ASSERT_EQ(rhythm.GetChildCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rhythm.Transform()->GetChild(i), order[static_cast<size_t>(i)]->Transform()) << i;
    ASSERT_TRUE(rhythm.rightPointers()[0]->IsLoaded());
    // The pointers are given a colour once, before the cases, so each case can show that changing
    // the opacity leaves the colour alone.
    rhythm.TintPointerColor(Color(0.2f, 0.4f, 0.6f, 1));

    struct Pointer {
        float x, opacity, depth;
    };
    struct Case {
        float range, pos;
        Pointer p0, p1;
    };
    // With R as the range and p as the position, the first pointer sits at p but stops at R, and
    // the second trails it by 2. Depth is 0.1 + 0.9 * x / R: for R = 2, x = 1 gives 0.55, x = -1
    // gives -0.35 and x = 0.5 gives 0.325. At p = 2.5 the first is held at 2 and has faded to
    // exp(-2), about 0.135. A range of 0 or less leaves nothing to divide by: both rest unseen at
    // the centre with depth 1.
    const Case cases[] = {
        // Behind the centre the second pointer is unseen; its depth follows the same formula.
        {2, 1, {1, 1, 0.55f}, {-1, 0, -0.35f}},
        {2, 2.5f, {2, std::exp(-2.0f), 1}, {0.5f, 1, 0.325f}},
        {0, 1, {0, 0, 1}, {0, 0, 1}},
        {-1, 1, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The range is set first, because Restart places the pointers within it.
        rhythm.Reset(c.range, nullptr);
        rhythm.Restart(0, c.pos);
        const Pointer expected[] = {c.p0, c.p1};
        for (int k = 0; k < 2; ++k) {
            for (int side = 0; side < 2; ++side) {
                const auto& pointer = side == 0 ? rhythm.rightPointers()[k] : rhythm.leftPointers()[k];
                // The left side mirrors the right: x changes its sign, while depth and opacity are
                // the same.
                const float x = side == 0 ? expected[k].x : -expected[k].x;
                SCOPED_TRACE(testing::Message() << "R " << c.range << " p " << c.pos << " pointer " << k << " side " << side);
                EXPECT_NEAR(pointer->GetPosition(Platform::Space::Self).x, x, 1e-5f);
                EXPECT_NEAR(pointer->GetScale().z, expected[k].depth, 1e-5f);
                const Color tint = pointer->GetTintColor();
                EXPECT_NEAR(tint.a, expected[k].opacity, 1e-6f);
                EXPECT_FLOAT_EQ(tint.g, 0.4f) << "the tint keeps its colour";
                // The stored tint and the one on the renderer must agree, or a later tint equal to
                // the stored one would be skipped while the renderer shows another.
                EXPECT_EQ(TintOf(*pointer->renderers()[0].get()), tint);
                EXPECT_FALSE(pointer->renderers()[0].get()->hasInstanceMaterial()) << "no material is copied";
            }
        }
    }
}

TEST_F(DecorationTest, RangeStripsTintsAndTheFollowTarget) {
    VisualRhythm rhythm("rhythm/strip.ab", "rhythm/range.ab", "rhythm/pointer.ab");
    Frames();
    // The change is measured against the stored range. That is still 0 before the first Reset, so
    // the call has to do nothing.
    rhythm.ChangeVisualRange(3);
    EXPECT_EQ(rhythm.visualRange(), 0) << "nothing from a stored range of 0";
    GameObject* target = GameObject::Create("role");
    target->transform()->SetPosition(Vector3(4, 0, 1));
    rhythm.Reset(2, target->transform());
    rhythm.ChangeVisualRange(3);
    // The board is stretched by new over stored range, 3 / 2 = 1.5, along x alone, and the strips
    // move to its edges at 3 and -3.
    EXPECT_FLOAT_EQ(rhythm.rangeBoard()->GetScale().x, 1.5f);
    EXPECT_EQ(rhythm.rangeBoard()->GetScale().y, 1);
    EXPECT_FLOAT_EQ(rhythm.rightStrip()->GetPosition(Platform::Space::Self).x, 3);
    EXPECT_FLOAT_EQ(rhythm.leftStrip()->GetPosition(Platform::Space::Self).x, -3);
    // Unlike ChangeVisualRange, this takes the given range as the new measure, so the board
    // returns to scale 1.
    rhythm.ResetVisualRange(2);
    EXPECT_EQ(rhythm.rangeBoard()->GetScale(), Vector3(1, 1, 1));

    // A tint equal to the stored one writes nothing; another reaches every renderer.
    const auto& strip = *rhythm.rightStrip();
    ASSERT_EQ(strip.renderers().size(), 2u);
    // The second renderer belongs to the child emitter, so the count also covers renderers below
    // the root. White is the tint in place at this point, which makes the first call below a
    // repeat.
    const int writes = strip.renderers()[1].get()->propertyBlockWrites();
    rhythm.TintRangeColor(Color(1, 1, 1, 1));
    EXPECT_EQ(strip.renderers()[1].get()->propertyBlockWrites(), writes);
    rhythm.TintRangeColor(Color(1, 0, 0, 1));
    for (const auto* gfx : {rhythm.rightStrip().get(), rhythm.leftStrip().get(), rhythm.rangeBoard().get()})
        for (const auto& r : gfx->renderers()) EXPECT_EQ(TintOf(*r.get()), Color(1, 0, 0, 1));
    // A tint given before the load reaches the renderers found by it.
    TintColorObject early;
    // The tint is kept in the object until the load has found its renderers; without that, a tint
    // set early would be lost.
    early.SetTintColor(Color(0, 0, 1, 1));
    early.Load("rhythm/pointer.ab");
    Frames();
    ASSERT_EQ(early.renderers().size(), 1u);
    EXPECT_EQ(TintOf(*early.renderers()[0].get()), Color(0, 0, 1, 1));

    // Updates follow the target only while the node is active.
    rhythm.Update(0.1f, 1);
    EXPECT_EQ(rhythm.GetPosition(), Vector3(4, 0, 1));
    target->transform()->SetPosition(Vector3(8, 0, 0));
    // While the node is inactive, its position stays where the last update put it, though the
    // target has moved; the first update after waking catches up in one step.
    rhythm.SetActive(false);
    rhythm.Update(0.1f, 1);
    EXPECT_EQ(rhythm.GetPosition(), Vector3(4, 0, 1));
    rhythm.SetActive(true);
    rhythm.Update(0.1f, 1);
    EXPECT_EQ(rhythm.GetPosition(), Vector3(8, 0, 0));

    // A handle becomes empty when its object is destroyed, so it can be asked afterwards, where a
    // plain pointer could not. The destruction takes effect with the frame that follows.
    Platform::Handle<GameObject> node(rhythm.GameObject());
    rhythm.Dispose();
    Frame();
    EXPECT_FALSE(node.get());
    // The strip object itself outlives the dispose and can still be asked; just its loaded content
    // is gone.
    EXPECT_FALSE(rhythm.rightStrip()->IsLoaded());
}

TEST_F(DecorationTest, RhythmObjectsSimulateSampleAndStop) {
    TintColorGFX strip;
    strip.Load("rhythm/strip.ab");
    Frames();
    ASSERT_EQ(strip.particleSystems().size(), 2u);
    // The first call restarts and the second goes on from there: 0.5 + 0.25 = 0.75. Both systems
    // are in the list, so if simulating the parent also moved its child, the child would read more
    // than that.
    strip.RhythmSimulate(0.5f, true);
    strip.RhythmSimulate(0.25f, false);
    for (const auto& ps : strip.particleSystems())
        EXPECT_FLOAT_EQ(ps.get()->time(), 0.75f) << "each system once, without its children";
    EXPECT_FALSE(strip.IsPlaying()) << "a simulated system rests paused";
    strip.Play();
    EXPECT_TRUE(strip.IsPlaying());
    // The flag decides what happens to particles already emitted: false lets them live out their
    // time, true clears them at once. Play is called in between so that the second stop has
    // something to end.
    strip.Stop(false);
    EXPECT_TRUE(strip.particleSystems()[0].get()->IsAlive(false)) << "emitted particles live on";
    strip.Play();
    strip.Stop(true);
    for (const auto& ps : strip.particleSystems()) EXPECT_FALSE(ps.get()->IsAlive(false));

    TintColorObject pointer;
    pointer.Load("rhythm/pointer.ab");
    Frames();
    ASSERT_EQ(pointer.animations().size(), 1u);
    Platform::Animation* anim = pointer.animations()[0].get();
    anim->Play("pop");
    // Playing pop alone would leave spin disabled. Enabling both lets the wrap mode be the one
    // thing that tells them apart.
    anim->State("spin")->enabled = true;
    anim->State("pop")->time = 0.25f;
    const int samples = anim->sampleCount();
    pointer.RhythmSample(1.5f);
    EXPECT_EQ(anim->State("spin")->time, 1.5f);
    EXPECT_EQ(anim->State("pop")->time, 0.25f) << "a clip that plays once is not moved";
    // One sample serves the whole component, however many of its states were moved.
    EXPECT_EQ(anim->sampleCount(), samples + 1);
    // The lists point into the loaded object, so they have to be emptied together with it.
    pointer.Unload();
    EXPECT_TRUE(pointer.animations().empty());
    EXPECT_TRUE(pointer.renderers().empty());
}

// These tests build their objects in code and need the engine but no resource bundles.
class ClusterTest : public TestSupport::EngineTest {};

TEST_F(ClusterTest, AClusterPutsItsGroupsAtTheMusicTime) {
    GameObject* module = GameObject::Create("module");
    auto* manifest = module->AddComponent<ClientArt::SceneModuleManifest>();
    auto* lamp = Child(module, "lamp")->AddComponent<Platform::Animation>();
    // The animation's default clip has to be among its clips for the cluster to take it. The lamp
    // has glow; the other one names a clip it lacks and is left out of the count.
    lamp->clip = "glow";
    lamp->AddClip("glow", 4, Platform::WrapMode::Loop);
    lamp->AddClip("idle", 4, Platform::WrapMode::Loop);
    lamp->AddClip("flash", 1, Platform::WrapMode::Once);
    auto* unnamed = Child(module, "unnamed")->AddComponent<Platform::Animation>();
    unnamed->clip = "missing";
    unnamed->AddClip("other", 1, Platform::WrapMode::Loop);
    auto* sparks = Child(module, "sparks")->AddComponent<Platform::ParticleSystem>();
    // This emitter is not listed in the group and is reached through its parent, so simulating has
    // to include children here, unlike in the strip's own simulation.
    auto* sub = Child(sparks->gameObject(), "sub")->AddComponent<Platform::ParticleSystem>();
    GameObject* rendererRoot = Child(module, "glass");
    auto* pane = rendererRoot->AddComponent<Platform::MeshRenderer>();
    // A shared material is set so that the later check can tell whether writing the pass time made
    // a copy of it.
    pane->SetSharedMaterial(std::make_shared<Platform::Material>());
    auto* inner = Child(rendererRoot, "inner")->AddComponent<Platform::MeshRenderer>();
    ClientArt::RhythmGroup group;
    group.IsEnabled = false;  // not consulted
    group.Key = "lamps";
    // Empty slots in the designer's lists are passed over and not counted.
    group.Animations = {lamp, unnamed, nullptr};
    group.ParticleSystems = {sparks, nullptr};
    group.RendererRoot = rendererRoot;
    manifest->RhythmGroups = {group};
    // Set against what the cluster is expected to do: the emitter is playing so that adding it can
    // stop it, and the renderer is off so that Reset can turn it on.
    sparks->Play();
    pane->SetEnabled(false);

    ClusterRhythm cluster;
    cluster.SetRhythms(manifest);
    EXPECT_EQ(cluster.GetCount(), 4) << "the lamp, the sparks and two renderers";
    EXPECT_FALSE(sparks->isPlaying()) << "stopped when added";
    // Playing glow enables that state alone; idle also loops but stays disabled, and flash has a
    // time of its own that must survive the reset.
    lamp->Play("glow");
    lamp->State("flash")->time = 0.5f;
    // Reset places everything at an absolute time: enabled looping states, emitters with their
    // children, and the pass time of the renderers.
    cluster.Reset(1.5f);
    EXPECT_EQ(lamp->State("glow")->time, 1.5f);
    EXPECT_EQ(lamp->State("idle")->time, 0) << "only enabled states move";
    EXPECT_EQ(lamp->State("flash")->time, 0.5f);
    EXPECT_EQ(lamp->sampleCount(), 1);
    EXPECT_FLOAT_EQ(sparks->time(), 1.5f);
    EXPECT_FLOAT_EQ(sub->time(), 1.5f) << "with its children";
    EXPECT_TRUE(pane->enabled());
    EXPECT_FLOAT_EQ(PassTimeOf(*inner), 1.5f);
    EXPECT_EQ(unnamed->sampleCount(), 0);

    // Turned off again, to see that a tick leaves the switch alone while it still writes the pass
    // time.
    pane->SetEnabled(false);
    // A tick adds to the time set by the reset, 1.5 + 0.5 = 2.0, and samples each animation once
    // more.
    cluster.Tick(0.5f);
    EXPECT_FLOAT_EQ(cluster.passTime(), 2.0f);
    EXPECT_EQ(lamp->State("glow")->time, 2.0f);
    EXPECT_EQ(lamp->sampleCount(), 2);
    EXPECT_FLOAT_EQ(sparks->time(), 2.0f) << "advanced, not restarted";
    EXPECT_FLOAT_EQ(sub->time(), 2.0f);
    EXPECT_FALSE(pane->enabled()) << "only Reset enables renderers";
    EXPECT_FLOAT_EQ(PassTimeOf(*pane), 2.0f);
    EXPECT_FALSE(pane->hasInstanceMaterial()) << "no material is copied";

    // The interface manifest's rhythm cluster.
    auto* ui = module->AddComponent<VantorEngine::Manifest>();
    ui->RhythmCluster.Animations = {lamp};
    // The sub-emitter is listed directly this time. The lamp and this emitter make two, so the
    // four entries of the former manifest are gone.
    ui->RhythmCluster.ParticleSystems = {sub};
    cluster.SetRhythms(ui);
    EXPECT_EQ(cluster.GetCount(), 2);
    // Taking new rhythms also starts the music time again at 0.
    EXPECT_EQ(cluster.passTime(), 0);
    cluster.Dispose();
    EXPECT_EQ(cluster.GetCount(), 0);
}

TEST_F(ClusterTest, ManifestKeysComeFromTheTemplateAndTheFirstOfTwoWins) {
    RegisterSceneCodecs();
    Platform::RegisterRenderTemplateCodecs();
    // Parts are named by their path from the root. The lists include a null emitter, a cloud that
    // does not exist and a second group with the same key, none of which may stop the template
    // from loading.
    const char* tpl = R"({"name":"module","components":[
        {"type":"SceneModuleManifest","crossGround":{"Up":"ground/up"},"rhythmGroups":[
            {"Key":"lamps","Animations":["lamp"],"ParticleSystems":["lamp/sparks",null],"RendererRoot":"lamp"},
            {"Key":"lamps","IsEnabled":false},
            {"Key":"trees"}]},
        {"type":"SceneCloudSpawner","StartXPos":20,"EndXPos":-20,"Speed":5,"Transforms":["cloud1","gone","cloud2"]}],
      "children":[
        {"name":"ground","children":[{"name":"up"}]},
        {"name":"lamp","components":[{"type":"Animation","clip":"glow","clips":[{"name":"glow","length":2,"wrapMode":"Loop"}]}],
         "children":[{"name":"sparks","components":[{"type":"ParticleSystem"}]}]},
        {"name":"cloud1","components":[{"type":"Transform","localPosition":[-19.8,3,7]}]},
        {"name":"cloud2","components":[{"type":"Transform","localPosition":[0,1,1]}]}]})";
    std::string error;
    GameObject* original = Platform::TemplateCodec::FromText(tpl, {}, error);
    ASSERT_TRUE(original) << error;
    // The object is written out and read again, which fails if the codecs write something they
    // cannot read themselves.
    EXPECT_EQ(Platform::TemplateCodec::FromText(Platform::TemplateCodec::ToText(*original), {}, error) != nullptr, true)
        << "what it writes reads back: " << error;
    // Frames last a fixed 0.1 s, so the distance the clouds travel below can be worked out
    // exactly.
    Platform::EngineLoop loop(Platform::EngineLoopOptions{true, 0.1f});
    // The clone wakes here, and with it the manifest that sorts its groups by key and reports the
    // repeated one.
    GameObject* clone = GameObject::Instantiate(original);
    auto* m = clone->GetComponent<ClientArt::SceneModuleManifest>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(log().Contains("Key = lamps")) << "the second group of one key is a designer error";
    const ClientArt::RhythmGroup* lamps = m->GetRhythmGroup("lamps");
    ASSERT_TRUE(lamps);
    // The second lamps group is disabled in the template, so this flag tells which of the two was
    // kept.
    EXPECT_TRUE(lamps->IsEnabled) << "the first of the two is kept";
    EXPECT_TRUE(m->GetRhythmGroup("trees"));
    EXPECT_FALSE(m->GetRhythmGroup("none"));
    // The reference must lead to the clone's own ground and not to that of the object it was
    // copied from. A direction the template leaves out gives null.
    EXPECT_EQ(m->CrossGround.Up.Get(nullptr), clone->transform()->Find("ground/up")->gameObject());
    EXPECT_EQ(m->CrossGround.None.Get(nullptr), nullptr);
    ClusterRhythm cluster;
    cluster.SetRhythms(m);
    EXPECT_EQ(cluster.GetCount(), 2) << "the animation and the emitter of the clone; the root has no renderer";

    // Clouds scroll with the frame time and wrap from the end to the start; the missing one is
    // skipped and every cloud takes the first one's height and depth.
    loop.RunFrame();
    // One frame moves a cloud by 5 * 0.1 = 0.5. The first goes from -19.8 to -20.3, which is 0.3
    // past the end, and comes back 0.3 beyond the start at 20.3. The second goes from 0 to -0.5
    // and takes height 3 and depth 7 from the first.
    EXPECT_NEAR(clone->transform()->Find("cloud1")->localPosition().x, 20.3f, 1e-4f);
    EXPECT_EQ(clone->transform()->Find("cloud2")->localPosition(), Vector3(-0.5f, 3, 7));
}

TEST_F(ClusterTest, SceneObjectsPlayTheirActionsAndSetTheirMaterials) {
    GameObject* go = GameObject::Create("windmill");
    auto* anim = go->AddComponent<Platform::Animation>();
    // The two clips are on different layers, so that run can later be blended in without ending
    // turn.
    anim->AddClip("turn", 2, Platform::WrapMode::Loop, 0);
    anim->AddClip("run", 1, Platform::WrapMode::Loop, 2);
    // Just the middle renderer gets a material with the tint property, so a visit to either of the
    // others would show up in the checks.
    auto material = [](bool withTint) {
        auto m = std::make_shared<Platform::Material>();
        if (withTint) m->SetColor("_Tint", Color(0, 0, 0, 1));
        return m;
    };
    Platform::Renderer* renderers[3];
    for (int i = 0; i < 3; ++i) {
        renderers[i] = Child(go, "part")->AddComponent<Platform::MeshRenderer>();
        renderers[i]->SetSharedMaterial(material(i == 1));
    }
    // An object that was never given a game object must answer every call quietly: no visit, no
    // action, no crash.
    SceneObject empty;
    int calls = 0;
    empty._ForeachMaterialProperty("_Tint", 1, [&](Platform::Material&, const std::string&, int) { ++calls; });
    EXPECT_EQ(calls, 0) << "no renderers: no call";
    EXPECT_FALSE(empty.PlayAction("turn", 1));
    empty.AdditiveAction("run", 1);

    SceneObject obj;
    obj.Reset(go);
    // The visit passes the renderer's own material, the key and the given value through unchanged,
    // and skips materials that lack the property.
    obj._ForeachMaterialProperty("_Tint", 1, [&](Platform::Material& m, const std::string& key, int value) {
        EXPECT_EQ(&m, renderers[1]->material().get());
        EXPECT_EQ(key, "_Tint");
        EXPECT_EQ(value, 1);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    obj.SetMaterialProperty("_Tint", Color(1, 0, 0, 1));
    EXPECT_EQ(renderers[1]->material()->GetColor("_Tint"), Color(1, 0, 0, 1));
    // Setting a property must not add it to a material that did not have it.
    EXPECT_FALSE(renderers[0]->material()->HasProperty("_Tint"));

    // An unknown action is refused before anything starts, which the check that nothing is playing
    // confirms.
    EXPECT_FALSE(obj.PlayAction("fly", 0)) << "an unknown state";
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(obj.HasAction("turn"));
    EXPECT_TRUE(obj.PlayAction("turn", 1.25f));
    EXPECT_TRUE(anim->IsPlaying("turn"));
    EXPECT_EQ(anim->State("turn")->time, 1.25f) << "it plays from the time asked for";

    // Cleared so that the count below covers the unknown additive action alone.
    log().Clear();
    obj.AdditiveAction("jump", 1);
    const auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with(" animationName = jump")) << errors[0];
    obj.AdditiveAction("run", 1);
    Platform::AnimationState* run = anim->State("run");
    // The blend may move the state to another layer while it starts; afterwards it must be back on
    // the layer the clip was added with.
    EXPECT_EQ(run->layer, 2) << "its own layer is given back";
    EXPECT_TRUE(run->enabled);
    EXPECT_TRUE(run->fading()) << "cross-faded in";
    anim->Advance(0.05f);
    // Half of the 0.1 s fade has passed after 0.05 s, so the weight stands at 0.5.
    EXPECT_NEAR(run->weight, 0.5f, 1e-4f) << "over 0.1 s";
    EXPECT_TRUE(anim->IsPlaying("turn")) << "on its own layer the rest plays on";

    // The object lets go of its game object, so an action that exists on it is no longer found.
    obj.Recycle();
    EXPECT_FALSE(obj.HasAction("turn"));
}

TEST_F(ClusterTest, StaticBatchingCombinesOnlyTheStaticNodes) {
    GameObject* module = GameObject::Create("module");
    // The rock is a renderer below static_nodes and the door sits beside that node, so the pair
    // shows where the combining stops.
    auto* statics = Child(Child(module, "static_nodes"), "rock")->AddComponent<Platform::MeshRenderer>();
    auto* moving = Child(module, "door")->AddComponent<Platform::MeshRenderer>();
    // Neither a null module nor one without static_nodes may fail or touch anything else in the
    // scene.
    Scene::SceneStaticBatchingTools::StaticBatchingCombine(nullptr);
    Scene::SceneStaticBatchingTools::StaticBatchingCombine(GameObject::Create("bare"));
    EXPECT_FALSE(statics->isPartOfStaticBatch());
    Scene::SceneStaticBatchingTools::StaticBatchingCombine(module);
    // The batch is rooted at the static_nodes object, not at the module that was passed in.
    EXPECT_EQ(statics->staticBatchRoot(), module->transform()->Find("static_nodes")->gameObject());
    EXPECT_FALSE(moving->isPartOfStaticBatch());
}

class SceneLightTest : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        // Puts the scene fixture's data in place on top of the bundles, since a light is loaded by
        // scene id.
        world_.InstallFixture("scene");
    }
    void TearDown() override {
        // The main light is held by the game singleton, so it is reset first, while the engine
        // below still runs.
        Game::Instance().ResetForTests();
        DecorationTest::TearDown();
    }
    // Runs a single named step of the game's start instead of the whole sequence. A name that
    // matches no step does nothing, so callers check the result.
    static void RunStep(const char* name) {
        for (const auto& step : Game::InitSteps())
            if (std::string(step.name) == name) step.run(Game::Instance(), 0);
    }
    // A module object with two mesh renderers below "static_nodes/light".
    static std::vector<Platform::MeshRenderer*> Module(const char* name, bool withLight = true) {
        // The renderers are returned parent first, then the lamp below it, which is the order the
        // light data's entries are matched in. Without the light, the node is called dark and the
        // path static_nodes/light does not exist.
        GameObject* root = GameObject::Create(name);
        GameObject* light = Child(Child(root, "static_nodes"), withLight ? "light" : "dark");
        return {light->AddComponent<Platform::MeshRenderer>(), Child(light, "lamp")->AddComponent<Platform::MeshRenderer>()};
    }
    CombatTest::CombatWorld world_;
};

TEST_F(SceneLightTest, ALightWithoutALightMapIsLoadedAtOnce) {
    Scene::SceneLight light;
    // A failed load still returns a preloader with an empty list, so a caller can wait on it
    // without a null check, but IsLoaded stays false.
    for (int id : {3, 99}) {
        auto none = light.Load(id);
        EXPECT_TRUE(none->GetNodes()->empty());
        EXPECT_FALSE(light.IsLoaded()) << id;
    }
    // Here the empty list means something else: there is nothing to wait for, and the light counts
    // as loaded straight away.
    auto preloader = light.Load(1);
    EXPECT_TRUE(preloader->GetNodes()->empty());
    EXPECT_TRUE(light.IsLoaded());
    EXPECT_FALSE(light.lightMapDataItem());
    // The module bears a name that the light data knows, so the untouched index is due to the
    // missing data item and not to the name.
    auto renderers = Module("module1");
    light.ApplyLightMap(renderers[0]->transform()->root()->gameObject());
    EXPECT_EQ(renderers[0]->lightmapIndex, -1) << "no data item, no data";
    EXPECT_TRUE(Platform::LightmapSettings::lightmaps().empty());

    // This step makes the game's main light, which ApplyMainLight then turns and colours.
    RunStep("MainLight");
    Platform::Light* main = Game::Instance().MainLight();
    ASSERT_TRUE(main);
    light.ApplyMainLight();
    EXPECT_EQ(main->transform()->eulerAngles(), Vector3(50, 30, 0));
    EXPECT_EQ(main->color, Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(main->intensity, 1.5f);
}

TEST_F(SceneLightTest, TheLightMapAndItsDataApplyToTheModulesByName) {
    Scene::SceneLight light;
    // With this frame's budget spent, the loads cannot finish inside Load, which gives the test a
    // moment in which they are still under way.
    SpendBudget();  // the loads wait for the next frame
    auto preloader = light.Load(2);
    // The two nodes are the light map and its data; both have to arrive before the light counts as
    // loaded.
    EXPECT_EQ(preloader->GetNodes()->size(), 2u);
    auto first = Module("module1");
    light.ApplyLightMap(first[0]->transform()->root()->gameObject());
    EXPECT_EQ(first[0]->lightmapIndex, -1) << "nothing before the light has loaded";
    Frames();
    ASSERT_TRUE(light.IsLoaded());
    EXPECT_TRUE(light.Load(2)->GetNodes()->empty()) << "loaded already";

    auto second = Module("module2");
    auto bare = Module("bare", false);
    auto other = Module("other");
    // Each root is passed in turn and its name picks the record. The null call after the loop must
    // be ignored.
    for (auto* set : {&first, &second, &bare, &other}) light.ApplyLightMap((*set)[0]->transform()->root()->gameObject());
    light.ApplyLightMap(nullptr);
    // Entries go to the renderers in order: index 1 to the light node, 2 to the lamp below it. The
    // third entry finds no renderer and is dropped.
    EXPECT_EQ(first[0]->lightmapIndex, 1);
    EXPECT_EQ(first[1]->lightmapIndex, 2) << "three entries on two renderers set two";
    EXPECT_EQ(first[1]->lightmapScaleOffset, Platform::Vector4(0.5f, 0.5f, 0.5f, 0));
    EXPECT_EQ(second[0]->lightmapIndex, -1) << "an index -1 leaves its renderer alone";
    EXPECT_EQ(second[0]->lightmapScaleOffset, Platform::Vector4(1, 1, 0, 0));
    // The skipped -1 still uses up its place, so the second entry lands on the second renderer and
    // not on the first.
    EXPECT_EQ(second[1]->lightmapIndex, 4);
    EXPECT_EQ(bare[0]->lightmapIndex, -1) << "no \"static_nodes/light\": the entry is skipped";
    EXPECT_EQ(other[0]->lightmapIndex, -1);
    EXPECT_EQ(Platform::LightmapSettings::lightmapsMode(), Platform::LightmapsMode::NonDirectional);
    ASSERT_EQ(Platform::LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(Platform::LightmapSettings::lightmaps()[0].lightmapColor, light.lightMapItem()->texture());

    // Both items are held here so they can be asked after Unload, which clears the light's own
    // pointers.
    auto map = light.lightMapItem();
    auto data = light.lightMapDataItem();
    light.Unload();
    EXPECT_TRUE(map->IsDisposed());
    EXPECT_TRUE(data->IsDisposed());
    EXPECT_FALSE(light.IsLoaded());
    EXPECT_FALSE(light.lightMapItem());
}

TEST_F(SceneLightTest, LoadsAskedAgainWhileInFlightAreSharedAndOtherHeldLoadsReleased) {
    Scene::SceneLight light;
    SpendBudget();
    auto first = light.Load(2);
    auto again = light.Load(2);
    // Equal node lists mean that the second call joined the loads already running, so asking twice
    // does not load twice.
    EXPECT_EQ(*again->GetNodes(), *first->GetNodes()) << "the same loads, not new ones";
    // A different scene replaces the pending one. Its loads would be of no more use, so they are
    // released at once and cannot take the place of the new ones when they arrive.
    auto other = light.Load(4);  // another light map before the first has loaded
    ASSERT_EQ(other->GetNodes()->size(), 2u);
    for (const auto& node : *first->GetNodes())
        EXPECT_TRUE(std::dynamic_pointer_cast<VantorEngine::ResourceItem>(node)->IsDisposed()) << "released";
    Frames();
    ASSERT_TRUE(light.IsLoaded());
    // The first node is the map and the second the data. Comparing them with the light's items
    // shows that the later request won.
    EXPECT_EQ(light.lightMapItem(), (*other->GetNodes())[0]);
    EXPECT_EQ(light.lightMapDataItem(), (*other->GetNodes())[1]);
    RunStep("MainLight");
    light.ApplyMainLight();
    EXPECT_EQ(Game::Instance().MainLight()->transform()->eulerAngles(), Vector3(0, 90, 0)) << "scene 4's light";
    // The items are disposed although the preloader still points to them; a remaining reference
    // does not keep the content loaded.
    light.Unload();
    for (const auto& node : *other->GetNodes())
        EXPECT_TRUE(std::dynamic_pointer_cast<VantorEngine::ResourceItem>(node)->IsDisposed());
}

// A script state with the game's classes bound, as the entry object binds them.
std::unique_ptr<Platform::Lua::LuaState> BoundLua() {
    // The binder's own state outlives a single Lua state, so it is cleared before binding. The
    // tests clear it again at their end, after the state has been closed.
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    return state;
}

TEST_F(DecorationTest, ScriptsBuildAndDriveTheBeatIndicator) {
    auto state = BoundLua();
    GameObject* role = GameObject::Create("role");
    role->transform()->SetPosition(Vector3(2, 0, 0));
    // The script gets the transform, which is what Reset follows; the range of 2 comes from the
    // script.
    state->Set("role", role->transform());
    // The names are global on purpose: each DoString is a chunk of its own, and the later ones go
    // on using rhythm, cluster and light.
    state->DoString(R"(
        rhythm = Client.VisualRhythm.New("rhythm/strip.ab", "rhythm/range.ab", "rhythm/pointer.ab")
        rhythm:Reset(2, role)
        rhythm:TintPointerColor(Platform.Color.New(1, 1, 1, 1)))");
    Frames();
    // The update moves the indicator to the role at x = 2 and puts the pointers at position 1,
    // which for the first right pointer means a local x of 1.
    state->DoString("rhythm:Update(0.1, 1)");
    state->DoString(R"(
        cluster = Client.ClusterRhythm.New()
        light = Client.Scene.SceneLight.New())");
    EXPECT_EQ(state->DoString<int>("return cluster:GetCount()"), 0);
    EXPECT_EQ(state->DoString<bool>("return light:IsLoaded()"), false);
    GameObject* node = GameObject::Find("VisualRhythm");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->transform()->position(), Vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(node->transform()->GetChild(3)->localPosition().x, 1) << "the first right pointer";

    // The designer records reach the scripts as copies with their parts resolved.
    GameObject* module = GameObject::Create("module");
    auto* manifest = module->AddComponent<ClientArt::SceneModuleManifest>();
    ClientArt::RhythmGroup group;
    group.Key = "lamps";
    // The empty slot must not reach the script: the length of the list there is 1, not 2.
    group.Animations = {Child(module, "lamp")->AddComponent<Platform::Animation>(), nullptr};
    group.RendererRoot = module;
    manifest->RhythmGroups = {group};
    // The groups were filled in after the component was added, so Awake is called by hand to make
    // them findable by key.
    manifest->Awake();
    state->Set("manifest", manifest);
    EXPECT_EQ(state->DoString<int>(R"(
        local g = manifest:GetRhythmGroup("lamps")
        assert(manifest:GetRhythmGroup("none") == nil and g.IsEnabled and g.Key == "lamps")
        assert(g.RendererRoot == manifest.gameObject and #manifest.RhythmGroups == 1)
        cluster:SetRhythms(manifest)
        return #g.Animations)"),
              1);
    EXPECT_EQ(state->DoString<int>("return cluster:GetCount()"), 0) << "the lamp has no clip";
    // Disposed and collected while the Lua state is still open, so no script object is left
    // holding the indicator when the state closes.
    state->DoString("rhythm:Dispose(); rhythm = nil; collectgarbage()");
    state.reset();
    Client::LuaBinder::ResetForTests();
}

// A script finds a state through AnimationHelp, plays it and sets its time; a missing state is
// nil, and a state held after its object was destroyed says so instead of reaching freed memory.
TEST_F(DecorationTest, ScriptsGetAnAnimationStateThroughAnimationHelpAndPlayIt) {
    auto state = BoundLua();
    GameObject* banner = GameObject::Create("banner");
    auto* anim = banner->AddComponent<Platform::Animation>();
    // The clips are on different layers, so playing flap does not end wave. The checks after the
    // script depend on it.
    anim->AddClip("wave", 2, Platform::WrapMode::Loop, 0);
    anim->AddClip("flap", 0.5f, Platform::WrapMode::Once, 1);
    state->Set("banner", banner);
    // A missing name and a nil animation both give nil. The wave state is kept in a global so the
    // chunk after the destruction can still reach it, while flap is local to this one.
    EXPECT_EQ(state->DoString<std::string>(R"(
        local anim = banner:GetComponent("Animation")
        assert(Client.AnimationHelp.GetAnimationState(anim, "none") == nil)
        assert(Client.AnimationHelp.GetAnimationState(nil, "wave") == nil)
        wave = Client.AnimationHelp.GetAnimationState(anim, "wave")
        assert(anim:Play(wave.name) and not anim:IsPlaying("flap"))
        wave.time = 1.25
        local flap = anim:State("flap")
        anim:Play("flap")
        return string.format("%s %.2f %.1f %d %s", wave.name, wave.time, wave.length, flap.layer, tostring(anim.isPlaying)))"),
              "wave 1.25 2.0 1 true");
    EXPECT_TRUE(anim->IsPlaying("wave")) << "another layer's clip leaves it playing";
    EXPECT_TRUE(anim->IsPlaying("flap"));
    // The time written by the script is read back from the engine's own state, so the script held
    // the state itself and not a copy. No frame has run that could have moved it on.
    EXPECT_FLOAT_EQ(anim->State("wave")->time, 1.25f);
    // Destroyed at once and not at the end of the frame, so the next access already meets a state
    // without its object. The access raises a script error, which pcall turns into false.
    GameObject::DestroyImmediate(banner);
    EXPECT_FALSE(state->DoString<bool>("return pcall(function() return wave.time end)"));
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
