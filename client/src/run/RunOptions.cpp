/*
 * Turns the command line into a RunOptions and back into text, driven by one static table whose
 * rows carry a function that takes a value and one that shows it. ParseOptions finds the row for
 * an argument, lets its take function check and store the value, and tests combinations only after
 * the last argument, so the order of options does not matter there. PrintUsage and ShowOptions
 * walk the same table in row order. RunLoopOptions then turns the parsed clock settings into the
 * frame loop's options and, on the simulated clock, also replaces the trees' time source.
 */
#include "run/RunOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "debug/scenes/DevScenes.h"
#include "run/FrameHitches.h"
#include "encounters/TreeAgentManager.h"
#include "platform/web/WebRequest.h"

namespace Run {

namespace {

constexpr const char* Program = "vantor_client_run";

// The whole text must be one decimal number in range: "12x" is refused because end stops at the x.
// On an error o.frames keeps its old value.
std::string TakeFrames(RunOptions& o, const std::string& v) {
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // The empty test comes on its own because strtol reads "" as 0 with end at the terminator,
    // which would pass as zero frames. The upper bound fits an int, so the cast below loses
    // nothing.
    if (v.empty() || *end != '\0' || errno != 0 || n < 0 || n > 100000000) {
        return "--frames needs a whole number from 0 to 100000000, not '" + v + "'";
    }
    o.frames = static_cast<int>(n);
    return {};
}

// Parsed as long long so that 2147483648 is read in full and refused by the bound even where long
// has 32 bits. The bound is the largest 32-bit int, which keeps the cast exact.
std::string TakeSeed(RunOptions& o, const std::string& v) {
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < 0 || n > 2147483647) {
        return "--seed needs a whole number from 0 to 2147483647, not '" + v + "'";
    }
    o.seed = static_cast<int>(n);
    return {};
}

// The number check for rows with their own bounds, both ends included: --bots passes 1 and 10000,
// so "0" is refused and "1" taken. The result is written only after the checks pass, and max must
// fit an int because the cast does not test it again.
std::string TakeCount(int& into, const char* name, const std::string& v, long min, long max) {
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < min || n > max) {
        return std::string(name) + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
               ", not '" + v + "'";
    }
    into = static_cast<int>(n);
    return {};
}

// Refuses only the empty value, as "--root=" gives; whether the folder exists is not looked at
// here.
std::string TakeFolder(std::string& into, const char* name, const std::string& v) {
    if (v.empty()) return std::string(name) + " needs a folder";
    into = v;
    return {};
}

// Appends instead of replacing, so repeating the option builds the list in command-line order.
// Slashes at the end are cut before storing, so a path joined on later does not get a double
// slash.
std::string TakeServer(RunOptions& o, const std::string& v) {
    if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
        return "--content-server needs an http:// or https:// address, not '" + v + "'";
    }
    // So the run never starts on an address no request can reach; a host stays one without the
    // slashes that follow it.
    if (const std::string why = Platform::WebRequest::HttpUrlProblem(v); !why.empty()) {
        return "--content-server needs an http:// or https:// address, not '" + v + "' (" + why + ")";
    }
    // The server list joins paths to it with a slash of its own.
    std::string url = v;
    while (url.size() > 1 && url.back() == '/') url.pop_back();
    o.contentServers.push_back(url);
    return {};
}

// ShowOptions writes the option's name once, before this text, so the name is repeated here
// between servers: for a and b the result is "a --content-server b", and the start line reads like
// the arguments as typed.
std::string ShowServers(const RunOptions& o) {
    std::string out;
    for (const auto& url : o.contentServers) out += (out.empty() ? "" : " --content-server ") + url;
    return out;
}

// The word itself is not printed, since ShowOptions writes just the name for a row without a
// value; it only has to be non-empty for the switch to be shown.
std::string ShowSwitch(bool on) { return on ? "on" : ""; }

}  // namespace

