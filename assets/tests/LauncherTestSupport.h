#pragma once
// Frames and bounded waits for the launcher's download tests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "engine/VantorMain.h"
#include "platform/web/WebRequest.h"

namespace LauncherTest {

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
