/*
 * Runs nginx as a child process on a free loopback port and follows it by pid. Launch prepares the
 * run folder and sets one deadline, Spawn picks a port, writes the configuration and forks, and
 * WaitUntilReady polls until a connection succeeds, going back to Spawn if the port was lost. pid_
 * ties them together: it is positive while a child remains to be reaped, and is reset as soon as
 * waitpid has collected it, so no later signal goes to a reused pid. Nothing here locks, so one
 * server must not be used from several threads at once.
 */
#include "contentserver/ContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace VantorTools {

namespace fs = std::filesystem;

namespace {

// A port nobody listens on right now.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, and getsockname then tells which port it chose.
    addr.sin_port = 0;
    int port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    // Stays 0 if a step failed, which Spawn reports as no free port. The socket is closed by now,
    // so the number is a hint and not a reservation.
    return port;
}

bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The served folder as the run folder's link names it.
constexpr const char* ServedLink = "served";

}  // namespace

ContentServer::ContentServer(Options options) : options_(std::move(options)) {}

// Uses the default timeout, so destruction can block for up to five seconds before the child is
// killed.
ContentServer::~ContentServer() { Stop(); }

// The port is 0 before the first successful Spawn and keeps its last value after Stop, so a URL
// does not show that the server is up.
std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// No folder name goes into the configuration, so no character of one can change it: nginx runs
// in the run folder with the prefix "./" (it reads variables even in the prefix of a root), every
// path is relative to it, and the served folder is reached through a link there.
std::string ContentServer::WriteConfig(int port) const {
    const fs::path run = fs::absolute(options_.runFolder);
    std::string conf;
    // These settings keep nginx in the one process that was forked. pid_ is then the server
    // itself, and both the stop signals and the parent-death signal reach it.
    conf += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    conf += "pid nginx.pid;\n";
    conf += "error_log error.log notice;\n";
    conf += "events { worker_connections 256; }\n";
    conf += "http {\n";
    conf += "  access_log access.log;\n";
    conf += "  client_body_temp_path client_body;\n";
    conf += "  proxy_temp_path proxy;\n";
    conf += "  fastcgi_temp_path fastcgi;\n";
    conf += "  uwsgi_temp_path uwsgi;\n";
    conf += "  scgi_temp_path scgi;\n";
    conf += "  default_type application/octet-stream;\n";
    conf += "  types { application/json json; text/plain txt; }\n";
    conf += "  sendfile on;\n  server_tokens off;\n";
    conf += "  server {\n";
    conf += "    listen 127.0.0.1:" + std::to_string(port) + ";\n";
    conf += std::string("    root ") + ServedLink + ";\n";
    conf += "    autoindex off;\n";
    // In nginx, allowing GET allows HEAD too; other methods are denied.
    conf += "    location / { limit_except GET { deny all; } }\n";
    conf += "  }\n}\n";
    const std::string path = (run / "nginx.conf").string();
    std::ofstream out(path, std::ios::trunc);
    out << conf;
    return path;
}

bool ContentServer::Start(std::chrono::milliseconds timeout) { return Launch(timeout) && WaitUntilReady(); }

bool ContentServer::Launch(std::chrono::milliseconds timeout) {
    // A child that has exited but was not reaped yet still counts as launched here; WaitUntilReady
    // or Running finds that out.
    if (pid_ > 0) return true;
    error_.clear();
    ready_ = false;
    std::error_code ec;
    if (!fs::is_directory(options_.folder, ec)) {
        error_ = "no folder to serve: " + options_.folder;
        return false;
    }
    fs::create_directories(options_.runFolder, ec);
    if (ec) {
        error_ = "cannot create " + options_.runFolder + ": " + ec.message();
        return false;
    }
    const fs::path link = fs::absolute(options_.runFolder) / ServedLink;
    // The run folder is the server's own: whatever a copy of it left under the link's name goes.
    if (fs::is_symlink(link, ec)) {
        fs::remove(link, ec);
    } else {
        fs::remove_all(link, ec);
    }
    // The target is made absolute because a relative one would be resolved from the run folder.
    // This call overwrites `ec`, so a removal that failed shows up here, as a link name that still
    // exists.
    fs::create_directory_symlink(fs::absolute(options_.folder), link, ec);
    if (ec) {
        error_ = "cannot link " + link.string() + " to the served folder: " + ec.message();
        return false;
    }
    // Checked before the fork, where errno can still give the reason; a failed exec in the child
    // leaves only exit code 127.
    if (::access(options_.nginx.c_str(), X_OK) != 0) {
        error_ = "cannot run " + options_.nginx + ": " + std::strerror(errno);
        return false;
    }
    // Set once per launch, so further attempts on other ports share the same time.
    deadline_ = std::chrono::steady_clock::now() + timeout;
    attempts_ = 0;
    return Spawn();
}

