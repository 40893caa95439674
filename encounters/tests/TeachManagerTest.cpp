// The tutorial bridge: the scripts' views, the profession-skill report, the extra camera that
// shows the characters alone, and the fade-in image effect.
#include <gtest/gtest.h>

#include "EngineFrames.h"
#include "StageSandbox.h"
#include "app/EventManager.h"
#include "app/lua/LuaManager.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "encounters/scene/SceneCodecs.h"
#include "encounters/teach/FadeInEffect.h"
#include "encounters/teach/TeachManager.h"
#include "platform/EngineLoop.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/render/LayerMask.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "presentation/camera/CameraManager.h"
#include "testsupport/ResourceFixture.h"

namespace {

using Client::EventType;
using Client::Teach::FadeInEffect;
using Client::Teach::TeachManager;

using Frames = StageTest::EngineFrames;

// Brings up the tutorial bridge on top of the sandbox. The bridge and the camera manager are
// singletons, so their state is cleared around each test; the room agent's tests build on this
// fixture too.
class TeachManagerTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        VantorEngine::CameraManager::ResetForTests();
        TeachManager::Instance().Init();
    }
    void TearDown() override {
        // The extra camera goes first, while the bridge and the scene are still up; a test may end
        // with it shown.
        TeachManager::Instance().DestroyExtraCamera();
        TeachManager::Instance().Release();
        VantorEngine::CameraManager::ResetForTests();
        StageSandbox::TearDown();
    }
    // Gives the camera distinctive values for position, angles, field of view, depth, clear flags
    // and rect, so that a property left uncopied shows up as a mismatch.
    Platform::Camera* MakeMainCamera() {
        auto* go = Platform::GameObject::Create("Main Camera");
        go->transform()->SetPositionAndRotation({1, 2, -10}, Platform::Quaternion::Euler({10, 20, 0}));
        auto* camera = go->AddComponent<Platform::Camera>();
        camera->isMainCamera = true;
        camera->fieldOfView = 40;
        camera->depth = 3;
        camera->clearFlags = Platform::CameraClearFlags::Depth;
        camera->rect = Platform::Rect(0, 0.1f, 1, 0.8f);
        // Runs last, when the camera is already marked as the main one and fully set.
        VantorEngine::CameraManager::Instance().Init();
        return camera;
    }
    // Counts scene roots by name instead of asking the bridge, whose single pointer could not
    // reveal a second camera left behind.
    static size_t ExtraCameras() {
        size_t n = 0;
        for (auto* root : Platform::Scene::roots())
            if (root->gameObject()->name() == "TeachExtraCamera") ++n;
        return n;
    }
};

TEST_F(TeachManagerTest, ViewsCallTheScriptsFunctionsAndSkipMissingOnes) {
    auto& teach = TeachManager::Instance();
    teach.ShowMetronomeView();
    teach.ShowMoveView();
    teach.ShowRollView();
    teach.ShowAttackView();
    // The recording scripts lack this function, so the call must pass quietly and leave no entry
    // in the list below.
    teach.ShowSkillView();  // not offered yet
    teach.FadeIn();
    const std::string module = "UI.Teach.TeachManager";
    EXPECT_EQ(Recorded(module), (std::vector<std::string>{"ShowMetronomeView", "ShowMoveView", "ShowRollView",
                                                          "ShowAttackView", "FadeIn"}));
    // Adds the missing function to the module already loaded. The next call finds it, so an
    // earlier miss must not be remembered.
    Client::LuaManager::Instance().State()->DoString("local t = require('" + module + "'); t.ShowSkillView = t.view('ShowSkillView')");
    teach.ShowSkillView();
    EXPECT_EQ(Recorded(module).back(), "ShowSkillView") << "looked up again while missing";
}

TEST_F(TeachManagerTest, TheScriptsReportTheProfessionSkillOnTheBus) {
    int reported = 0;
    // Kept as a named object because Remove is given the same callback that Add was. The report
    // carries no payload; the event itself is the whole message.
    Client::EventManager::CallBack cb([&](const std::any& payload) {
        ++reported;
        EXPECT_FALSE(payload.has_value());
    });
    Client::EventManager::Add(EventType::Teach_CastProfessionalSkill, cb);
    Client::LuaManager::Instance().State()->DoString("Client.Teach.TeachInterface.OnCastProfessionalSkill()");
    Client::EventManager::Remove(EventType::Teach_CastProfessionalSkill, cb);
    EXPECT_EQ(reported, 1);
}

