#pragma once
// A static content server for tests and runs: Debian's nginx as a child process with a
// generated configuration. One process, no daemon, its own prefix, temporary paths, pid file
// and logs in a run folder; it listens on 127.0.0.1 on a free port (found by binding port 0,
// a new one when it is taken meanwhile) and serves one folder read-only, GET and HEAD only.
// Stopped by its pid: SIGQUIT, a bounded wait, then SIGKILL; it also dies with the thread that
// started it, so start it from a thread that outlives it (the main thread).
#include <sys/types.h>

#include <chrono>
#include <string>

namespace VantorTools {

class ContentServer {
public:
    struct Options {
        std::string folder;     // what is served
        std::string runFolder;  // configuration, logs and temporary files; created
        std::string nginx = "/usr/sbin/nginx";
    };

    explicit ContentServer(Options options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Starts nginx and waits until it accepts connections. False, with the reason in Error(),
    // when it could not be started in time.
    bool Start(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Start in two halves, so a caller can do other work while nginx comes up: Launch starts
    // it without waiting (Port() and BaseUrl() hold from then on), WaitUntilReady waits until it
    // accepts. A port taken meanwhile makes it start again on another, which Port() then tells.
    bool Launch(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool WaitUntilReady();
    // Stops the child; true when it is gone.
    bool Stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool Running();

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    const std::string& Error() const { return error_; }

private:
    // Starts nginx on a free port without waiting.
    bool Spawn();
    std::string WriteConfig(int port) const;

    Options options_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
    bool ready_ = false;
    int attempts_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace VantorTools
