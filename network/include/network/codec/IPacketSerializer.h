#pragma once
// Builds frames for sending and takes complete frames off a receive queue.
#include <cstdint>
#include <memory>
#include <span>

#include "network/codec/INetEncoder.h"
#include "network/transport/INetBuffer.h"

namespace google::protobuf {
class Message;
class MessageLite;
}  // namespace google::protobuf

namespace VantorEngine::Network {

class IPacketSerializer {
public:
    // The result of Deserialize when the head in front of the queue cannot describe a frame:
    // nothing after it can be framed, so the connection has to be dropped.
    static constexpr int STREAM_BROKEN = -2;

    virtual ~IPacketSerializer() = default;
    // Takes one frame off and decodes it into a new message of its id's class.
    virtual int Deserialize(INetBuffer* netBuff, std::unique_ptr<google::protobuf::Message>& packet,
                            int& skipLength) = 0;
    // Takes one frame off; its plain body lands at the start of packetBytes.
    virtual int Deserialize(INetBuffer* netBuff, std::span<uint8_t> packetBytes, int& skipLength,
                            int16_t& packetID) = 0;
    virtual int Serialize(std::span<uint8_t> buffer, const google::protobuf::MessageLite& packet, int16_t packetID) = 0;
    virtual int Serialize(std::span<uint8_t> buffer, std::span<const uint8_t> packetBytes, int length,
                          int16_t packetID) = 0;
    virtual void SetEncoder(std::shared_ptr<INetEncoder> encoder) = 0;
};

}  // namespace VantorEngine::Network
