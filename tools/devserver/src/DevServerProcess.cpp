/*
 * Runs the development server as a child process and drives it over three pipes: command lines go
 * to its standard input, and a reader thread collects what it prints. Start spawns the child,
 * starts the thread and waits for the event that carries the two ports. Command, WaitEvent and
 * SettleSocket then search a growing list of events by index, so a caller can look just at what
 * came after its own command. One mutex guards that list, the raw lines, the error text and the
 * end-of-output flag, and a condition variable wakes waiters as lines arrive. Stop ends the child
 * first and joins the reader afterwards, because the thread runs until both output pipes end.
 */
#include "devserver/DevServerProcess.h"

#include "network/codec/AesKeySettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace DevServer {

namespace {


// A subset match: extra keys in the event are ignored and empty `fields` match every event. Values
// compare as JSON, so {"port": 5} matches {"event": "ok", "port": 5} but not {"port": "5"}.
bool Contains(const nlohmann::json& event, const nlohmann::json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto found = event.find(it.key());
        if (found == event.end() || *found != it.value()) return false;
    }
    return true;
}

}  // namespace

// The build can fix the path through the macro; without it the bare name is used, which Start
// hands to posix_spawn as a path.
std::string DevServerProcess::DefaultBinary() {
#ifdef VANTOR_DEVSERVER_BINARY
    return VANTOR_DEVSERVER_BINARY;
#else
    return "vantor_devserver";
#endif
}

void DevServerProcess::WriteKeysFile(const std::string& path) {
    VantorEngine::Network::AesKeySettings::Random().Save(path);
}

DevServerProcess::DevServerProcess() : DevServerProcess(Options{}) {}

DevServerProcess::DevServerProcess(Options options) : options_(std::move(options)) {}

DevServerProcess::~DevServerProcess() { Stop(); }

bool DevServerProcess::Start(std::chrono::milliseconds timeout) {
    if (pid_ > 0) return true;
    if (options_.keysFile.empty()) {
        std::string dir = options_.workDir.empty() ? std::filesystem::temp_directory_path().string() : options_.workDir;
        // The process id and the random part keep the names apart when several test processes
        // share one directory. The path is stored in the options, so it is also the one passed to
        // --keys below.
        options_.keysFile = dir + "/devserver-keys-" + std::to_string(::getpid()) + "-" + VantorEngine::Network::RandomSecret(8) + ".json";
        WriteKeysFile(options_.keysFile);
    }
    std::vector<std::string> args = {options_.binary,
                                     "--keys",
                                     options_.keysFile,
                                     "--game-port",
                                     std::to_string(options_.gamePort),
                                     "--http-port",
                                     std::to_string(options_.httpPort),
                                     "--server-version",
                                     options_.serverVersion,
                                     "--seed",
                                     std::to_string(options_.seed)};
    args.insert(args.end(), options_.extraArgs.begin(), options_.extraArgs.end());
    // argv holds pointers into the strings of `args`, so `args` must not change between this loop
    // and the spawn. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. Were the child to inherit
    // in[1], it would hold its own input open and CloseInput could not bring it to an end of
    // input. The dup2 actions below make copies without the flag, so the three standard streams
    // survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // A write to a server that has just died must fail, not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t pid = -1;
    // The binary is taken as a path, with no search through PATH. Failure comes back as the return
    // value and not in errno, which is why the message below uses strerror(rc).
    int rc = ::posix_spawn(&pid, options_.binary.c_str(), &actions, nullptr, argv.data(), environ);
    // The three closes that follow are needed whether or not the spawn worked. With out[1] or
    // err[1] still open in this process, the reader would not see the end of the output after the
    // child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        error_ = "posix_spawn " + options_.binary + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    reaped_ = false;
    stdinFd_ = in[1];
    stdoutFd_ = out[0];
    stderrFd_ = err[0];
    // The new thread reads both descriptors from the members, so they have to be set before it
    // starts.
    reader_ = std::thread([this] { _ReadLoop(stdoutFd_, stderrFd_); });

    // This wait also returns empty as soon as the child's output ends, so a child that exits at
    // once does not use up the time-out. What it wrote to standard error then goes into error_,
    // read under the lock because the reader may still be adding to it. On failure the child is
    // not ended here; that is left to Stop or the destructor.
    auto listening = WaitFor("listening", nlohmann::json::object(), timeout);
    if (!listening) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "no \"listening\" line in time; standard error: " + errText_;
        return false;
    }
    // A port missing from the event reads as 0 and makes Start return false.
    gamePort_ = listening->value("game", 0);
    httpPort_ = listening->value("http", 0);
    return gamePort_ > 0 && httpPort_ > 0;
}

