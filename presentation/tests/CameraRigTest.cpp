// The camera rig: glides, follow, zoom and the other states, shake, letterbox, and the
// scripts' view of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/lua/LuaState.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "assets/scene/Node.h"
#include "presentation/camera/AdvancedCamera.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/camera/CameraSetting.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Quaternion;
using Platform::Vector3;
using VantorEngine::AdvancedCamera;
using VantorEngine::CameraFSMStateType;
using VantorEngine::ZoomData;
using VantorEngine::ZoomTargetDirection;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

class CameraRigTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Screen::SetSize(1920, 1080);
        Client::CameraSetting::ResetForTests();
        VantorEngine::CameraManager::ResetForTests();
        cameraObject_ = Platform::GameObject::Create("Main Camera");
        camera_ = cameraObject_->AddComponent<Platform::Camera>();
        camera_->isMainCamera = true;
        rig_ = std::make_unique<AdvancedCamera>(camera_);
    }
    void TearDown() override {
        rig_.reset();
        VantorEngine::CameraManager::ResetForTests();
        EngineTest::TearDown();
    }
    // A node at a position for the rig to follow.
    std::shared_ptr<VantorEngine::Node> Target(const Vector3& position) {
        auto node = std::make_shared<VantorEngine::Node>();
        node->SetPosition(position);
        return node;
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) rig_->Update(dt);
    }
    Vector3 CameraLocal() const { return camera_->transform()->localPosition(); }

    Platform::GameObject* cameraObject_ = nullptr;
    Platform::Camera* camera_ = nullptr;
    std::unique_ptr<AdvancedCamera> rig_;
};

TEST_F(CameraRigTest, ANewRigWrapsTheCameraAndStaysAfterItsFirstTick) {
    ASSERT_NE(rig_->GameObject(), nullptr);
    EXPECT_EQ(rig_->GameObject()->name(), "CameraMgr");
    EXPECT_EQ(camera_->transform()->parent(), rig_->Transform());
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Default);
    rig_->Update(0.1f);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    // No glide was ordered, so nothing moved.
    ExpectNear(rig_->GetPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(Quaternion::Dot(rig_->GetRotation(), Quaternion::identity()), 1.0f);

    // Rebinding detaches the old camera where it stands.
    rig_->SetPosition(Vector3(1, 2, 3));
    rig_->SetCamera(nullptr);
    EXPECT_EQ(camera_->transform()->parent(), nullptr);
    ExpectNear(camera_->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(rig_->GetCamera(), nullptr);
    EXPECT_FLOAT_EQ(rig_->FOV(), 0.0f);
    EXPECT_EQ(rig_->BackgroundColor(), Platform::Color(1, 1, 1, 1));
    EXPECT_FALSE(rig_->Visible());
    EXPECT_FLOAT_EQ(rig_->GetFollowPlaneWidth(), 0.0f);
    EXPECT_EQ(rig_->WorldToSceenPoint(Vector3(0, 0, 10)), Vector3::zero());
    rig_->SetCamera(camera_);
    ExpectNear(camera_->transform()->localPosition(), Vector3::zero());
    EXPECT_TRUE(rig_->Visible());
    rig_->SetVisible(false);
    EXPECT_FALSE(camera_->enabled());
}

TEST_F(CameraRigTest, FollowGlidesAFractionOfTheRemainingWayEachFrame) {
    auto target = Target(Vector3(5, 0, 0));
    rig_->Update(0.1f);
    rig_->Follow(target);
    EXPECT_TRUE(rig_->IsFollow());
    rig_->Update(0.1f);
    ExpectNear(rig_->GetPosition(), Vector3(5, 1, -10));

    rig_->SetPosition(Vector3::zero());
    rig_->ResetTimer();
    rig_->Update(0.05f);
    ExpectNear(rig_->GetPosition(), Vector3(2.5f, 0.5f, -5));
    rig_->Update(0.05f);
    ExpectNear(rig_->GetPosition(), Vector3(3.75f, 0.75f, -7.5f));

    // The follow point is held inside the absolute range around its centre.
    rig_->FollowAbsoluteRange = true;
    target->SetPosition(Vector3(100, 0, 0));
    rig_->Update(0.5f);
    ExpectNear(rig_->GetPosition(), Vector3(-15, 1, -10));

    // Without a target the rig goes to Stay on the next tick.
    rig_->Follow(nullptr);
    EXPECT_EQ(rig_->FollowTarget, nullptr);
    rig_->Update(0.1f);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
}

TEST_F(CameraRigTest, MoveRotateAndWhatEachOperationDoesToTheFollowTarget) {
    auto target = Target(Vector3::zero());
    rig_->Update(0.1f);
    rig_->Follow(target);
    rig_->RotateRound(Vector3::up(), 9, target);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Rotate);
    EXPECT_EQ(rig_->FollowTarget, target) << "RotateRound keeps the follow target";
    EXPECT_TRUE(rig_->Stay());
    EXPECT_EQ(rig_->FollowTarget, nullptr);
    EXPECT_FALSE(rig_->Stay()) << "already staying";

    // A Rotate during a Move is ignored; the move goes on.
    rig_->SetPosition(Vector3::zero());
    rig_->FollowTarget = target;
    EXPECT_TRUE(rig_->MoveTo(Vector3(0, 0, 8), 1.0f));
    EXPECT_EQ(rig_->FollowTarget, nullptr);
    rig_->RotateRound(Vector3::up(), 9, target);
    EXPECT_TRUE(rig_->IsMove());
    rig_->Update(0.5f);
    EXPECT_TRUE(rig_->IsMove());
    ExpectNear(rig_->GetPosition(), Vector3(0, 0, 4));

    // A destination within 1e-4 ends in Stay without moving.
    rig_->SetPosition(Vector3(0, 0, 8.00005f));
    rig_->ResetTimer();
    rig_->Update(0.1f);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    ExpectNear(rig_->GetPosition(), Vector3(0, 0, 8.00005f), 1e-6f);

    // Orbit: 10 × speed degrees per tick about world up, looking at the target; a Move during it
    // is ignored.
    rig_->SetPosition(Vector3(5, 0, 0));
    rig_->RotateRound(Vector3::up(), 9, target);
    EXPECT_FALSE(rig_->MoveTo(Vector3(50, 0, 0), 1));
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Rotate);
    rig_->Update(0.1f);
    ExpectNear(rig_->GetPosition(), Vector3(0, 0, -5));
    ExpectNear(rig_->GetForward(), Vector3(0, 0, 1));
    // Without a target the rig spins in place about its own axis.
    rig_->RotateRound(Vector3::up(), 30, nullptr);
    rig_->Update(0.1f);
    ExpectNear(rig_->GetPosition(), Vector3(0, 0, -5));
    ExpectNear(rig_->GetForward(), Quaternion::Euler(0, 30, 0) * Vector3(0, 0, 1));
}

