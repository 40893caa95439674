#pragma once
// A GoogleTest fixture that gives each test a fresh engine substitute: a simulated clock at 0,
// frame 0, the default platform, an own temporary application root, an empty console with a
// capture of everything logged, and the engine layer's per-process state reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Time.h"
#include "testsupport/LogCapture.h"

namespace TestSupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The simulated real-time clock that Time reads.
    Platform::SimulatedClock& clock() { return *clock_; }
    const std::string& root() const { return root_; }
    LogCapture& log() { return *log_; }

private:
    std::shared_ptr<Platform::SimulatedClock> clock_;
    std::unique_ptr<LogCapture> log_;
    std::string root_;
};

// A fresh empty temporary folder, removed by the returned holder's destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Resets every per-process state of the foundation layers (also used by EngineTest).
void ResetFoundationState();

}  // namespace TestSupport
