/*
 * Guards a run with a file lock on its root folder and with handlers that turn the first stop
 * signal into a flag. RootLock::Take opens, locks, verifies and then writes the process id, and
 * the destructor undoes it; the descriptor has to stay open in between, because closing it gives
 * up the lock. The signal side shares one variable between the handler and StopSignal, which the
 * frame loop has to poll.
 */
#include "run/RunGuards.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace Run {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    // Either signal counts as the second: SIGTERM followed by SIGINT exits with 128 + 2 = 130.
    // _exit may be called from a handler, and it runs no destructors, so the lock file stays
    // behind.
    if (stopSignal != 0) ::_exit(128 + signal);
    stopSignal = signal;
}

std::string ReadHolder(int fd) {
    char text[32] = {};
    // One byte is left out of the read, and the text can be empty when the holder has locked the
    // file but not yet written its id.
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "unknown" : pid;
}

}  // namespace

std::string RootLock::FileName() { return ".vantor_run.lock"; }

std::string RootLock::Take(const std::string& root) {
    const std::string path = root + "/" + FileName();
    // A run that ends unlinks the file it holds; one that opened it just before must not lock
    // that orphan, so the held file has to be the one the path names.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return "the lock file " + path + " cannot be made: " + std::strerror(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved at once, because ReadHolder and close can overwrite errno.
            const int error = errno;
            std::string holder = ReadHolder(fd);
            ::close(fd);
            if (error == EWOULDBLOCK) {
                heldByAnother_ = true;
                return "the root folder " + root + " is in use by another run (process " + holder + ")";
            }
            return "the lock file " + path + " cannot be locked: " + std::strerror(error);
        }
        struct stat held {}, named {};
        // Inode numbers are unique just within one device, so both are compared. A mismatch or a
        // vanished path means the locked file is an orphan, and the next attempt opens the path
        // anew.
        if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first, or a shorter id would leave the tail of a longer one: "99" written over
        // "12345" would read "99", a line break and "45".
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            const int error = errno;
            ::close(fd);
            return "the lock file " + path + " cannot be written: " + std::strerror(error);
        }
        // Set on success alone, so the destructor of a refused lock does not unlink the other
        // run's file.
        fd_ = fd;
        path_ = path;
        return {};
    }
    return "the lock file " + path + " keeps being replaced by other runs";
}

RootLock::~RootLock() {
    if (fd_ < 0) return;
    // Unlinked while still held, so no other run can have locked this file meanwhile.
    ::unlink(path_.c_str());
    ::close(fd_);
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return stopSignal; }

}  // namespace Run
