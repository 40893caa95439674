#pragma once
// The body cipher of the frames. A missing buffer is one whose data() is null.
#include <cstdint>
#include <span>

namespace VantorEngine::Network {

class INetEncoder {
public:
    virtual ~INetEncoder() = default;
    // Both give the output's length, 0 for a missing or empty input, -1 on failure.
    virtual int Encode(std::span<const uint8_t> inputBuf, int inputOffset, int inputLength,
                       std::span<uint8_t> outputBuf, int outputOffset) = 0;
    virtual int Decode(std::span<const uint8_t> inputBuf, int inputOffset, int inputLength,
                       std::span<uint8_t> outputBuf, int outputOffset) = 0;
};

}  // namespace VantorEngine::Network
