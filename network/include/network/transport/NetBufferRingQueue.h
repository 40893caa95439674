#pragma once
// A ring of bytes that grows by doubling up to a fixed maximum and never shrinks. One byte of
// the storage always stays free, so head == tail means empty.
#include <cstdint>
#include <vector>

#include "network/transport/INetBuffer.h"

namespace VantorEngine::Network {

class NetBufferRingQueue : public INetBuffer {
public:
    // Throws ArgumentOutOfRangeException for a size below 1 or a maximum below the size.
    NetBufferRingQueue(int bufferLength, int maxBufferLength);

    int GetLength() const override;
    int GetFree() const override;
    bool Peek(std::span<uint8_t> buffer, int length) const override;
    std::span<const uint8_t> PeekInPlace(int length) const override;
    bool Skip(int length) override;
    bool Write(std::span<const uint8_t> buffer, int length) override;
    bool Resize(int newLength) override;
    void Clean() override;

    int BufferLength() const { return bufferLength; }
    int MaxBufferLength() const { return maxBufferLength; }
    // The raw storage, for tests that check what Clean leaves behind.
    const std::vector<uint8_t>& Storage() const { return buffer; }

private:
    int Advance(int at, int length) const;

    int bufferLength;
    int maxBufferLength;
    int head = 0;
    int tail = 0;
    std::vector<uint8_t> buffer;
};

}  // namespace VantorEngine::Network
