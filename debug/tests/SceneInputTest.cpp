// The scenes' input script: what it reads, what it refuses, and the input it sets per frame.
#include "debug/scenes/SceneInput.h"

#include <gtest/gtest.h>

#include "platform/GUI.h"
#include "platform/Input.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Input;
using Platform::KeyCode;
using VantorEngine::DevScenes::SceneInputScript;

TEST(SceneInputTest, ReadsCommandsPerLineAndCountsWaits) {
    SceneInputScript s;
    ASSERT_EQ(SceneInputScript::Parse("press W a; pointer 10 20.5  # held\n\v\f; \t\nwait 3\ntype  101 \naxis Mouse X -0.5\n", s), "");
    EXPECT_EQ(s.frames(), 7u);
    ASSERT_EQ(s.Frame(0).size(), 2u);
    EXPECT_EQ(s.Frame(0)[0].keys, (std::vector<KeyCode>{KeyCode::W, KeyCode::A}));
    EXPECT_EQ(s.Frame(0)[1].point, Platform::Vector2(10, 20.5f));
    EXPECT_TRUE(s.Frame(1).empty());
    EXPECT_TRUE(s.Frame(4).empty());
    ASSERT_EQ(s.Frame(5).size(), 1u);
    EXPECT_EQ(s.Frame(5)[0].text, "101");
    ASSERT_EQ(s.Frame(6).size(), 1u);
    // The last word is the number and all before it the name, so an axis name may contain a space.
    EXPECT_EQ(s.Frame(6)[0].text, "Mouse X");
    EXPECT_FLOAT_EQ(s.Frame(6)[0].value, -0.5f);
    // Asking past the end gives an empty frame, not a failure.
    EXPECT_TRUE(s.Frame(7).empty());
    EXPECT_EQ(SceneInputScript::KeyByName("uparrow"), KeyCode::UpArrow);
    EXPECT_EQ(SceneInputScript::KeyByName("Alpha7"), KeyCode::Alpha7);
    EXPECT_EQ(SceneInputScript::KeyByName("f12"), KeyCode::F12);
    // The whole name must match; a known key with something after it is no key.
    EXPECT_EQ(SceneInputScript::KeyByName("W1"), KeyCode::None);
}

TEST(SceneInputTest, RefusesWhatItCannotReadNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap Q\nhop", "input line 2: unknown command 'hop'"},
        {"press", "input line 1: press needs at least one key"},
        {"press W Enter", "input line 1: unknown key 'Enter'"},
        {"mouse 3 down", "input line 1: mouse needs a button 0, 1 or 2 and down, up or tap"},
        {"mouse 1 hold", "input line 1: mouse needs down, up or tap, not 'hold'"},
        {"pointer 1", "input line 1: pointer needs two numbers X Y"},
        {"click 1 nan", "input line 1: click needs two numbers X Y"},
        {"axis 0.5", "input line 1: axis needs a name and a number"},
        {"wait 0", "input line 1: wait needs a whole number of frames from 1 to 100000000"},
        {"wait 99999999999999999999", "input line 1: wait needs a whole number of frames from 1 to 100000000"},
        {"wait 100000000\ntap A", "input line 2: the script is longer than 100000000 frames"},
    };
    for (const auto& [text, error] : cases) {
        SceneInputScript s;
        EXPECT_EQ(SceneInputScript::Parse(text, s), error) << text;
    }
    SceneInputScript s;
    EXPECT_EQ(SceneInputScript::Load("/nonexistent/input.txt", s), "cannot read the input file '/nonexistent/input.txt'");
}

// Apply writes to the shared Input and GUI state, so these tests use the engine fixture; the
// parsing tests need none.
class SceneInputApplyTest : public TestSupport::EngineTest {};

TEST_F(SceneInputApplyTest, HeldKeysStayTapsLastOneFrame) {
    SceneInputScript s;
    ASSERT_EQ(SceneInputScript::Parse("press W; tap J; mouse 1 tap; click 5 6\n\nrelease W; mouse 0 down\n", s), "");
    s.Apply(0);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The click at 5, 6 lies inside the 10 by 10 button, which is asked within a GUI pass.
    Platform::GUI::BeginPass();
    EXPECT_TRUE(Platform::GUI::Button({0, 0, 10, 10}, "b"));
    Platform::GUI::EndPass();
    // Ends the frame so that down and up edges do not carry over: W stays held below but no longer
    // counts as just pressed.
    Input::EndFrame();
    // Frame 1 has no commands of its own, yet it must be applied, as this is what releases the
    // tapped J and mouse button.
    s.Apply(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::J));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::EndFrame();
    s.Apply(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::EndFrame();
    // Past the end the state stays.
    s.Apply(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
