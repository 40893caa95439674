/*
 * Surrounds each engine test with a full reset of the process-wide engine state. SetUp resets
 * first and then installs a simulated clock, a private application root and a log capture;
 * TearDown ends the capture, resets again and deletes the root. Because all tests in a process
 * share these singletons, a state missing from the reset list would leak from one test into the
 * next.
 */
#include "testsupport/EngineTest.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/CoroutineManager.h"
#include "engine/Loom.h"
#include "engine/RecyclableManager.h"
#include "engine/Physics.h"
#include "engine/TickTools.h"
#include "engine/VantorLogger.h"
#include "engine/VantorMain.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/GUI.h"
#include "platform/HostBridge.h"
#include "platform/PlayerPrefs.h"
#include "platform/RenderSettings.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Graphics.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/Resources.h"
#include "platform/SystemInfo.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/sound/SoundEngine.h"

namespace TestSupport {

namespace fs = std::filesystem;

// The process id separates test processes running side by side, the counter separates folders
// within one process. A leftover from an earlier process with the same id is removed first.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() /
                    ("vantor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(base);
    fs::create_directories(base);
    path_ = base.string();
}

// The error_code overload does not report a failed removal by throwing; an exception leaving a
// destructor would end the process.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ResetFoundationState() {
    VantorEngine::VantorLogger::ResetForTests();
    VantorEngine::VantorMain::Instance().ResetForTests();
    VantorEngine::TickTools::ResetForTests();
    VantorEngine::Loom::Instance().ResetForTests();
    VantorEngine::CoroutineManager::ResetForTests();
    VantorEngine::RecyclableManager::Instance().ResetForTests();
    Platform::EngineConsole::ResetForTests();
    Platform::Application::ResetForTests();
    Platform::Time::ResetForTests();
    Platform::PlayerPrefs::ResetForTests();
    Platform::HostBridge::ResetForTests();
    Platform::Screen::ResetForTests();
    Platform::AssetBundle::ResetForTests();
    Platform::Resources::ResetForTests();
    Platform::Scene::ResetForTests();
    Platform::Input::ResetForTests();
    Platform::GUI::ResetForTests();
    Platform::EventSystem::ResetForTests();
    Platform::Random::ResetForTests();
    Platform::SystemInfo::ResetForTests();
    Platform::QualitySettings::ResetForTests();
    Platform::RenderSettings::ResetForTests();
    Platform::LightmapSettings::ResetForTests();
    Platform::Graphics::ResetForTests();
    VantorEngine::Physics::ResetForTests();
    Platform::Sound::HeadlessSoundEngine::Instance().ResetForTests();
    // Drops whatever sound engine and sleeper a test had put in place.
    Platform::Sound::SetEngine(nullptr);
    Platform::Sound::SetSleeper(nullptr);
}

void EngineTest::SetUp() {
    // Must come first: it also resets Time, Application and the console, which the lines below set
    // up.
    ResetFoundationState();
    clock_ = std::make_shared<Platform::SimulatedClock>();
    Platform::Time::SetClock(clock_);
    static std::atomic<int> counter{0};
    root_ = (fs::temp_directory_path() /
             ("vantor-root-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    // Clears a leftover but, unlike TempDir, does not create the folder.
    fs::remove_all(root_);
    Platform::Application::SetRoot(root_);
    log_ = std::make_unique<LogCapture>();
}

void EngineTest::TearDown() {
    // The capture ends before the console it listens to is reset, the reverse of the order in
    // SetUp.
    log_.reset();
    ResetFoundationState();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

}  // namespace TestSupport
