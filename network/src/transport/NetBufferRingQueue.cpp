/*
 * Queues bytes in a ring that at least doubles when it is full, up to maxBufferLength. Write
 * appends at tail and Skip advances head, while Peek and PeekInPlace only look, so a reader peeks
 * first and then skips what it used. One slot stays empty, so head equal to tail can only mean an
 * empty queue, and 8 slots hold at most 7 bytes.
 */
#include "network/transport/NetBufferRingQueue.h"

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine::Network {

NetBufferRingQueue::NetBufferRingQueue(int bufferLength_, int maxBufferLength_)
    : bufferLength(bufferLength_), maxBufferLength(maxBufferLength_) {
    if (bufferLength_ < 1 || maxBufferLength_ < bufferLength_) {
        throw Platform::ArgumentOutOfRangeException(Platform::Format(
            "ring queue size {0} with maximum {1}: the size must be at least 1 and not above the maximum",
            bufferLength_, maxBufferLength_));
    }
    buffer.assign(static_cast<size_t>(bufferLength), 0);
}

// `length` is at most what is queued or free, both below bufferLength, so one wrap at most
// (and no division on every frame).
int NetBufferRingQueue::Advance(int at, int length) const {
    const int64_t next = static_cast<int64_t>(at) + length;
    return static_cast<int>(next >= bufferLength ? next - bufferLength : next);
}

int NetBufferRingQueue::GetLength() const {
    if (head < tail) return tail - head;
    // With 8 slots, head 6 and tail 2, the bytes sit in slots 6, 7, 0 and 1: 2 + 8 - 6 = 4.
    if (tail < head) return tail + bufferLength - head;
    return 0;
}

int NetBufferRingQueue::GetFree() const { return bufferLength - GetLength() - 1; }

bool NetBufferRingQueue::Peek(std::span<uint8_t> out, int length) const {
    if (length <= 0) return true;
    if (GetLength() < length || out.size() < static_cast<size_t>(length)) return false;
    // Those same 4 bytes are copied as 2 up to the end of the buffer and 2 from its start.
    int first = std::min(length, bufferLength - head);
    std::memcpy(out.data(), buffer.data() + head, static_cast<size_t>(first));
    if (first < length) std::memcpy(out.data() + first, buffer.data(), static_cast<size_t>(length - first));
    return true;
}

// Saves the copy, but gives an empty span when the bytes wrap or too few are queued, so the caller
// must be ready to use Peek instead. The span points into buffer and must not be used after a
// Write that grows it.
std::span<const uint8_t> NetBufferRingQueue::PeekInPlace(int length) const {
    if (length <= 0 || GetLength() < length || length > bufferLength - head) return {};
    return std::span<const uint8_t>(buffer.data() + head, static_cast<size_t>(length));
}

bool NetBufferRingQueue::Skip(int length) {
    if (length <= 0) return true;
    if (GetLength() < length) return false;
    head = Advance(head, length);
    return true;
}

bool NetBufferRingQueue::Write(std::span<const uint8_t> in, int length) {
    if (length == 0) return true;
    if (length < 0 || in.size() < static_cast<size_t>(length)) return false;
    if (GetFree() < length) {
        // The extra 1 is the slot that stays empty: adding 5 bytes to 4 queued in 8 slots needs
        // 10, and Resize then makes 16 if the maximum allows.
        int64_t needed = static_cast<int64_t>(length) + GetLength() + 1;
        if (needed > maxBufferLength || !Resize(static_cast<int>(needed))) return false;
    }
    int first = std::min(length, bufferLength - tail);
    std::memcpy(buffer.data() + tail, in.data(), static_cast<size_t>(first));
    if (first < length) std::memcpy(buffer.data(), in.data() + first, static_cast<size_t>(length - first));
    tail = Advance(tail, length);
    return true;
}

bool NetBufferRingQueue::Resize(int newLength) {
    if (newLength <= 0) return true;
    if (newLength > maxBufferLength) return false;
    // Computed in 64 bits, because doubling a large int would overflow.
    int64_t doubled = 2 * static_cast<int64_t>(bufferLength);
    int newSize = static_cast<int>(std::min<int64_t>(std::max<int64_t>(newLength, doubled), maxBufferLength));
    int length = GetLength();
    std::vector<uint8_t> grown(static_cast<size_t>(newSize), 0);
    // Copied while head, tail and bufferLength still describe the old ring; the bytes land
    // unwrapped from slot 0.
    Peek(grown, length);
    buffer.swap(grown);
    head = 0;
    tail = length;
    bufferLength = newSize;
    return true;
}

// A ring that has grown keeps its size.
void NetBufferRingQueue::Clean() {
    head = 0;
    tail = 0;
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
}

}  // namespace VantorEngine::Network
