// Character models that load: clip animation, child models on bones, the ragdoll and the
// death it makes, and standing a character in a clip's last pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/resource/ResourcePools.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatWorld.h"
#include "engine/RecyclableManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/ResourceFixture.h"

using namespace Client::Character;
using Client::GfxController;
using Client::Skill::CampType;
using Client::Skill::CharacterType;
using Platform::PlayMode;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// PlayAnimation takes its mode as an int, so the enumerators are converted once here.
constexpr int kStopSame = static_cast<int>(PlayMode::StopSameLayer);
constexpr int kStopAll = static_cast<int>(PlayMode::StopAll);

// Models that really load: a knight (clips, bones, a ragdoll), a statue (no rigid bodies) and a
// sword in the built-in folder, beside a seeded combat world.
class CharacterModelAnimationTest : public ResourceFixture::ResourceLayerTest {
protected:
    // The world is created once the resource layer is up, and TearDown destroys it before that
    // layer, so it never outlives what was set up under it.
    void SetUp() override {
        ResourceLayerTest::SetUp();
        world_ = std::make_unique<CombatTest::CombatWorld>(1);
        world().InstallFixture("characters");
    }
    void TearDown() override {
        world_.reset();
        ResourceLayerTest::TearDown();
    }
    void PutMoreBundles() override {
        using ResourceFixture::Bundle;
        // The tests lean on this data. The wrap modes decide whether a forced replay restarts a
        // clip; the lengths 0.5 for the attack and 0.8 for the death are used in the checks; and
        // the two rigid bodies, on the spine and the head, are the ones the ragdoll test counts.
        // Of the two, only the spine has a joint and a collider.
        Put("model/knight.ab", Bundle({{"knight", Platform::AssetKind::Template, R"({"name":"knight","components":[
                {"type":"Animation","clips":[{"name":"idle","length":1,"wrapMode":"Loop"},
                    {"name":"idle_2","length":2,"wrapMode":"Loop"},{"name":"run","length":1,"wrapMode":"Loop"},
                    {"name":"attack","length":0.5,"wrapMode":"Once"},{"name":"die","length":0.8,"wrapMode":"Once"},
                    {"name":"wave","length":1,"wrapMode":"Loop"}]}],
              "children":[
                {"name":"spine","components":[{"type":"Rigidbody"},{"type":"CharacterJoint"},{"type":"BoxCollider"}],
                 "children":[{"name":"hand_r"},{"name":"head","components":[{"type":"Rigidbody"}]}]},
                {"name":"tx_cj_shadow"},{"name":"carrayings"}]})"}}));
        // Has the hand bone and an idle clip but no rigid body, which makes it the model that
        // cannot become a ragdoll.
        Put("model/statue.ab", Bundle({{"statue", Platform::AssetKind::Template, R"({"name":"statue","components":[
                {"type":"Animation","clips":[{"name":"idle","length":1,"wrapMode":"Loop"}]}],
              "children":[{"name":"hand_r"}]})"}}));
        Put("prefab/sword.ab", Bundle({{"sword", Platform::AssetKind::Template, R"({"name":"sword","children":[{"name":"blade"}]})"}}));
    }
    CombatTest::CombatWorld& world() { return *world_; }
    // Frames until `done` holds (at most 50).
    template <class F>
    bool FramesUntil(F done) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is evaluated once more after the loop, so a timeout comes back as false.
        for (int i = 0; i < 50 && !done(); ++i) Frame();
        return done();
    }
    // A loaded model of the path, bound to no character.
    std::shared_ptr<CharacterModel> Loaded(const std::string& path) {
        auto m = CharacterModelManager::Instance().Spawn(path);
        m->Reset(nullptr);
        // Success here means only that loading was started; the model is usable after the wait
        // that follows.
        EXPECT_TRUE(m->Load(path));
        EXPECT_TRUE(FramesUntil([&] { return m->IsLoaded(); })) << path;
        return m;
    }
    // A monster of the fixture whose model has loaded.
    std::shared_ptr<Character> Monster(int id) {
        // Failures in here are non-fatal checks, so the character is returned even if its model
        // has not loaded in time.
        auto c = CharacterManager::Instance().Spawn();
        EXPECT_TRUE(CharacterUtility::ResetCharacter(c, id, CharacterType::Monster, CampType::Monster));
        EXPECT_TRUE(FramesUntil([&] { return c->Model->IsLoaded(); }));
        return c;
    }
    // Dereferences the lookup unchecked, so pass only clip names that the bundle data defines.
    static Platform::AnimationState& Clip(CharacterModel& m, const std::string& name) { return *m.GetAction(name); }
    // An effect template of one action unit lasting `time`, kept alive here (the store holds
    // templates weakly).
    void AddGfxTemplate(int id, float time) {
        auto t = std::make_shared<StaticData::GfxDataTemplate>();
        t->ID = id;
        t->time = time;
        t->speed = 1;
        auto action = std::make_shared<StaticData::GfxAction>();
        action->time = time;
        action->scale = 1;
        t->gfxActions.emplace({action});
        // Must be kept for as long as the effect is to be played: without this owner the template
        // would be gone when the function returns.
        gfxTemplates_.push_back(t);
        StaticData::TemplateManager::Instance().Add(t);
    }
    // An id may have several timelines on a model; one that is playing is enough. An id that was
    // never played gives false.
    static bool Playing(CharacterModel& m, int id) {
        for (const auto& [key, list] : m.gfxController().Gfxs())
            if (key == id)
                for (const auto& gfx : list)
                    if (gfx->IsPlaying()) return true;
        return false;
    }
    std::vector<std::shared_ptr<StaticData::GfxDataTemplate>> gfxTemplates_;
    std::unique_ptr<CombatTest::CombatWorld> world_;
};

}  // namespace

