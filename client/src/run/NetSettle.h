#pragma once
// Keeps a run against the development server deterministic: after each frame it waits (bounded)
// until the frame's network exchanges have settled, so every answer is in the socket before
// the frame that reads it, whatever the machine's speed. Settled are: the login-server request,
// a pending connect, and the bytes the client has sent, which the server confirms by a sync
// command that names the bytes it has written back. Against another server only the request
// and the connect can be settled. A server that lets a frame's exchange run past the bound is
// not waited for again: the run goes on at full speed and is no longer deterministic.
#include <chrono>
#include <cstdint>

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
    static constexpr std::chrono::seconds Bound{10};

    explicit NetSettle(DevServer::DevServerProcess* server) : server_(server) {}
    void AfterFrame(Client::NetManager& net);

private:
    bool _Late(std::chrono::steady_clock::time_point deadline);

    DevServer::DevServerProcess* server_;
#ifdef VANTOR_HAS_DEVSERVER
    DevServer::DevServerProcess::SocketSync sync_;
#endif
    bool gaveUp_ = false;
};

}  // namespace Run