TEST_F(TeachManagerTest, TheExtraCameraCopiesTheMainCameraAndSeesOnlyPlayerAndNpcs) {
    auto& teach = TeachManager::Instance();
    teach.ShowCharactersAlone(false);  // nothing to remove
    EXPECT_EQ(ExtraCameras(), 0u);
    Platform::Camera* main = MakeMainCamera();
    teach.ShowCharactersAlone(true);
    // Asking twice must keep one camera, not stack a second on top.
    teach.ShowCharactersAlone(true);
    ASSERT_EQ(ExtraCameras(), 1u);
    auto* extra = teach.ExtraCamera()->GetComponent<Platform::Camera>();
    ASSERT_NE(extra, nullptr);
    // Depth, culling mask and the main flag are the camera's own values; the others checked here
    // are copied. Depth 5 ranks it above the main camera's 3.
    EXPECT_EQ(extra->depth, 5.0f);
    EXPECT_EQ(extra->cullingMask, Platform::LayerMask::GetMask({"Player", "NPC"}));
    EXPECT_EQ(extra->fieldOfView, 40.0f);
    EXPECT_EQ(extra->clearFlags, Platform::CameraClearFlags::Depth);
    EXPECT_EQ(extra->rect.y, 0.1f);
    EXPECT_FALSE(extra->isMainCamera);
    // Were the main flag copied as well, the lookup of the main camera could return the extra one.
    EXPECT_EQ(Platform::Camera::main(), main);
    EXPECT_EQ(extra->transform()->position(), main->transform()->position());
    EXPECT_EQ(extra->transform()->rotation(), main->transform()->rotation());
    EXPECT_EQ(main->depth, 3.0f) << "the main camera is left as it was";

    // Leaving the room takes it away, without a ShowCharactersAlone(false).
    Client::EventManager::Trigger(EventType::Exit_Room);
    EXPECT_EQ(ExtraCameras(), 0u);
    EXPECT_EQ(teach.ExtraCamera(), nullptr);
    // After the room exit has cleared it, the camera can be shown again and then removed by the
    // explicit call.
    teach.ShowCharactersAlone(true);
    teach.ShowCharactersAlone(false);
    EXPECT_EQ(ExtraCameras(), 0u);
}

// The tutorial room agent's members that drive the teacher NPC and the role.
class TeachRoomAgentTest : public TeachManagerTest {
protected:
    void SetUp() override {
        TeachManagerTest::SetUp();
        // The role exists and the stage is set before the room is entered; the agent is then taken
        // from the tree that entry started.
        role = SpawnRole();
        Client::StageUtility::Instance().SetCurStage(1, 99);
        Client::AIInterface::OnEnterRoom(1, 199, false);
        agent = Client::AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>();
        ASSERT_NE(agent, nullptr);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the room is left while the bridge and the sandbox it uses still
        // exist.
        Client::AIInterface::OnExitRoom(1, 199, false);
        frames.Stop();
        TeachManagerTest::TearDown();
    }
    // Looked up by id on each call, so it follows the agent's current teacher. The pointer does
    // not own the character and should not be kept.
    Client::Character::Character* Npc() {
        return Client::Character::CharacterManager::Instance().GetCharacter(agent->NpcMonsterId()).get();
    }
    Client::TeachRoomAgent* agent = nullptr;
    std::shared_ptr<Client::Character::Character> role;
    // Game time passes only through engine frames.
    Frames frames{0.1f};
};

