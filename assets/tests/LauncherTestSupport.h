#pragma once
// Frames and bounded waits for the launcher's download tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/VantorMain.h"
#include "platform/web/WebRequest.h"

namespace LauncherTest {

// One frame as the engine runs it: the web transfers move on, then routines, then the
// main-thread queue.
inline void Frame() {
    Platform::WebRequest::PumpAll();
    VantorEngine::VantorEngineMain::Tick(0.02f);
}

// Frames until `done` holds, at most `limit` of wall time; false when it never did.
inline bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15),
                           std::chrono::milliseconds nap = std::chrono::milliseconds(2),
                           const std::function<void()>& eachFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        Frame();
        if (eachFrame) eachFrame();
        if (done()) return true;
        std::this_thread::sleep_for(nap);
    }
    return false;
}

}  // namespace LauncherTest
