#pragma once
// The first application: prepares the game's files (window, first-run unpack, configuration
// and mapping, version check, resource download), then hands over to the game. Each step is
// one state of a machine ticked once a frame; a failing step stays behind its message box.
#include <map>
#include <memory>

#include "app/IApplication.h"
#include "engine/FiniteStateMachine.h"

namespace VantorEngine {
class Downloader;
class DownloadApp;
}  // namespace VantorEngine

namespace Client::Launcher {

class Launcher;

// The values are the numbers the log shows on every change.
struct LauncherStateType : VantorEngine::FSM::FSMStateType {
    static constexpr int Start = 1;
    static constexpr int PreDownload = 5;
    static constexpr int DownloadApp = 9;
    static constexpr int DownloadResources = 10;
    static constexpr int Loading = 15;
    static constexpr int UnZip = 20;
    static constexpr int Quit = 25;
};

using LauncherMachine = VantorEngine::FSM::FiniteStateMachine<Launcher*>;

// The default state and the base of the others: every change is logged with the state's number.
class LauncherState : public LauncherMachine::FSMState {
public:
    LauncherState(Launcher* launcher, int stateType) : FSMState(launcher, stateType) {}
    void Enter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void Exit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override;

protected:
    int _OnTick(float deltaTime) override;
};

class StartState : public LauncherState {
public:
    explicit StartState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::Start) {}

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override {}
    int _OnTick(float deltaTime) override;
};

class UnZipState : public LauncherState {
public:
    explicit UnZipState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::UnZip) {}

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override;
    int _OnTick(float deltaTime) override;
};

class PreDownloadState : public LauncherState {
public:
    explicit PreDownloadState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::PreDownload) {}
    const std::shared_ptr<VantorEngine::Downloader>& Step() const { return _downloader; }

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override;
    int _OnTick(float deltaTime) override;

private:
    std::shared_ptr<VantorEngine::Downloader> _downloader;
};

class DownloadAppState : public LauncherState {
public:
    explicit DownloadAppState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::DownloadApp) {}
    const std::shared_ptr<VantorEngine::DownloadApp>& Step() const { return _downloader; }

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override;
    int _OnTick(float deltaTime) override;

private:
    std::shared_ptr<VantorEngine::DownloadApp> _downloader;
};

class DownloadResourcesState : public LauncherState {
public:
    explicit DownloadResourcesState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::DownloadResources) {}
    const std::shared_ptr<VantorEngine::Downloader>& Step() const { return _downloader; }
    // Quits the application.
    void _Restart();

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(VantorEngine::FSM::FSMEvent* e, int nextStateType) override;
    int _OnTick(float deltaTime) override;

private:
    std::shared_ptr<VantorEngine::Downloader> _downloader;
};

class LoadingState : public LauncherState {
public:
    explicit LoadingState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::Loading) {}

protected:
    int _OnTick(float deltaTime) override;
};

class QuitState : public LauncherState {
public:
    explicit QuitState(Launcher* launcher) : LauncherState(launcher, LauncherStateType::Quit) {}

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
};

// One instance of each state, made once; re-entering a state reuses it.
class LauncherFSM : public LauncherMachine {
public:
    explicit LauncherFSM(Launcher* launcher);
    LauncherState* State(int stateType) const;

protected:
    StatePtr _CreateState(int stateType) override;
    StatePtr _CreateDefaultState() override;

private:
    std::map<int, StatePtr> _states;
};

class Launcher : public Client::IApplication {
public:
    bool IsInited() const override { return isInited_; }
    void Init() override;
    // The window stays on screen until the game's scripts hide it.
    void Release() override { isInited_ = false; }
    void Tick(float deltaTime) override;
    void LateTick(float deltaTime) override {}
    void FixedTick(float deltaTime) override {}
    void OnApplicationFocus(bool focus) override {}
    void OnApplicationPause(bool pause) override {}

    LauncherFSM* FSM() const { return fsm_.get(); }
    int CurrentStateType() const { return fsm_ ? fsm_->CurrentStateType() : LauncherStateType::Default; }
    // Asks the entry object to switch to the game.
    void LauncherCompleted();

private:
    bool isInited_ = false;
    std::unique_ptr<LauncherFSM> fsm_;
};

}  // namespace Client::Launcher