// Covers the result of each action as the tree sees it: Success also when there is nothing to do,
// Failure when a cast is refused or its id is malformed.
TEST_F(TeachRoomAgentTest, TheTeacherActsOnlyOnceSpawnedAndCastsByDecimalId) {
    using Status = Client::TeachRoomAgent::Status;
    EXPECT_EQ(agent->TeachNpcAction("castskill", "7001", "", ""), Status::Success) << "no teacher yet";
    agent->SpawnTeachNpc(1001);
    ASSERT_NE(Npc(), nullptr);
    const int64_t teacher = agent->NpcMonsterId();
    // A failed spawn leaves the earlier teacher and its id in place.
    agent->SpawnTeachNpc(4242);  // no such group: nobody spawned
    EXPECT_EQ(agent->NpcMonsterId(), teacher);

    EXPECT_EQ(agent->TeachNpcAction("CastSkill", "7001", "", ""), Status::Success);
    // The failure shows that the spelling was matched regardless of case: an unknown name would
    // give Success. No frame has run since the first cast, so its cooldown has not moved.
    EXPECT_EQ(agent->TeachNpcAction("CASTSKILL", "7001", "", ""), Status::Failure) << "cooling";
    EXPECT_EQ(agent->TeachNpcAction("castskill", "x", "", ""), Status::Failure);
    EXPECT_TRUE(Warned("castskill needs a decimal skill id, not \"x\""));
    // The whole text has to be a number; reading just the leading 70 of "70x1" would cast the
    // wrong skill.
    EXPECT_EQ(agent->TeachNpcAction("castskill", "70x1", "", ""), Status::Failure);

    struct Case {
        const char* name;
        float yaw;
    };
    // The left turn comes last on purpose: it leaves the teacher at 90 degrees, the value the
    // unknown action below must not change.
    for (Case k : {Case{"FaceToRight", 270.0f}, Case{"facetoleft", 90.0f}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(agent->TeachNpcAction(k.name, "", "", ""), Status::Success);
        EXPECT_NEAR(Npc()->GetRotation().eulerAngles().y, k.yaw, 1e-3f);
    }
    EXPECT_EQ(agent->TeachNpcAction("dance", "", "", ""), Status::Success);
    EXPECT_NEAR(Npc()->GetRotation().eulerAngles().y, 90.0f, 1e-3f) << "other names do nothing";
}

// The wait is measured in game time, which passes here through engine frames of 0.1 s, so the test
// can stand on either side of the limit.
TEST_F(TeachRoomAgentTest, TheSameBubbleWaitsFiveSecondsOfGameTime) {
    agent->TeachNpcBubble(5);
    EXPECT_TRUE(Bubbles().empty()) << "no teacher: nothing";
    agent->SpawnTeachNpc(1001);
    const std::string id = std::to_string(agent->NpcMonsterId());
    frames.Run(1);
    agent->TeachNpcBubble(5);
    frames.Run(49);  // 4.9 s later
    agent->TeachNpcBubble(5);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{id + ":5"}));
    // The fiftieth frame reaches the limit exactly and the bubble shows again, so the limit is
    // inclusive. The refused try at 4.9 s did not restart the wait.
    frames.Run(1);  // 5.0 s
    agent->TeachNpcBubble(5);
    // Bubble 6 shows in the same frame as bubble 5: the wait holds back a repeat, not a different
    // bubble.
    agent->TeachNpcBubble(6);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{id + ":5", id + ":5", id + ":6"}));
}

TEST_F(TeachRoomAgentTest, TheRoleIsMeasuredAndPlacedAlongX) {
    auto& characters = Client::Character::CharacterManager::Instance();
    // With no role, the distance is the largest float, so a check for the role being near fails
    // without a special case.
    characters.SetRole(nullptr);
    EXPECT_EQ(agent->GetDist2Role(1), 3.4028235e38f);
    EXPECT_FALSE(agent->IsRoleAtRightSideOf(5));
    agent->SetRolePos(7);  // no role: nothing
    characters.SetRole(role);
    role->SetPosition({3, 1, 2});
    // From x = 3 to 5 is 2; the role's y of 1 and z of 2 play no part.
    EXPECT_EQ(agent->GetDist2Role(5), 2.0f);
    // A role at x = 3 is on the right side of 5, so the right side is the one with the lower x.
    // The comparison is strict: at x = 3 itself the answer is false.
    EXPECT_TRUE(agent->IsRoleAtRightSideOf(5));
    EXPECT_FALSE(agent->IsRoleAtRightSideOf(3));
    agent->SetRolePos(7);
    // Only x moves, from 3 to 7; height and depth are kept.
    EXPECT_EQ(role->GetActorPosition(), Platform::Vector3(7, 1, 2));

    // The views and the extra camera go through the tutorial bridge.
    agent->ShowMoveView();
    EXPECT_EQ(Recorded("UI.Teach.TeachManager"), (std::vector<std::string>{"ShowMoveView"}));
    agent->ShowCharactersAlone(true);
    EXPECT_NE(TeachManager::Instance().ExtraCamera(), nullptr);
}

