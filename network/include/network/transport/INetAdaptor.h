#pragma once
// The connection to the game server: a socket and the two queues it works on.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "network/transport/INetBuffer.h"

namespace VantorEngine::Network {

// The handle of an operation that ends later; tested from the frame, never waited on.
class IAsyncResult {
public:
    virtual ~IAsyncResult() = default;
    // True once the operation has ended, successfully or not. Looks without waiting.
    virtual bool IsCompleted() = 0;
};

// Told once, on the main thread, when a poll first sees the operation end.
using AsyncCallback = std::function<void(const std::shared_ptr<IAsyncResult>&)>;

class INetAdaptor {
public:
    virtual ~INetAdaptor() = default;

    virtual void Init(std::shared_ptr<INetBuffer> sendBuff, std::shared_ptr<INetBuffer> recvBuff) = 0;
    virtual void Release() = 0;
    virtual void Close() = 0;
    // Waits for the connect; failures are thrown to the caller.
    virtual void Connect(const std::string& ip, int port) = 0;
    // Starts a connect; null (and a logged error) when it could not be started.
    virtual std::shared_ptr<IAsyncResult> BeginConnect(const std::string& ip, int port,
                                                       AsyncCallback callback = {}) = 0;
    // Ends a completed connect; its failure is thrown to the caller.
    virtual void EndConnect(const std::shared_ptr<IAsyncResult>& result) = 0;
    virtual bool Send(std::span<const uint8_t> buffer, int length) = 0;
    virtual int Recv() = 0;
    virtual int Flush() = 0;
    virtual INetBuffer* GetReceiveBuff() = 0;
    virtual bool IsConnected() const = 0;
    // The socket's descriptor, -1 when there is none.
    virtual int GetSocket() const = 0;
};

}  // namespace VantorEngine::Network
