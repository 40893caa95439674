#pragma once
// A fresh game application for each test: every manager the game order touches back at its
// start state, the hooks the entry object installs, and the demo content and built-in
// resources the build makes.
#include <filesystem>

#include "app/EventManager.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "app/TimeManager.h"
#include "app/lua/LuaManager.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceManager.h"
#include "debug/GMCmdConsole.h"
#include "debug/SignGestureManager.h"
#include "client/EntryHooks.h"
#include "client/Game.h"
#include "client/GameSetting.h"
#include "client/Main.h"
#include "platform/Application.h"
#include "platform/assets/Resources.h"
#include "platform/EngineConsole.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/camera/CameraSetting.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataInterface.h"

namespace GameTestSupport {

inline void ResetGameState() {
    Client::Main::ResetForTests();
    Client::Game::Instance().ResetForTests();
    Client::TimeManager::Instance().ResetForTests();
    Client::EventManager::ResetForTests();
    VantorEngine::AudioEngine::ResetForTests();
    // The sound engine's release waits 500 times 1 ms; tests do not wait.
    Platform::Sound::SetSleeper([](std::chrono::milliseconds) {});
    Client::LuaManager::Instance().ResetForTests();
    Client::GameSetting::Instance().ResetForTests();
    StaticData::ConfigManager::Instance().ResetForTests();
    StaticData::TemplateManager::Instance().ResetForTests();
    StaticData::StaticDataInterface::ResetForTests();
    StaticData::Facade::Instance().ResetForTests();
    Client::Launcher::UIDownload::ResetForTests();
    Client::Launcher::UILocaleConfig::ResetForTests();
    VantorEngine::LoadResourceUrlUtils::ResetForTests();
    VantorEngine::StreamingAssetssHelper::ResetForTests();
    VantorEngine::CameraManager::ResetForTests();
    Client::CameraSetting::ResetForTests();
    VantorEngine::ResourceManager::ResetForTests();
    VantorEngine::GMCmdConsole::Instance().ResetForTests();
    VantorEngine::SignGestureManager::Instance().Clear();
    Client::InstallEngineHooks();
    Platform::Application::SetStreamingAssetsPath(VANTOR_DEMO_CONTENT);
    Platform::Resources::SetFolder(VANTOR_BUILTIN_DIR);
    // The game finds its files through the mapping, as after the entry object's start-up;
    // read quietly, so tests see only their own lines.
    const bool console = Platform::EngineConsole::enabled();
    Platform::EngineConsole::SetEnabled(false);
    VantorEngine::LoadResourceUrlUtils::InitBaseUrl();
    Platform::EngineConsole::SetEnabled(console);
    // The sound engine reads its banks from the disk folder, where the launcher's first-run
    // unpack puts them on Android; tests that start the game without the launcher copy them.
    const std::filesystem::path audio = "copersistence/audio";
    const std::filesystem::path from = std::filesystem::path(VANTOR_DEMO_CONTENT) / "resFolder" / audio;
    const std::filesystem::path to = std::filesystem::path(VantorEngine::LoadResourceUrlUtils::GetBasePath()) / audio;
    // Without throwing: some tests leave the persistent folder unusable on purpose.
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    for (std::filesystem::directory_iterator bank(from, ec), end; !ec && bank != end; bank.increment(ec))
        std::filesystem::copy_file(bank->path(), to / bank->path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace GameTestSupport
