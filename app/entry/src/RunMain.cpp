// The headless client: runs the entry object for a bounded number of frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entry/Game.h"
#include "entry/Main.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/HostBridge.h"

namespace {

#ifndef VANTOR_DEMO_CONTENT
#define VANTOR_DEMO_CONTENT ""
#endif
#ifndef VANTOR_RUN_ROOT
#define VANTOR_RUN_ROOT "./vantor_root"
#endif

// Each default holds when its option is absent, and a repeated option overwrites the earlier
// value. An empty root or content makes main skip the matching path call.
struct Options {
    int frames = 300;
    std::string root = VANTOR_RUN_ROOT;
    std::string content = VANTOR_DEMO_CONTENT;
    bool wallClock = false;
    bool quiet = false;
};

void Usage() {
    std::puts(
        "usage: vantor_client_run [--frames N] [--root DIR] [--content DIR] [--wall-clock] [--quiet]\n"
        "  --frames N    frames to run (default 300) unless the scripts quit first\n"
        "  --root DIR    folder holding the data, persistent and cache folders (default: the build's run folder)\n"
        "  --content DIR the packaged content folder (default: the demo content the build made)\n"
        "  --wall-clock  run on the real clock instead of a simulated 60 Hz clock\n"
        "  --quiet       do not copy log lines to standard output");
}

// Walks the arguments from index 1 and stores values as it goes, so o may be partly changed when a
// later argument fails. False means a usage error already explained on standard error, which main
// turns into exit status 2; help ends the process with 0 from in here.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i onto it, so the loop does not
        // read it again as an option: after "--root --quiet" the root is "--quiet". With no
        // argument left it returns null.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves end on the x and
            // is refused. A number too large for long comes back as the largest long, which the
            // upper bound refuses; the bound also keeps the cast to int exact.
            if (*v == '\0' || *end != '\0' || n < 0 || n > 100000000) {
                std::fprintf(stderr, "--frames needs a whole number, not '%s'\n", v);
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--root") {
            const char* v = value("--root");
            if (!v) return false;
            o.root = v;
        } else if (a == "--content") {
            const char* v = value("--content");
            if (!v) return false;
            o.content = v;
        } else if (a == "--wall-clock") {
            o.wallClock = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    // The root is set before persistentDataPath is read below, so DesktopHost gets the path that
    // belongs to the chosen root.
    if (!options.root.empty()) Platform::Application::SetRoot(options.root);
    if (!options.content.empty()) Platform::Application::SetStreamingAssetsPath(options.content);
    Platform::EngineConsole::SetEcho(!options.quiet);
    // A desktop run has no phone host; it still knows its free disk space.
    Platform::HostBridge::SetActivity(std::make_shared<Platform::DesktopHost>(Platform::Application::persistentDataPath()));

    Platform::EngineLoopOptions loopOptions;
    loopOptions.simulatedClock = !options.wallClock;
    Platform::EngineLoop loop(loopOptions);
    try {
        loop.Create<Client::Main>("Main");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start-up failed: %s\n", Platform::ExceptionMessage(e).c_str());
        return 1;
    }

    bool reportedSwitch = false;
    int frame = 0;
    // The count goes up before quitRequested is asked again, so a quit during the fifth frame
    // leaves frame at 5.
    for (; frame < options.frames && !Platform::Application::quitRequested(); ++frame) {
        loop.RunFrame();
        if (!reportedSwitch && Client::Main::_Application == &Client::Game::Instance()) {
            std::printf("[run] switched from the launcher to the game in frame %d\n", frame + 1);
            reportedSwitch = true;
        }
    }
    // Read before Shutdown, so the exit status tells the state the last frame left. Being the
    // current application is not enough: the game must also be inited.
    bool inGame = Client::Main::_Application == &Client::Game::Instance() && Client::Game::Instance().IsInited();
    loop.Shutdown();
    std::printf("[run] %d frames run; %s\n", frame, inGame ? "the game was running" : "the game never started");
    return inGame ? 0 : 1;
}
