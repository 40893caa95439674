// The frame trace's sound list follows the engine's call log, which drops its older half once full.
#include "presentation/PresentationTrace.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sound/SoundEngine.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Sound::HeadlessSoundEngine;

class PresentationTraceTest : public TestSupport::EngineTest {};

nlohmann::json Sounds(Client::PresentationTrace& trace) { return nlohmann::json::parse(trace.FrameLine())["sounds"]; }

TEST_F(PresentationTraceTest, EachPostedSoundIsReportedOnceAcrossATrimOfTheCallLog) {
    auto& engine = HeadlessSoundEngine::Instance();
    engine.ResetForTests();
    Client::PresentationTrace trace("unused.jsonl");
    for (size_t i = 1; i < HeadlessSoundEngine::CallLogLimit; ++i) engine.StopAll(i);
    engine.PostEvent("Seen", 1);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"Seen","object":"1"}])"));
    engine.PostEvent("New", 2);  // the log is full: its older half goes, "Seen" stays
    ASSERT_GT(engine.CallsBefore(), 0u);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"New","object":"2"}])"));
    engine.ClearCalls();
    engine.PostEvent("AfterClear", 3);
    EXPECT_EQ(Sounds(trace), nlohmann::json::parse(R"([{"event":"AfterClear","object":"3"}])"));
    engine.ResetForTests();
}

}  // namespace
