/*
 * Runs start-up as a state machine in which each state's _OnTick returns the type of the state to
 * be in next, its own type meaning stay. The usual path is Default, Start, UnZip, PreDownload,
 * DownloadApp, DownloadResources and Quit, and entering Quit hands control to the game
 * application. The download states create a step object on entry, poll it on each tick and dispose
 * of it on exit. A step that fails never yields the next state, so the launcher waits behind the
 * message box.
 */
#include "assets/launcher/Launcher.h"

#include "app/SystemApi.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/DownloadApp.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/PreDownloader.h"
#include "assets/launcher/ResourceDownloader.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/Console.h"
#include "engine/OS.h"
#include "client/Game.h"
#include "client/GameSetting.h"
#include "client/Main.h"
#include "platform/Application.h"

namespace Client::Launcher {

using VantorEngine::Console;
using VantorEngine::DownloadPhase;
using VantorEngine::LoadResourceUrlUtils;
using VantorEngine::StreamingAssetssHelper;
using VantorEngine::FSM::FSMEvent;
namespace M = LauncherMessages;

namespace {

// A download step's state: ticks the step until its phase is Done, then goes on, unless it
// failed, in which case it stays behind the step's box (whose button quits).
int TickDownloadStep(VantorEngine::Downloader* step, float deltaTime, int self, int next) {
    if (!step) return self;
    if (step->phase != DownloadPhase::Done) {
        step->Tick(deltaTime);
        return self;
    }
    return step->Error ? self : next;
}

}  // namespace

// ---- Launcher

void Launcher::Init() {
    fsm_ = std::make_unique<LauncherFSM>(this);
    fsm_->Reset();
    isInited_ = true;
}

void Launcher::Tick(float deltaTime) {
    // Ticks that arrive before Init has built the machine are ignored.
    if (fsm_) fsm_->Tick(deltaTime);
}

void Launcher::LauncherCompleted() { Client::Main::ChangeApplication(&Client::Game::Instance()); }

// ---- LauncherFSM

LauncherFSM::LauncherFSM(Launcher* launcher) : LauncherMachine(launcher) {
    // The state objects are built once here and handed out from the map, so a state entered twice
    // is the same object and keeps its members between visits.
    _states[LauncherStateType::Default] = std::make_shared<LauncherState>(launcher, LauncherStateType::Default);
    _states[LauncherStateType::Start] = std::make_shared<StartState>(launcher);
    _states[LauncherStateType::PreDownload] = std::make_shared<PreDownloadState>(launcher);
    _states[LauncherStateType::DownloadResources] = std::make_shared<DownloadResourcesState>(launcher);
    _states[LauncherStateType::DownloadApp] = std::make_shared<DownloadAppState>(launcher);
    _states[LauncherStateType::Loading] = std::make_shared<LoadingState>(launcher);
    _states[LauncherStateType::UnZip] = std::make_shared<UnZipState>(launcher);
    _states[LauncherStateType::Quit] = std::make_shared<QuitState>(launcher);
}

// Returns a pointer the machine still owns, or null for a type not in the map. The cast relies on
// the map holding nothing but LauncherState and classes derived from it.
LauncherState* LauncherFSM::State(int stateType) const {
    auto it = _states.find(stateType);
    return it == _states.end() ? nullptr : static_cast<LauncherState*>(it->second.get());
}

LauncherFSM::StatePtr LauncherFSM::_CreateState(int stateType) { return _CreateMappedState(_states, stateType, M::MachineName); }

LauncherFSM::StatePtr LauncherFSM::_CreateDefaultState() { return _states.at(LauncherStateType::Default); }

// ---- LauncherState

void LauncherState::Enter(FSMEvent* e, int lastStateType) {
    // Logged before the base Enter, while Exit logs after the base Exit, so the two lines bracket
    // whatever the state does in between.
    Console::Log(M::EnterState, StateType());
    FSMState::Enter(e, lastStateType);
}

void LauncherState::Exit(FSMEvent* e, int nextStateType) {
    FSMState::Exit(e, nextStateType);
    Console::Log(M::ExitState, StateType());
}

// The plain LauncherState registered as Default uses this to move to Start on its first tick.
int LauncherState::_OnTick(float) { return LauncherStateType::Start; }

// ---- Start

void StartState::_OnEnter(FSMEvent*, int) {
    UIDownload& window = UIDownload::Instance();
    window.Show();
    window.ShowUnZipTips(UILocaleConfig::UnZip());
}

int StartState::_OnTick(float) {
    if (VantorEngine::OS::IsEditor()) {
        // In the editor without internet loading, the path is Loading and then Quit, so unpacking
        // and all the download steps are skipped. With internet loading the base URL is set up
        // first and the normal path follows.
        if (!LoadResourceUrlUtils::LoadFromInternet()) return LauncherStateType::Loading;
        LoadResourceUrlUtils::InitBaseUrl();
    }
    return LauncherStateType::UnZip;
}

// ---- UnZip

void UnZipState::_OnEnter(FSMEvent*, int) {
    if (StreamingAssetssHelper::NeedReload) {
        // The amount to unpack has to be worked out before its size is read on the next line.
        StreamingAssetssHelper::CalUnpack();
        // The shift divides by 1,048,576 and drops the remainder, so 5,767,168 becomes 5 and
        // anything below one megabyte becomes 0.
        const std::int64_t megabytes = StreamingAssetssHelper::UnpackResourceSize() >> 20;
        Console::Log(M::UnpackNeeds, megabytes);
        if (!VantorEngine::VantorSystem::SystemUtils::CheckDiskEnough(static_cast<float>(megabytes))) {
            UIDownload::Instance().ShowMessageBox(
                UILocaleConfig::NotEnoughDisk(), [] { Platform::Application::Quit(); }, UILocaleConfig::OKButton());
            // Leaving here skips Init, so this state does not start the unpacking, and _OnTick
            // keeps returning this state while Inited is false. The box's button is the way out.
            return;
        }
    }
    StreamingAssetssHelper::Init(false);
}

int UnZipState::_OnTick(float) {
    if (StreamingAssetssHelper::Inited) return LauncherStateType::PreDownload;
    const int total = StreamingAssetssHelper::UnpackFileCount();
    // Nothing counted yet (or a copy that never started) shows no progress.
    if (total > 0) {
        // Both counts are cast before dividing: 30 of 120 files gives 0.25, where integer division
        // would show 0 until the very end.
        UIDownload::Instance().ShowProgress(static_cast<float>(StreamingAssetssHelper::AlreadyUnpackFileCount()) /
                                            static_cast<float>(total));
    }
    return StateType();
}

void UnZipState::_OnExit(FSMEvent*, int) {
    UIDownload& window = UIDownload::Instance();
    window.HideUnzipTips();
    window.HideProgress();
}

// ---- PreDownload

void PreDownloadState::_OnEnter(FSMEvent*, int) {
    VantorEngine::DownloadUtility::Init();
    // The language is read once, here, and the step uses it for both notices. The step must be
    // owned by a shared_ptr because its requests refer back to it through weak_from_this.
    _downloader = std::make_shared<VantorEngine::PreDownloader>(LanguageName(Client::GameSetting::Instance().CurrentLanguage()));
}

int PreDownloadState::_OnTick(float deltaTime) {
    return TickDownloadStep(_downloader.get(), deltaTime, StateType(), LauncherStateType::DownloadApp);
}

void PreDownloadState::_OnExit(FSMEvent*, int) {
    if (_downloader) _downloader->Dispose();
}

// ---- DownloadApp

void DownloadAppState::_OnEnter(FSMEvent*, int) { _downloader = std::make_shared<VantorEngine::DownloadApp>(); }

int DownloadAppState::_OnTick(float deltaTime) {
    if (_downloader && !_downloader->Done) _downloader->Tick(deltaTime);
    // A finished check that finds an app update needed fails this test, so the launcher stays in
    // this state and never reaches the resource download.
    if (!_downloader || (_downloader->Done && !_downloader->NeedUpdateApp())) return LauncherStateType::DownloadResources;
    return StateType();
}

void DownloadAppState::_OnExit(FSMEvent*, int) {
    if (_downloader) _downloader->Dispose();
    _downloader.reset();
}

// ---- DownloadResources

void DownloadResourcesState::_OnEnter(FSMEvent*, int) {
    // The setting comes from the config file that PreDownload fetched. When it is off no step is
    // created, which _OnTick reads as nothing to do.
    if (VantorEngine::ConfigFileTools::Instance().GetConfigFile().ResourceUpdate)
        _downloader = std::make_shared<VantorEngine::ResourceDownloader>();
}

int DownloadResourcesState::_OnTick(float deltaTime) {
    // Without a resource update configured there is nothing to download.
    if (!_downloader) return LauncherStateType::Quit;
    return TickDownloadStep(_downloader.get(), deltaTime, StateType(), LauncherStateType::Quit);
}

void DownloadResourcesState::_OnExit(FSMEvent*, int) {
    if (_downloader) _downloader->Dispose();
}

void DownloadResourcesState::_Restart() { Platform::Application::Quit(); }

// ---- Loading, Quit

int LoadingState::_OnTick(float) {
    return VantorEngine::OS::IsEditor() ? LauncherStateType::Quit : LauncherStateType::UnZip;
}

// Quit ends the launcher and not the program: entering it makes the game the current application.
void QuitState::_OnEnter(FSMEvent*, int) { Content()->LauncherCompleted(); }

}  // namespace Client::Launcher
