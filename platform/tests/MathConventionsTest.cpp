/*
 * Fixes the numeric conventions of vectors, quaternions, matrices, transforms, curves and colours
 * as concrete values. Most tests compute one result in two ways or compare it with a figure worked
 * out by hand, within a small tolerance. The fixture resets the scene around each test because the
 * transform tests create objects in it. A change of handedness, Euler order, clamping or rounding
 * shows up here first as a changed number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/AnimationCurve.h"
#include "platform/Math.h"
#include "platform/scene/Scene.h"

using namespace Platform;

namespace {

// Compares component by component, so a failure names the axis that is off and prints the whole
// vector. Angles read back from quaternions are given the wider tolerance of 1e-3 by their
// callers.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tol) << actual.ToString();
}

class MathConventionsTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::ResetForTests(); }
    void TearDown() override { Scene::ResetForTests(); }
};

// The conventions every subsystem relies on, in one table.
TEST_F(MathConventionsTest, ConventionTable) {
    // Yaw +90 turns +Z into +X (left-handed, +Y up).
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    // LookRotation maps +Z to the forward vector; yaw reads back in [0, 360).
    Quaternion look = Quaternion::LookRotation({1, 0.3f, 0});
    EXPECT_NEAR(look.eulerAngles().y, 90.0f, 1e-3f);
    // The direction given to LookRotation need not be unit length; the rotated +Z is compared with
    // its normalised form.
    ExpectVec(look * Vector3::forward(), Vector3(1, 0.3f, 0).normalized());
    EXPECT_NEAR(Quaternion::Euler(0, -90, 0).eulerAngles().y, 270.0f, 1e-3f);
    // Euler angles round-trip.
    ExpectVec(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    // Short vectors normalise to zero.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    // Curve with keys (0, 0.2) and (0.5, 1), clamped at both ends.
    AnimationCurve curve({Keyframe(0, 0.2f), Keyframe(0.5f, 1)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    // Past the last key the curve holds that key's value, and before the first key it holds the
    // first one's; it neither extrapolates nor repeats.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.2f);
}

TEST_F(MathConventionsTest, ChildUnderScaledTurnedParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    parent->transform()->SetLocalScale({4, 1, 2});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    // The parent's scale applies first and its rotation second: (1, 0, 0) becomes (4, 0, 0), and a
    // yaw of +90 turns +X into -Z, giving (0, 0, -4). The other order would stretch along z by 2
    // instead.
    ExpectVec(child->transform()->position(), {0, 0, -4});
    ExpectVec(child->transform()->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), {0, 0, -4});
    ExpectVec(child->transform()->lossyScale(), {4, 1, 2});
}

TEST_F(MathConventionsTest, SetParentKeepsWorldOrLocalPose) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({5, 0, 1});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});

    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetEulerAngles({0, 30, 0});
    // With true the world pose is kept and the local values are recomputed: under a parent of
    // scale 2 a world scale of 1 needs a local scale of 0.5.
    ASSERT_TRUE(a->SetParent(p, true));
    ExpectVec(a->position(), {1, 2, 3});
    ExpectVec(a->eulerAngles(), {0, 30, 0}, 1e-3f);
    ExpectVec(a->lossyScale(), {1, 1, 1});
    ExpectVec(a->localScale(), {0.5f, 0.5f, 0.5f});

    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 2, 3});
    // With false the local values stay as they were, so the old world position is now read in the
    // parent's space and the object moves.
    ASSERT_TRUE(b->SetParent(p, false));
    ExpectVec(b->localPosition(), {1, 2, 3});
    ExpectVec(b->position(), p->TransformPoint({1, 2, 3}));

    // Under a parent scaled unevenly along other axes than the child's, the world scale
    // still stays.
    Transform* uneven = GameObject::Create("uneven")->transform();
    uneven->SetLocalScale({4, 1, 2});
    Transform* c = GameObject::Create("c")->transform();
    c->SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(c->SetParent(uneven, true));
    ExpectVec(c->lossyScale(), {1, 1, 1});
    // Turned by 90 degrees, the child's x axis lies along the parent's z (scale 2) and its z axis
    // along the parent's x (scale 4). The local scale is therefore 1/2 on x and 1/4 on z, not the
    // other way round.
    ExpectVec(c->localScale(), {0.5f, 1, 0.25f});
    ExpectVec(c->eulerAngles(), {0, 90, 0}, 1e-3f);
    // Without a parent, local and world scale are the same, so the compensation has to be undone.
    ASSERT_TRUE(c->SetParent(nullptr, true));
    ExpectVec(c->localScale(), {1, 1, 1});
}

TEST_F(MathConventionsTest, EulerOrderIsZThenXThenY) {
    // In a quaternion product the rightmost factor acts first: roll about z, then pitch about x,
    // then yaw about y.
    Quaternion composed = Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
                          Quaternion::AngleAxis(30, Vector3::forward());
    EXPECT_TRUE(Quaternion::Euler(10, 20, 30) == composed);
    // Read-back stays in [0, 360) for negative inputs.
    ExpectVec(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f);
    // Straight down: roll folds into yaw and reads 0.
    Vector3 down = Quaternion::Euler(90, 45, 0).eulerAngles();
    EXPECT_NEAR(down.x, 90, 1e-3f);
    EXPECT_NEAR(down.y, 45, 1e-3f);
    EXPECT_NEAR(down.z, 0, 1e-3f);
}

TEST_F(MathConventionsTest, LookRotationFallbacks) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Forward parallel to up: the shortest turn from +Z.
    Quaternion up = Quaternion::LookRotation(Vector3::up());
    ExpectVec(up * Vector3::forward(), {0, 1, 0});
    // Looking straight up is a pitch of -90, which reads back as 270.
    EXPECT_NEAR(up.eulerAngles().x, 270, 1e-3f);
    ExpectVec(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), {0, -1, 0});
    // An up hint that is not unit length or not orthogonal still gives an upright frame.
    Quaternion q = Quaternion::LookRotation({0, 0, -1}, {0, 5, 1});
    ExpectVec(q * Vector3::forward(), {0, 0, -1});
    ExpectVec(q * Vector3::up(), {0, 1, 0});
}

TEST_F(MathConventionsTest, QuaternionOperations) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b) << "t is clamped";
    EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
    // Unclamped, t = 2 continues the same turn: twice 90 degrees is 180.
    EXPECT_NEAR(Quaternion::SlerpUnclamped(a, b, 2.0f).eulerAngles().y, 180, 1e-3f);
    Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    ExpectVec(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    float angle;
    Vector3 axis;
    // The axis is passed with length 2 and comes back with length 1, while the angle stays 40;
    // AngleAxis has to normalise its axis.
    Quaternion::AngleAxis(40, {0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40, 1e-3f);
    ExpectVec(axis, {0, 1, 0});
    ExpectVec(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite vectors have no unique turning axis, so only the rotated vector is checked and not
    // the quaternion itself.
    ExpectVec(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3(0, 0, 1), {0, 0, -1});
}

TEST_F(MathConventionsTest, VectorHelpers) {
    // Vector equality is approximate: a difference of 5e-6 counts as equal and 2e-5 does not. Code
    // that needs exact equality must compare the components.
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1 + 5e-6f, 0, 0));
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1 + 2e-5f, 0, 0));
    ExpectVec(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectVec(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    ExpectVec(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the result stops at the target instead of
    // overshooting.
    ExpectVec(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // A zero vector has no direction; the angle must be 0 here and not NaN from a division by zero
    // length.
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4f);
    ExpectVec(Vector3::Cross(Vector3::up(), Vector3::forward()), {1, 0, 0});
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 0, 2), 3);
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
}

TEST_F(MathConventionsTest, RoundingAndEpsilon) {
    struct Case {
        float v;
        int round, ceil, floor;
    };
    // Halves round to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -2.5 gives -2.
    // Rounding with std::round would give 1 for 0.5 and 3 for 2.5.
    for (Case c : {Case{0.5f, 0, 1, 0}, Case{1.5f, 2, 2, 1}, Case{2.5f, 2, 3, 2}, Case{-0.5f, 0, 0, -1},
                   Case{-1.5f, -2, -1, -2}, Case{-2.5f, -2, -2, -3}, Case{2.4f, 2, 3, 2}, Case{-2.6f, -3, -2, -3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
    }
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min()) << "a denormal, not FLT_MIN";
}

TEST_F(MathConventionsTest, ScalarRectAndColourHelpers) {
    // Repeat wraps negative input upwards, -0.5 + 2 = 1.5, where fmod would keep the sign.
    // PingPong runs up to 2 and back by the remaining 0.5, also 1.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // The turn takes the short way through 0: half of +20 added to 350 gives 360, which is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
    // Arguments are x, y, width and height, so this spans x 1 to 4 and y 2 to 6. Minimum edges
    // belong to the rectangle and maximum edges do not, and rectangles that merely touch at x = 4
    // do not overlap.
    Rect r(1, 2, 3, 4);
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({4, 2})) << "maximum edge is outside";
    EXPECT_TRUE(r.Overlaps(Rect(3.5f, 5.5f, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    Color32 c32(Color(1.2f, 0.5f, -1, 1));
    // Channels are clamped to 0..1 before scaling: 1.2 gives 255 and -1 gives 0. The middle one is
    // 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(c32, Color32(255, 128, 0, 255));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 1).ToString(), "RGBA(0.500, 0.250, 1.000, 1.000)");
}

TEST_F(MathConventionsTest, ColourSpaces) {
    // The sRGB curve: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.214. Near black the curve is a
    // straight line, value / 12.92.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.2140411f), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-7f) << "linear toe";
    // The samples lie on both sides of the join between line and power curve, near 0.04045, since
    // a mismatch of the two branches would show there.
    for (float v : {0.0f, 0.001f, 0.04f, 0.3f, 0.8f, 1.0f})
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
    Color c = Color(0.5f, 1, 0, 0.25f).linear();
    EXPECT_NEAR(c.r, 0.2140411f, 1e-5f);
    EXPECT_FLOAT_EQ(c.a, 0.25f) << "alpha stays";
}

TEST_F(MathConventionsTest, Matrices) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.Get(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    Vector3 p{0.5f, -1, 2};
    // The matrix must equal the steps done by hand: scale first, then rotate, then translate.
    ExpectVec(m.MultiplyPoint3x4(p), Quaternion::Euler(10, 20, 30) * Vector3::Scale({2, 3, 4}, p) + Vector3(1, 2, 3));
    EXPECT_TRUE(m.rotation() == Quaternion::Euler(10, 20, 30));
    ExpectVec(m.lossyScale(), {2, 3, 4});
    // A scale of 0 on one axis cannot be undone. The inverse is then the zero matrix, not an error
    // and not infinities.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero()) << "singular";
}

}  // namespace
