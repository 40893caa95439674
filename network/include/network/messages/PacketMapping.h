#pragma once
// The static table of the protocol: for every message id its message class, a factory of
// empty messages, the system's own handler and the side that handles a received message.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "network/messages/BuiltInHandler.h"
#include "network/messages/IPacketHandler.h"

namespace google::protobuf {
class Descriptor;
class Message;
}

namespace VantorEngine::Network {

enum class WhoHandle {
    SYSTEM = 0,  // the system's own handler only
    LUA = 1,     // the scripts only
    BOTH = 2,    // the scripts first, then the system's handler
};

using InstanceFunc = std::function<std::unique_ptr<google::protobuf::Message>()>;
// Makes the handler object behind a slot, or null. The handlers call the network manager, so
// they live in the game library, which hands this factory to Init.
using HandlerFactory = std::function<std::shared_ptr<IPacketHandler>(BuiltInHandler slot)>;

struct PacketInfo {
    std::shared_ptr<IPacketHandler> handler;
    // The message class, as its default instance.
    const google::protobuf::Message* type = nullptr;
    InstanceFunc instanceFunc;
    WhoHandle isLuaHandle = WhoHandle::BOTH;
    // The table's slot for the handler (None for entries added without one).
    BuiltInHandler handlerSlot = BuiltInHandler::None;
};

class PacketMapping {
public:
    // Registers every entry of the message table; called once. Without a factory every entry
    // is registered without its handler object (the development server needs none).
    static void Init(const HandlerFactory& handlerFactory = {});

    // Adds an entry; an id already present is refused with an error line and the first stays.
    // A class already mapped to another id keeps its first id.
    static void AddPacket(int16_t packetID, const google::protobuf::Message* packetType,
                          InstanceFunc instanceFunc, std::shared_ptr<IPacketHandler> handler,
                          WhoHandle whoHandle = WhoHandle::BOTH,
                          BuiltInHandler handlerSlot = BuiltInHandler::None);

    // -1 for a class that is not in the table.
    static int16_t GetPacketID(const google::protobuf::Descriptor* type);
    static int16_t GetPacketID(const google::protobuf::Message& packet);
    template <class T>
    static int16_t GetPacketID() {
        return GetPacketID(T::descriptor());
    }

    // BOTH for an id that is not in the table.
    static WhoHandle GetWhoHandle(int16_t packetID);
    // A new empty message of the entry's class; null for an id that is not in the table.
    static std::unique_ptr<google::protobuf::Message> GetNewPacket(int16_t packetID);
    // Null for an id that is not in the table or an entry without handler.
    static std::shared_ptr<IPacketHandler> GetHandler(int16_t packetID);
    static BuiltInHandler GetHandlerSlot(int16_t packetID);

    // The entries, ordered by id.
    static const std::map<int16_t, PacketInfo>& PacketInfoMap();

    // Empties both maps so a test can fill them afresh.
    static void ResetForTests();
};

}  // namespace VantorEngine::Network