// Takes one model through a series of clips, so each check depends on the clip and time left by
// the one before. The wrap mode decides what force does: the one-shot goes back to 0, the looping
// clip runs on from 0.3.
TEST_F(CharacterModelAnimationTest, PlayAnimationRestartsOnlyForcedOneShots) {
    auto m = Loaded("model/knight.ab");
    Platform::Animation& a = *m->animation();

    m->PlayAnimation("attack", kStopSame, false);
    EXPECT_EQ(m->CurActionName(), "attack");
    EXPECT_TRUE(Clip(*m, "attack").fading()) << "a new clip cross-fades in";
    a.Advance(0.2f);
    m->PlayAnimation("attack", kStopSame, false);
    EXPECT_FLOAT_EQ(Clip(*m, "attack").time, 0.2f) << "without force nothing changes";
    m->PlayAnimation("attack", kStopSame, true);
    EXPECT_FLOAT_EQ(Clip(*m, "attack").time, 0.0f) << "a forced one-shot restarts";
    EXPECT_TRUE(a.IsPlaying("attack"));

    m->PlayAnimation("run", kStopSame, false);
    a.Advance(0.3f);
    // The attack was restarted at 0 and lasts 0.5 s, so at 0.3 s it has not reached its end; the
    // finished cross-fade is what stopped it.
    EXPECT_FALSE(a.IsPlaying("attack")) << "cross-faded out";
    m->PlayAnimation("run", kStopSame, true);
    EXPECT_FLOAT_EQ(Clip(*m, "run").time, 0.3f) << "a forced looping clip keeps running";
    EXPECT_TRUE(a.IsPlaying("run"));

    // A clip the model lacks: the designer note, and the current clip stays.
    m->PlayAnimation("dance", kStopAll, true);
    EXPECT_TRUE(world().Log().Contains("这个动画没找到，看看prefab上有没有这个动画？characterName = " +
                                       m->GameObject()->name() + ", animationName = dance"));
    EXPECT_EQ(m->CurActionName(), "run");
    EXPECT_TRUE(a.IsPlaying("run"));

    EXPECT_FLOAT_EQ(m->GetAnimationLength("attack"), 0.5f);
    // A missing clip yields length 0 and a log entry, not an exception, so callers that use the
    // length as a duration get 0.
    EXPECT_FLOAT_EQ(m->GetAnimationLength("dance"), 0.0f);
    EXPECT_TRUE(world().Log().Contains("no anime name = dance"));

    m->PauseAnimation();
    // Pausing works through the speed of every clip state and not through the one playing, so a
    // clip started from the state list would stand still too; resuming puts each back to 1.
    for (const auto& s : a.states()) EXPECT_EQ(s->speed, 0.0f) << s->name;
    m->ResumeAnimation();
    for (const auto& s : a.states()) EXPECT_EQ(s->speed, 1.0f) << s->name;

    m->StopAnimation("run");
    // Stopping the current clip also clears its name.
    EXPECT_EQ(m->CurActionName(), "");
    EXPECT_FALSE(a.IsPlaying("run"));
}

