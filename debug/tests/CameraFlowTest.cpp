// The follow camera: its start pose without a target, the follow offset, the orbit with the
// right mouse button and the scroll zoom.
#include "debug/scenes/CameraFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/EngineLoop.h"
#include "platform/Input.h"
#include "platform/scene/Transform.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Input;
using Platform::Quaternion;
using Platform::Vector3;

// Puts a camera with the component and a separate target into a fresh engine. camera, target and
// flow are plain pointers that the fixture never deletes; loop_ is the one member it owns. Each
// test sets followTarget and target itself, after the frame that SetUp runs.
class CameraFlowTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loop_ = std::make_unique<Platform::EngineLoop>();
        camera = Platform::GameObject::Create("Main Camera");
        camera->transform()->SetLocalPosition(Vector3(1, 2, 3));
        camera->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 0));
        flow = camera->AddComponent<CameraFlow>();
        target = Platform::GameObject::Create("target");
        target->transform()->SetPosition(Vector3(5, 0, 0));
        // One frame runs before a test touches the camera, so the start pose the tests expect back
        // is the one set above and not one they wrote later.
        loop_->RunFrame();
    }
    void TearDown() override {
        // The loop goes before the engine it was created on top of, the reverse of SetUp.
        loop_.reset();
        EngineTest::TearDown();
    }
    int InputXLines(const std::string& line) {
        // Compares whole messages, so "Input X0" does not also count "Input X0.5".
        const auto m = log().Messages();
        return static_cast<int>(std::count(m.begin(), m.end(), line));
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
    Platform::GameObject* camera = nullptr;
    Platform::GameObject* target = nullptr;
    CameraFlow* flow = nullptr;
};

TEST_F(CameraFlowTest, WithoutFollowingOrATargetItKeepsItsStartPose) {
    Input::SetMouseButton(1, true);
    Input::SetAxis("Mouse X", 3);
    Input::SetAxis("Mouse ScrollWheel", 1);
    for (bool follow : {false, true}) {
        flow->followTarget = follow;
        // The first pass has a target but does not follow, the second follows but has no target.
        // Either one alone must bring back the start pose, with the scale set to one.
        flow->target = follow ? nullptr : target->transform();
        camera->transform()->SetPosition(Vector3(9, 9, 9));
        camera->transform()->SetLocalScale(Vector3(2, 2, 2));
        loop_->RunFrame();
        EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 2, 3)) << follow;
        EXPECT_EQ(camera->transform()->localRotation(), Quaternion::Euler(10, 20, 0)) << follow;
        EXPECT_EQ(camera->transform()->localScale(), Vector3::one()) << follow;
    }
    EXPECT_EQ(InputXLines("Input X3"), 0);
    // The offset is not measured from the start pose, which would give (1, 2, 3) - (5, 0, 0) =
    // (-4, 2, 3).
    EXPECT_EQ(flow->offset, Vector3(-2, 2, 4));
}

TEST_F(CameraFlowTest, FollowsAtItsOffsetAndOrbitsTheVerticalThroughTheTargetWhileTheRightButtonIsHeld) {
    flow->followTarget = true;
    flow->target = target->transform();
    loop_->RunFrame();
    EXPECT_EQ(camera->transform()->position(), Vector3(3, 2, 4));
    // Held with no movement still reports the axis every frame.
    Input::SetMouseButton(1, true);
    loop_->RunFrame();
    EXPECT_EQ(InputXLines("Input X0"), 1);
    // Half a unit of the axis turns the offset by 5 degrees, so a full unit is worth 10.
    Input::SetAxis("Mouse X", 0.5f);
    loop_->RunFrame();
    EXPECT_EQ(InputXLines("Input X0.5"), 1);
    // 5 degrees about the vertical through the target, at the same height and distance.
    Vector3 expected = Quaternion::Euler(0, 5, 0) * Vector3(-2, 2, 4);
    EXPECT_EQ(flow->offset, expected);
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 0, 0) + expected);
    Input::SetMouseButton(1, false);
    // The axis still reads 0.5 here, so the unchanged count shows that the button decides whether
    // it is used.
    loop_->RunFrame();
    EXPECT_EQ(InputXLines("Input X0.5"), 1);
}

TEST_F(CameraFlowTest, ScrollingPastZeroPutsTheCameraOnTheOtherSide) {
    flow->followTarget = true;
    flow->target = target->transform();
    const Vector3 unit = Vector3(-2, 2, 4).normalized();
    Input::SetAxis("Mouse ScrollWheel", 0.2f);
    loop_->RunFrame();
    // A scroll of 0.2 lengthens the offset by 1, so the wheel is worth 5 units of distance per
    // unit of axis.
    EXPECT_EQ(flow->offset, unit * (Vector3(-2, 2, 4).magnitude() + 1));
    Input::SetAxis("Mouse ScrollWheel", -2);
    loop_->RunFrame();
    // About 4.90 + 1 - 10 = -4.10. The length is not clamped at zero, and a negative one reverses
    // the direction.
    const float length = Vector3(-2, 2, 4).magnitude() + 1 - 10;
    EXPECT_LT(length, 0);
    EXPECT_EQ(flow->offset, unit * length);
    Input::SetAxis("Mouse ScrollWheel", 0);
    loop_->RunFrame();
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 0, 0) + unit * length);
    // x is about 5 + (-0.41 * -4.10) = 6.67, while the start offset would have put it at 3.
    EXPECT_GT(camera->transform()->position().x, 5) << "the start offset pointed to -x";
}

}  // namespace