TEST_F(CameraRigTest, ZoomBlendsHoldsComesBackAndReturnsToWhereItCameFrom) {
    auto target = Target(Vector3(5, 0, 0));
    ZoomData pose;
    pose.FollowDistance = 4;
    pose.FollowRelativePosition = Vector3(0, 1, 0);
    pose.FollowRelativeRotation = Quaternion::identity();
    rig_->Update(0.1f);
    rig_->Follow(target);
    rig_->Update(0.1f);
    rig_->Zoom(pose, ZoomTargetDirection::To, target, 0.5f, 1.0f, 0.5f, true);
    EXPECT_TRUE(rig_->IsZoom());
    // Half way through the blend the rig heads for distance 7 behind the point.
    Run(3, 0.1f);
    EXPECT_GT(rig_->GetPosition().z, -10.0f);
    Run(3, 0.1f);  // blend done: at rest behind the zoom pose during the hold
    const Vector3 held = rig_->GetPosition();
    Run(5, 0.1f);
    ExpectNear(rig_->GetPosition(), held);
    Run(6, 0.1f);
    EXPECT_TRUE(rig_->IsZoom());
    Run(6, 0.1f);
    EXPECT_TRUE(rig_->IsFollow()) << "after about 2 s the zoom returns to Follow";
    Run(5, 0.1f);
    ExpectNear(rig_->GetPosition(), Vector3(5, 1, -10), 1e-2f);

    // Entered from Move it returns to Stay; a Stay during a zoom leaves it at once.
    rig_->MoveTo(Vector3(0, 0, 100), 50);
    rig_->Zoom(pose, ZoomTargetDirection::To, target, 0.5f, 1.0f, 0.5f, true);
    Run(25, 0.1f);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    rig_->ZoomIn(pose, 1, 1, target, false);
    EXPECT_TRUE(rig_->IsZoom());
    EXPECT_TRUE(rig_->ChangeZoomDirection(ZoomTargetDirection::From, 1, true, target));
    EXPECT_TRUE(rig_->Stay());
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    EXPECT_FALSE(rig_->ChangeZoomDirection(ZoomTargetDirection::From, 1, true, target));

    // Outside a zoom ZoomExit changes nothing; inside, a zoom without auto exit waits for it.
    rig_->ZoomExit();
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    rig_->ZoomOut(pose, 0.2f, target, false);
    Run(10, 0.1f);
    EXPECT_TRUE(rig_->IsZoom());
    rig_->ZoomExit();
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
}