// The fade over the resource layer, with or without the fade shader in the shader bundle.
class FadeInEffectTest : public ResourceFixture::ResourceLayerTest {
protected:
    // Extends the base list instead of replacing it, so the other shaders stay in the bundle.
    std::vector<Platform::BundleEntry> Shaders() override {
        auto shaders = ResourceLayerTest::Shaders();
        shaders.push_back({"FadeIn", Platform::AssetKind::Shader, R"({"name":"Hidden/FadeIn"})"});
        return shaders;
    }
    void SetUp() override {
        ResourceLayerTest::SetUp();
        // Makes a bare camera; each test adds the effect itself, and the fade then starts from
        // that moment.
        cameraObject = Platform::GameObject::Create("Teach Camera");
        camera = cameraObject->AddComponent<Platform::Camera>();
    }
    void TearDown() override {
        // The engine frames stop before the resource layer is taken down, so no frame renders
        // without it.
        frames.Stop();
        ResourceLayerTest::TearDown();
    }
    // Frames of 0.25 s through the engine loop (which renders the cameras).
    void Run(int n) { frames.Run(n); }
    Frames frames{0.25f};
    // Counts matches, since the tests need to tell a message logged once from one repeated on
    // every frame.
    size_t Logged(const std::string& text) {
        size_t n = 0;
        for (const auto& m : log().Messages())
            if (m.find(text) != std::string::npos) ++n;
        return n;
    }
    Platform::GameObject* cameraObject = nullptr;
    Platform::Camera* camera = nullptr;
};

TEST_F(FadeInEffectTest, TheFadeRisesOverFiveSecondsThenStays) {
    auto* fade = cameraObject->AddComponent<FadeInEffect>();
    EXPECT_EQ(fade->FadeValue(), 0.0f);
    // Ten frames of 0.25 s are 2.5 s, half of the five-second fade.
    Run(10);
    EXPECT_FLOAT_EQ(fade->FadeValue(), 0.5f);
    ASSERT_NE(fade->material(), nullptr);
    EXPECT_EQ(fade->material()->shader->name(), "Hidden/FadeIn");
    const auto& blits = Platform::Graphics::blitLog();
    // Ten frames have been rendered but one blit is listed, and its fade value below is the
    // current one: the log covers the latest frame.
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].shader, "Hidden/FadeIn");
    EXPECT_NE(blits[0].Texture("_MainTex"), nullptr);
    bool fed = false;
    // The floats are a list of names and values, so the parameter is searched for; if it is
    // missing, the flag stays false and the test fails.
    for (const auto& [name, value] : blits[0].floats)
        if (name == "_FadeValue") fed = value == fade->FadeValue();
    EXPECT_TRUE(fed);
    // Brings the total to 28 frames, 7 s. The fade is full at frame 20 and must hold at 1 instead
    // of growing to 1.4.
    Run(18);
    EXPECT_EQ(fade->FadeValue(), 1.0f);
    // Set-up happens once over all 28 frames, not once per frame.
    EXPECT_EQ(Logged("FadeInEffect.Init--------------------------"), 1u);
    EXPECT_TRUE(log().Contains("FadeInEffect.OnRenderImage _FadeValue = 1"));
}

TEST_F(FadeInEffectTest, SceneTemplatesCarryTheEffect) {
    // Has to come before the parse, which finds the component by its type name.
    Client::RegisterSceneCodecs();
    std::string error;
    Platform::GameObject* tpl = Platform::TemplateCodec::FromText(
        R"({"name":"teach camera","components":[{"type":"FadeInEffect"}]})", {}, error);
    ASSERT_NE(tpl, nullptr) << error;
    EXPECT_NE(tpl->GetComponent<FadeInEffect>(), nullptr);
}

// Goes back to the base list, past the parent's addition, so everything matches the parent fixture
// except for the missing fade shader.
class FadeInWithoutShaderTest : public FadeInEffectTest {
protected:
    std::vector<Platform::BundleEntry> Shaders() override { return ResourceLayerTest::Shaders(); }
};

TEST_F(FadeInWithoutShaderTest, TheImagePassesThroughWithOneWarning) {
    cameraObject->AddComponent<FadeInEffect>();
    Run(3);
    const auto& blits = Platform::Graphics::blitLog();
    // The image is still blitted, with no shader named, because an effect that skipped the blit
    // would leave the camera's picture undelivered.
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_TRUE(blits[0].shader.empty());
    // Three frames give one warning, so the failed lookup is not reported again on every frame.
    EXPECT_EQ(Logged("FadeInEffect: shader Hidden/FadeIn not found; the image passes through unchanged"), 1u);
    EXPECT_EQ(Logged("FadeInEffect.Init--------------------------"), 0u);
}

}  // namespace
