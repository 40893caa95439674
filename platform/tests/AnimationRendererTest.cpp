/*
 * Tests animation playback, renderer materials and the template text that carries both. Playback
 * tests step time by hand through Advance, or through an engine loop with a fixed frame delta, and
 * then read the clip states. The material and template tests compare an object with its clone,
 * because cloning has to copy some state and start other state. Objects are made in the scene set
 * up by the shared engine fixture.
 */
#include <gtest/gtest.h>

#include "platform/EngineLoop.h"
#include "platform/animation/Animation.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace Platform;

namespace {

class AnimationRendererTest : public TestSupport::EngineTest {};

// Layers decide what a new clip stops: idle and attack share the default layer, while wave sits on
// layer 1.
TEST_F(AnimationRendererTest, ClipsPlayStopAndQueue) {
    GameObject* go = GameObject::Create("m");
    auto* a = go->AddComponent<Animation>();
    a->AddClip("idle", 1.0f, WrapMode::Loop);
    a->AddClip("attack", 0.5f, WrapMode::Once);
    a->AddClip("wave", 1.0f, WrapMode::Loop, 1);
    EXPECT_EQ(a->State("none"), nullptr);
    EXPECT_FALSE(a->Play("none"));
    ASSERT_TRUE(a->Play("idle"));
    ASSERT_TRUE(a->Play("wave"));
    EXPECT_TRUE(a->IsPlaying("idle")) << "another layer does not stop it";
    ASSERT_TRUE(a->Play("attack"));
    EXPECT_FALSE(a->IsPlaying("idle")) << "the same layer stops it";
    EXPECT_TRUE(a->IsPlaying("wave"));
    // Stop-all also reaches across layers, so wave ends although idle is on another one.
    a->Play("idle", PlayMode::StopAll);
    EXPECT_FALSE(a->IsPlaying("wave"));

    // Queued: starts once the clip playing on its layer has ended.
    a->Play("attack");
    AnimationState* queued = a->PlayQueued("idle");
    ASSERT_TRUE(queued);
    EXPECT_FALSE(queued->enabled);
    // Attack lasts 0.5 s. At 0.3 s it still runs and idle has to wait; the second step passes the
    // end and starts idle.
    a->Advance(0.3f);
    EXPECT_FALSE(a->IsPlaying("idle"));
    a->Advance(0.3f);
    EXPECT_TRUE(a->IsPlaying("idle"));
    EXPECT_FALSE(a->IsPlaying("attack"));
    EXPECT_EQ(a->PlayQueued("none"), nullptr);
    // The play-now form skips the wait, so the returned state is enabled already.
    EXPECT_TRUE(a->PlayQueued("wave", QueueMode::PlayNow)->enabled);

    // Enabled states advance with the engine loop's frame delta.
    EngineLoopOptions options;
    options.frameDelta = 0.25f;
    EngineLoop loop(options);
    a->Play("idle");
    loop.RunFrame();
    loop.RunFrame();
    // Two frames of 0.25 s make 0.5.
    EXPECT_FLOAT_EQ(a->State("idle")->time, 0.5f);
}

// Follows one component through a chain of fades, each step starting from the state left by the
// one before.
TEST_F(AnimationRendererTest, CrossFadesAndBlendsMoveWeightsOverTheirLength) {
    GameObject* go = GameObject::Create("m");
    auto* a = go->AddComponent<Animation>();
    a->AddClip("idle", 1.0f, WrapMode::Loop);
    a->AddClip("run", 1.0f, WrapMode::Loop);
    a->AddClip("attack", 0.5f, WrapMode::Once);
    a->AddClip("wave", 1.0f, WrapMode::Loop, 1);
    a->Play("idle");
    a->Play("wave");
    a->Advance(0.25f);

    // Play keeps a playing clip's time; a stopped one starts over.
    a->Play("idle");
    EXPECT_FLOAT_EQ(a->State("idle")->time, 0.25f);

    // The faded-in clip keeps the time it was given; the same layer fades out and stops.
    a->State("run")->time = 0.4f;
    ASSERT_TRUE(a->CrossFade("run", 0.1f));
    EXPECT_FLOAT_EQ(a->State("run")->time, 0.4f);
    EXPECT_FLOAT_EQ(a->State("run")->weight, 0.0f);
    // Half of the 0.1 s fade, so both weights stand at 0.5 and the outgoing clip still plays.
    a->Advance(0.05f);
    EXPECT_NEAR(a->State("run")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(a->State("idle")->weight, 0.5f, 1e-5f);
    EXPECT_TRUE(a->IsPlaying("idle"));
    // The fade is now complete: the incoming clip reaches full weight and the outgoing one is
    // stopped, not left running at weight 0.
    a->Advance(0.05f);
    EXPECT_FLOAT_EQ(a->State("run")->weight, 1.0f);
    EXPECT_FALSE(a->State("run")->fading());
    EXPECT_FALSE(a->IsPlaying("idle"));
    EXPECT_TRUE(a->IsPlaying("wave")) << "another layer is left alone";
    EXPECT_FALSE(a->CrossFade("none", 0.1f));

    // Stop-all fades every other clip; a zero length switches at once.
    a->CrossFade("idle", 0.0f, PlayMode::StopAll);
    EXPECT_FLOAT_EQ(a->State("idle")->weight, 1.0f);
    EXPECT_FALSE(a->IsPlaying("wave"));
    EXPECT_FALSE(a->IsPlaying("run"));

    // A blend plays the clip to a weight and stops nobody.
    ASSERT_TRUE(a->Blend("wave", 0.4f, 0.2f));
    // Half of the 0.2 s blend to 0.4 gives 0.2, as wave starts from nothing after being stopped.
    a->Advance(0.1f);
    EXPECT_NEAR(a->State("wave")->weight, 0.2f, 1e-5f);
    // Runs 0.1 s past the end of the blend; the weight stops at its target.
    a->Advance(0.2f);
    EXPECT_FLOAT_EQ(a->State("wave")->weight, 0.4f);
    EXPECT_TRUE(a->IsPlaying("idle"));
    a->Blend("wave", 0.0f, 0.1f);
    a->Advance(0.2f);
    EXPECT_FLOAT_EQ(a->State("wave")->weight, 0.0f);
    EXPECT_TRUE(a->State("wave")->enabled) << "a blend to nothing keeps the clip";

    // A queued cross-fade waits for the layer; the play-now form starts it at once.
    a->Play("attack");
    AnimationState* queued = a->CrossFadeQueued("idle", 0.1f);
    ASSERT_TRUE(queued);
    // As with PlayQueued, the first 0.3 s leave attack running and the second 0.3 s end it. The
    // fade of idle begins at that point.
    a->Advance(0.3f);
    EXPECT_FALSE(a->IsPlaying("idle"));
    a->Advance(0.3f);
    EXPECT_TRUE(queued->enabled);
    EXPECT_TRUE(queued->fading());
    a->Play("attack");
    EXPECT_TRUE(a->CrossFadeQueued("run", 0.1f, QueueMode::PlayNow)->fading());
    EXPECT_EQ(a->CrossFadeQueued("none"), nullptr);

    // Normalised time sets the time as a share of the length.
    a->State("attack")->SetNormalizedTime(1.0f);
    // The whole of attack's 0.5 s length.
    EXPECT_FLOAT_EQ(a->State("attack")->time, 0.5f);
}

// The first call to material() makes a copy for this renderer and later calls return the same one,
// so changes to it do not show on the shared material.
TEST_F(AnimationRendererTest, RenderersKeepAnOwnMaterialAndClonesCopyIt) {
    auto shared = std::make_shared<Material>(Shader::Find("Builtin/Lit"));
    shared->SetColor("_OverlayColor", Color(0, 0, 0, 0));
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterials = {shared};
    auto own = r->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(r->material(), own);
    EXPECT_TRUE(own->HasProperty("_OverlayColor"));
    own->SetColor("_OverlayColor", Color(1, 0, 0, 1));
    EXPECT_EQ(shared->GetColor("_OverlayColor"), Color(0, 0, 0, 0));
    own->SetInt("_Mode", 2);
    own->SetVector("_Wind", Vector4(1, 2, 3, 4));
    EXPECT_EQ(own->GetInt("_Mode"), 2);
    EXPECT_EQ(own->GetVector("_Wind"), Vector4(1, 2, 3, 4));

    GameObject* clone = GameObject::Instantiate(go);
    auto* cr = clone->GetComponent<MeshRenderer>();
    // Asked before material(), which would create an own material on demand and hide a clone that
    // had none.
    ASSERT_TRUE(cr->hasInstanceMaterial());
    // The clone gets a copy of its own that carries the changed colour, not a pointer to the
    // original's material.
    EXPECT_NE(cr->material(), own);
    EXPECT_EQ(cr->material()->GetColor("_OverlayColor"), Color(1, 0, 0, 1));
}

// Decodes a template, writes it out and reads it again, then wakes a clone. Templates hold clips
// and renderers without running them.
TEST_F(AnimationRendererTest, TemplatesCarryClipsAndRenderers) {
    const char* text = R"({"name":"hero","components":[
        {"type":"Animation","clip":"idle","clips":[{"name":"idle","length":1,"wrapMode":"Loop"},{"name":"attack","length":0.8,"wrapMode":"Once"}]}],
      "children":[{"name":"face_mesh","components":[{"type":"SkinnedMeshRenderer","materials":["missing.ab/mat"],"rootBone":"Bip001","bones":["Bip001","Bip001/hand_r"]}]}]})";
    std::string error;
    GameObject* tpl = TemplateCodec::FromText(text, {}, error);
    ASSERT_TRUE(tpl) << error;
    auto* a = tpl->GetComponent<Animation>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetClipCount(), 2);
    EXPECT_EQ(a->State("attack")->wrapMode, WrapMode::Once);
    EXPECT_FALSE(a->isPlaying()) << "templates never wake";
    auto* r = tpl->transform()->GetChild(0)->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_EQ(r->sharedMaterials[0], nullptr) << "an unresolved material keeps its slot, empty";
    EXPECT_EQ(r->bones.size(), 2u);
    GameObject* again = TemplateCodec::FromJson(TemplateCodec::ToJson(*tpl), {}, error);
    ASSERT_TRUE(again) << error;
    // Comparing the two written forms covers every field the codec writes, without naming each
    // one.
    EXPECT_EQ(TemplateCodec::ToJson(*again), TemplateCodec::ToJson(*tpl));

    GameObject* live = GameObject::Instantiate(tpl);
    EXPECT_TRUE(live->GetComponent<Animation>()->IsPlaying("idle")) << "a clone plays its clip on waking";
    // An unknown wrap mode makes the whole template fail instead of falling back to a default.
    EXPECT_EQ(TemplateCodec::FromText(R"({"name":"x","components":[{"type":"Animation","wrapMode":"Sideways"}]})", {}, error), nullptr);
}

}  // namespace
