#pragma once
// The system's own handler of one received message class.
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace VantorEngine::Network {

class IPacketHandler {
public:
    virtual ~IPacketHandler() = default;
    // 0 when the message was handled; -1 when it is null or not of the handler's class.
    virtual int32_t Execute(const google::protobuf::Message* packet) = 0;
};

}  // namespace VantorEngine::Network
