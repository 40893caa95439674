/*
 * Checks that a receiver throwing on one posted message stops neither the next message nor the
 * rest of the frame.
 */
#include "platform/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/scene/GameObject.h"
#include "testsupport/EngineTest.h"

namespace {

class HostBridgeTest : public TestSupport::EngineTest {};

TEST_F(HostBridgeTest, AFailingReceiverIsLoggedAndTheRestOfTheFrameRuns) {
    std::vector<std::string> delivered;
    Platform::HostBridge::RegisterReceiver("Main", [&](const std::string& text) {
        // Recorded before the throw, so the failing message is listed as well.
        delivered.push_back(text);
        if (text == "bad") throw Platform::InvalidOperationException("receiver failed");
    });
    Platform::HostBridge::PostMessage("Main", "bad");
    Platform::HostBridge::PostMessage("Main", "good");
    Platform::EngineLoop loop;
    auto* doomed = Platform::GameObject::Create("doomed");
    // The raw pointer dangles once the object is destroyed; the handle reads as null instead,
    // which lets the test check it afterwards.
    Platform::Handle<Platform::GameObject> held(doomed);
    Platform::Object::Destroy(doomed);  // deferred to the end of the frame

    EXPECT_NO_THROW(loop.RunFrame());
    EXPECT_EQ(delivered, (std::vector<std::string>{"bad", "good"})) << "the next message is still delivered";
    EXPECT_EQ(held.get(), nullptr) << "the frame's deferred destroys still ran";
    // Exactly one entry: the good message must not log an exception.
    ASSERT_EQ(log().Count(Platform::LogType::Exception), 1u);
    EXPECT_TRUE(log().Contains("receiver failed"));
}

}  // namespace
