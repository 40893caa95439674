#include "client/Main.h"

#include "app/PlatformMessageHandler.h"
#include "app/SystemApi.h"
#include "assets/launcher/Launcher.h"
#include "characters/CombatRandom.h"
#include "debug/DebugManager.h"
#include "engine/Console.h"
#include "engine/VantorMain.h"
#include "client/EntryHooks.h"
#include "client/FailureLog.h"
#include "client/GameScene.h"
#include "client/ScriptRunOptions.h"
#include "network/NetManager.h"
#include "platform/Application.h"
#include "platform/HostBridge.h"
#include "platform/Time.h"

namespace Client {

using VantorEngine::Console;

IApplication* Main::_Application = nullptr;
Main* Main::Instance = nullptr;
int Main::RunSeed = CombatRandom::DefaultSeed;

namespace {

// The launcher made at creation lives as long as the process may still call into it: the
// switch to the game happens inside the launcher's own tick.
std::unique_ptr<IApplication>& LauncherHolder() {
    static auto* holder = new std::unique_ptr<IApplication>();
    return *holder;
}

}  // namespace

void Main::ChangeApplication(IApplication* application) {
    if (_Application) {
        _Application->Release();
        _Application = nullptr;
    }
    if (application) {
        _Application = application;
        application->Init();
    }
}

void Main::HandleGameInteraction(const std::string& text) {
    VantorEngine::PlatformMessageHandler::Instance().HandlePlatformMessage(text);
}

void Main::Awake() {
    // What the first scene holds besides the entry object.
    GameScene::EnsureMainCamera();
    GameScene::EnsureUICamera();
    InstallEngineHooks();
    VantorEngine::VantorMain::Instance().Init();
    DebugManager::Instance().Init();

    Console::Log("== Main ====================================================");
    Console::Log(std::string("Platform: ") + Platform::RuntimePlatformName(Platform::Application::platform()));
    Console::Log("DataPath: " + Platform::Application::dataPath());
    Console::Log("StreamingAssetsPath: " + Platform::Application::streamingAssetsPath());
    Console::Log("PersistentDataPath: " + Platform::Application::persistentDataPath());
    Console::Log("TemporaryCachePath: " + Platform::Application::temporaryCachePath());
    Console::Log("============================================================");

    VantorEngine::VantorSystem::SystemApi api;
    api.SetGameInteraction(objectName());
    receiverName_ = objectName();
    Platform::HostBridge::RegisterReceiver(receiverName_, [this](const std::string& text) { HandleGameInteraction(text); });
    api.ShowMemoryInfo();
    Console::Log("InitSDKListener");
    // The game server's default codec; without it the session stays off (an offline run).
    if (!ScriptRunOptions::Offline && !ScriptRunOptions::CodecSettingsFile.empty()) {
        NetManager::LoadDefaultKeys(ScriptRunOptions::CodecSettingsFile);
    }
    CombatRandom::Seed(RunSeed);
    Console::Log("Seed: {0}", RunSeed);

    DontDestroyOnLoad();

    LauncherHolder() = std::make_unique<Launcher::Launcher>();
    _Application = LauncherHolder().get();
    Instance = this;
}

void Main::Start() {
    if (_Application && !_Application->IsInited()) _Application->Init();
}

template <class F>
void Main::_Guard(F&& step) {
    try {
        step();
    } catch (...) {
        LogCaughtFailure();
    }
}

void Main::Update() {
    _Guard([] {
        float dt = Platform::Time::deltaTime();
        VantorEngine::VantorMain::Instance().Tick(dt);
        DebugManager::Instance().Update();
        if (_Application && _Application->IsInited()) _Application->Tick(dt);
    });
}

void Main::LateUpdate() {
    _Guard([] {
        float dt = Platform::Time::deltaTime();
        if (_Application && _Application->IsInited()) _Application->LateTick(dt);
        VantorEngine::VantorMain::Instance().LateTick(dt);
    });
}

void Main::FixedUpdate() {
    _Guard([] {
        float dt = Platform::Time::deltaTime();
        VantorEngine::VantorMain::Instance().FixedTick(dt);
        if (_Application && _Application->IsInited()) _Application->FixedTick(dt);
    });
}

void Main::OnApplicationFocus(bool focus) {
    if (_Application && _Application->IsInited()) _Application->OnApplicationFocus(focus);
}

void Main::OnApplicationPause(bool pause) {
    if (_Application && _Application->IsInited()) _Application->OnApplicationPause(pause);
}

void Main::OnDestroy() {
    _Quit();
    // The receiver holds this object; host messages after it is gone have nowhere to go.
    if (!receiverName_.empty()) Platform::HostBridge::UnregisterReceiver(receiverName_);
}

void Main::_Quit() {
    if (_Application && _Application->IsInited()) {
        // Dropped before it is released: the destroy step repeats the quit steps, and a release
        // that failed must not run a second time there.
        IApplication* application = _Application;
        _Application = nullptr;
        // A failing release still lets the debug tools and the engine layer (the log) close.
        _Guard([application] { application->Release(); });
    }
    DebugManager::Instance().Release();
    VantorEngine::VantorMain::Instance().Release();
}

void Main::ResetForTests() {
    _Application = nullptr;
    Instance = nullptr;
    RunSeed = CombatRandom::DefaultSeed;
    LauncherHolder().reset();
}

}  // namespace Client
