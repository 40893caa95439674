#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "engine/Loom.h"
#include "network/transport/NetAdaptorTCP.h"
#include "network/transport/NetBufferRingQueue.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

using namespace VantorEngine::Network;

namespace {

// Waits at most `ms` for the descriptor to become ready; the tests' only way of letting the
// other side work, so every loop below stays bounded.
void WaitFor(int fd, short events, int ms = 10) {
    if (fd < 0) return;
    pollfd p{fd, events, 0};
    ::poll(&p, 1, ms);
}

std::vector<uint8_t> Pattern(int n, int from = 0) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>((from + i) % 251);
    return v;
}

// A test peer on 127.0.0.1 with an ephemeral port, pumped from the test's own loop.
class LoopbackPeer {
public:
    explicit LoopbackPeer(int recvBufferSize = 0) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (recvBufferSize > 0) ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &recvBufferSize, sizeof recvBufferSize);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        EXPECT_EQ(::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(listen_, 8), 0);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~LoopbackPeer() {
        for (int fd : clients_) {
            if (fd >= 0) ::close(fd);
        }
        ::close(listen_);
    }

    int port() const { return port_; }
    size_t clientCount() const { return clients_.size(); }

    // Accepts what is waiting, giving a pending connect up to `ms` to arrive.
    void Pump(int ms = 10) {
        WaitFor(listen_, POLLIN, ms);
        for (;;) {
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) break;
            clients_.push_back(fd);
        }
    }

    // Appends what client i has sent; false once it closed its side.
    bool Read(size_t i, std::vector<uint8_t>& into, int ms = 10) {
        WaitFor(clients_[i], POLLIN, ms);
        uint8_t buf[8192];
        for (;;) {
            ssize_t n = ::recv(clients_[i], buf, sizeof buf, 0);
            if (n > 0) {
                into.insert(into.end(), buf, buf + n);
                continue;
            }
            return !(n == 0);
        }
    }

    void Send(size_t i, const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(::send(clients_[i], bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }

    void Close(size_t i, bool reset = false) {
        if (reset) {
            linger l{1, 0};  // close with a reset instead of an orderly end
            ::setsockopt(clients_[i], SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        ::close(clients_[i]);
        clients_[i] = -1;
    }

private:
    int listen_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

// A loopback port on which nothing listens.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class TransportTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VantorEngine::Loom::Instance().ResetForTests();
        sendQueue = std::make_shared<NetBufferRingQueue>(30720, 262144);
        recvQueue = std::make_shared<NetBufferRingQueue>(30720, 262144);
        adaptor.Init(sendQueue, recvQueue);
    }

    // Polls the handle from a frame-like loop until it completes, pumping the peer between ticks.
    void Complete(const std::shared_ptr<IAsyncResult>& op, LoopbackPeer* peer) {
        ASSERT_TRUE(op);
        for (int i = 0; i < 500 && !op->IsCompleted(); ++i) {
            VantorEngine::Loom::Instance().Tick();
            if (peer) {
                peer->Pump(2);
            } else {
                ::poll(nullptr, 0, 2);  // a look-up or a refusal: nothing to pump but time
            }
        }
        ASSERT_TRUE(op->IsCompleted());
    }

    void ConnectTo(LoopbackPeer& peer) {
        auto op = adaptor.BeginConnect("127.0.0.1", peer.port());
        Complete(op, &peer);
        ASSERT_NO_THROW(adaptor.EndConnect(op));
        ASSERT_TRUE(adaptor.IsConnected());
        size_t before = peer.clientCount();
        for (int i = 0; i < 100 && peer.clientCount() == before; ++i) peer.Pump();
        ASSERT_GT(peer.clientCount(), 0u);
    }

    // Recv until it gives something other than 0, waiting on the socket in between.
    int RecvNext() {
        int n = 0;
        for (int i = 0; i < 200 && n == 0; ++i) {
            n = adaptor.Recv();
            if (n == 0) WaitFor(adaptor.GetSocket(), POLLIN);
        }
        return n;
    }

    std::vector<uint8_t> Queued(INetBuffer& q) {
        std::vector<uint8_t> out(static_cast<size_t>(q.GetLength()));
        EXPECT_TRUE(q.Peek(out, q.GetLength()));
        return out;
    }

    std::shared_ptr<NetBufferRingQueue> sendQueue;
    std::shared_ptr<NetBufferRingQueue> recvQueue;
    NetAdaptorTCP adaptor;
};

}  // namespace

TEST_F(TransportTest, NothingMovesBeforeAConnection) {
    auto data = Pattern(10);
    EXPECT_FALSE(adaptor.Send(data, 10));
    EXPECT_EQ(sendQueue->GetLength(), 0);
    EXPECT_EQ(adaptor.Recv(), -1);
    EXPECT_EQ(adaptor.Flush(), -1);
    EXPECT_FALSE(adaptor.IsConnected());
    EXPECT_EQ(adaptor.GetSocket(), -1);
    EXPECT_EQ(adaptor.GetReceiveBuff(), recvQueue.get());
}

TEST_F(TransportTest, ConnectCompletesByPollingAndQueuedBytesArriveInOrder) {
    LoopbackPeer peer;
    int calls = 0;
    auto op = adaptor.BeginConnect("127.0.0.1", peer.port(), [&](const std::shared_ptr<IAsyncResult>& r) {
        ++calls;
        EXPECT_TRUE(r->IsCompleted());
    });
    Complete(op, &peer);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(op->IsCompleted());
    EXPECT_EQ(calls, 1);
    ASSERT_NO_THROW(adaptor.EndConnect(op));
    ASSERT_TRUE(adaptor.IsConnected());
    for (int i = 0; i < 100 && peer.clientCount() == 0; ++i) peer.Pump();
    ASSERT_EQ(peer.clientCount(), 1u);

    auto data = Pattern(12000);
    ASSERT_TRUE(adaptor.Send(std::span<const uint8_t>(data).first(7000), 7000));
    ASSERT_TRUE(adaptor.Send(std::span<const uint8_t>(data).subspan(7000), 5000));
    EXPECT_EQ(adaptor.Flush(), 12000);
    EXPECT_EQ(sendQueue->GetLength(), 0);
    EXPECT_EQ(adaptor.Flush(), 0);  // nothing left to write

    std::vector<uint8_t> got;
    for (int i = 0; i < 200 && got.size() < data.size(); ++i) peer.Read(0, got);
    EXPECT_EQ(got, data);
}

TEST_F(TransportTest, RecvIsZeroWhenIdleTakesOneChunkAndIsMinusOneAfterThePeerCloses) {
    LoopbackPeer peer;
    ConnectTo(peer);
    EXPECT_EQ(adaptor.Recv(), 0);
    EXPECT_EQ(recvQueue->GetLength(), 0);

    auto data = Pattern(8000, 3);
    peer.Send(0, data);
    std::vector<uint8_t> got;
    for (int i = 0; i < 20 && got.size() < data.size(); ++i) {
        int n = RecvNext();
        ASSERT_GT(n, 0);
        ASSERT_LE(n, NetAdaptorTCP::RECV_BUFFER_SIZE);  // one socket read per call
        got = Queued(*recvQueue);
    }
    EXPECT_EQ(got, data);

    peer.Close(0);
    EXPECT_EQ(RecvNext(), -1);
    EXPECT_FALSE(adaptor.IsConnected());
    EXPECT_EQ(adaptor.Recv(), -1);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);  // an orderly close is no failure
}

