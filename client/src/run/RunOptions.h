#pragma once
// The headless runner's options and exit statuses. Both are single tables: --help prints them,
// the parser reads the option table and the log's start line shows every option from it, so a
// new option is one row here and nothing else.
#include <cstdio>
#include <string>
#include <vector>

#include "characters/CombatRandom.h"
#include "platform/EngineLoop.h"

namespace Run {

struct RunOptions {
    int seed = Client::CombatRandom::DefaultSeed;
    // Enough for the whole demo; the scripts quit once it is over.
    int frames = 9000;
    std::string root;
    std::string content;
    // Content servers named by the user, in order; empty: the runner starts its own.
    std::vector<std::string> contentServers;
    bool cancelDownload = false;
    bool wallClock = false;
    // Test support: the seed of the simulated clock's schedule of long frames; -1 for none.
    int frameHitches = -1;
    bool quiet = false;
    // A JSON line per frame of what the presentation shows; empty for none.
    std::string presentationTrace;
    bool help = false;
    std::string loginUrl;  // empty: the runner starts the development server
    bool offline = false;
    // Control commands for the run's development server, one a line, applied before the game starts.
    std::string netFaults;
    int bots = 0;
    int botSeconds = 10;
    // Console lines: "-" for standard input, else a file; empty for none.
    std::string console;
    // A developer scene run instead of the game ("character", "sound", "gfx"); empty for none.
    std::string scene;
    // The scene's input script; empty for none.
    std::string input;
};

struct OptionRow {
    const char* name;   // "--frames"
    const char* value;  // the value's placeholder ("N"), or nullptr for a switch
    const char* help;
    // Takes the option (the value is empty for a switch); returns an error text, empty when taken.
    std::string (*take)(RunOptions& options, const std::string& value);
    // The option as the start line shows it, without its name; empty leaves it out (a switch
    // that is off).
    std::string (*show)(const RunOptions& options);
    // Options of the game's launcher, network and console, which a scene does not run.
    bool gameOnly = false;
};

const std::vector<OptionRow>& OptionTable();

enum class RunStatus : int {
    GameRan = 0,
    NeverStarted = 1,
    Usage = 2,
    UnusableFolder = 3,
    ContentServerFailed = 4,
    LoginFailed = 5,
    ShutdownFailed = 6,
    BudgetRanOut = 7,
    GameFailed = 8,
    ScriptsFailed = 9,
    RootInUse = 10,
    // Stopped by signal N: the status is this plus N.
    Signalled = 128,
};

struct StatusRow {
    RunStatus status;
    const char* meaning;
};

const std::vector<StatusRow>& StatusTable();

// Defaults for the folders come from the build; the table reads the arguments over them.
// Returns an error text (empty on success); options that cannot go together are errors too.
std::string ParseOptions(int argc, char** argv, RunOptions& options);

void PrintUsage(std::FILE* out);

// "--frames 300 --root DIR ...": every option that is set, in table order.
std::string ShowOptions(const RunOptions& options);

// The frame loop's clock for a run. The trees' random source is seeded with the local time, so a
// simulated run also pins that time (2020-01-01 in ticks, plus the run seed): the same seed gives
// the same run.
Platform::EngineLoopOptions RunLoopOptions(const RunOptions& options);

}  // namespace Run
