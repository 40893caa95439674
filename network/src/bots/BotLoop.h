#pragma once
// What the bots and their equal-work echo share, so that both do the same work and time it the
// same way: the 60 Hz frames paced on the wall clock, a question a second from a first question
// in the first second of asking, and the answers' arrival read between frames as bytes come in.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "network/bots/NetBots.h"

namespace VantorEngine::Network {
class INetBuffer;
}

namespace Client::BotLoop {

using Clock = std::chrono::steady_clock;
constexpr int TicksPerSecond = 60;
constexpr int16_t StageQuestion = 10103;
constexpr int16_t StageAnswer = 20100;

// One asking end: a bot's session, or a connection of the echo.
class AskingLink {
public:
    virtual ~AskingLink() = default;

    // Still playing: its questions are waited for at the end.
    virtual bool Live() const = 0;
    // The socket to read between frames; negative when there is none now.
    virtual int Socket() const = 0;
    // Reads what the socket holds into Ring(); false when that failed.
    virtual bool Read() = 0;
    virtual const VantorEngine::Network::INetBuffer* Ring() const = 0;
    // A read between frames failed; it is not read again before the next frame.
    virtual void ReadFailed() {}

    // The frame of its asking its first question goes out in (negative: it never asks); one
    // a second of frames follows.
    void ScheduleFirstQuestion(int frame) { untilAsk_ = frame; }
    // Counts a frame of asking: true when this frame asks.
    bool AsksThisFrame();
    // The frame's question has just been written to the socket.
    void Asked();
    // The next answer has been handled: its round trip runs from the write to its arrival at
    // the socket (to now when it was not seen arriving).
    void Answered(std::vector<double>& roundTripsMs);
    bool Waiting() const { return !asked_.empty(); }

    BotRecord record;

private:
    friend void ReadUntil(const std::vector<AskingLink*>& links, Clock::time_point until);
    std::deque<Clock::time_point> asked_;
    std::deque<Clock::time_point> arrived_;
    int untilAsk_ = -1;
};

// Until `until`, reads each link that waits for an answer as bytes come in, and stamps the
// arrival of every complete answer its ring gained.
void ReadUntil(const std::vector<AskingLink*>& links, Clock::time_point until);

// Runs `frame(ask)` 60 times a second for `seconds` asking, then, not asking, until no live link
// waits for an answer (at most 30 s more); the links are read between frames.
void RunFrames(double seconds, const std::vector<AskingLink*>& links, const std::function<void(bool ask)>& frame);

}  // namespace Client::BotLoop
