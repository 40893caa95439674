// The headless client: checks its folders, runs the entry object for a bounded number of
// frames and says how the run ended, in the log and on standard output.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <memory>
#include <string>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/ResourceMapping.h"
#include "assets/launcher/CdnFileDownloader.h"
#include "assets/launcher/UIDownload.h"
#include "client/ScriptRunOptions.h"
#include "engine/Console.h"
#include "engine/FileWrites.h"
#include "engine/VantorLogger.h"
#include "client/Game.h"
#include "client/Main.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/HostBridge.h"
#include "platform/assets/Resources.h"
#include "platform/behaviortree/Workspace.h"
#include "presentation/PresentationTrace.h"
#include "network/NetManager.h"
#include "run/RunChecks.h"
#include "run/RunConsole.h"
#include "run/RunGuards.h"
#include "run/RunLauncher.h"
#include "run/RunNetwork.h"
#include "run/RunOptions.h"
#include "run/RunReport.h"
#include "run/RunScene.h"
#ifdef VANTOR_HAVE_CONTENT_SERVER
#include "contentserver/ContentServer.h"
#endif

namespace {

#ifndef VANTOR_DEMO_CONTENT
#define VANTOR_DEMO_CONTENT ""
#endif
#ifndef VANTOR_RUN_ROOT
#define VANTOR_RUN_ROOT "./vantor_root"
#endif
#ifndef VANTOR_BUILTIN_DIR
#define VANTOR_BUILTIN_DIR ""
#endif
#ifndef VANTOR_CONTENT_SERVER_DIR
#define VANTOR_CONTENT_SERVER_DIR ""
#endif
#ifndef VANTOR_BUILD_VERSION
#define VANTOR_BUILD_VERSION "unknown"
#endif

constexpr const char* Program = "vantor_client_run";

using Run::RunStatus;
using VantorEngine::Console;

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// The log is closed by the time the outcome is known, so the end line is added to its file
// directly; standard output always gets it, even with --quiet, so a caller sees the outcome.
void EndLine(const std::string& text) {
    const std::string line = Console::_BuildLogMessage(text);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    VantorEngine::VantorLogger::AppendLine(line);
}

// Lines a full disk kept out of the log are said at the end, never passed over.
std::string LostLogLines() {
    const std::uint64_t lost = VantorEngine::VantorLogger::LostLines();
    if (lost == 0) return {};
    return std::to_string(lost) + (lost == 1 ? " log line" : " log lines") + " could not be written to " +
           VantorEngine::VantorLogger::LOG_FILE_PATH() + " (" + VantorEngine::VantorLogger::LostLinesReason() + ")";
}

void SayOnStandardError(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", Program, line.c_str());
    std::fflush(stderr);
}

int Fail(RunStatus status, const std::string& line) {
    SayOnStandardError(line);
    return static_cast<int>(status);
}

// The file a tree's name stands for, when the mapping names one.
std::string TreeFile(const std::string& tree) {
    const std::string localPath = std::string(VantorEngine::ResourceConstants::AIConfigDirectory) + tree +
                                  VantorEngine::ResourceConstants::AIConfigSuffix;
    VantorEngine::MappingItemPtr item;
    if (!VantorEngine::LoadResourceUrlUtils::GetResourceMapping().TryGetMappingItem(localPath, item) || !item) return {};
    return item->GetFullPath();
}

// What ends a run before its frames are used up, other than the scripts quitting: heard of
// during a frame, acted on at its end.
struct Fatal {
    RunStatus status = RunStatus::GameRan;
    std::string outcome;  // for the end line, and for standard error unless a signal
    int signal = 0;

