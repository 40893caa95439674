#include "run/NetSettle.h"

#include <poll.h>

#include <thread>

#include "network/NetManager.h"
#include "network/transport/INetAdaptor.h"
#include "platform/web/WebRequest.h"

namespace Run {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool NetSettle::_Late(Clock::time_point deadline) {
    if (Clock::now() >= deadline) gaveUp_ = true;
    return gaveUp_;
}

void NetSettle::AfterFrame(Client::NetManager& net) {
    if (gaveUp_) return;
    const auto deadline = Clock::now() + Bound;
    // The login-server request ends (answered, refused or timed out) before the next frame.
    while (net.HttpGetInProgress() && Platform::WebRequest::runningCount() > 0 && Clock::now() < deadline) {
        Platform::WebRequest::PumpAll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (_Late(deadline)) return;
    auto* adaptor = net.Adaptor();
    const int fd = adaptor ? adaptor->GetSocket() : -1;
    if (fd < 0) return;
    if (net.ConnectPending()) {
        pollfd p{fd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) == 0) gaveUp_ = true;
        return;
    }
    if (!adaptor->IsConnected() || !server_) return;
#ifdef VANTOR_HAS_DEVSERVER
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!server_->SettleSocket(fd, sync_, left)) gaveUp_ = true;
#endif
}

}  // namespace Run
