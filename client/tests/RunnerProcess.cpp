/*
 * Starts the runner binary with fork and execv, sends its standard output and standard error to
 * two files in a fresh temporary folder, and turns its end into a Result. StartClient fills a
 * Running, Wait reaps the child, reads both files and deletes the folder, and RunClient does one
 * after the other. The pid in Running carries the ownership: a positive one is a child still to be
 * reaped, -1 means there is nothing to wait for. The other functions read, split, search and mask
 * log text so that tests can compare runs.
 */
#include "RunnerProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "testsupport/EngineTest.h"

namespace RunnerProcess {

namespace {

constexpr unsigned Nobody = 65534;

}  // namespace

unsigned OtherUserId() { return ::geteuid() == 0 ? Nobody : ::geteuid(); }

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// file to exist has to check for its text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string InOrder(const std::vector<std::string>& log, const std::vector<std::string>& texts) {
    auto at = log.begin();
    for (const auto& text : texts) {
        at = std::find_if(at, log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
        if (at == log.end()) return text;
        // Steps past the hit so that one line cannot serve two texts: the single line "a b" with
        // the texts "a" and "b" returns "b".
        ++at;
    }
    return {};
}

std::vector<std::smatch> Matches(const std::vector<std::string>& log, const std::string& pattern) {
    std::vector<std::smatch> out;
    const std::regex re(pattern);
    // The loop variable has to be a reference: the matches hold iterators into the line, and a
    // copy would be gone after its round.
    for (const auto& l : log) {
        std::smatch m;
        if (std::regex_search(l, m, re)) out.push_back(m);
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // A final newline adds no empty line ("a\nb\n" gives two lines), while a blank line in the
    // middle is kept as an empty string.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Running::Running(Running&& other) noexcept
    : pid(other.pid), outPath(std::move(other.outPath)), errPath(std::move(other.errPath)), capture(std::move(other.capture)) {
    // Without this the destructor of the moved-from object would kill and reap the child that the
    // new owner still uses.
    other.pid = -1;
}

Running::~Running() {
    // The test also protects other processes: kill with pid -1 would signal everything this user
    // may signal.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        Wait(*this);
    }
}

Running StartClient(const std::vector<std::string>& args, bool asOtherUser) {
    Running running;
    char folder[] = "/tmp/vantor_runner_XXXXXX";
    // The result then still has pid -1, which Wait turns into the default Result with status -1.
    if (!::mkdtemp(folder)) return running;
    running.capture = folder;
    running.outPath = running.capture + "/out";
    running.errPath = running.capture + "/err";
    std::vector<std::string> all = {VANTOR_RUNNER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change or go away before the
    // exec.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool drop = asOtherUser && ::geteuid() == 0;
    const std::string outPath = running.outPath;
    const std::string errPath = running.errPath;

    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both files are opened before the ids are dropped, because mkdtemp makes the folder with
        // mode 0700 for the starting user.
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        // The user id goes last: once it is dropped, the process may no longer change its groups.
        // Exit status 126 marks a failed preparation, 127 a failed exec.
        if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    running.pid = pid;
    return running;
}

Result Wait(Running& running) {
    Result result;
    if (running.pid < 0) return result;
    int wstatus = 0;
    // The runner's own bounds end it well before this; the limit only keeps a hung child from
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // With WNOHANG waitpid returns 0 while the child runs, which leaves room to check the deadline
    // about every 5 ms.
    while (::waitpid(running.pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(running.pid, SIGKILL);
            ::waitpid(running.pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child is reaped, so its pid may be given to another process; -1 keeps the destructor
    // from signalling it.
    running.pid = -1;
    // A child ended by a signal, the SIGKILL above included, does not count as exited and leaves
    // the status at -1.
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    result.out = ReadFile(running.outPath);
    result.err = ReadFile(running.errPath);
    std::error_code ec;
    std::filesystem::remove_all(running.capture, ec);
    return result;
}

Result RunClient(const std::vector<std::string>& args, bool asOtherUser) {
    Running running = StartClient(args, asOtherUser);
    return Wait(running);
}

std::string Masked(const std::string& log, const std::string& root) {
    std::string out = std::regex_replace(log, std::regex("start [0-9-]+ [0-9:]+ UTC, build [^,]+,"), "start <when>, build <build>,");
    out = std::regex_replace(out, std::regex("cost time: [0-9.e-]+"), "cost time: <cost>");
    out = std::regex_replace(out, std::regex("Time consumed : [0-9.e-]+"), "Time consumed : <cost>");
    // The root is replaced as plain text, since a path may hold characters that mean something in
    // a regex. It must not be empty, or the search would find it at the same place forever.
    for (size_t at = out.find(root); at != std::string::npos; at = out.find(root, at)) out.replace(at, root.size(), "<root>");
    return std::regex_replace(out, std::regex("127\\.0\\.0\\.1:[0-9]+"), "127.0.0.1:<port>");
}

TracedRun RunRoadWithTrace(const std::string& root) {
    const std::string trace = root + "/trace.jsonl";
    TracedRun run;
    run.status = RunClient({"--root", root, "--quiet", "--presentation-trace", trace}).status;
    run.log = Lines(ReadFile(root + "/persistent/log.txt"));
    for (const auto& line : Lines(ReadFile(trace))) {
        // A line that is not valid JSON throws here and so fails the calling test.
        auto json = nlohmann::json::parse(line);
        if (!json.contains("run")) run.frames.push_back(std::move(json));  // the line naming the run
    }
    return run;
}

}  // namespace RunnerProcess
