#pragma once
// A byte queue between the socket and the frame layer.
#include <cstdint>
#include <span>

namespace VantorEngine::Network {

class INetBuffer {
public:
    virtual ~INetBuffer() = default;

    virtual int GetLength() const = 0;
    virtual int GetFree() const = 0;
    // Copies the oldest `length` bytes to the start of `buffer`; the queue is unchanged.
    virtual bool Peek(std::span<uint8_t> buffer, int length) const = 0;
    // The oldest `length` bytes where they stand in the queue's own storage, when they are
    // queued and lie in one piece; else an empty span. Valid until the queue next changes.
    virtual std::span<const uint8_t> PeekInPlace(int length) const {
        (void)length;
        return {};
    }
    // Drops the oldest `length` bytes.
    virtual bool Skip(int length) = 0;
    // Appends the first `length` bytes of `buffer`, growing when needed.
    virtual bool Write(std::span<const uint8_t> buffer, int length) = 0;
    virtual bool Resize(int newLength) = 0;
    // Empties the queue and zeroes its storage.
    virtual void Clean() = 0;
};

}  // namespace VantorEngine::Network