// Reads both output streams on one thread and cuts them into lines. A read may end anywhere, so
// each stream keeps its own unfinished tail: the chunk `{"a":1}\n{"b"` yields one line and leaves
// `{"b"` to be joined with the next read. A tail with no newline at the end of the stream is not
// recorded.
void DevServerProcess::_ReadLoop(int outFd, int errFd) {
    std::string partial[2];
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        int rc = ::poll(fds, 2, 1000);
        if (rc < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[8192];
            ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // poll passes over negative descriptors, so -1 retires this stream while the other
                // goes on. The descriptor itself stays open until _CloseFds.
                fds[i].fd = -1;
                --open;
                continue;
            }
            partial[i].append(chunk, static_cast<size_t>(n));
            size_t nl;
            while ((nl = partial[i].find('\n')) != std::string::npos) {
                std::string line = partial[i].substr(0, nl);
                partial[i].erase(0, nl + 1);
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(line);
                if (i == 1) {
                    errText_ += line + "\n";
                } else {
                    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
                    // Standard output that is not a JSON object stays visible in lines_ but is no
                    // event. The parse is told not to throw, so an odd line cannot end the reader
                    // thread.
                    if (!event.is_discarded() && event.is_object()) events_.push_back(std::move(event));
                }
                changed_.notify_all();
            }
        }
    }
    // Setting the flag under the lock and then notifying lets waiters give up now instead of
    // sitting out their time-outs.
    std::lock_guard<std::mutex> lock(mutex_);
    outputEnded_ = true;
    changed_.notify_all();
}

// Asks without blocking and collects the exit status the first time the child is found dead. A
// process can be waited for just once and its id may then be reused, so reaped_ keeps later calls
// from waiting on or killing that id.
bool DevServerProcess::Running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    pid_t rc = ::waitpid(pid_, &status, WNOHANG);
    if (rc == pid_) {
        reaped_ = true;
        exitStatus_ = status;
        return false;
    }
    return true;
}

// Loops because a pipe may take part of a line. The newline ends a command, so `command` must not
// contain one. Returns false once the input is closed or the child no longer reads, the case for
// which Start ignores SIGPIPE.
bool DevServerProcess::Send(const std::string& command) {
    if (stdinFd_ < 0) return false;
    std::string line = command + "\n";
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(stdinFd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void DevServerProcess::CloseInput() {
    if (stdinFd_ >= 0) ::close(stdinFd_);
    stdinFd_ = -1;
}

std::optional<nlohmann::json> DevServerProcess::Command(const std::string& command, std::chrono::milliseconds timeout) {
    // Taken before the send: a quick answer could otherwise land ahead of the index and never be
    // looked at. The predicate accepts an ok or error for any command, so it relies on one command
    // being under way at a time.
    size_t from = EventCount();
    if (!Send(command)) return std::nullopt;
    return WaitEvent(
        [](const nlohmann::json& e) {
            std::string name = e.value("event", "");
            return (name == "ok" || name == "error") && e.contains("command");
        },
        timeout, from);
}

// The predicate runs with the mutex held, so it must not call EventCount, Events or another method
// that locks. `next` survives the wake-ups, so an event is tested once, and the match is returned
// as a copy because the list may grow and move after the lock is released.
std::optional<nlohmann::json> DevServerProcess::WaitEvent(const Predicate& predicate, std::chrono::milliseconds timeout,
                                                          size_t from) {
    const auto deadline = Clock::now() + timeout;
    std::unique_lock<std::mutex> lock(mutex_);
    size_t next = from;
    for (;;) {
        for (; next < events_.size(); ++next) {
            if (predicate(events_[next])) return events_[next];
        }
        // Tested after the search, so events already received are still found when the child is
        // gone.
        if (outputEnded_) return std::nullopt;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            // An event may have been added between the time-out and getting the lock back, hence
            // one last look.
            for (; next < events_.size(); ++next) {
                if (predicate(events_[next])) return events_[next];
            }
            return std::nullopt;
        }
    }
}

std::optional<nlohmann::json> DevServerProcess::WaitFor(const std::string& name, const nlohmann::json& fields,
                                                        std::chrono::milliseconds timeout, size_t from) {
    return WaitEvent([&](const nlohmann::json& e) { return e.value("event", "") == name && Contains(e, fields); },
                     timeout, from);
}

namespace {

bool TcpInfo(int fd, tcp_info& info) {
    socklen_t length = sizeof info;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0;
}

int LocalPort(int fd) {
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    // A failure gives 0, the same as an unbound socket; SettleSocket treats both as nothing to
    // settle.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
    return ntohs(addr.sin_port);
}

void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(50)); }

}  // namespace

