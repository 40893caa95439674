#pragma once
// The client's one TCP connection over IPv4. The socket is non-blocking in every form and the
// frame never waits on it: reads and writes are polled with a zero time-out, and a connect is
// started here and polled by its caller. Host names are resolved off the main thread; the
// connect goes on when the answer is posted back to the main-thread queue.
#include <array>
#include <memory>
#include <vector>

#include "network/transport/INetAdaptor.h"

namespace VantorEngine::Network {

struct TcpSocket;
class TcpConnectOperation;

class NetAdaptorTCP : public INetAdaptor {
public:
    static constexpr int SEND_BUFFER_SIZE = 5120;
    static constexpr int RECV_BUFFER_SIZE = 5120;

    NetAdaptorTCP() = default;
    ~NetAdaptorTCP() override;
    NetAdaptorTCP(const NetAdaptorTCP&) = delete;
    NetAdaptorTCP& operator=(const NetAdaptorTCP&) = delete;

    void Init(std::shared_ptr<INetBuffer> sendBuff, std::shared_ptr<INetBuffer> recvBuff) override;
    void Release() override;
    void Close() override;
    void Connect(const std::string& ip, int port) override;
    std::shared_ptr<IAsyncResult> BeginConnect(const std::string& ip, int port,
                                               AsyncCallback callback = {}) override;
    void EndConnect(const std::shared_ptr<IAsyncResult>& result) override;
    bool Send(std::span<const uint8_t> buffer, int length) override;
    int Recv() override;
    int Flush() override;
    INetBuffer* GetReceiveBuff() override { return _recvBuff.get(); }
    bool IsConnected() const override;
    int GetSocket() const override;

    bool IsInit() const { return _isInit; }

private:
    void _NewSocket();

    std::shared_ptr<TcpSocket> _socket;
    std::shared_ptr<INetBuffer> _sendBuff;
    std::shared_ptr<INetBuffer> _recvBuff;
    std::vector<uint8_t> _sendTempBuff;
    std::vector<uint8_t> _recvTempBuff;
    bool _isInit = false;
};

}  // namespace VantorEngine::Network
