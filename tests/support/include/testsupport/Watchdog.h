#pragma once
// Ends the test process with a message when a call that must return does not: a tick loop that
// runs for ever fails its test within seconds instead of spinning (and growing) until CTest's
// timeout.
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace TestSupport {

class Watchdog {
public:
    explicit Watchdog(unsigned seconds, const char* what) {
        What() = what;
        std::signal(SIGALRM, &Watchdog::Bite);
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static const char*& What() {
        static const char* what = "";
        return what;
    }
    static void Bite(int) {
        constexpr const char lead[] = "\nwatchdog: did not return in time: ";
        (void)!write(STDERR_FILENO, lead, sizeof lead - 1);
        (void)!write(STDERR_FILENO, What(), std::strlen(What()));
        (void)!write(STDERR_FILENO, "\n", 1);
        _exit(3);
    }
};

}  // namespace TestSupport