// Built at the first call and kept, so the row pointers ParseOptions holds stay valid. Row order
// is the order of the help text and the start line. The lambdas must capture nothing, because
// OptionRow holds plain function pointers. A row ending in true is game-only, and ParseOptions
// refuses it together with --scene.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> rows = {
        {"--seed", "N", "seed of every random draw of the fight, and of the bots' first questions (default 1)",
         &TakeSeed, [](const RunOptions& o) { return std::to_string(o.seed); }},
        {"--frames", "N", "frames to run (default 9000) unless the scripts quit first",
         &TakeFrames, [](const RunOptions& o) { return std::to_string(o.frames); }},
        {"--root", "DIR", "folder holding the data, persistent and cache folders (default: the build's run folder)",
         [](RunOptions& o, const std::string& v) { return TakeFolder(o.root, "--root", v); },
         [](const RunOptions& o) { return o.root; }},
        {"--content", "DIR", "the packaged content folder (default: the demo content the build made)",
         [](RunOptions& o, const std::string& v) { return TakeFolder(o.content, "--content", v); },
         [](const RunOptions& o) { return o.content; }},
        {"--content-server", "URL",
         "use this content server instead of starting one; repeat it for more servers, tried in order",
         &TakeServer, &ShowServers, true},
        {"--cancel-download", nullptr, "answer the download prompt with cancel (the run then ends before the game; without a prompt the "
         "game runs and the end line says so)",
         [](RunOptions& o, const std::string&) {
             // A switch ignores the value it is handed and returns an empty string, which means
             // taken.
             o.cancelDownload = true;
             return std::string();
         },
         [](const RunOptions& o) { return ShowSwitch(o.cancelDownload); }, true},
        {"--wall-clock", nullptr, "run on the real clock instead of a simulated 60 Hz clock",
         [](RunOptions& o, const std::string&) {
             o.wallClock = true;
             return std::string();
         },
         [](const RunOptions& o) { return ShowSwitch(o.wallClock); }},
        {"--frame-hitches", "SEED",
         "test support: on the simulated clock, one frame in 60, at places drawn from SEED, lasts 0.25 s or the "
         "longest frame the engine allows (its maximum delta, 1/3 s by default); the others 1/60 s",
         [](RunOptions& o, const std::string& v) { return TakeCount(o.frameHitches, "--frame-hitches", v, 0, 2147483647); },
         [](const RunOptions& o) { return o.frameHitches >= 0 ? std::to_string(o.frameHitches) : std::string(); }},
        {"--quiet", nullptr, "do not copy log lines to standard output nor end with a summary on standard error",
         [](RunOptions& o, const std::string&) {
             o.quiet = true;
             return std::string();
         },
         [](const RunOptions& o) { return ShowSwitch(o.quiet); }},
        {"--presentation-trace", "FILE", "append one JSON line per frame (after a line naming the run): camera rig, playing effects, sounds posted",
         [](RunOptions& o, const std::string& v) {
             // "--presentation-trace=" arrives here as an empty value. An empty field means no
             // trace, so without this check the option would be dropped silently.
             if (v.empty()) return std::string("--presentation-trace needs a file");
             o.presentationTrace = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.presentationTrace; }},
        {"--login-url", "TEMPLATE",
         "log in through this login server ({0} account, {1} platform, {2} server id, {3} device id) "
         "instead of starting the development server; its codec settings are <root>/netcodec.json",
         [](RunOptions& o, const std::string& v) {
             // Empty is the field's way of saying "start the development server", so an empty
             // template is an error rather than a silent return to the default.
             if (v.empty()) return std::string("--login-url needs a URL template");
             o.loginUrl = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.loginUrl; }, true},
        {"--offline", nullptr, "stay off the network (no server, no login; --login-url is ignored)",
         [](RunOptions& o, const std::string&) {
             o.offline = true;
             return std::string();
         },
         [](const RunOptions& o) { return ShowSwitch(o.offline); }, true},
        {"--net-faults", "FILE",
         "give the development server the control commands of FILE (one a line, # comments) before the game, "
         "e.g. fault 10101 1 drop: the first room request drops the connection (fault takes a request's id; hold, "
         "release and delay an answer's)",
         [](RunOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--net-faults needs a file");
             std::error_code ec;
             // These overloads return false through the error_code instead of throwing, so a path
             // that cannot be examined also ends in an error text. The second query only picks the
             // wording: a folder "is not a file", a missing path "does not exist".
             if (!std::filesystem::is_regular_file(v, ec)) {
                 return "--net-faults: the fault plan " + v +
                        (std::filesystem::exists(v, ec) ? " is not a file" : " does not exist");
             }
             // Opens the file just to learn whether it can be read; the temporary stream closes at
             // once, and the commands inside are not checked here.
             if (!std::ifstream(v)) return "--net-faults: the fault plan " + v + " cannot be read: " + std::strerror(errno);
             o.netFaults = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.netFaults; }, true},
        {"--bots", "N", "instead of the game, run N network bots against the development server, then their equal-work echo, and print both summaries",
         [](RunOptions& o, const std::string& v) { return TakeCount(o.bots, "--bots", v, 1, 10000); },
         [](const RunOptions& o) { return o.bots > 0 ? std::to_string(o.bots) : std::string(); }, true},
        {"--bot-seconds", "S", "how long the bots play, and the echo after them (default 10)",
         [](RunOptions& o, const std::string& v) { return TakeCount(o.botSeconds, "--bot-seconds", v, 1, 86400); },
         [](const RunOptions& o) { return o.bots > 0 ? std::to_string(o.botSeconds) : std::string(); }, true},
        {"--console", "-|FILE",
         "open the developer console and run its lines, from standard input (-) or a file (one a frame, # comments)",
         [](RunOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--console needs - or a file");
             o.console = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.console; }, true},
        {"--scene", "NAME",
         "run a developer scene instead of the game: character, sound or gfx (the launcher, network and console "
         "options do not go with it)",
         [](RunOptions& o, const std::string& v) {
             // Checking the name while parsing gives the user the list of scenes before any engine
             // work starts.
             if (!VantorEngine::DevScenes::IsScene(v)) {
                 return "--scene needs one of " + VantorEngine::DevScenes::NameList() + ", not '" + v + "'";
             }
             o.scene = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.scene; }},
        {"--input", "FILE", "the scene's input script: keys, mouse, pointer, axes and GUI clicks, one line a frame",
         [](RunOptions& o, const std::string& v) {
             // Only an empty name is refused here; a file that cannot be loaded shows up when
             // RunScene loads the script.
             if (v.empty()) return std::string("--input needs a file");
             o.input = v;
             return std::string();
         },
         [](const RunOptions& o) { return o.input; }},
        {"--help", nullptr, "print this text and exit",
         [](RunOptions& o, const std::string&) {
             // Sets the flag and lets parsing go on, so a bad option after --help still gives an
             // error text.
             o.help = true;
             return std::string();
         },
         [](const RunOptions&) { return std::string(); }},
    };
    return rows;
}

