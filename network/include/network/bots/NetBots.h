#pragma once
// Network bots for load and soak runs: N sessions (NetManager instances) in one process, ticked
// 60 times a second on the wall clock, one account each. Each logs in, heartbeats, and asks
// for its stage (10103) once a second of frame time, its first question in a frame of its first
// second drawn from the run's seed, so that the bots do not all ask at once. Its round trip is
// wall time: from the frame's end that writes the question to the moment the answer (20100)
// reaches the socket, which the bots read between frames as bytes come in (the answer is handled
// in the next frame).
// When the time is up the bots stop asking and wait (boundedly) for the answers still on their
// way, so no question asked is left out of the round trips.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Client {

struct BotOptions {
    int count = 1;
    double seconds = 10;
    // Login-server URL template as for NetManager::Login; {0} is filled with each bot's account.
    std::string loginUrl;
    std::string accountPrefix = "bot";
    // Seeds the frames of the bots' first questions (FirstQuestionFrames).
    std::uint64_t seed = 1;
    // CPU seconds the server has used so far, to report its cost per connection; may be empty.
    std::function<double()> serverCpuSeconds;
};

// One bot's part of the run.
struct BotRecord {
    int askingFrames = 0;  // frames it ran logged in while the bots were asking
    int firstQuestion = -1;  // the asking frame its first question went out in, from 0; -1: none
    int questions = 0;
    int answers = 0;
};

struct BotSummary {
    int bots = 0;
    double seconds = 0;
    int connects = 0;    // logins plus finished reconnections
    int logins = 0;      // logins that reported SUCCESS
    int reconnects = 0;  // reconnections started
    int errors = 0;      // logins that failed, and links lost for good
    std::map<int32_t, int> failedLogins;  // by the login's result code
    std::vector<double> roundTripsMs;  // sorted
    std::vector<BotRecord> perBot;     // in account order
    double clientCpuSeconds = 0;
    double serverCpuSeconds = -1;  // negative: not measured

    // The nearest-rank percentile of the round trips (0 when there are none).
    double Percentile(double p) const;
    // The counts, the failed logins by result (when there are any), the round trips, the CPU
    // cost per connection and second; a line each.
    std::string ToText() const;
};

// For each of `count` bots in turn, the frame of its first second of asking (0 to 59) in which it
// asks first: drawn from the platform's random source seeded with `seed`.
std::vector<int> FirstQuestionFrames(int count, std::uint64_t seed);

// The default key and vector must be set (NetManager::SetDefaultKeys). Runs on the calling
// thread for `seconds`, then logs every bot out.
BotSummary RunBots(const BotOptions& options);

}  // namespace Client