TEST_F(TransportTest, RecvIsMinusOneWhenTheReceiveQueueCannotTakeTheBytes) {
    auto small = std::make_shared<NetBufferRingQueue>(16, 32);
    adaptor.Init(sendQueue, small);
    LoopbackPeer peer;
    ConnectTo(peer);
    peer.Send(0, Pattern(100));
    EXPECT_EQ(RecvNext(), -1);
    EXPECT_EQ(small->GetLength(), 0);
}

TEST_F(TransportTest, SecondBeginConnectClosesTheFirstSocket) {
    LoopbackPeer peer;
    auto first = adaptor.BeginConnect("127.0.0.1", peer.port());
    Complete(first, &peer);
    adaptor.EndConnect(first);
    for (int i = 0; i < 100 && peer.clientCount() == 0; ++i) peer.Pump();
    ASSERT_EQ(peer.clientCount(), 1u);
    peer.Send(0, Pattern(50));
    ASSERT_GT(RecvNext(), 0);
    auto pending = Pattern(30, 9);
    ASSERT_TRUE(adaptor.Send(pending, 30));

    auto second = adaptor.BeginConnect("127.0.0.1", peer.port());
    ASSERT_TRUE(second);
    EXPECT_EQ(recvQueue->GetLength(), 0);  // both queues emptied by the close
    EXPECT_EQ(sendQueue->GetLength(), 0);
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_THROW(adaptor.EndConnect(first), Platform::InvalidOperationException);

    // The first connection ends at the peer, after what was still queued went out.
    std::vector<uint8_t> got;
    bool open = true;
    for (int i = 0; i < 200 && open; ++i) open = peer.Read(0, got);
    EXPECT_FALSE(open);
    EXPECT_EQ(got, pending);

    Complete(second, &peer);
    EXPECT_NO_THROW(adaptor.EndConnect(second));
    EXPECT_TRUE(adaptor.IsConnected());
}

