// The effect preview's character on the demo models: loads, clips, bones, tint, the gfx
// controller's one-time dispose and the failure of a load.
#include "debug/scenes/GfxCharater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SceneFixture.h"
#include "assets/ResourceManager.h"
#include "engine/VantorMain.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

using Platform::PlayMode;
using Platform::Vector3;
using VantorEngine::GfxCharater;

// Fixture with a preview character that has a parent but no model yet. A test starts a load with
// Reset or ReloadModel and has to call Settle before it looks at the model.
class GfxCharaterTest : public SceneFixture::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        VantorEngine::ResourceManager::Instance().Init();
        parent = Platform::GameObject::Create("hero");
        // Away from the origin, so that a world position can be told from a local one: once
        // loaded, the model root is at local zero while GetPosition gives (1, 0, 2).
        parent->transform()->SetPosition(Vector3(1, 0, 2));
        actor = std::make_shared<GfxCharater>();
        actor->parent = parent->transform();
    }
    // The preview tool ticks the engine layer; here the test does. Loads end on a later frame.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            VantorEngine::VantorEngineMain::Tick(1.0f / 60);
            Frames(1);
        }
    }
    // Four ticks are enough for the loads started in these tests to finish.
    void Settle() { Step(4); }
    // Null while no model is loaded, so callers assert on it before they use it.
    Platform::Animation* Anim() const {
        return actor->ModelInstance() ? actor->ModelInstance()->GetComponentInChildren<Platform::Animation>() : nullptr;
    }
    bool Logged(const std::string& text) {
        const auto m = log().Messages();
        return std::any_of(m.begin(), m.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    Platform::GameObject* parent = nullptr;
    std::shared_ptr<GfxCharater> actor;
};

TEST_F(GfxCharaterTest, BeforeAnyLoadItAnswersNeutrallyAndKeepsTheAnimationForLater) {
    EXPECT_EQ(actor->ModelPath(), "prefab/character/hero_dj.ab");
    EXPECT_EQ(actor->CurActionName(), "idle");
    // Zero although the parent stands at (1, 0, 2): without a model the parent's position is not
    // consulted.
    EXPECT_EQ(actor->GetPosition(), Vector3::zero());
    EXPECT_EQ(actor->GetRotation(), Platform::Quaternion::identity());
    EXPECT_EQ(actor->GetAttachBone("hh_root"), nullptr);
    actor->SetOverlayColor(Platform::Color(1, 0, 0, 1));
    EXPECT_TRUE(actor->materials.empty());
    EXPECT_EQ(actor->ChangeFace(3, 1), -1);
    EXPECT_EQ(actor->GetFlipValue(), -1);
    EXPECT_EQ(actor->GetCharacter(), nullptr);
    // An empty name is ignored even with force, so the stored clip stays "idle".
    actor->PlayAnimation("", 0, true);
    EXPECT_EQ(actor->CurActionName(), "idle");
    // With no model there is nothing to play, but the name is stored and used when the load ends.
    actor->PlayAnimation("attack_01", static_cast<int>(PlayMode::StopSameLayer), false);
    EXPECT_EQ(actor->CurActionName(), "attack_01");

    // A mixed-case path loads lower-cased and keeps its text.
    actor->ReloadModel("Prefab/Character/HERO_DJ.ab");
    EXPECT_EQ(actor->ModelPath(), "Prefab/Character/HERO_DJ.ab");
    Settle();
    ASSERT_NE(actor->ModelInstance(), nullptr);
    EXPECT_EQ(actor->ModelRoot()->parent(), parent->transform());
    EXPECT_EQ(actor->ModelRoot()->localPosition(), Vector3::zero());
    EXPECT_EQ(actor->GetPosition(), Vector3(1, 0, 2));
    // The stored clip played with stop all: the template's idle is off.
    ASSERT_NE(Anim(), nullptr);
    EXPECT_TRUE(Anim()->IsPlaying("attack_01"));
    EXPECT_FALSE(Anim()->IsPlaying("idle"));
}

TEST_F(GfxCharaterTest, TheCurrentClipReplaysAndOnlyForceStopsTheOthers) {
    actor->Reset();
    Settle();
    ASSERT_NE(Anim(), nullptr);
    // Run goes on layer 2, apart from idle, so that StopSameLayer on its own does not reach it.
    // When it stops further down, that is the effect of force.
    actor->AdditiveAnimation("run", 2);
    Step(1);
    EXPECT_EQ(Anim()->State("run")->layer, 2);
    EXPECT_TRUE(Anim()->IsPlaying("run"));
    actor->PlayAnimation("idle", static_cast<int>(PlayMode::StopSameLayer), false);
    EXPECT_TRUE(Anim()->IsPlaying("run")) << "the same name without force stops nothing first";
    actor->PlayAnimation("idle", static_cast<int>(PlayMode::StopSameLayer), true);
    EXPECT_FALSE(Anim()->IsPlaying("run"));
    EXPECT_TRUE(Anim()->IsPlaying("idle"));
    // A clip the model lacks changes nothing.
    actor->PlayAnimation("dance", 0, true);
    EXPECT_EQ(actor->CurActionName(), "idle");
    actor->PlayBlendAnimation("attack_01", 0.2f, 5);
    // The clip ends up on layer 1, although 5 was passed as the last argument.
    EXPECT_EQ(Anim()->State("attack_01")->layer, 1);
    actor->PauseAnimation();
    // Pausing sets the speed of each state the model has to 0, not just of those playing, and
    // resuming puts each back to 1.
    for (const auto& s : Anim()->states()) EXPECT_EQ(s->speed, 0);
    actor->ResumeAnimation();
    for (const auto& s : Anim()->states()) EXPECT_EQ(s->speed, 1);
    actor->StopAnimation("idle");
    EXPECT_FALSE(Anim()->IsPlaying("idle"));
}

// The order of the search is the named bone, then "hh_root", then the model root, so a caller with
// a loaded model gets a usable transform even for an unknown name.
TEST_F(GfxCharaterTest, BonesFallBackToTheRootBoneThenToTheModelRoot) {
    actor->Reset();
    Settle();
    ASSERT_NE(actor->ModelRoot(), nullptr);
    EXPECT_EQ(actor->GetAttachBone("hh_head")->name(), "hh_head");
    EXPECT_EQ(actor->GetAttachBone("no_such_bone")->name(), "hh_root");
    // The plain demo model has no "hh_root".
    actor->ReloadModel("model/hero.ab");
    Settle();
    EXPECT_EQ(actor->GetAttachBone("no_such_bone"), actor->ModelRoot());
    EXPECT_EQ(actor->GetAttachBone("hand_r")->name(), "hand_r");
}

TEST_F(GfxCharaterTest, OverlayColourGoesOnTheModelsOwnMaterials) {
    actor->Reset();
    Settle();
    ASSERT_FALSE(actor->materials.empty());
    const Platform::Color red(1, 0, 0, 1);
    actor->SetOverlayColor(red);
    for (const auto& m : actor->materials) EXPECT_EQ(m->GetColor("_OverlayColor"), red);
    auto* renderer = actor->ModelInstance()->GetComponentInChildren<Platform::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // The same object, not an equal copy: the tint set through the list is therefore the one the
    // renderer draws with.
    EXPECT_EQ(renderer->material(), actor->materials[0]);
}

TEST_F(GfxCharaterTest, OnlyTheFirstResetDisposesTheControllerSoLaterResetsKeepThePlayingGfx) {
    actor->Reset();
    Settle();
    // AllEffects doubles as the answer for nothing played, both for a null record and for an
    // unknown id. A started effect gets a handle above 0.
    EXPECT_EQ(actor->PlayGfx(nullptr, Client::GfxPlayMode::StopAll), Client::GfxController::AllEffects);
    EXPECT_TRUE(Logged("GfxDataTemplate xml data does not exist!"));
    EXPECT_EQ(actor->PlayGfx(424242), Client::GfxController::AllEffects);
    const int first = actor->PlayGfx(200);
    EXPECT_GT(first, 0);
    // The first Reset has already used up the single dispose, so this one reloads the model and
    // leaves effect 200 running.
    actor->Reset();
    Settle();
    // Counts the running copies of effect 200, and gives 0 when the controller has no entry for
    // it.
    auto playing = [&] {
        for (const auto& [id, list] : actor->gfxController().Gfxs())
            if (id == 200) return std::count_if(list.begin(), list.end(), [](const auto& g) { return g->IsPlaying(); });
        return std::ptrdiff_t(0);
    };
    EXPECT_EQ(playing(), 1);
    actor->ClearGfxs();
    EXPECT_EQ(playing(), 1) << "disposed once already";
    // A record handed over plays too.
    auto record = StaticData::TemplateManager::Instance().GetTemplate<StaticData::GfxDataTemplate>(100);
    // Handles grow: a later effect gets a larger one than the first.
    EXPECT_GT(actor->PlayGfx(record, Client::GfxPlayMode::StopAll), first);
}

TEST_F(GfxCharaterTest, AFailedLoadKeepsTheCurrentModel) {
    actor->Reset();
    Settle();
    // Kept to compare addresses: after the failed load the very same object must still be there,
    // not a fresh copy of the model.
    Platform::GameObject* model = actor->ModelInstance();
    ASSERT_NE(model, nullptr);
    log().Clear();
    actor->ReloadModel("prefab/character/nobody.ab");
    Settle();
    EXPECT_EQ(actor->ModelInstance(), model);
    EXPECT_TRUE(Logged("[GfxCharater] model not loaded, the current one stays: prefab/character/nobody.ab"));
}

TEST_F(GfxCharaterTest, AttachBoneHangsAPooledCopyOnTheBoneAndReplacesTheLastOne) {
    actor->Reset();
    Settle();
    Platform::Transform* bone = actor->GetAttachBone("hh_root");
    // The check on the demo model's shape comes first, because GetChild(0) and the detaching below
    // depend on it.
    ASSERT_EQ(bone->childCount(), 2);
    Platform::Transform* head = bone->GetChild(0);
    actor->AttachBone("prefab/weapon/sword.ab", "hh_root");
    ASSERT_EQ(actor->ChildrenBones().size(), 1u);
    // A plain pointer that does not keep the holder alive. After the second attach it is only
    // compared, never followed.
    Platform::GameObject* holder = actor->ChildrenBones()[0].get();
    EXPECT_EQ(holder->transform()->parent(), bone);
    EXPECT_EQ(holder->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(head->parent(), nullptr) << "the bone's children were detached";
    Settle();
    // The sword loads later than the attach: the holder exists at once, and its child is there
    // after Settle.
    EXPECT_EQ(holder->transform()->childCount(), 1) << "the pooled sword arrived under the holder";
    actor->AttachBone("prefab/weapon/sword.ab", "hh_head");
    Step(1);
    EXPECT_EQ(actor->ChildrenBones().size(), 1u);
    EXPECT_EQ(actor->ChildrenBones()[0].get() == holder, false);
    // hh_head was detached with the first attach, so the root bone takes it.
    EXPECT_EQ(actor->ChildrenBones()[0]->transform()->parent(), bone);
}

}  // namespace
