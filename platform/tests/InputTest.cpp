/*
 * Drives the static Input state from test code, with no device behind it, and reads it back
 * through the getters. That state is shared by the whole process, so the fixture clears it on both
 * sides of a test, and resets the scene and the clock afterwards. The key test also runs an
 * EngineLoop, because down and up edges depend on frames passing.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/scene/Scene.h"

using namespace Platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override {
        Input::ResetForTests();
        Scene::ResetForTests();
        Time::ResetForTests();
    }
};

TEST_F(InputTest, AxesAreSettableAndUnknownOnesFail) {
    for (const char* name : {"Horizontal", "Vertical", "Jump"}) EXPECT_EQ(Input::GetAxis(name), 0.0f) << name;
    Input::SetAxis("Horizontal", 0.25f);
    Input::SetAxis("Mouse X", -3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -3.0f) << "mouse deltas are not limited to one";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f) << "axes are independent";
    EXPECT_THROW(Input::GetAxis("Nope"), ArgumentException);
    // Setting an unknown name creates the axis, whereas reading one throws. The reset further down
    // removes the created axis again and zeroes the built-in ones.
    Input::SetAxis("Custom", 0.5f);
    EXPECT_TRUE(Input::HasAxis("Custom"));
    Input::ResetForTests();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::HasAxis("Custom"));
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    EngineLoop loop;
    // Samples the input from inside Update, one string per frame, since an edge has to be seen by
    // a Behaviour during the frame itself.
    struct Watcher : Behaviour {
        std::vector<std::string> seen;
        void Update() override {
            std::string s;
            s += Input::GetKey(KeyCode::Space) ? "held" : "-";
            s += Input::GetKeyDown(KeyCode::Space) ? ",down" : "";
            s += Input::GetKeyUp(KeyCode::Space) ? ",up" : "";
            s += Input::GetMouseButtonDown(0) ? ",click" : "";
            seen.push_back(s);
        }
    };
    auto& w = loop.Create<Watcher>("w");
    Input::SetKey(KeyCode::Space, true);
    Input::SetMouseButton(0, true);
    loop.RunFrame();
    loop.RunFrame();
    // Released after two frames, so the third Update sees the up edge and the fourth sees nothing.
    // The mouse button stays pressed: its click shows once, yet it still reads as held at the end.
    Input::SetKey(KeyCode::Space, false);
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(w.seen, (std::vector<std::string>{"held,down,click", "held", "-,up", "-"}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_THROW(Input::SetMouseButton(9, true), ArgumentException);
}

TEST_F(InputTest, TouchesAndMouse) {
    EXPECT_EQ(Input::touchCount(), 0);
    Touch t;
    t.fingerId = 3;
    t.position = {10, 20};
    t.phase = TouchPhase::Moved;
    Input::SetTouches({t});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeException);
    Input::SetMousePosition({5, 6, 0});
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
}

}  // namespace
