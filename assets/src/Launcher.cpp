/*
 * Runs a two-step launch: Init shows the unzip window, and the next Tick hands the application
 * over to the game.
 */
#include "assets/Launcher.h"

#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"

#include "entry/Game.h"
#include "entry/Main.h"

namespace Client::Launcher {

void Launcher::Init() {
    state_ = LauncherStateType::Default;
    _ChangeState(LauncherStateType::Start);
    isInited_ = true;
}

void Launcher::Tick(float deltaTime) {
    // Once the state is Quit this test fails, so later ticks do not hand over a second time.
    if (state_ == LauncherStateType::Start) _ChangeState(LauncherStateType::Quit);
}

void Launcher::_ChangeState(int next) {
    state_ = next;
    if (next == LauncherStateType::Start) {
        // The window stays up until the game's scripts hide it.
        UIDownload& window = UIDownload::Instance();
        window.Show();
        window.ShowUnZipTips(UILocaleConfig::UnZip());
    }
    if (next == LauncherStateType::Quit) LauncherCompleted();
}

void Launcher::LauncherCompleted() { Client::Main::ChangeApplication(&Client::Game::Instance()); }

}  // namespace Client::Launcher