TEST_F(CameraRigTest, ZoomWithoutTargetOnlyLogs) {
    auto target = Target(Vector3(5, 0, 0));
    rig_->Update(0.1f);
    rig_->Follow(target);
    const ZoomData pose;
    rig_->Zoom(pose, ZoomTargetDirection::To, nullptr, 0.5f, 1, 0.5f, true);
    rig_->ZoomIn(pose, 0.5f, 1, nullptr, true);
    rig_->ZoomOut(pose, 0.5f, nullptr, true);
    EXPECT_TRUE(rig_->IsFollow());
    EXPECT_EQ(log().Messages(Platform::LogType::Error),
              (std::vector<std::string>(3, "You have to specify zoom target")));

    // A chained leg without a target while the rig follows nothing ends through the exit
    // mapping on its next tick.
    rig_->Stay();
    rig_->Zoom(pose, ZoomTargetDirection::To, target, 0.1f, 0, 0.1f, false);
    EXPECT_TRUE(rig_->IsZoom());
    rig_->Update(0.2f);  // the first leg and its hold end; the second takes over
    EXPECT_TRUE(rig_->IsZoom());
    rig_->Update(0.1f);
    EXPECT_EQ(rig_->CurrentStateType(), CameraFSMStateType::Stay);
}

TEST_F(CameraRigTest, AMissingStateIsLoggedAndFallsBackToTheDefault) {
    VantorEngine::CameraFSM fsm(rig_.get());
    fsm.Reset();
    fsm.ChangeState(CameraFSMStateType::AutoZoom, nullptr);
    EXPECT_TRUE(log().Contains("CameraFSM : create state failed, stateType :6"));
    EXPECT_EQ(fsm.CurrentStateType(), CameraFSMStateType::Default);
    fsm.Tick(0.1f);
    EXPECT_EQ(fsm.CurrentStateType(), CameraFSMStateType::Stay);
}

TEST_F(CameraRigTest, ShakeWithoutDecayEndsAQuarterPeriodAfterItsLastWholePeriod) {
    const float dt = 1.0f / 60.0f;
    rig_->Damp(0, 0.2f, 10, Vector3(0, 1, 0), 0.5f);
    EXPECT_TRUE(rig_->IsDamping);
    Run(3, dt);
    EXPECT_NEAR(CameraLocal().y, -0.2f, 1e-3f);
    // 0.525 s: reached in frame 32.
    Run(28, dt);
    EXPECT_TRUE(rig_->IsDamping);
    Run(3, dt);
    EXPECT_FALSE(rig_->IsDamping);
    EXPECT_EQ(CameraLocal(), Vector3::zero());

    // The periods are counted from the float product: 10 × 0.3f is 3, a 0.325 s clock.
    rig_->Damp(0, 0.2f, 10, Vector3(0, 1, 0), 0.3f);
    Run(64, 0.005f);
    EXPECT_TRUE(rig_->IsDamping);
    Run(2, 0.005f);
    EXPECT_FALSE(rig_->IsDamping);
}

TEST_F(CameraRigTest, ShakeWithDecay) {
    // The defaults run until amplitude × e underflows.
    rig_->Damp();
    float t = 0;
    while (rig_->IsDamping && t < 10) {
        rig_->Update(1.0f / 30.0f);
        t += 1.0f / 30.0f;
    }
    EXPECT_GT(t, 6.7f);
    EXPECT_LT(t, 6.9f);
    EXPECT_EQ(CameraLocal(), Vector3::zero());

    // A positive factor with a damp time freezes t at the clock's end: damping for ever at a
    // numerically zero offset.
    rig_->Damp(15, 0.2f, 10, Vector3(0, 1, 0), 0.3f);
    Run(60, 1.0f / 30.0f);
    EXPECT_TRUE(rig_->IsDamping);
    EXPECT_LT(CameraLocal().magnitude(), 1e-6f);

    // Without a camera a shake only keeps its parameters.
    rig_->SetCamera(nullptr);
    camera_->transform()->SetLocalPosition(Vector3(7, 7, 7));
    rig_->Damp(3, 1, 2, Vector3(1, 0, 0), 1);
    Run(10, 0.1f);
    EXPECT_TRUE(rig_->IsDamping);
    EXPECT_FLOAT_EQ(rig_->DampingFactor, 3.0f);
    EXPECT_EQ(camera_->transform()->localPosition(), Vector3(7, 7, 7));
}