// PrintUsage lists these rows in this order, with the number taken from the enum value.
const std::vector<StatusRow>& StatusTable() {
    static const std::vector<StatusRow> rows = {
        {RunStatus::GameRan, "the game ran"},
        {RunStatus::NeverStarted, "the game never started: the download was cancelled, or the launcher stopped behind its error box (the end "
         "line says which, and what the box means)"},
        {RunStatus::Usage, "bad options, or a --net-faults file that cannot be read or holds a line the server refuses"},
        {RunStatus::UnusableFolder,
         "the root or content folder or the codec settings cannot be used, or the disk folder holds something other "
         "than a file where a downloaded file or a mapping belongs, or a mapping that cannot be read (a line on standard "
         "error says why)"},
        {RunStatus::ContentServerFailed, "the content server could not be started (a line on standard error says why)"},
        {RunStatus::LoginFailed, "the login failed (the log's \"[run] login finished\" line names the result)"},
        {RunStatus::ShutdownFailed, "the game ran but a step of its shutdown failed (see the log)"},
        {RunStatus::BudgetRanOut,
         "the frames ran out before the demo ended and the scripts quit (in the launcher too; the end line says where)"},
        {RunStatus::GameFailed,
         "the game failed to start, or a behaviour tree it needs cannot be loaded (a line on standard error names the "
         "step or the tree and the file; a downloaded file it names is removed and fetched again at the next start)"},
        {RunStatus::ScriptsFailed, "the scripts ended the run as failed (a line on standard error gives their reason)"},
        {RunStatus::RootInUse, "the root is in use by another run (a line on standard error names it and its process)"},
        {RunStatus::Signalled, "stopped by signal N (SIGINT 130, SIGTERM 143) after finishing the frame and the release"},
    };
    return rows;
}