TEST_F(TransportTest, FlushAfterAPeerResetFailsAndTheProcessLives) {
    LoopbackPeer peer;
    ConnectTo(peer);
    peer.Close(0, /*reset=*/true);
    int result = 0;
    auto chunk = Pattern(100);
    for (int i = 0; i < 100 && result >= 0; ++i) {
        adaptor.Send(chunk, 100);
        result = adaptor.Flush();
        if (result >= 0) WaitFor(adaptor.GetSocket(), POLLIN);
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(adaptor.IsConnected());
    EXPECT_TRUE(log().Contains("NetWork: Flush fail, "));
}

TEST_F(TransportTest, RecvAfterAPeerResetLogsTheFailure) {
    LoopbackPeer peer;
    ConnectTo(peer);
    peer.Close(0, /*reset=*/true);
    EXPECT_EQ(RecvNext(), -1);
    EXPECT_TRUE(log().Contains("NetWork: Recv fail, Connection reset by peer"));
}

TEST_F(TransportTest, PeerThatNeverReadsDoesNotBlockTheTickAndLosesNothing) {
    LoopbackPeer peer(4096);
    ConnectTo(peer);
    int small = 4096;
    ::setsockopt(adaptor.GetSocket(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);

    // Keep queueing and flushing while the peer reads nothing: the kernel fills up, the
    // rest stays queued, and every call returns at once.
    int total = 0;
    bool backedUp = false;
    for (int i = 0; i < 400 && !backedUp; ++i) {
        auto chunk = Pattern(5120, total);
        if (adaptor.Send(chunk, 5120)) total += 5120;
        int before = sendQueue->GetLength();
        int written = adaptor.Flush();
        ASSERT_GE(written, 0);
        backedUp = written < before && sendQueue->GetLength() > 0;
    }
    ASSERT_TRUE(backedUp);
    EXPECT_EQ(adaptor.Flush(), 0);  // not writable now: nothing is taken

    // Once the peer reads, everything arrives in order.
    std::vector<uint8_t> got;
    for (int i = 0; i < 5000 && static_cast<int>(got.size()) < total; ++i) {
        peer.Read(0, got, 1);
        ASSERT_GE(adaptor.Flush(), 0);
    }
    EXPECT_EQ(static_cast<int>(got.size()), total);
    EXPECT_EQ(got, Pattern(total));
    EXPECT_EQ(sendQueue->GetLength(), 0);
}

TEST_F(TransportTest, RefusedConnectReportsFailure) {
    auto op = adaptor.BeginConnect("127.0.0.1", ClosedPort());
    Complete(op, nullptr);
    try {
        adaptor.EndConnect(op);
        ADD_FAILURE() << "connect to a closed port succeeded";
    } catch (const Platform::IOException& e) {
        EXPECT_NE(e.Message().find("refused"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(adaptor.IsConnected());
    EXPECT_THROW(adaptor.Connect("127.0.0.1", ClosedPort()), Platform::IOException);
    EXPECT_FALSE(adaptor.IsConnected());
}

TEST_F(TransportTest, BlockingConnectReachesThePeer) {
    LoopbackPeer peer;
    adaptor.Connect("127.0.0.1", peer.port());
    EXPECT_TRUE(adaptor.IsConnected());
    for (int i = 0; i < 100 && peer.clientCount() == 0; ++i) peer.Pump();
    EXPECT_EQ(peer.clientCount(), 1u);
}

TEST_F(TransportTest, BeginConnectThatCannotStartGivesNoHandle) {
    EXPECT_EQ(adaptor.BeginConnect("127.0.0.1", 70000), nullptr);
    EXPECT_TRUE(log().Contains("NetWork: BeginConnect fail, port 70000 is outside 0 to 65535"));
    EXPECT_EQ(adaptor.GetSocket(), -1);
}

TEST_F(TransportTest, HostNamesAreResolvedOffTheFrameAndConnectWhenTheAnswerIsPosted) {
    LoopbackPeer peer;
    auto op = adaptor.BeginConnect("localhost", peer.port());
    ASSERT_TRUE(op);
    // The answer comes back through the main-thread queue, which no one has ticked yet.
    EXPECT_FALSE(op->IsCompleted());
    EXPECT_FALSE(adaptor.IsConnected());
    Complete(op, &peer);
    EXPECT_NO_THROW(adaptor.EndConnect(op));
    EXPECT_TRUE(adaptor.IsConnected());
}

TEST_F(TransportTest, UnresolvableHostCompletesAsAFailure) {
    auto op = adaptor.BeginConnect("", 80);
    Complete(op, nullptr);
    EXPECT_THROW(adaptor.EndConnect(op), Platform::IOException);
    EXPECT_FALSE(adaptor.IsConnected());
}

TEST_F(TransportTest, CloseDuringTheLookUpAbandonsTheConnect) {
    LoopbackPeer peer;
    auto op = adaptor.BeginConnect("localhost", peer.port());
    adaptor.Close();
    EXPECT_TRUE(op->IsCompleted());
    EXPECT_NO_THROW(adaptor.EndConnect(op));  // no socket: nothing to end
    // The late answer finds nothing to connect.
    for (int i = 0; i < 30; ++i) {
        VantorEngine::Loom::Instance().Tick();
        peer.Pump(5);
    }
    EXPECT_EQ(peer.clientCount(), 0u);
    EXPECT_FALSE(adaptor.IsConnected());
}

TEST_F(TransportTest, CloseEmptiesBothQueuesAndReleaseEndsInitialisation) {
    auto bytes = Pattern(40);
    ASSERT_TRUE(sendQueue->Write(bytes, 40));
    ASSERT_TRUE(recvQueue->Write(bytes, 40));
    adaptor.Close();  // no socket
    EXPECT_EQ(sendQueue->GetLength(), 0);
    EXPECT_EQ(recvQueue->GetLength(), 0);
    EXPECT_TRUE(adaptor.IsInit());

    adaptor.Release();
    EXPECT_FALSE(adaptor.IsInit());
    ASSERT_TRUE(recvQueue->Write(bytes, 40));
    adaptor.Close();  // an uninitialised adaptor leaves the queues alone
    EXPECT_EQ(recvQueue->GetLength(), 40);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
}