    bool Set() const { return signal != 0 || !outcome.empty(); }
    int Status() const { return signal != 0 ? static_cast<int>(RunStatus::Signalled) + signal : static_cast<int>(status); }
};

// The first thing that ends the run holds; what follows from it does not replace it.
void Note(Fatal& fatal, RunStatus status, const std::string& outcome) {
    if (fatal.Set()) return;
    fatal.status = status;
    fatal.outcome = outcome;
    SayOnStandardError(outcome);
}

// A downloaded file the game could not read goes, so the next start's download brings it back.
std::string Removed(const std::string& failure) {
    const std::string file = Run::RemoveDamagedDownload(failure);
    if (file.empty()) return {};
    Console::LogWarning("[run] " + file + " removed: it is fetched again at the next start");
    return "; the file was removed and is fetched again at the next start";
}

void CheckFatal(Fatal& fatal, const std::string& treeFailure) {
    if (fatal.Set()) return;
    if (const int signal = Run::StopSignal(); signal != 0) {
        fatal.signal = signal;
        fatal.outcome = "stopped by signal " + std::to_string(signal);
        return;
    }
    if (const std::string& disk = VantorEngine::LoadResourceUrlUtils::DiskFailure(); !disk.empty()) {
        Note(fatal, RunStatus::UnusableFolder, "the root cannot be used: " + disk);
    } else if (const std::string& failure = Client::Game::Instance().StartFailure(); !failure.empty()) {
        Note(fatal, RunStatus::GameFailed, "the game failed to start: " + failure + Removed(failure));
    } else if (!treeFailure.empty()) {
        Note(fatal, RunStatus::GameFailed, treeFailure + Removed(treeFailure));
    } else if (Client::ScriptRunOptions::RunFailed) {
        Note(fatal, RunStatus::ScriptsFailed, "the scripts ended the run as failed: " + Client::ScriptRunOptions::FailReason);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Run::RunOptions options;
    options.root = VANTOR_RUN_ROOT;
    options.content = VANTOR_DEMO_CONTENT;
    if (std::string error = Run::ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", Program, error.c_str());
        Run::PrintUsage(stderr);
        return static_cast<int>(RunStatus::Usage);
    }
    if (options.help) {
        Run::PrintUsage(stdout);
        return 0;
    }
    Client::Main::RunSeed = options.seed;
    if (!options.root.empty()) Platform::Application::SetRoot(options.root);
    if (!options.content.empty()) Platform::Application::SetStreamingAssetsPath(options.content);
    if (std::string e = Run::CheckRoot(); !e.empty()) return Fail(RunStatus::UnusableFolder, e);
    // Before anything is written into the root: two runs there would mix their logs, downloads
    // and servers.
    Run::RootLock rootLock;
    if (std::string e = rootLock.Take(Platform::Application::root()); !e.empty()) {
        return Fail(rootLock.HeldByAnother() ? RunStatus::RootInUse : RunStatus::UnusableFolder, e);
    }
    if (options.bots > 0) return Run::RunBots(options);
    if (std::string e = Run::CheckContent(); !e.empty()) return Fail(RunStatus::UnusableFolder, e);
    if (!options.offline && !options.loginUrl.empty()) {
        if (std::string e = Run::CheckCodecSettings(Run::CodecSettingsPath()); !e.empty()) {
            return Fail(RunStatus::UnusableFolder, e);
        }
    }
    if (!options.scene.empty()) {
        const Run::SceneOutcome scene = Run::RunScene(options);
        if (scene.status == RunStatus::Usage || scene.status == RunStatus::NeverStarted) return Fail(scene.status, scene.text);
        EndLine("[run] end: " + std::to_string(scene.frames) + " frames run, " + scene.text + ", exit status " +
                std::to_string(static_cast<int>(scene.status)));
        return static_cast<int>(scene.status);
    }
    Run::ConsoleFeeder console;
    if (!options.console.empty()) {
        if (std::string e = console.Open(options.console); !e.empty()) return Fail(RunStatus::Usage, e);
    }
    // Tests fill the disk through the writes of the log and of the whole-file replace: a real
    // full disk needs mount rights.
    if (const char* room = std::getenv("VANTOR_TEST_DISK_ROOM"); room && *room) {
        VantorEngine::FileWrites::SetForTests(VantorEngine::FileWrites::DiskWithRoom(std::strtoull(room, nullptr, 10)));
    }
    // From here a stop signal ends the run after the frame, with its end line.
    Run::InstallStopSignals();
    Run::ErrorTally errors;
    Fatal fatal;

    // The content servers: the user's, or nginx over the build's server tree, for this run only.
#ifdef VANTOR_HAVE_CONTENT_SERVER
    std::unique_ptr<VantorTools::ContentServer> contentServer;
#endif
    std::vector<std::string> servers = options.contentServers;
    if (servers.empty()) {
#ifdef VANTOR_HAVE_CONTENT_SERVER
        contentServer = std::make_unique<VantorTools::ContentServer>(VantorTools::ContentServer::Options{
            VANTOR_CONTENT_SERVER_DIR, Platform::Application::temporaryCachePath() + "/content-server"});
        // Launched only: nginx comes up while the engine starts, and is waited for before the
        // first frame, when the launcher may ask it.
        if (!contentServer->Launch()) {
            return Fail(RunStatus::ContentServerFailed, "the content server could not be started: " + contentServer->Error());
        }
        servers.push_back(contentServer->BaseUrl());
#else
        return Fail(RunStatus::ContentServerFailed, "this build has no content server; name one with --content-server URL");
#endif
    }
    // The built-in resources ship with the application: installed into the data folder.
    if (std::string e = Run::InstallBuiltin(VANTOR_BUILTIN_DIR, servers); !e.empty()) {
        return Fail(RunStatus::UnusableFolder, e);
    }

    Platform::EngineConsole::SetEcho(!options.quiet);
    // With no screen, the launcher window's progress is told in the log, and a user who
    // answers its download prompt and its error boxes stands in front of it.
    Run::PromptAnswerer user(options.cancelDownload, /*pressErrorBoxes=*/true);
    Client::Launcher::UIDownload::SetWatcher([&user](const std::string& line) {
        Console::Log("[launcher] " + line);
        user.Watch(line);
    });
    // A desktop run has no phone host; it still knows its free disk space, and online it signs
    // the run's account in.
    auto host = std::make_shared<Platform::DesktopHost>(Platform::Application::persistentDataPath());
    Platform::HostBridge::SetActivity(host);
    Run::OnlineRun online;
    if (std::string e = Run::StartOnline(options, online, *host); !e.empty()) return Fail(online.failStatus, e);
    std::optional<int32_t> loginResult;
    Client::NetManager::GameHooks().loginFinished = [&loginResult](int32_t code) {
        loginResult = code;
        Console::Log("[run] login finished: " + Client::LoginResultName(code));
    };
    // The game goes on without a tree it cannot load; a headless run is there to show it works.
    std::string treeFailure;
    Platform::BehaviorTree::Workspace::Instance().SetLoadFailureHook([&treeFailure](const std::string& tree, const std::string& line) {
        if (!treeFailure.empty()) return;
        const std::string file = TreeFile(tree);
        // The reason without the runtime's own lead, which names the tree again.
        const std::string lead = "'" + tree + "': ";
        const size_t at = line.find(lead);
        const std::string reason = at == std::string::npos ? line : line.substr(at + lead.size());
        treeFailure = "the behaviour tree " + tree + (file.empty() ? "" : " (" + file + ")") + " cannot be loaded: " + reason;
    });

    // Until the log file is known to be open, a quiet run keeps its lines for standard output.
    std::optional<Run::HeldLines> heldLines;
    if (options.quiet) heldLines.emplace();
    Platform::EngineLoop loop(Run::RunLoopOptions(options));
    try {
        loop.Create<Client::Main>("Main");
    } catch (const std::exception& e) {
        return Fail(RunStatus::NeverStarted, std::string("start-up failed: ") + Platform::ExceptionMessage(e));
    }
    const bool logged = VantorEngine::VantorLogger::IsOpen();
    if (!logged) {
        SayOnStandardError("no log can be written in " + Platform::Application::persistentDataPath() + " (" +
                           VantorEngine::VantorLogger::LOG_FILE_PATH() + " and " + VantorEngine::VantorLogger::OLD_LOG_FILE_PATH() +
                           " cannot be used); the log goes to standard output only");
        if (heldLines) heldLines->WriteTo(stdout);
        Platform::EngineConsole::SetEcho(true);
    }
    heldLines.reset();
    const std::string started = UtcNow();
    Console::Log("[run] start " + started + ", build " + VANTOR_BUILD_VERSION + ", options: " + Run::ShowOptions(options));

    std::unique_ptr<Client::PresentationTrace> trace;
    if (!options.presentationTrace.empty()) {
        // The trace appends: its run line tells this run's frames from an earlier run's.
        trace = std::make_unique<Client::PresentationTrace>(
            options.presentationTrace,
            "{\"run\":{\"seed\":" + std::to_string(options.seed) + ",\"start\":\"" + started + "\"}}");
    }
#ifdef VANTOR_HAVE_CONTENT_SERVER
    if (contentServer) {
        const int launchedPort = contentServer->Port();
        if (!contentServer->WaitUntilReady()) {
            return Fail(RunStatus::ContentServerFailed, "the content server could not be started: " + contentServer->Error());
        }
        // Started again on another port (the first was taken meanwhile): the list names the new one.
        if (contentServer->Port() != launchedPort) {
            if (std::string e = Run::WriteServerList(VANTOR_BUILTIN_DIR, {contentServer->BaseUrl()}); !e.empty()) {
                return Fail(RunStatus::UnusableFolder, e);
            }
        }
    }
#endif
    bool reportedSwitch = false;
    Run::TransferWatch transfers;
    int frame = 0;
    CheckFatal(fatal, treeFailure);
    while (!fatal.Set() && frame < options.frames && !Platform::Application::quitRequested()) {
        // While the launcher downloads, or the scripts fetch the notice again, each frame starts
        // with every transfer finished, so the frames of the log do not depend on the network's
        // timing.
        const bool launching = Client::Main::_Application != &Client::Game::Instance();
        if ((launching || Client::CdnFileDownloader::Downloading()) &&
            transfers.SettleFrame([] { return Run::StopSignal() != 0; })) {
            const std::string warning = Run::TransferWatch::Warning;
            Console::LogWarning(warning);
            SayOnStandardError(warning.substr(std::char_traits<char>::length("[run] ")));
        }
        loop.RunFrame();
        ++frame;
        user.AfterFrame();
        if (trace) trace->WriteFrame();
        if (online.settle) online.settle->AfterFrame(Client::NetManager::Instance());
        // Online, the lines wait for the login's end, so commands that talk to the server can.
        if (!options.console.empty()) console.AfterFrame(options.offline || loginResult.has_value());
        if (!reportedSwitch && Client::Main::_Application == &Client::Game::Instance()) {
            Console::Log("[run] switched from the launcher to the game in frame {0}", frame);
            reportedSwitch = true;
        }
        CheckFatal(fatal, treeFailure);
    }
    if (fatal.signal != 0) {
        if (const std::string stopped = Run::StoppedDownload(fatal.signal); !stopped.empty()) Console::Log(stopped);
    }
    Client::Game& game = Client::Game::Instance();
    // A game whose start failed is not inited, so the entry object will not release it; what its
    // earlier steps started is released here, once, as at any other end.
    const bool startFailed = Client::Main::_Application == &game && !game.IsInited() && !game.StartFailure().empty();
    if (startFailed) game.Release();
    const bool inGame = Client::Main::_Application == &game && game.IsInited();
    // The demo's scripts quit once it is over; a budget that ends first cut the demo short.
    const bool scriptsQuit = Platform::Application::quitRequested();
    Run::ReportServerRequests(online);
    std::string shutdownFailure;
    try {
        loop.Shutdown();
    } catch (const std::exception& e) {
        shutdownFailure = Platform::ExceptionMessage(e);
    }
    Platform::BehaviorTree::Workspace::Instance().SetLoadFailureHook(nullptr);

    RunStatus status = RunStatus::GameRan;
    std::string outcome = "the game was running";
    if (fatal.Set()) {
        outcome = fatal.outcome;
    } else if (!inGame) {
        status = RunStatus::NeverStarted;
        if (user.Cancelled()) {
            outcome = "the download was cancelled, the game never started";
        } else if (!user.ErrorBox().empty()) {
            const std::string meaning = Run::ErrorBoxMeaning(user.ErrorBox());
            outcome = "the launcher stopped behind its error box \"" + user.ErrorBox() + "\"" +
                      (meaning.empty() ? "" : " (" + meaning + ")") + ", the game never started";
        } else if (!scriptsQuit && frame >= options.frames) {
            status = RunStatus::BudgetRanOut;
            outcome = "the frames ran out in the launcher, the game never started";
            SayOnStandardError("the frames (" + std::to_string(options.frames) + ") ran out in the launcher: the game never started");
        } else {
            outcome = "the game never started";
        }
    }
    if (!shutdownFailure.empty()) {
        if (status == RunStatus::GameRan && !fatal.Set()) status = RunStatus::ShutdownFailed;
        outcome += ", the shutdown failed: " + shutdownFailure;
    } else if ((inGame || startFailed) && game.FailedReleaseSteps() > 0) {
        if (!fatal.Set()) status = RunStatus::ShutdownFailed;
        outcome += ", failed release steps: " + std::to_string(game.FailedReleaseSteps());
    }
    if (loginResult && *loginResult != 0 && status == RunStatus::GameRan && !fatal.Set()) {
        status = RunStatus::LoginFailed;
        outcome += ", the login failed (" + Client::LoginResultName(*loginResult) + ")";
    }
    if (inGame && !scriptsQuit && status == RunStatus::GameRan && !fatal.Set()) {
        status = RunStatus::BudgetRanOut;
        outcome += ", the frames ran out before the demo ended";
    }
    if (options.cancelDownload && !user.Cancelled()) outcome += ", --cancel-download found no download prompt to cancel";
    if (const std::string lost = LostLogLines(); !lost.empty()) outcome += ", " + lost;
    const int exitStatus = fatal.Set() ? fatal.Status() : static_cast<int>(status);
    Client::Launcher::UIDownload::SetWatcher(nullptr);
#ifdef VANTOR_HAVE_CONTENT_SERVER
    if (contentServer) contentServer->Stop();
#endif
    EndLine("[run] end: " + std::to_string(frame) + " frames run, " + outcome + ", exit status " + std::to_string(exitStatus));
    if (!options.quiet) Run::PrintSummary(stderr, outcome, exitStatus, errors, logged ? VantorEngine::VantorLogger::LOG_FILE_PATH() : "");
    return exitStatus;
}
