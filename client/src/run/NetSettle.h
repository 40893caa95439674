#pragma once
// Keeps a networked run deterministic and its time-outs honest: after each frame it waits
// (bounded) until the frame's network exchanges have settled, so every answer is in the socket
// before the frame that reads it, whatever the machine's or the server's speed. Settled are the
// login-server request and a pending connect, with any server; then the game server's answers:
// - the run's own development server confirms the bytes the client has sent by a sync command
//   that names the bytes it has written back (answers it holds back on purpose do not count);
// - any other server is waited for until every answer the protocol gives to the frame's
//   requests has arrived (AnswersOf), then until the socket has stayed quiet for a moment, so
//   what the server sends along with an answer comes in the same frame; a frame that expects
//   no answer waits for that quiet moment only. What the server sends when it chooses (the
//   heartbeat's answer, a battle snapshot, pushes) is taken when it comes and never waited for
//   in the frame that asked; only on the simulated clock, where frame time runs far ahead of
//   wall time, a heartbeat's answer still missing after HeartbeatGrace frames is waited for
//   (once, at most AnswerBound), so the link's own time-out, which counts frame time, never
//   runs out on a server that answers.
//   A connection step's answer is waited for as long as the step's own time-out, so a server
//   that answers within it never fails a login on the simulated clock; any other answer that
//   does not come within AnswerBound is no longer waited for.
// A login request or connect that runs past Bound is not waited for again: the run goes on at
// full speed and is no longer deterministic.
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#ifdef VANTOR_HAS_DEVSERVER
#include "devserver/DevServerProcess.h"
#else
namespace DevServer {
class DevServerProcess;
}
#endif

namespace Client {
class NetManager;
}

namespace Run {

class NetSettle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds Bound{10};
    static constexpr std::chrono::milliseconds AnswerBound{2000};
    static constexpr std::chrono::milliseconds Quiet{3};

    // A frame that sent requests but expects no answer waits this long for a quiet socket.
    static constexpr std::chrono::milliseconds Unasked{20};
    // One second of frames at 60 Hz: well within the heartbeat's 2 s and the link's 10 s.
    static constexpr int HeartbeatGrace = 60;

    explicit NetSettle(DevServer::DevServerProcess* server, bool simulatedClock = true)
        : server_(server), simulatedClock_(simulatedClock) {}
    // A frame of the game's session was queued for the socket.
    void Queued(int16_t packetID);
    // A frame of the game's session was received.
    void Received(int16_t packetID);
    void AfterFrame(Client::NetManager& net);

    // The answer ids the protocol gives a request (empty for one that has none): the
    // connection steps' answers, the stage answers no match covers, and the session's matches.
    static std::vector<int> AnswersOf(Client::NetManager& net, int16_t requestId);
    // How long the answers of a request are waited for.
    static std::chrono::milliseconds BoundOf(int16_t requestId);

private:
    bool _Late(Clock::time_point deadline);
    void _AwaitAnswers(Client::NetManager& net, int fd);

    DevServer::DevServerProcess* server_;
    bool simulatedClock_;
    int64_t frames_ = 0;
    // The frames in which the heartbeats still unanswered were sent, oldest first; whether the
    // oldest has been waited for already.
    std::deque<int64_t> beats_;
    bool beatAwaited_ = false;
#ifdef VANTOR_HAS_DEVSERVER
    DevServer::DevServerProcess::SocketSync sync_;
#endif
    bool gaveUp_ = false;
    std::vector<int16_t> queued_;
    struct Awaited {
        int id;
        Clock::time_point deadline;
    };
    std::vector<Awaited> awaited_;
};

}  // namespace Run
