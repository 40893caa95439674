/*
 * Sets each axis in the platform input under its literal name and checks that the matching
 * InputHelper getter returns that value.
 */
#include "engine/InputHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "testsupport/EngineTest.h"

namespace {

class InputHelperTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The axis values are static state, so they are cleared here before a later test could
        // read them.
        Platform::Input::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(InputHelperTest, ReadsTheThreeStandardAxes) {
    EXPECT_EQ(std::string(VantorEngine::InputHelper::HORIZONTAL), "Horizontal");
    EXPECT_EQ(std::string(VantorEngine::InputHelper::VERTICAL), "Vertical");
    EXPECT_EQ(std::string(VantorEngine::InputHelper::JUMP), "Jump");
    // Three different values, so a getter that read another axis would fail.
    Platform::Input::SetAxis("Horizontal", -0.5f);
    Platform::Input::SetAxis("Vertical", 0.75f);
    Platform::Input::SetAxis("Jump", 1.0f);
    EXPECT_FLOAT_EQ(VantorEngine::InputHelper::GetAxisHorizontal(), -0.5f);
    EXPECT_FLOAT_EQ(VantorEngine::InputHelper::GetAxisVertical(), 0.75f);
    EXPECT_FLOAT_EQ(VantorEngine::InputHelper::GetAxisJump(), 1.0f);
}

}  // namespace
