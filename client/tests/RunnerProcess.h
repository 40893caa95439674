#pragma once
// Runs the headless runner as a child process and collects its exit status and output.
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace RunnerProcess {

struct Result {
    int status = -1;  // the exit status; -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// `asOtherUser` runs the child as an unprivileged user when the tests run as root, so that
// folder permissions apply to it as they would to a user.
Result RunClient(const std::vector<std::string>& args, bool asOtherUser = false);

// A runner started without waiting for it, for tests that act on it while it runs.
// A test that stops before waiting for it (a failed assertion) does not leave it running.
struct Running {
    Running() = default;
    Running(Running&& other) noexcept;
    Running& operator=(Running&&) = delete;
    ~Running();
    int pid = -1;
    std::string outPath;
    std::string errPath;
    std::string capture;  // the folder of the two, removed by Wait
};
Running StartClient(const std::vector<std::string>& args, bool asOtherUser = false);
// Waits (bounded) for the child and collects what it wrote.
Result Wait(Running& running);

// The uid the child runs as with `asOtherUser` (the tests' own when they are not root).
unsigned OtherUserId();

std::vector<std::string> Lines(const std::string& text);
// The log with what two runs may differ in masked: the start line's date and build, measured
// costs, the root folder, and the ports the system hands the run's servers.
std::string Masked(const std::string& log, const std::string& root);
std::string ReadFile(const std::string& path);
// The first of `texts` not found, in order, in the lines of `log` (each text in a later line than
// the one before); empty when all are.
std::string InOrder(const std::vector<std::string>& log, const std::vector<std::string>& texts);
// The lines of `log` in which `pattern` is found, each with its captures (which point into `log`).
std::vector<std::smatch> Matches(const std::vector<std::string>& log, const std::string& pattern);
// The matches point into the lines: a temporary list would leave them dangling.
std::vector<std::smatch> Matches(std::vector<std::string>&& log, const std::string& pattern) = delete;

// The default road run once under `root` with its presentation trace: the exit status, the
// run's log and the trace's frames in order.
struct TracedRun {
    int status = -1;
    std::vector<std::string> log;
    std::vector<nlohmann::json> frames;
};
TracedRun RunRoadWithTrace(const std::string& root);

}  // namespace RunnerProcess
