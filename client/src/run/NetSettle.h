#pragma once
// Keeps a networked run deterministic and its time-outs honest: after each frame it waits
// (bounded) until the frame's network exchanges have settled, so every answer is in the socket
// before the frame that reads it, whatever the machine's or the server's speed. Settled are the
// login-server request and a pending connect, with any server; then the game server's answers:
// - the run's own development server confirms the bytes the client has sent by a sync command
//   that names the bytes it has written back (answers it holds back on purpose do not count);
// - any other server is waited for until every answer the frame's requests expect has arrived
//   (the connection steps, the heartbeat, the battle report and save, and the matched
//   requests), then until
//   the socket has stayed quiet for a moment, so what the server sends along with an answer comes
//   in the same frame. An answer that does not come within AnswerBound is no longer waited for.
// A login request or connect that runs past Bound is not waited for again: the run goes on at
// full speed and is no longer deterministic.
#include <chrono>
#include <cstdint>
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

    explicit NetSettle(DevServer::DevServerProcess* server) : server_(server) {}
    // A frame of the game's session was queued for the socket.
    void Queued(int16_t packetID) { queued_.push_back(packetID); }
    void AfterFrame(Client::NetManager& net);

    // The answer ids a request expects (empty for one that has none).
    static std::vector<int> AnswersOf(Client::NetManager& net, int16_t requestId);

private:
    bool _Late(Clock::time_point deadline);
    void _AwaitAnswers(Client::NetManager& net, int fd);

    DevServer::DevServerProcess* server_;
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
