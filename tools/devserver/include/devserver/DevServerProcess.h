#pragma once
// Runs the development game and login server (vantor_devserver) as a child process for a
// test or a run of the client: started with posix_spawn (no shell), its ports read from its first line, commands
// written to its standard input, its JSON events collected from its standard output, and every
// wait bounded. The destructor stops it: "quit", a bounded wait, then SIGKILL.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace DevServer {

class DevServerProcess {
public:
    using Clock = std::chrono::steady_clock;
    using Predicate = std::function<bool(const nlohmann::json& event)>;

    struct Options {
        std::string binary = DefaultBinary();
        // The settings file with the default key and vector; when empty, Start writes a fresh
        // one with random values into `workDir` (see KeysFile()).
        std::string keysFile;
        std::string workDir;  // where a generated keys file goes; the system's temporary folder when empty
        std::string serverVersion = "1.0.0";
        uint64_t seed = 0;
        int gamePort = 0;
        int httpPort = 0;
        std::vector<std::string> extraArgs;
    };

    static std::string DefaultBinary();
    // A settings file the client's AesKeySettings reads, with fresh random values.
    static void WriteKeysFile(const std::string& path);

    DevServerProcess();
    explicit DevServerProcess(Options options);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // Spawns the process and waits for its "listening" line. False (with the reason in
    // Error()) when it could not be spawned, exited, or did not report in time.
    bool Start(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends "quit" and waits; SIGKILL when it has not exited in time. The exit status
    // (as waitpid gives it), or -1 when it was never started.
    int Stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool Running();
    pid_t Pid() const { return pid_; }

    int GamePort() const { return gamePort_; }
    int HttpPort() const { return httpPort_; }
    const std::string& KeysFile() const { return options_.keysFile; }
    const std::string& Error() const { return error_; }

    // Writes one command line.
    bool Send(const std::string& command);
    // Closes the server's standard input, which ends it.
    void CloseInput();
    // Sends a command and waits for its "ok" or "error" event, which it returns (nullopt on
    // time-out).
    std::optional<nlohmann::json> Command(const std::string& command,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The first event after index `from` (counting every event since the start) that the
    // predicate accepts, waiting at most `timeout`.
    std::optional<nlohmann::json> WaitEvent(const Predicate& predicate,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                            size_t from = 0);
    // Shorthand: the first event of that name whose members include every member of `fields`.
    std::optional<nlohmann::json> WaitFor(const std::string& name, const nlohmann::json& fields = nlohmann::json::object(),
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5), size_t from = 0);
    // For a client of the game server that wants its exchange settled before its next frame:
    // waits until the server has read every byte the client's connected socket `fd` has sent and
    // the socket holds every byte the server wrote back (the "sync" command). `synced` carries
    // the bytes already settled on this socket between calls (0 for a new socket). False when
    // that did not happen within `timeout`.
    struct SocketSync {
        int fd = -1;
        int port = 0;
        uint64_t settled = 0;
    };
    bool SettleSocket(int fd, SocketSync& sync, std::chrono::milliseconds timeout);

    size_t EventCount() const;
    std::vector<nlohmann::json> Events() const;
    // Every line written to standard output and standard error so far.
    std::vector<std::string> OutputLines() const;
    std::string ErrorText() const;

private:
    void _ReadLoop(int outFd, int errFd);
    void _CloseFds();

    Options options_;
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    int stderrFd_ = -1;
    int exitStatus_ = -1;
    bool reaped_ = false;
    int gamePort_ = 0;
    int httpPort_ = 0;
    std::string error_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> lines_;
    std::string errText_;
    bool outputEnded_ = false;
};

}  // namespace DevServer