TEST_F(CameraRigTest, RandomShakeDirectionsComeFromTheGlobalRandomSource) {
    auto expected = [](Platform::RandomSource& source) {
        float r[6];
        for (float& v : r) v = source.Range(1.0f, 2.0f);
        auto s = [](float x) { return x > 1.5f ? 1.0f : -1.0f; };
        return Vector3(r[0] * s(r[2]), r[1] * s(r[3]), r[4] * s(r[5])).normalized();
    };
    Platform::Random::InitState(11);
    Platform::RandomSource copy = Platform::Random::source();
    rig_->Damp(0, 0.2f, 10, true, 1);
    ExpectNear(rig_->DampingDirection, expected(copy), 1e-6f);
    // A zero crossing of the cosine (a quarter period, 25 ms at 10 Hz) draws the next one.
    Run(3, 0.01f);
    ExpectNear(rig_->DampingDirection, expected(copy), 1e-6f);
    EXPECT_NEAR(rig_->DampingDirection.magnitude(), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, FollowPlaneWidthIgnoresTheFollowRotations) {
    for (const Vector3& euler : {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(10, 75, -20)}) {
        rig_->FollowRelativeRotation = Quaternion::Euler(euler);
        rig_->RelativeTargetRotation = Quaternion::Euler(euler.z, euler.x, euler.y);
        EXPECT_NEAR(rig_->GetFollowPlaneWidth(), 20.528f, 1e-3f) << euler.ToString();
    }
}

TEST_F(CameraRigTest, LetterboxOnANarrowScreenOnly) {
    struct Case {
        int width, height;
        Platform::Rect rect;
    } cases[] = {
        {1024, 768, Platform::Rect(0, 0.125f, 1, 0.75f)},
        {2000, 1000, Platform::Rect(0, 0, 1, 1)},
        {1920, 1080, Platform::Rect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        Platform::Screen::SetSize(c.width, c.height);
        Client::CameraSetting::ResetForTests();
        camera_->rect = Platform::Rect(0, 0, 1, 1);
        Client::CameraSetting::AdjustCameraRect(camera_);
        EXPECT_FLOAT_EQ(camera_->rect.y, c.rect.y) << c.width;
        EXPECT_FLOAT_EQ(camera_->rect.height, c.rect.height) << c.width;
        EXPECT_FLOAT_EQ(camera_->rect.width, 1.0f);
    }
    Client::CameraSetting::AdjustCameraRect(nullptr);
    // Computed once: a later screen size does not change the rates.
    Platform::Screen::SetSize(1024, 768);
    Client::CameraSetting::ResetForTests();
    EXPECT_FLOAT_EQ(Client::CameraSetting::cameraRectHeightRate(), 0.75f);
    Platform::Screen::SetSize(800, 800);
    EXPECT_FLOAT_EQ(Client::CameraSetting::cameraRectHeightRate(), 0.75f);
}

TEST_F(CameraRigTest, ScriptsReachTheMainRig) {
    rig_.reset();
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    auto& manager = VantorEngine::CameraManager::Instance();
    EXPECT_EQ(manager.MainCamera->GetCamera(), camera_);
    state->DoString("VantorEngine.CameraManager.Instance.MainCamera:Damp()");
    EXPECT_TRUE(manager.MainCamera->IsDamping);
    EXPECT_FLOAT_EQ(state->DoString<float>("return VantorEngine.CameraManager.Instance.MainCamera.FollowDistance"), 10.0f);
    EXPECT_FLOAT_EQ(state->DoString<float>("return Client.CameraSetting.cameraRectHeightRate"), 1.0f);
    EXPECT_TRUE(state->DoString<bool>(R"(
        local rig = VantorEngine.CameraManager.Instance.MainCamera
        local pose = VantorEngine.ZoomData.New()
        pose.FollowDistance = 4
        local target = VantorEngine.Node.New()
        rig:Zoom(pose, VantorEngine.ZoomTargetDirection.To, target, 0.5, 1, 0.5, true)
        return rig:IsZoom())"));
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
