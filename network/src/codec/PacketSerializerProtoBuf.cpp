#include "network/codec/PacketSerializerProtoBuf.h"

#include <google/protobuf/message.h>

#include <cstring>

#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "transport/TransportTexts.h"

namespace VantorEngine::Network {

namespace {

std::vector<uint8_t> Scratch(int size) {
    if (size < 0) {
        throw Platform::ArgumentOutOfRangeException(Platform::Format("scratch buffer size {0} is negative", size));
    }
    return std::vector<uint8_t>(static_cast<size_t>(size), 0);
}

}  // namespace

PacketSerializerProtoBuf::PacketSerializerProtoBuf(int serializeBufferSize, int deserializeBufferSize)
    : _deserializeTempBuffer(Scratch(deserializeBufferSize)), _serializeTempBuffer(Scratch(serializeBufferSize)) {}

bool PacketSerializerProtoBuf::FillPacketHead(std::span<uint8_t> buffer, int length, int16_t packetID) {
    if (!buffer.data()) return false;
    PacketHeader head;
    head.messageLength = length;
    head.messageID = packetID;
    return head.Write(buffer);
}

int PacketSerializerProtoBuf::_FrameBody(std::span<uint8_t> buffer, std::span<const uint8_t> body, int16_t packetID) {
    int n = static_cast<int>(body.size());
    if (_encoder) {
        n = _encoder->Encode(body, 0, n, buffer, PacketHeader::HeaderLength);
        if (n < 0) return -1;
    } else {
        if (!buffer.data() || buffer.size() < static_cast<size_t>(PacketHeader::HeaderLength) + body.size()) return -1;
        // memmove: the body may already sit at the start of the frame buffer.
        if (n > 0) std::memmove(buffer.data() + PacketHeader::HeaderLength, body.data(), body.size());
    }
    if (!FillPacketHead(buffer, n + PacketHeader::HeaderLength, packetID)) return -1;
    return n + PacketHeader::HeaderLength;
}

int PacketSerializerProtoBuf::Serialize(std::span<uint8_t> buffer, const google::protobuf::MessageLite& packet,
                                        int16_t packetID) {
    size_t size = 0;
    try {
        size = packet.ByteSizeLong();
        if (size > _serializeTempBuffer.size()) {
            throw Platform::InvalidOperationException(Platform::Format(
                "{0} needs {1} bytes, more than the {2}-byte serialize buffer", packet.GetTypeName(),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(_serializeTempBuffer.size())));
        }
        if (!packet.IsInitialized()) {
            throw Platform::InvalidDataException(packet.GetTypeName() + " lacks required fields: " +
                                                 packet.InitializationErrorString());
        }
        if (!packet.SerializeToArray(_serializeTempBuffer.data(), static_cast<int>(size))) {
            throw Platform::InvalidDataException(packet.GetTypeName() + " could not be encoded");
        }
    } catch (const std::exception& e) {
        Console::LogError(Texts::SerializeFail, Platform::ExceptionMessage(e), Platform::ExceptionStack(e));
        return -1;
    }
    return _FrameBody(buffer, std::span<const uint8_t>(_serializeTempBuffer.data(), size), packetID);
}

int PacketSerializerProtoBuf::Serialize(std::span<uint8_t> buffer, std::span<const uint8_t> packetBytes, int length,
                                        int16_t packetID) {
    if (length < 0 || static_cast<size_t>(length) > packetBytes.size()) return -1;
    return _FrameBody(buffer, packetBytes.first(static_cast<size_t>(length)), packetID);
}

int PacketSerializerProtoBuf::Deserialize(INetBuffer* netBuff, std::span<uint8_t> packetBytes, int& skipLength,
                                          int16_t& packetID) {
    skipLength = 0;
    packetID = -1;
    if (!netBuff || !packetBytes.data()) return -1;
    if (_deserializeTempBuffer.size() < static_cast<size_t>(PacketHeader::HeaderLength)) return -1;
    // The head is read where it stands in the queue, or from a copy when the ring splits it.
    std::span<const uint8_t> headBytes = netBuff->PeekInPlace(PacketHeader::HeaderLength);
    if (headBytes.empty()) {
        if (!netBuff->Peek(_deserializeTempBuffer, PacketHeader::HeaderLength)) {
            // Too little queued for a head: a fresh stream starts here after the queue was emptied.
            _brokenReported = false;
            _oversizedReported = false;
            return -1;
        }
        headBytes = _deserializeTempBuffer;
    }
    PacketHeader head;
    PacketHeader::Read(headBytes, head);  // the flag is not examined
    const int length = head.messageLength;

    // A length shorter than the head itself cannot be skipped as a frame, and guessing where
    // the next frame starts would misread everything after it.
    if (length < PacketHeader::HeaderLength) {
        if (!_brokenReported) {
            Console::LogError(Texts::BadFrameHead, head.messageID, length);
            _brokenReported = true;
        }
        return STREAM_BROKEN;
    }
    _brokenReported = false;

    if (static_cast<size_t>(length) >= packetBytes.size()) {
        // Reported once, when first met: until the whole frame has arrived the same head is met
        // again on every call.
        if (!_oversizedReported) {
            Console::LogError(Texts::PacketTooBig, head.messageID, length, packetBytes.size() - 1);
            _oversizedReported = true;
        }
        if (netBuff->GetLength() >= length) {
            netBuff->Skip(length);
            _oversizedReported = false;
        }
        return -1;
    }
    const int bodyLength = length - PacketHeader::HeaderLength;
    int result;
    const std::span<const uint8_t> inPlace = _encoder ? netBuff->PeekInPlace(length) : std::span<const uint8_t>();
    if (!inPlace.empty()) {
        // The body is decrypted from the queue's storage straight to the start of packetBytes.
        result = _encoder->Decode(inPlace, PacketHeader::HeaderLength, bodyLength, packetBytes, 0);
    } else if (_encoder && static_cast<size_t>(length) <= _deserializeTempBuffer.size()) {
        // A frame split by the end of the ring: its one copy, then decrypted from there.
        if (!netBuff->Peek(_deserializeTempBuffer, length)) return -1;  // not complete yet
        result = _encoder->Decode(_deserializeTempBuffer, PacketHeader::HeaderLength, bodyLength, packetBytes, 0);
    } else if (_encoder) {
        // A frame larger than the scratch buffer: decrypted aside and copied to the start.
        if (!netBuff->Peek(packetBytes, length)) return -1;
        result = _encoder->Decode(packetBytes, PacketHeader::HeaderLength, bodyLength, _deserializeTempBuffer, 0);
        if (result > 0) std::memcpy(packetBytes.data(), _deserializeTempBuffer.data(), static_cast<size_t>(result));
    } else {
        if (!netBuff->Peek(packetBytes, length)) return -1;
        std::memmove(packetBytes.data(), packetBytes.data() + PacketHeader::HeaderLength,
                     static_cast<size_t>(bodyLength));
        result = bodyLength;
    }
    netBuff->Skip(length);
    skipLength = length;
    packetID = head.messageID;
    return result;
}

int PacketSerializerProtoBuf::Deserialize(INetBuffer* netBuff, std::unique_ptr<google::protobuf::Message>& packet,
                                          int& skipLength) {
    packet.reset();
    skipLength = 0;
    if (_packetFormBuffer.empty()) _packetFormBuffer.assign(_deserializeTempBuffer.size(), 0);
    int16_t packetID = -1;
    int length = Deserialize(netBuff, _packetFormBuffer, skipLength, packetID);
    if (length < 0) return length;
    std::unique_ptr<google::protobuf::Message> message = _packetFactory ? _packetFactory(packetID) : nullptr;
    if (!message) return -1;
    try {
        if (!message->ParseFromArray(_packetFormBuffer.data(), length)) {
            throw Platform::InvalidDataException(Platform::Format("the {0}-byte body of packet {1} is not a valid {2}",
                                                                  length, packetID, message->GetTypeName()));
        }
        message->DiscardUnknownFields();
        packet = std::move(message);
    } catch (const std::exception& e) {
        Console::LogError(Texts::DeserializeFail, Platform::ExceptionMessage(e), Platform::ExceptionStack(e));
    }
    return length;
}

}  // namespace VantorEngine::Network
