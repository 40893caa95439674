/*
 * Feeds mouse paths to the shared gesture manager and checks which callback runs when the button
 * is released, and with which turning direction. The fixture registers three gestures by stroke
 * count and corner angle, and their callbacks append a label to a list that the tests compare.
 * Paths are drawn with Trace, while the origin case sets the input and ticks by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "debug/SignGestureManager.h"
#include "client/FailureLog.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "GestureTrace.h"
#include "testsupport/EngineTest.h"

using VantorEngine::SignGesture;
using VantorEngine::SignGestureManager;
using Platform::Input;
using Platform::Vector3;

namespace {

using TestSupport::Trace;

class SignGestureTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pixel distances in these tests, such as the 21.6 tolerance, are written for this
        // size.
        Platform::Screen::SetSize(1920, 1080);
        manager().Clear();
        // The first gesture added is the one that at(0) returns in the tests below.
        manager().Add(9, 60, [this](bool cw) { calls.push_back("9/60 " + std::string(cw ? "cw" : "ccw")); });
        manager().Add(8, 90, [this](bool cw) { calls.push_back("8/90 " + std::string(cw ? "cw" : "ccw")); });
        manager().Add(12, 90, [this](bool cw) { calls.push_back("12/90 " + std::string(cw ? "cw" : "ccw")); });
    }
    void TearDown() override {
        // The callbacks capture the fixture, so they must leave the shared manager before it is
        // destroyed.
        manager().Clear();
        EngineTest::TearDown();
    }
    static SignGestureManager& manager() { return SignGestureManager::Instance(); }
    std::vector<std::string> calls;
};

TEST_F(SignGestureTest, ATriangleTracedThreeTimesCallsTheNineStrokeGestureOnRelease) {
    // Turning by 120 degrees leaves a corner of 180 - 120 = 60, the angle this gesture was added
    // with. The sign of the turn decides between cw and ccw.
    Trace().Figure(9, 0, -120).Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"9/60 cw"}));
    calls.clear();
    Trace().Figure(9, 0, 120).Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"9/60 ccw"}));
    for (int strokes : {8, 10}) {
        calls.clear();
        Trace().Figure(strokes, 0, -120).Draw(manager());
        EXPECT_TRUE(calls.empty()) << strokes << " strokes: the count must match exactly";
    }
}

TEST_F(SignGestureTest, ASquareTracedTwiceCallsOnlyTheEightStrokeGesture) {
    // The corners suit the twelve-stroke gesture as well; only the count at release tells the two
    // apart.
    Trace().Figure(8, 90, -90).Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"8/90 cw"}));
}

TEST_F(SignGestureTest, BadCornersAndCornersTurnedTheOtherWay) {
    // A 160-degree change of direction fails the press, whatever follows.
    Trace t;
    // A corner of 60 degrees needs a turn of 120. This one is 40 off, more than the 38.4 tolerance
    // that a later test reads from the same gesture.
    t.Stroke(0).Stroke(160);
    // The 160 stroke and these eight would form a full nine-stroke figure by themselves, so the
    // empty result shows that the failure lasts until release.
    for (int i = 0; i < 8; ++i) t.Stroke(160 - 120 * (i + 1));
    t.Draw(manager());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(manager().at(0).badMode) << "the release resets the failed press";

    // Nine strokes, one corner turned the other way: counted one short, no failure.
    calls.clear();
    Trace u;
    float heading = 0;
    u.Stroke(heading);
    for (int i = 1; i < 9; ++i) {
        heading += i == 4 ? 120 : -120;
        u.Stroke(heading);
    }
    // Nine proper strokes have eight matching corners. Here ten strokes have nine corners, and the
    // one turned the other way adds nothing, which again makes eight.
    u.Stroke(heading - 120);
    u.Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"9/60 cw"})) << "with a tenth stroke the count comes back to eight";
}

TEST_F(SignGestureTest, SmallMovesStillPressesTapsAndTheOrigin) {
    manager().Add(1, 90, [this](bool) { calls.push_back("tap"); });
    Trace jitter(Vector3(500, 500, 0));
    // Points stay within 10 pixels of the start on each axis, at most 14.1 away, though neighbours
    // can be 22.4 apart. The case therefore relies on distance being measured from the held start.
    for (int i = 0; i < 20; ++i) jitter.Point(Vector3(500 + (i % 2 ? 10.0f : -10.0f), 500 + (i % 3) * 5.0f, 0));
    jitter.Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"tap"})) << "jitter below 21.6 px makes no segment";

    calls.clear();
    Trace(Vector3(300, 300, 0)).Point(Vector3(300, 300, 0)).Draw(manager());
    EXPECT_EQ(calls, (std::vector<std::string>{"tap"})) << "a still press calls only the one-stroke gesture";

    // From the origin, the next sample is the start.
    Input::SetMousePosition(Vector3(0, 0, 0));
    Input::SetMouseButton(0, true);
    manager().Tick();
    Input::EndFrame();
    // Zero also means that no start is held, so a press at the origin cannot be told from none.
    EXPECT_EQ(manager().at(0).prevPos, Vector3::zero());
    Input::SetMousePosition(Vector3(400, 400, 0));
    manager().Tick();
    EXPECT_EQ(manager().at(0).prevPos, Vector3(400, 400, 0));
    EXPECT_EQ(manager().at(0).prevDir, Vector3::zero()) << "no segment from the origin";
    EXPECT_FLOAT_EQ(manager().at(0).faultTolerantDist, 21.6f);
    EXPECT_FLOAT_EQ(manager().at(0).faultTolerantAngle, 38.4f);
}

TEST_F(SignGestureTest, AFailingCallbackGoesToTheFrameGuardAndTheNextPressStartsAfresh) {
    manager().Clear();
    int runs = 0;
    manager().Add(9, 60, [&](bool) {
        ++runs;
        throw std::runtime_error("upload failed");
    });
    try {
        Trace().Figure(9, 0, -120).Draw(manager());
        // Reached only if Draw returns normally, which would mean the exception was swallowed on
        // the way.
        ADD_FAILURE() << "the callback's failure must leave the tick";
    } catch (...) {
        Client::LogCaughtFailure();
    }
    EXPECT_TRUE(log().Contains("upload failed"));
    // The exception left Draw midway, so the release and the end of the frame are done by hand.
    Input::SetMouseButton(0, false);
    Input::EndFrame();
    const SignGesture& g = manager().at(0);
    // The gesture's state is back to its start although the callback threw; otherwise the old
    // count would run into the next press.
    EXPECT_EQ(g.curHitCount, 0);
    EXPECT_EQ(g.prevPos, Vector3::zero());
    // A tap afterwards runs nothing; the next whole figure runs again.
    Trace(Vector3(100, 100, 0)).Draw(manager());
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(Trace().Figure(9, 0, -120).Draw(manager()), std::runtime_error);
    EXPECT_EQ(runs, 2);
}

}  // namespace