// Waits until both directions of a client's connection are quiet, in three steps: the kernel has
// every written byte acknowledged, the server confirms it has read them, and the server's answers
// have reached this socket. For example, 101 acknowledged bytes mean 100 sent, so "sync 40000 100"
// goes out; an answer with "sent" 64 makes the last step wait for 64 received bytes. All steps
// share one deadline.
bool DevServerProcess::SettleSocket(int fd, SocketSync& sync, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    const int port = LocalPort(fd);
    if (fd != sync.fd || port != sync.port) sync = {fd, port, 0};  // a new connection counts from zero
    if (port == 0) return true;
    // Everything written has reached the server's socket once nothing is unacknowledged.
    int unacked = 0;
    while (::ioctl(fd, SIOCOUTQ, &unacked) == 0 && unacked > 0 && Clock::now() < deadline) Pause();
    if (Clock::now() >= deadline) return false;
    // When the count has not grown since the last settled one, the server is not asked again:
    // after 100 settled bytes, 101 acknowledged still means 100.
    tcp_info info{};
    // The count of acknowledged bytes includes the connection's SYN.
    if (!TcpInfo(fd, info) || info.tcpi_bytes_acked < 1 || info.tcpi_bytes_acked - 1 <= sync.settled) return true;
    const uint64_t sent = info.tcpi_bytes_acked - 1;
    sync.settled = sent;
    const size_t from = EventCount();
    if (!Send("sync " + std::to_string(port) + " " + std::to_string(sent))) return false;
    // The answer of this very sync: one that came too late for an earlier call is no answer.
    auto answer = WaitEvent(
        [port, sent](const nlohmann::json& e) {
            return e.value("command", "") == "sync" && e.value("port", 0) == port && e.value("bytes", uint64_t{0}) == sent;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()), from);
    if (!answer) return false;
    if (answer->value("event", "") != "ok") return true;  // the server no longer knows the connection
    const uint64_t written = answer->value("sent", uint64_t{0});
    while (TcpInfo(fd, info) && info.tcpi_bytes_received < written && Clock::now() < deadline) Pause();
    return Clock::now() < deadline;
}

size_t DevServerProcess::EventCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
}

std::vector<nlohmann::json> DevServerProcess::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<std::string> DevServerProcess::OutputLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string DevServerProcess::ErrorText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errText_;
}

// Returns the raw wait status, not the exit code: on Linux a child that exits with 2 gives 512,
// and one killed here gives 9. Without a child the result is -1, which also makes the destructor's
// call harmless after an explicit Stop.
int DevServerProcess::Stop(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    if (!reaped_) {
        // The result is ignored because the child may already be dead. Closing the input ends the
        // server's loop even if the command did not get through.
        Send("quit");
        CloseInput();
        const auto deadline = Clock::now() + timeout;
        while (Running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Running()) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            if (::waitpid(pid_, &status, 0) == pid_) exitStatus_ = status;
            reaped_ = true;
        }
    }
    // The reader polls these descriptors, so it is joined before they are closed; a closed number
    // could be reused by another file while the thread still reads from it.
    if (reader_.joinable()) reader_.join();
    _CloseFds();
    pid_ = -1;
    return exitStatus_;
}

void DevServerProcess::_CloseFds() {
    // CloseInput has usually set the input to -1 already, and the check keeps it from being closed
    // twice.
    for (int* fd : {&stdinFd_, &stdoutFd_, &stderrFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

}  // namespace DevServer
