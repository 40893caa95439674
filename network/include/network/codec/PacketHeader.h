#pragma once
// The 8-byte head in front of every frame, all fields big-endian:
//   0  int16  headerFlag     PACKET_HEAD
//   2  int32  messageLength  whole frame, head included
//   6  int16  messageID
#include <cstdint>
#include <span>
#include <vector>

namespace VantorEngine::Network {

struct PacketHeader {
    static constexpr int HeaderLength = 8;
    static constexpr int16_t PACKET_HEAD = 32250;

    int16_t headerFlag = PACKET_HEAD;
    int32_t messageLength = 0;
    int16_t messageID = 0;

    // False when fewer than 8 bytes are given.
    bool Write(std::span<uint8_t> out) const {
        if (out.size() < static_cast<size_t>(HeaderLength)) return false;
        auto u16 = static_cast<uint16_t>(headerFlag);
        auto u32 = static_cast<uint32_t>(messageLength);
        auto id = static_cast<uint16_t>(messageID);
        out[0] = static_cast<uint8_t>(u16 >> 8);
        out[1] = static_cast<uint8_t>(u16);
        out[2] = static_cast<uint8_t>(u32 >> 24);
        out[3] = static_cast<uint8_t>(u32 >> 16);
        out[4] = static_cast<uint8_t>(u32 >> 8);
        out[5] = static_cast<uint8_t>(u32);
        out[6] = static_cast<uint8_t>(id >> 8);
        out[7] = static_cast<uint8_t>(id);
        return true;
    }

    static bool Read(std::span<const uint8_t> in, PacketHeader& head) {
        if (in.size() < static_cast<size_t>(HeaderLength)) return false;
        head.headerFlag = static_cast<int16_t>(static_cast<uint16_t>(in[0] << 8 | in[1]));
        head.messageLength = static_cast<int32_t>(static_cast<uint32_t>(in[2]) << 24 | static_cast<uint32_t>(in[3]) << 16 |
                                                  static_cast<uint32_t>(in[4]) << 8 | static_cast<uint32_t>(in[5]));
        head.messageID = static_cast<int16_t>(static_cast<uint16_t>(in[6] << 8 | in[7]));
        return true;
    }

    // The ids of the complete frames in a byte stream that starts on a frame's head, up to the
    // first incomplete or broken one.
    static std::vector<int16_t> CompleteFrameIds(std::span<const uint8_t> stream) {
        std::vector<int16_t> ids;
        size_t at = 0;
        PacketHeader head;
        while (Read(stream.subspan(at), head) && head.messageLength >= HeaderLength &&
               at + static_cast<size_t>(head.messageLength) <= stream.size()) {
            ids.push_back(head.messageID);
            at += static_cast<size_t>(head.messageLength);
        }
        return ids;
    }
};

}  // namespace VantorEngine::Network