TEST_F(CharacterModelAnimationTest, IdleClipsStartAtTheSharedPassTime) {
    auto first = Loaded("model/knight.ab");
    auto second = Loaded("model/statue.ab");
    // The pass time is a static shared by the models. Characters that go idle at different moments
    // take their start from it, and so move in step.
    CharacterUtility::IdlePassTime = 0.25f;
    first->PlayAnimation("idle", kStopAll, false);
    EXPECT_FLOAT_EQ(Clip(*first, "idle").time, 0.25f);
    first->animation()->Advance(0.5f);
    // The first clip has reached 0.25 + 0.5 = 0.75 by now. Setting the shared time to the same
    // number lets the second model join in phase with it.
    CharacterUtility::IdlePassTime = 0.75f;
    second->PlayAnimation("idle", kStopAll, false);
    EXPECT_FLOAT_EQ(Clip(*second, "idle").time, 0.75f);
    EXPECT_FLOAT_EQ(Clip(*first, "idle").time, 0.75f);
    // Idle is taken up again even when it is already the current clip.
    first->PlayAnimation("idle_2", kStopAll, false);
    EXPECT_FLOAT_EQ(Clip(*first, "idle_2").time, 0.75f);
    EXPECT_EQ(first->CurActionName(), "idle_2");
}

