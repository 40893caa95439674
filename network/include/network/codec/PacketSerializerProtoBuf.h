#pragma once
// Frames of an 8-byte head and a protocol-buffers body, encrypted by the current codec (none:
// bodies travel as they are). Both directions work in two fixed scratch buffers, which also
// bound the size of one message.
#include <functional>
#include <vector>

#include "network/codec/IPacketSerializer.h"
#include "network/codec/PacketHeader.h"

namespace VantorEngine::Network {

class PacketSerializerProtoBuf : public IPacketSerializer {
public:
    // A new empty message of an id's class, or null; used only by the message form of Deserialize.
    using PacketFactory = std::function<std::unique_ptr<google::protobuf::Message>(int16_t packetID)>;

    PacketSerializerProtoBuf(int serializeBufferSize, int deserializeBufferSize);

    int Deserialize(INetBuffer* netBuff, std::unique_ptr<google::protobuf::Message>& packet,
                    int& skipLength) override;
    int Deserialize(INetBuffer* netBuff, std::span<uint8_t> packetBytes, int& skipLength,
                    int16_t& packetID) override;
    int Serialize(std::span<uint8_t> buffer, const google::protobuf::MessageLite& packet, int16_t packetID) override;
    int Serialize(std::span<uint8_t> buffer, std::span<const uint8_t> packetBytes, int length,
                  int16_t packetID) override;
    void SetEncoder(std::shared_ptr<INetEncoder> encoder) override { _encoder = std::move(encoder); }
    const std::shared_ptr<INetEncoder>& GetEncoder() const { return _encoder; }

    void SetPacketFactory(PacketFactory factory) { _packetFactory = std::move(factory); }

    static bool FillPacketHead(std::span<uint8_t> buffer, int length, int16_t packetID);

private:
    int _FrameBody(std::span<uint8_t> buffer, std::span<const uint8_t> body, int16_t packetID);

    std::vector<uint8_t> _deserializeTempBuffer;
    std::vector<uint8_t> _serializeTempBuffer;
    std::vector<uint8_t> _packetFormBuffer;  // made on first use of the message form
    std::shared_ptr<INetEncoder> _encoder;
    PacketFactory _packetFactory;
    bool _brokenReported = false;
    bool _oversizedReported = false;  // the frame at the head of the queue is too long and was logged
};

}  // namespace VantorEngine::Network