// Stops at the first problem; options may by then hold values from earlier arguments, so they are
// complete only when the result is empty. A repeated option overwrites its earlier value, except
// --content-server, which adds to its list.
std::string ParseOptions(int argc, char** argv, RunOptions& options) {
    const auto& table = OptionTable();
    std::string gameOnly;  // the first game-only option given
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Rewritten before the prefix test, which refuses arguments that do not start with two
        // dashes.
        if (arg == "-h") arg = "--help";
        if (arg.rfind("--", 0) != 0) return "unexpected argument '" + arg + "'";
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so a value may hold more of them: "--root=/a=b"
        // gives the name "--root" and the value "/a=b".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionRow* row = nullptr;
        for (const auto& r : table) {
            if (name == r.name) row = &r;
        }
        if (!row) return "unknown option '" + name + "'";
        // The flag records that an equals sign was there, so "--quiet=" is refused although its
        // value is empty.
        if (!row->value && inlineValue) return name + " takes no value";
        if (row->value && !inlineValue) {
            if (i + 1 >= argc) return name + " needs a value (" + row->value + ")";
            // Steps past the value so the loop does not read it as an option. It is taken whatever
            // it starts with: "--frames -5" hands "-5" to TakeFrames, whose range check refuses
            // it.
            value = argv[++i];
        }
        if (std::string error = row->take(options, value); !error.empty()) return error;
        // Only remembered for now, because --scene may still follow; the first name is enough for
        // the error below.
        if (row->gameOnly && gameOnly.empty()) gameOnly = row->name;
    }
    if (!options.scene.empty() && !gameOnly.empty()) {
        return gameOnly + " does not go with --scene: a scene runs without the launcher, the network and the console";
    }
    if (!options.input.empty() && options.scene.empty()) return "--input needs --scene";
    // The plan goes to the development server this run starts, and either of the other two options
    // means there is none.
    if (!options.netFaults.empty() && (options.offline || !options.loginUrl.empty())) {
        return "--net-faults needs the runner's own development server (neither --offline nor --login-url)";
    }
    if (options.frameHitches >= 0 && options.wallClock) return "--frame-hitches needs the simulated clock, not --wall-clock";
    if (options.bots > 0 && options.offline) return "--bots cannot go with --offline: the bots need the network";
    return {};
}

// Collects the text in one string, so the synopsis, the options and the statuses go out in a
// single write.
void PrintUsage(std::FILE* out) {
    std::string text = std::string("usage: ") + Program;
    for (const auto& r : OptionTable()) {
        text += std::string(" [") + r.name + (r.value ? std::string(" ") + r.value : "") + "]";
    }
    text += "\n";
    for (const auto& r : OptionTable()) {
        std::string head = std::string("  ") + r.name + (r.value ? std::string(" ") + r.value : "");
        // Pads the head to 18 columns: "  --seed N" has 10 characters and gets 8 spaces. A head of
        // 18 or more, such as "  --content-server URL" with 22, gets one space so that it never
        // runs into its help.
        head.resize(head.size() < 18 ? 18 : head.size() + 1, ' ');
        text += head + r.help + "\n";
    }
    text += "Options also take their value as --name=value.\nexit status:\n";
    for (const auto& s : StatusTable()) {
        const int n = static_cast<int>(s.status);
        // Signalled is a base and not a status of its own, so it is printed as a sum: signal 2
        // ends as 130.
        text += "  " + (s.status == RunStatus::Signalled ? std::string("128+N") : std::to_string(n)) + "  " + s.meaning + "\n";
    }
    std::fputs(text.c_str(), out);
}

// An empty text from a row's show function is what leaves an option out. Options whose show
// function returns a number regardless, such as --seed and --frames, therefore appear with their
// defaults even when nobody gave them.
std::string ShowOptions(const RunOptions& options) {
    std::string out;
    for (const auto& r : OptionTable()) {
        std::string shown = r.show(options);
        if (shown.empty()) continue;
        if (!out.empty()) out += ' ';
        out += r.name;
        if (r.value) out += " " + shown;
    }
    return out;
}

// Besides filling in the result, this changes the trees' time source, so it has to run before
// anything that should see the pinned time. On the wall clock it touches neither that source nor
// the frame lengths.
Platform::EngineLoopOptions RunLoopOptions(const RunOptions& options) {
    Platform::EngineLoopOptions loop;
    loop.simulatedClock = !options.wallClock;
    if (loop.simulatedClock) {
        // Adding the seed gives different seeds different times: seed 1 pins 637134336000000001.
        const int64_t pinnedTicks = 637134336000000000LL + options.seed;
        // Captured by value because the function is kept after this call returns; it gives the
        // same tick at each reading.
        Client::TreeAgentManager::SetLocalTimeSource([pinnedTicks] { return pinnedTicks; });
        // Zero is a valid schedule seed, so the test is for -1, the default that means none.
        if (options.frameHitches >= 0) loop.frameLength = FrameHitches::Schedule(static_cast<uint32_t>(options.frameHitches));
    }
    return loop;
}

}  // namespace Run