TEST_F(CharacterModelAnimationTest, AdditiveAndBlendedClipsLeaveTheMainClip) {
    auto m = Loaded("model/knight.ab");
    Platform::Animation& a = *m->animation();
    m->PlayAnimation("run", kStopSame, false);
    a.Advance(0.2f);

    // Plays beside the main clip: "run" stays both playing and current, so code that asks for the
    // current action does not see the additive one.
    m->AdditiveAnimation("wave", 1);
    EXPECT_TRUE(Clip(*m, "wave").enabled);
    EXPECT_EQ(Clip(*m, "wave").layer, 0) << "the clip's own layer comes back";
    EXPECT_TRUE(a.IsPlaying("run"));
    EXPECT_EQ(m->CurActionName(), "run");

    // Target weight 0.5 reached over 0.2 s. After 0.1 s, half the fade, the weight is 0.5 * 0.1 /
    // 0.2 = 0.25. The blended clip has its own name slot, apart from the main clip's.
    m->PlayBlendAnimation("attack", 0.5f, 0.2f);
    EXPECT_EQ(m->CurBlendActionName(), "attack");
    a.Advance(0.1f);
    EXPECT_NEAR(Clip(*m, "attack").weight, 0.25f, 1e-5f);
    EXPECT_TRUE(a.IsPlaying("run"));
    // The same blend again starts over from nothing.
    m->PlayBlendAnimation("attack", 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(Clip(*m, "attack").weight, 0.0f);
    EXPECT_FLOAT_EQ(Clip(*m, "attack").time, 0.0f);

    // Clears both name slots, the main one and the blended one.
    m->StopAllAnimation();
    EXPECT_EQ(m->CurActionName(), "");
    EXPECT_EQ(m->CurBlendActionName(), "");
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(CharacterModelAnimationTest, ChildModelsHangOnBonesAndGoBackToTheirPool) {
    auto m = CharacterModelManager::Instance().Spawn("model/knight.ab");
    m->Reset(nullptr);
    EXPECT_FALSE(m->ContainsChildModel(0));
    ASSERT_TRUE(m->Load("model/knight.ab"));
    // Requested while the parent is still loading. The child is returned and registered under its
    // index at once, but it can hang on the bone only when the parent's bones exist.
    auto sword = m->LoadChildModel(0, "prefab/sword.ab", "hand_r");
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(m->ContainsChildModel(0));

    // Preloading takes the model and the child while they load.
    auto preloader = std::make_shared<VantorEngine::ResourcePreloader>();
    m->PreloadCharacterModel(preloader.get());
    EXPECT_EQ(preloader->GetNodes()->size(), 2u);

    // Waits for both, since parent and child load separately and the attachment needs the two of
    // them.
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded() && sword->IsLoaded(); }));
    EXPECT_EQ(sword->GameObject()->transform()->parent(), m->GetBone("hand_r"))
        << "attached again when the model finished loading";
    // A fresh preloader, because the first one keeps the two nodes it has already collected.
    auto idle = std::make_shared<VantorEngine::ResourcePreloader>();
    m->PreloadCharacterModel(idle.get());
    EXPECT_TRUE(idle->GetNodes()->empty()) << "nothing loads any more";

    // A second child at the same index sends the first back to its pool, whence it returns.
    auto statue = m->LoadChildModel(0, "model/statue.ab", "carrayings");
    EXPECT_NE(statue, sword);
    EXPECT_FALSE(sword->IsActive());
    EXPECT_EQ(sword->GameObject()->transform()->parent(), nullptr);
    // Same path, so the pooled object is handed out again, this time under index 1. No frame runs
    // before the checks: with both sides loaded the attachment is immediate.
    auto again = m->LoadChildModel(1, "prefab/sword.ab", "hand_r");
    EXPECT_EQ(again, sword);
    EXPECT_TRUE(sword->IsActive());
    EXPECT_EQ(sword->GameObject()->transform()->parent(), m->GetBone("hand_r")) << "a loaded model attaches at once";

    m->Destroy();
    EXPECT_FALSE(m->ContainsChildModel(0));
    EXPECT_FALSE(m->ContainsChildModel(1));
    // The destroyed parent gave its children back to the pool under their own paths, so asking for
    // the statue's path yields the very same object.
    EXPECT_EQ(VantorEngine::RecyclableManager::Instance().Reuse<VantorEngine::Model>("model/statue.ab"), statue);
}

