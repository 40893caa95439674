// From process start to the game's first frame: the headless client on a warm root (offline,
// the launcher's files already in place from a first run), spawned without a shell and read
// until the runner reports the switch to the game, against `lua5.4 -e ''` spawned the same way
// and waited for. Reports both in milliseconds, their "ratio", and "shutdown_ms": from the
// game's release line to the client's exit, two frames after the switch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../BenchTemp.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSwitchLine = "[run] switched from the launcher to the game in frame ";
constexpr const char* kReleaseLine = "LuaMain.Release";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A child whose standard output is read line by line; its standard error goes nowhere.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        started = Clock::now();
        const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            throw std::runtime_error("cannot start " + args[0]);
        }
        fd_ = fds[0];
    }
    ~Child() {
        if (fd_ >= 0) ::close(fd_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // The next line without its end, false at the end of the output.
    bool ReadLine(std::string& line) {
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) {
                if (buffer_.empty()) return false;
                line.swap(buffer_);
                buffer_.clear();
                return true;
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Reads to the end and waits for the exit; the exit status.
    int Wait() {
        std::string line;
        while (ReadLine(line)) {}
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Clock::time_point started;

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

struct Run {
    double firstFrameMs = 0;
    double shutdownMs = 0;
    int switchFrame = -1;
};

const fs::path& Root() {
    static const fs::path root = BenchTemp::Dir() / "root";
    return root;
}

Run RunClient(int frames) {
    Child child({VANTOR_CLIENT_RUN, "--offline", "--frames", std::to_string(frames), "--root", Root().string()});
    Run run;
    std::string line;
    Clock::time_point release{};
    while (child.ReadLine(line)) {
        if (run.switchFrame < 0) {
            if (const size_t at = line.find(kSwitchLine); at != std::string::npos) {
                run.firstFrameMs = Ms(Clock::now() - child.started);
                run.switchFrame = std::atoi(line.c_str() + at + std::string(kSwitchLine).size());
            }
        } else if (line.find(kReleaseLine) != std::string::npos) {
            release = Clock::now();
        }
    }
    child.Wait();
    if (run.switchFrame < 0) throw std::runtime_error("the client never reached the game");
    if (release != Clock::time_point{}) run.shutdownMs = Ms(Clock::now() - release);
    return run;
}

double RunLua() {
    Child child({"lua5.4", "-e", ""});
    if (child.Wait() != 0) throw std::runtime_error("lua5.4 -e '' failed");
    return Ms(Clock::now() - child.started);
}

// The first run unpacks and downloads the launcher's files; later runs find them in place.
int WarmFrames() {
    static const int frames = [] {
        fs::remove_all(Root());
        return RunClient(100000).switchFrame + 2;
    }();
    return frames;
}

void BM_FirstGameFrame(benchmark::State& state) {
    const int frames = WarmFrames();
    double client = 0, lua = 0, shutdown = 0;
    for (auto _ : state) {
        const Run run = RunClient(frames);
        client += run.firstFrameMs;
        shutdown += run.shutdownMs;
        lua += RunLua();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = client / n;
    state.counters["lua_ms"] = lua / n;
    state.counters["ratio"] = lua > 0 ? client / lua : 0;
    state.counters["shutdown_ms"] = shutdown / n;
    state.SetLabel("target: ratio at most 30, shutdown under 50 ms");
}

}  // namespace

BENCHMARK(BM_FirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
