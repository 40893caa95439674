#pragma once
// What keeps a run from harming another or being cut off blind: the root's lock, held for the
// whole run, and the stop signals, which end the run after the frame instead of in the middle.
#include <string>

namespace Run {

// One run per root: a lock file in the root held (flock) by the running process. The kernel
// drops the hold when the process ends however it ends, so a file left behind is stale and
// taken over; the file is removed at a clean exit.
class RootLock {
public:
    RootLock() = default;
    ~RootLock();
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;

    // An error text naming the root and the other run's process when the root is in use, or
    // why the lock file cannot be made; empty when the lock is held.
    std::string Take(const std::string& root);
    // After a refused Take: another run holds the root (rather than the file being unusable).
    bool HeldByAnother() const { return heldByAnother_; }
    static std::string FileName();

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string path_;
};

// SIGTERM and SIGINT: the first is noted for the frame loop (StopSignal), a second one ends the
// process at once with 128 + N.
void InstallStopSignals();
// The first stop signal received, 0 when none.
int StopSignal();

}  // namespace Run