TEST_F(CharacterModelAnimationTest, TheRagdollTakesOverOnlyWithRigidBodies) {
    // Registered before either model is tried, so that the missing effect on the statue means it
    // was not started, not that its template was unknown.
    AddGfxTemplate(9, 1.0f);
    auto statue = Monster(32);
    CharacterModel& plain = *statue->Model;
    plain.PlayAnimation("idle", kStopAll, false);
    EXPECT_FALSE(plain.HasRagDoll());
    // The two vectors are the force and the torque. A refusal returns false and changes nothing,
    // so the caller can fall back on an ordinary death animation.
    EXPECT_FALSE(plain.ActiveRagDoll({5, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(plain.animation()->enabled()) << "the animation keeps running";
    EXPECT_FALSE(Playing(plain, 9));

    auto knight = Monster(31);
    CharacterModel& m = *knight->Model;
    ASSERT_TRUE(m.HasRagDoll());
    auto bodies = m.Ragdoll()->GetRigidbodies();
    ASSERT_EQ(bodies.size(), 2u) << "the spine's and the head's";
    // The resting state: the bodies follow the animation and collide with nothing, and the
    // collider is off. Activation has to reverse each of these, and deactivation has to restore
    // them.
    for (auto* b : bodies) {
        EXPECT_TRUE(b->isKinematic);
        EXPECT_FALSE(b->detectCollisions);
    }
    // Relies on the spine coming before the head in the list.
    auto* spine = bodies[0]->gameObject();
    EXPECT_TRUE(spine->GetComponent<Platform::CharacterJoint>()->enableProjection);
    EXPECT_FALSE(spine->GetComponent<Platform::BoxCollider>()->enabled());

    knight->SetRotation(Quaternion::Euler(0, 90, 0));
    // Asserted first, because the check that the mirror is undone would mean nothing on a model
    // that was not mirrored.
    ASSERT_EQ(m.Transform()->localScale(), Vector3(-1.5f, 1.5f, 1.5f));
    ASSERT_TRUE(m.ActiveRagDoll({5, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(m.Transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << "the mirror is undone";
    EXPECT_FALSE(m.animation()->enabled());
    EXPECT_TRUE(spine->GetComponent<Platform::BoxCollider>()->enabled());
    for (auto* b : bodies) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->detectCollisions);
        EXPECT_EQ(b->maxAngularVelocity, 200.0f);
        EXPECT_EQ(b->maxDepenetrationVelocity, 200.0f);
        // Each body gets its own pair of impulses, the force first and the torque second. The
        // force is applied as given, in world directions, while the torque is turned with the
        // character: a yaw of 90 degrees carries (1, 0, 0) to (0, 0, -1).
        ASSERT_EQ(b->pushes().size(), 2u);
        EXPECT_FALSE(b->pushes()[0].torque);
        EXPECT_EQ(b->pushes()[0].value, Vector3(5, 0, 0));
        EXPECT_EQ(b->pushes()[0].mode, Platform::ForceMode::Impulse);
        EXPECT_TRUE(b->pushes()[1].torque);
        EXPECT_EQ(b->pushes()[1].value, Vector3(0, 0, -1)) << "turned as looking along +x";
        EXPECT_EQ(b->pushes()[1].mode, Platform::ForceMode::Impulse);
    }
    EXPECT_TRUE(Playing(m, 9)) << "the ragdoll death gfx";

    // Hands control back to the animation: the bodies are kinematic again and the collider is off.
    m.DeactiveRagDoll();
    EXPECT_TRUE(m.animation()->enabled());
    EXPECT_TRUE(bodies[1]->isKinematic);
    EXPECT_FALSE(spine->GetComponent<Platform::BoxCollider>()->enabled());
}

TEST_F(CharacterModelAnimationTest, AHitWithImpactForceThrowsARagdollFor3Seconds) {
    struct Case {
        // One hit and what must follow from it. A throw needs both rigid bodies and an impact
        // force other than 0; failing either, the death falls back on an effect chosen by the
        // damage type, if there is one.
        const char* name;
        int monster;
        Client::Skill::DamageType type;
        float impactForce;
        float tilt;       // degrees above the ground of the throw
        float deadTime;   // how long the Dead state lasts
        int deathGfx;     // the death gfx played, 0 for none
    };
    // The expected times have three sources: 3 s for a throw, 1.2 s taken from the death effect
    // that plays, and 2 s when neither applies. The tilt counts only for throws; it is 45, 20 or 0
    // degrees by damage type.
    const Case cases[] = {
        {"top hit", 31, Client::Skill::DamageType::Top, 10, 45, 3, 0},
        {"middle hit", 31, Client::Skill::DamageType::Middle, 10, 20, 3, 0},
        {"bottom hit", 31, Client::Skill::DamageType::Bottom, 10, 0, 3, 0},
        {"no impact force", 31, Client::Skill::DamageType::Top, 0, 0, 1.2f, 6},
        {"no rigid bodies", 32, Client::Skill::DamageType::Middle, 10, 0, 1.2f, 7},
        {"no death gfx", 32, Client::Skill::DamageType::Bottom, 10, 0, 2, 0},
    };
    // The length 1.2 differs from both 2 and 3, so the duration of the Dead state shows where it
    // came from. The ragdoll effect lasts 1 s and does not shorten the 3 s.
    AddGfxTemplate(6, 1.2f);
    AddGfxTemplate(7, 1.2f);
    AddGfxTemplate(9, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto caster = CharacterManager::Instance().Spawn();
        ASSERT_TRUE(CharacterUtility::ResetCharacter(caster, 30, CharacterType::Monster, CampType::Self));
        caster->SetPosition({0, 0, 0});
        auto victim = Monster(c.monster);
        // The victim stands on the +x side of the caster, so a throw away from the caster has no z
        // part and its push can be checked by x and y alone.
        victim->SetPosition({4, 0, 0});
        victim->Tick(0);
        CharacterModel& m = *victim->Model;

        auto hit = std::make_shared<StaticData::DamageEffectTemplate>();
        hit->damageType = c.type;
        hit->impactForce = c.impactForce;
        hit->impactTorgue = {0, 1, 0};
        Client::Skill::DamageInfo info;
        // The caster is passed by id and not by pointer.
        info.casterId = caster->ID;
        info.template_ = hit;
        // The knight's model is pooled between the cases, so its bodies keep earlier pushes.
        Platform::Rigidbody* spine = m.HasRagDoll() ? m.Ragdoll()->GetRigidbodies()[0] : nullptr;
        // Pushes add up on a reused body, so the checks count from here and not from zero.
        const size_t before = spine ? spine->pushes().size() : 0;
        const bool thrown = spine && c.impactForce != 0;
        ASSERT_TRUE(victim->_FSMDead(info));
        for (int id : {6, 7}) EXPECT_EQ(Playing(m, id), id == c.deathGfx) << "death gfx " << id;
        EXPECT_EQ(Playing(m, 9), thrown) << "the ragdoll gfx";
        if (spine) {
            // A throw adds exactly two entries, the force and the torque.
            EXPECT_EQ(spine->pushes().size(), before + (thrown ? 2 : 0));
        }
        if (thrown) {
            // The first new entry is the force. Its length stays 10 and the tilt shares it out: at
            // 45 degrees x and y are both about 7.07, at 20 degrees about 9.40 and 3.42, at 0
            // degrees 10 and 0.
            const auto& push = spine->pushes().at(before);
            const float rad = c.tilt * Platform::Mathf::Deg2Rad;
            EXPECT_NEAR(push.value.x, 10 * std::cos(rad), 1e-4f);
            EXPECT_NEAR(push.value.y, 10 * std::sin(rad), 1e-4f);
            EXPECT_NEAR(push.value.z, 0, 1e-4f);
        }
        // Brackets the end of the state: for 3 s the victim is still there at 2.99 and disposed of
        // at 3.01.
        victim->Tick(c.deadTime - 0.01f);
        EXPECT_FALSE(victim->IsDisposed());
        victim->Tick(0.02f);
        EXPECT_TRUE(victim->IsDisposed()) << "the Dead state lasted " << c.deadTime << " s";
        CharacterManager::Instance().Tick(0);
    }
}

TEST_F(CharacterModelAnimationTest, ACharacterStandsInAClipsLastPose) {
    auto knight = Monster(31);
    CharacterModel& m = *knight->Model;
    knight->Tick(0);
    ASSERT_TRUE(knight->IsIdle());
    // Five seconds long, so it cannot have ended by itself when the check below finds it stopped.
    AddGfxTemplate(50, 5.0f);
    m.PlayGfx(50, Client::GfxPlayMode::None);
    ASSERT_TRUE(Playing(m, 50));
    CharacterUtility::MakeCharacterToAnimEndFrame(knight.get(), "die");
    EXPECT_FALSE(knight->FSM().IsValid()) << "the state machine is off";
    EXPECT_FALSE(Playing(m, 50)) << "every effect stopped";
    EXPECT_TRUE(Clip(m, "die").enabled);
    // The end of the clip, 0.8 s into it; the clip stays enabled, which is what holds the pose.
    EXPECT_FLOAT_EQ(Clip(m, "die").normalizedTime(), 1.0f);
    EXPECT_FALSE(knight->FSMMoveTo({3, 0, 0}, 1)) << "inputs are refused until the scripts switch it on";
}
