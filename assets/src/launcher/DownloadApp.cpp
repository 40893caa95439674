#include "assets/launcher/DownloadApp.h"

#include "app/SystemApi.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/Console.h"
#include "engine/OS.h"
#include "platform/Application.h"

namespace VantorEngine {

namespace M = DownloadMessages;
using Client::Launcher::UIDownload;
using Client::Launcher::UILocaleConfig;

void DownloadApp::Tick(float) {
    if (phase == DownloadPhase::Default) _DownloadApp();
}

void DownloadApp::_DownloadApp() {
    phase = DownloadPhase::AppDownloading;
    const std::string builtIn = CdnServerFileTools::Instance().ProductVersion();
    const std::string configured = ConfigFileTools::Instance().GetConfigFile().ProductVersion;
    Console::Log(M::ProductVersions, builtIn, configured);
    if (configured.empty() || configured == builtIn) {
        _needUpdateApp = false;
        Done = true;
        return;
    }
    std::weak_ptr<Downloader> weak = weak_from_this();
    UIDownload::Instance().ShowMessageBox(
        UILocaleConfig::GoAppStore(),
        [weak] {
            if (auto self = std::static_pointer_cast<DownloadApp>(weak.lock())) self->_GotoAppStore();
        },
        UILocaleConfig::OKButton());
}

void DownloadApp::_GotoAppStore() {
    switch (OS::runtimeTarget()) {
        case OS::RuntimeTarget::iOS: Platform::Application::Quit(); break;
        case OS::RuntimeTarget::Android: {
            const std::string& path = ConfigFileTools::Instance().GetConfigFile().ProductPath;
            // Only a web address is handed to the host; anything else could start another program.
            VantorSystem::SystemUtils::OpenUrl(path);  // logs and opens nothing for another scheme
            Platform::Application::Quit();
            break;
        }
        default: break;
    }
}

}  // namespace VantorEngine
