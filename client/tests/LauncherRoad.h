#pragma once
// The launcher's road to the game in a test, as the main job takes it: nginx over the build's
// content server tree (one for the whole test process), the built-in resources installed into
// the test root with that server, transfers settled before each frame and the download prompt
// answered by a user.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/launcher/UIDownload.h"
#include "contentserver/ContentServer.h"
#include "engine/Console.h"
#include "client/Game.h"
#include "client/Main.h"
#include "platform/Application.h"
#include "platform/EngineLoop.h"
#include "platform/HostBridge.h"
#include "platform/assets/Resources.h"
#include "run/RunLauncher.h"

namespace LauncherRoad {

// Started on first use from the test's (main) thread, which outlives it; stopped, and its work
// folder removed, at exit.
inline VantorTools::ContentServer& DemoServer() {
    struct Holder {
        std::string folder = (std::filesystem::temp_directory_path() / ("vantor-entry-nginx-" + std::to_string(::getpid()))).string();
        VantorTools::ContentServer server{{VANTOR_CONTENT_SERVER_DIR, folder}};
        ~Holder() {
            server.Stop();
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    static Holder holder;
    return holder.server;
}

class Road {
public:
    // `servers` empty: the demo nginx. Installs the built-in resources and watches the window.
    explicit Road(std::vector<std::string> servers = {}, bool cancel = false) : user_(cancel) {
        if (servers.empty()) {
            auto& nginx = DemoServer();
            if (!nginx.Running() && !nginx.Start()) ADD_FAILURE() << "nginx: " << nginx.Error();
            servers.push_back(nginx.BaseUrl());
        }
        Platform::Resources::ResetForTests();
        Platform::Resources::SetFolder(Platform::Application::dataPath() + "/Resources");
        const std::string error = Run::InstallBuiltin(VANTOR_BUILTIN_DIR, servers);
        EXPECT_EQ(error, "");
        host_ = std::make_shared<Platform::DesktopHost>(Platform::Application::persistentDataPath());
        Platform::HostBridge::SetActivity(host_);
        Client::Launcher::UIDownload::SetWatcher([this](const std::string& line) {
            lines.push_back(line);
            VantorEngine::Console::Log("[launcher] " + line);
            user_.Watch(line);
        });
    }
    ~Road() {
        Client::Launcher::UIDownload::SetWatcher(nullptr);
        Platform::HostBridge::SetActivity(nullptr);
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // One frame of the main job; false once a quit was requested.
    bool Frame(Platform::EngineLoop& loop) {
        if (Platform::Application::quitRequested()) return false;
        if (!InGame()) { EXPECT_TRUE(Run::SettleWebRequests()); }
        loop.RunFrame();
        ++frames;
        user_.AfterFrame();
        return true;
    }
    // Frames until the game is the application; false when it never was within `limit`.
    bool RunToGame(Platform::EngineLoop& loop, int limit = 300) {
        while (!InGame() && frames < limit && Frame(loop)) {
        }
        return InGame();
    }
    static bool InGame() { return Client::Main::_Application == &Client::Game::Instance(); }
    bool Cancelled() const { return user_.Cancelled(); }

    int frames = 0;
    std::vector<std::string> lines;  // the window's lines

private:
    Run::PromptAnswerer user_;
    std::shared_ptr<Platform::DesktopHost> host_;
};

}  // namespace LauncherRoad