bool ContentServer::WaitUntilReady() {
    if (ready_ && pid_ > 0) return true;
    ready_ = false;
    if (pid_ <= 0) {
        if (error_.empty()) error_ = "the content server was not launched";
        return false;
    }
    const std::string prefix = fs::absolute(options_.runFolder).string() + "/";
    // Time spent between Launch and this call counts too. Once the deadline has passed, the loop
    // does not run at all and the child is stopped.
    while (std::chrono::steady_clock::now() < deadline_) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child lives and its pid once it has exited,
        // which also reaps it.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            const std::string log = ReadFile(prefix + "error.log") + ReadFile(prefix + "stdout.log");
            error_ = "nginx exited: " + log;
            // The free port may be taken before nginx binds it; then try another.
            if (log.find("Address already in use") == std::string::npos || attempts_ >= 5) return false;
            // attempts_ counts the first Spawn too, so the wait gives up when the fifth one loses
            // its port. A new Spawn changes port_, so a URL fetched before the wait may be
            // outdated.
            if (!Spawn()) return false;
            continue;
        }
        if (Accepts(port_)) {
            ready_ = true;
            return true;
        }
        // A short poll: whoever waits here waits for nothing else.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (pid_ > 0) {
        error_ = "nginx did not accept connections in time";
        Stop();
    } else if (error_.empty()) {
        error_ = "the content server did not start in time";
    }
    return false;
}

bool ContentServer::Spawn() {
    ++attempts_;
    const int port = FreePort();
    if (port <= 0) {
        error_ = "no free port on 127.0.0.1";
        return false;
    }
    WriteConfig(port);
    const std::string prefix = fs::absolute(options_.runFolder).string() + "/";
    const std::string errorLog = prefix + "error.log";
    std::error_code ec;
    // nginx appends to its log, so an "Address already in use" from an earlier attempt would
    // otherwise be taken for the reason of this one.
    fs::remove(errorLog, ec);
    // The -e option sends messages from before the configuration is read to the same log that
    // WaitUntilReady searches. All strings are built before the fork because the child must not
    // allocate.
    std::vector<std::string> args = {options_.nginx, "-p", "./", "-c", "nginx.conf", "-e", "error.log"};
    const std::string workFolder = fs::absolute(options_.runFolder).string();
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until execv.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string out = prefix + "stdout.log";
    // Close-on-exec applies to these descriptors only; the copies made by dup2 do not inherit it,
    // so nginx keeps its standard streams.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (outFd < 0 || nullFd < 0) {
        if (outFd >= 0) ::close(outFd);
        if (nullFd >= 0) ::close(nullFd);
        error_ = "cannot open the server's log files in " + prefix;
        return false;
    }
    const pid_t parent = ::getpid();
    // fork and exec rather than posix_spawn: the child asks to die with its parent, so a
    // test or run that crashes leaves no server behind. Only async-signal-safe calls follow.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent pid reveals that case.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(nullFd, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(outFd, STDERR_FILENO);
        // The "./" prefix and the configuration's relative paths are resolved from here.
        if (::chdir(workFolder.c_str()) != 0) ::_exit(127);
        ::execv(options_.nginx.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(nullFd);
    if (pid < 0) {
        error_ = "cannot start " + options_.nginx + ": " + std::strerror(errno);
        return false;
    }
    // Set only after a successful fork. Whether exec worked is not known yet; a child that failed
    // there is reaped by a later waitpid.
    pid_ = pid;
    port_ = port;
    return true;
}

// Reaps a child that has exited, so a later Stop returns true at once. True means that the process
// lives, not that it accepts connections.
bool ContentServer::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

// SIGQUIT lets nginx finish its open requests, which may outlast the timeout. Calling this without
// a child is harmless and returns true.
bool ContentServer::Stop(std::chrono::milliseconds timeout) {
    ready_ = false;
    if (pid_ <= 0) return true;
    ::kill(pid_, SIGQUIT);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        // Short polls: a run's shutdown waits here.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid_, SIGKILL);
    // This wait may block because SIGKILL cannot be caught or ignored; it collects the child so
    // that no zombie remains.
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped;
}

}  // namespace VantorTools
