#pragma once
// The first application: prepares the game's files, then hands over to the game. Until the
// download states land its machine has only the start and quit states, so it hands over on
// its first tick.
#include "app/IApplication.h"

namespace Client::Launcher {

struct LauncherStateType {
    static constexpr int Default = 0;
    static constexpr int Start = 1;
    static constexpr int Quit = 25;
};

class Launcher : public Client::IApplication {
public:
    bool IsInited() const override { return isInited_; }
    void Init() override;
    void Release() override { isInited_ = false; }
    void Tick(float deltaTime) override;
    void LateTick(float deltaTime) override {}
    void FixedTick(float deltaTime) override {}
    void OnApplicationFocus(bool focus) override {}
    void OnApplicationPause(bool pause) override {}

    int CurrentStateType() const { return state_; }
    // Asks the entry object to switch to the game.
    void LauncherCompleted();

private:
    void _ChangeState(int next);
    bool isInited_ = false;
    int state_ = LauncherStateType::Default;
};

}  // namespace Client::Launcher
